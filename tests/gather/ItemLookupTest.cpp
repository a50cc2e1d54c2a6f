// How a worker names equipped items, and its sorted copy of the table.
#include "GatherTestSupport.h"

#include "character/UEquipmentText.h"
#include "character/UItemLookup.h"
#include "character/UModels.h"

#include <gtest/gtest.h>

namespace {

const QString Helm = QStringLiteral("records/items/gearhead/a01_head001.dbr");
// A prefix record whose name the table gives as "Enlightening".
const QString Enlightening = QStringLiteral("records/items/lootaffixes/prefix/aa002a_exp_01.dbr");
// A suffix record whose text ends a name as "of Corrosion".
const QString OfCorrosion = QStringLiteral("records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr");
// A record the table holds with an empty display name, as the case below relies on.
const QString Keystone = QStringLiteral("records/items/crafting/blueprints/other/craft_endlessdungeon_keystone_01.dbr");
// A relic record named "Mildly Amusing Box".
const QString AmusingBox = QStringLiteral("records/endlessdungeon/items/z001_test.dbr");

// One naming case: a slot with its base, prefix and suffix records and the text SlotText must
// return.
struct TNamingCase {
  const char* Title;
  TEquipmentSlot Slot;
  QString Base;
  QString Prefix;
  QString Suffix;
  QString Expected;
};

}  // namespace

TEST(ItemLookup, NamesEachSlotByTheTable) {
  const TItemNames table;
  const TItemLookup lookup(table.RecordPaths(), table.DisplayNames());
  // Names join prefix, base and suffix with spaces, and unknown paths give their short names ("p
  // hat s"); an affix under "prefixunique" or "suffixunique" is dropped, and a base under such a
  // path empties the whole text.
  const TNamingCase cases[] = {
      {"plain item", esHead, Helm, {}, {}, "Leather Helm"},
      {"prefix and suffix", esHead, Helm, Enlightening, OfCorrosion, "Enlightening Leather Helm of Corrosion"},
      {"prefix only", esChest, Helm, Enlightening, {}, "Enlightening Leather Helm"},
      {"suffix only", esWeapon2Alt, Helm, {}, OfCorrosion, "Leather Helm of Corrosion"},
      {"letter case ignored",
       esHead,
       "Records/Items/GearHead/A01_HEAD001.DBR",
       "RECORDS/items/lootaffixes/prefix/AA002A_exp_01.dbr",
       {},
       "Enlightening Leather Helm"},
      {"unknown paths shown by their short names", esHead, "records/x/hat.dbr", "records/x/p.dbr", "records/x/s.dbr",
       "p hat s"},
      {"unique prefix vanishes", esHead, Helm, "records/items/lootaffixes/prefixunique/u01.dbr", OfCorrosion,
       "Leather Helm of Corrosion"},
      {"unique suffix vanishes", esRing1, Helm, Enlightening, "records/items/lootaffixes/suffixunique/u01.dbr",
       "Enlightening Leather Helm"},
      {"unique test is case-sensitive",
       esHead,
       Helm,
       "records/items/lootaffixes/PrefixUnique/u01.dbr",
       {},
       "u01 Leather Helm"},
      {"unique base is empty, affixes too", esHead, "records/items/prefixunique/base.dbr", Enlightening, OfCorrosion,
       ""},
      {"empty slot ignores affixes", esHead, {}, Enlightening, OfCorrosion, ""},
      {"empty display name ignores affixes", esHead, Keystone, Enlightening, OfCorrosion, ""},
      {"affix text trimmed of controls", esHead, "\tcap", {}, {}, "cap"},
      {"relic never carries affixes", esRelic, AmusingBox, Enlightening, OfCorrosion, "Mildly Amusing Box"},
      {"relic is not trimmed", esRelic, "records/x/ relic\t.dbr", {}, {}, " relic\t"},
  };
  // Each case fills only its own slot, so the text depends on that slot's records alone.
  for (const TNamingCase& c : cases) {
    SCOPED_TRACE(c.Title);
    TCharacterEquipment equipment;
    equipment.Slot(c.Slot) = c.Base;
    equipment.Prefix[static_cast<std::size_t>(c.Slot)] = c.Prefix;
    equipment.Suffix[static_cast<std::size_t>(c.Slot)] = c.Suffix;
    EXPECT_EQ(lookup.SlotText(equipment, c.Slot), c.Expected);
  }
}

// Affixes stored at other slots' indexes do not reach the head.
TEST(ItemLookup, AffixesOfOtherSlotsAreNotUsed) {
  const TItemNames table;
  const TItemLookup lookup(table.RecordPaths(), table.DisplayNames());
  TCharacterEquipment equipment;
  equipment.Head = Helm;
  equipment.Prefix[esAmulet] = Enlightening;
  equipment.Suffix[esChest] = OfCorrosion;
  EXPECT_EQ(lookup.SlotText(equipment, esHead), QStringLiteral("Leather Helm"));
}

TEST(ItemLookup, SortedInputIsSharedNotCopied) {
  const TItemNames table;
  const TItemLookup lookup(table.RecordPaths(), table.DisplayNames());
  EXPECT_EQ(lookup.Count(), table.Count());
  // isSharedWith shows the lists use the same implicitly shared data, so an already sorted table
  // is not copied.
  EXPECT_TRUE(lookup.Items().isSharedWith(table.RecordPaths()));
  EXPECT_TRUE(lookup.Names().isSharedWith(table.DisplayNames()));
}

TEST(ItemLookup, EntriesOutOfOrderKeepTheirOwnNames) {
  // Unsorted input is sorted with each name kept beside its key; lookups ignore case, and of two
  // keys equal but for case the first one given is kept.
  const TItemLookup lookup({"b", "d", "a", "c", "B", "e"},
                           {"name b", "name d", "name a", "name c", "other b", "name e"});
  EXPECT_EQ(lookup.Items(), (QStringList{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(lookup.ItemDisplayName(QStringLiteral("a")), QStringLiteral("name a"));
  EXPECT_EQ(lookup.ItemDisplayName(QStringLiteral("b")), QStringLiteral("name b"));  // the later "B" is left out
  EXPECT_EQ(lookup.ItemDisplayName(QStringLiteral("C")), QStringLiteral("name c"));
  EXPECT_EQ(lookup.ItemDisplayName(QStringLiteral("e")), QStringLiteral("name e"));
  // An unknown key comes back as its own name.
  EXPECT_EQ(lookup.ItemDisplayName(QStringLiteral("f")), QStringLiteral("f"));
}

TEST(ItemLookup, MissingNamesReadAsEmpty) {
  // One name for two items: the item that has none reads as empty, unlike an unknown item, which
  // returns its key.
  const TItemLookup lookup({"a", "b"}, {"name a"});
  EXPECT_EQ(lookup.ItemDisplayName(QStringLiteral("a")), QStringLiteral("name a"));
  EXPECT_EQ(lookup.ItemDisplayName(QStringLiteral("b")), QString());
}

TEST(EquipmentText, ShortRecordNamesAndTooltips) {
  const std::pair<const char*, const char*> shortNames[] = {
      {"records/items/gearhead/c017_head.dbr", "c017_head"},
      {"records\\items\\gearhead\\C017_Head.DBR", "C017_Head"},
      {"records/items/crafting/blueprints/weapon/craft_weapon_spellfire wand.dbr", "craft_weapon_spellfire wand"},
      {"records/storyelements/questitems/sq_amulet_harts_amulet", "sq_amulet_harts_amulet"},
      {"records/items/a.b.dbr", "a.b"},
      {"records/items/.dbr", ".dbr"},
      {"records/items/", ""},
      {"plain", "plain"},
      {"", ""},
  };
  // The short name is what follows the last slash or backslash, minus a final ".dbr" of any case;
  // a name that is only ".dbr" stays whole.
  for (const auto& [path, name] : shortNames) EXPECT_EQ(ShortRecordName(path), name) << path;

  TCharacterEquipment equipment;
  equipment.Head = "records/h.dbr";
  equipment.Weapon1 = "records/w\tx\r\ny.dbr";
  equipment.Prefix[esWeapon1] = "records/p.dbr";
  equipment.Suffix[esHead] = "records/s.dbr";
  EXPECT_EQ(SlotRecordsLine(equipment, esHead), "records/h.dbr\t\trecords/s.dbr");
  // Tabs, CR and LF inside a record become spaces, so the line always splits into three tab
  // fields: base, prefix, suffix.
  EXPECT_EQ(SlotRecordsLine(equipment, esWeapon1), "records/w x  y.dbr\trecords/p.dbr\t") << "one line, three fields";
  // A slot with no base gives an empty line.
  EXPECT_EQ(SlotRecordsLine(equipment, esChest), "");
  // The tooltip is the text, then the base path, then a "Prefix:" or "Suffix:" line only for each
  // affix that is set.
  EXPECT_EQ(EquipmentTooltip("Helm", SlotRecordsLine(equipment, esHead)), "Helm\nrecords/h.dbr\nSuffix: records/s.dbr");
  EXPECT_EQ(EquipmentTooltip("w x  y", SlotRecordsLine(equipment, esWeapon1)),
            "w x  y\nrecords/w x  y.dbr\nPrefix: records/p.dbr");
  EXPECT_EQ(EquipmentTooltip("", ""), "");
}
