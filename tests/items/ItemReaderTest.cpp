// The item readers over writer-made files: the extended record layout with
// its four extra slots in every block that has it, every container of a
// save, the stash versions, and the faults that must end in a clear message.
#include "ErrorRecorders.h"
#include "QStringPrinting.h"

#include "character/UCharacter.h"
#include "character/UStashFile.h"
#include "core/platform/Errors.h"
#include "writers/gdc/GdcWriter.h"
#include "writers/stash/StashWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace {

// Given as the file name of bytes that are already in memory; each load here reads the bytes
// passed with it.
const QString FileName = QStringLiteral("/saves/main/_Items/player.gdc");

// Places one item per base along a row: x counts up from 0 and y is always 2, so a tab's second
// item sits at x 1 and its third at x 2.
TGdcStashTab Tab(std::initializer_list<const char*> bases) {
  TGdcStashTab tab;
  float x = 0;
  for (const char* base : bases) tab.Items.push_back({MakeItem(base), x++, 2});
  return tab;
}

// A save of the current game with a main bag, two extra bags, three equipped
// items and a personal stash of two tabs.
TGdcSave SampleSave(std::uint32_t version = 11) {
  TGdcSave save;
  save.Name = QStringLiteral("Items");
  // Version 11 is paired with inventory layout 11. Every other personal stash version is paired
  // with inventory layout 4, so both inventory layouts are covered.
  save.InventoryVersion = version == 11 ? 11 : 4;
  TGdcBag main;
  // The main bag's one item has both a prefix and a suffix, checked later through Items()[0].
  main.Items.push_back({MakeItem("records/items/main/a.dbr", "records/prefix/p.dbr", "records/suffix/s.dbr"), 3, 4});
  TGdcBag second;
  // The second bag stays empty. The third bag's items must still report Index 2, so an empty bag
  // must keep its place in the count.
  TGdcBag third;
  third.Items.push_back({MakeItem("records/items/bag/c.dbr"), 0, 1});
  third.Items.push_back({MakeItem("records/items/bag/d.dbr"), 1, 1});
  // This stack of 25 is checked later at Items()[2].
  third.Items[1].Item.Stack = 25;
  save.Bags = {main, second, third};
  // Only equipped slots 0, 7 and 13 are filled. Every other slot keeps an empty base, which
  // ForEveryItem skips.
  save.Equipped[0] = MakeItem("records/items/gearhead/head.dbr", "records/prefix/h.dbr");
  save.Equipped[7] = MakeItem("records/items/rings/ring.dbr", {}, "records/suffix/r.dbr");
  save.Equipped[13] = MakeItem("records/items/weapons/shield.dbr");
  // The personal stash uses the version passed in; the tests pass 5, 6, 7 (as a fault) and 11.
  save.PersonalStashVersion = version;
  save.PersonalStashTabs = {Tab({"records/items/stash/e.dbr"}), Tab({"records/items/stash/f.dbr", "records/g.dbr"})};
  return save;
}

// One placed item as the reader is expected to report it: its base path, its container and that
// container's index.
struct TExpectedItem {
  const char* Base;
  TItemContainer Container;
  int Index;
};

// The order the reader must give: the main bag as Inventory 0, the other bags as Bag with their
// bag index, then equipment by slot, then the personal stash by tab index. The empty second bag
// contributes no entry.
const std::vector<TExpectedItem> SampleItems = {
    {"records/items/main/a.dbr", TItemContainer::Inventory, 0},
    {"records/items/bag/c.dbr", TItemContainer::Bag, 2},
    {"records/items/bag/d.dbr", TItemContainer::Bag, 2},
    {"records/items/gearhead/head.dbr", TItemContainer::Equipped, 0},
    {"records/items/rings/ring.dbr", TItemContainer::Equipped, 7},
    {"records/items/weapons/shield.dbr", TItemContainer::Equipped, 13},
    {"records/items/stash/e.dbr", TItemContainer::PersonalStash, 0},
    {"records/items/stash/f.dbr", TItemContainer::PersonalStash, 1},
    {"records/g.dbr", TItemContainer::PersonalStash, 1},
};

void ExpectSampleItems(const TPlacedItems& items) {
  // Stops at a size mismatch so the loop never indexes past the shorter list.
  ASSERT_EQ(items.size(), SampleItems.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    // The base is turned into text through items.Text, because paths are held in the item list's
    // own buffer and not in the item.
    EXPECT_EQ(items.Text(items[i].Item.Base), QLatin1String(SampleItems[i].Base));
    EXPECT_EQ(items[i].Container, SampleItems[i].Container);
    EXPECT_EQ(items[i].Index, SampleItems[i].Index);
  }
}

// Sets the four extra slots of every item of the save (bags, equipment,
// personal stash).
void ForEveryItem(TGdcSave& save, const std::function<void(TGdcItem&)>& change) {
  // Applies the change to every item of every bag, every filled equipment slot and every personal
  // stash tab.
  for (TGdcBag& bag : save.Bags) {
    for (TGdcBagItem& entry : bag.Items) change(entry.Item);
  }
  for (TGdcItem& item : save.Equipped) {
    // An empty base marks an unused slot. Skipping it keeps the change from putting data into a
    // slot that holds no item.
    if (!item.Base.isEmpty()) change(item);
  }
  for (TGdcStashTab& tab : save.PersonalStashTabs) {
    for (TGdcStashItem& entry : tab.Items) change(entry.Item);
  }
}

// One way of filling the extra slots, with a label for SCOPED_TRACE and the change to apply to
// each item.
struct TExtraSlots {
  const char* What;
  std::function<void(TGdcItem&)> Set;
};

// The ways a game 1.3 file can fill the four extra slots.
const std::vector<TExtraSlots> ExtraSlotCases = {
    {"all empty", [](TGdcItem&) {}},
    {"reroll counts",
     [](TGdcItem& item) {
       // One small count and one at the top of the signed 32-bit range.
       item.Rerolls = {3, 0x7FFFFFFF};
     }},
    {"two record paths",
     [](TGdcItem& item) {
       // Both extra slots hold record paths, as a file written by game 1.3 may.
       item.ExtraPath1 = "records/items/lootaffixes/prefix/ascendant_a.dbr";
       item.ExtraPath2 = "records/items/lootaffixes/suffix/ascendant_b.dbr";
       item.Rerolls = {1, 2};
     }},
    {"two small values",
     [](TGdcItem& item) {
       // The same slots filled with plain numbers where paths would be written; the item must load
       // whatever they hold.
       item.ExtraSlotsAsValues = true;
       item.ExtraValues = {1, 4};
       item.Rerolls = {5, 6};
     }},
    {"two values that read as long lengths",
     [](TGdcItem& item) {
       item.ExtraSlotsAsValues = true;
       item.ExtraValues = {0x00010000, 0xFFFFFFFF};
     }},
    {"a value that reads as an empty path",
     [](TGdcItem& item) {
       // A value of 0 where a path's length would be read.
       item.ExtraSlotsAsValues = true;
       item.ExtraValues = {0, 24};
     }},
};

}  // namespace

TEST(ItemReader, ExtendedRecordsLoadWhateverTheirFourExtraSlotsHold) {
  for (const TExtraSlots& extra : ExtraSlotCases) {
    SCOPED_TRACE(extra.What);
    TGdcSave save = SampleSave(11);
    // Every item in the bags, equipment and personal stash gets this case's extra slots before the
    // save is written.
    ForEveryItem(save, extra.Set);
    const QByteArray bytes = WriteGdc(save);

    // The character list's load and the full load both read the file.
    const TCharacter listed(bytes, FileName);
    // The list's load, made without TCharacterContent::WithItems, still gives the equipment: slot
    // 7 shows up as Ring2 with its suffix under esRing2, and slot 13 as Weapon2.
    EXPECT_EQ(listed.Equipment().Ring2, QStringLiteral("records/items/rings/ring.dbr"));
    EXPECT_EQ(listed.Equipment().Suffix[esRing2], QStringLiteral("records/suffix/r.dbr"));
    EXPECT_EQ(listed.Equipment().Weapon2, QStringLiteral("records/items/weapons/shield.dbr"));

    const TCharacter full(bytes, FileName, TCharacterContent::WithItems);
    // With WithItems, an empty ItemsError means the item read succeeded.
    EXPECT_EQ(full.ItemsError(), QString());
    ExpectSampleItems(full.Items());
    EXPECT_EQ(full.Items().Text(full.Items()[0].Item.Prefix), QStringLiteral("records/prefix/p.dbr"));
    EXPECT_EQ(full.Items().Text(full.Items()[0].Item.Suffix), QStringLiteral("records/suffix/s.dbr"));
    // Items()[2] is d.dbr, the second item of the third bag, whose stack was set to 25.
    EXPECT_EQ(full.Items()[2].Item.Stack, 25u);
  }
}

TEST(ItemReader, SharedStashRecordsLoadWhateverTheirFourExtraSlotsHold) {
  for (const TExtraSlots& extra : ExtraSlotCases) {
    SCOPED_TRACE(extra.What);
    // Three tabs holding 2, 0 and 1 items. The empty middle tab must not shift the index of the
    // tab after it.
    TGstFile stash = MakeSharedStash(11, {2, 0, 1});
    for (TGdcStashTab& tab : stash.Tabs) {
      // Every shared stash item gets the case's extra slots.
      for (TGdcStashItem& entry : tab.Items) extra.Set(entry.Item);
    }
    const TStashContents contents = ReadStash(WriteGst(stash));
    EXPECT_EQ(contents.TabItemCounts, (std::vector<int>{2, 0, 1}));
    ASSERT_EQ(contents.Items.size(), 3u);
    // The third item is the only one in tab 2, so its Index is 2 and its base path names tab 2,
    // item 0.
    EXPECT_EQ(contents.Items.Text(contents.Items[2].Item.Base), QStringLiteral("records/items/test/t2_i0.dbr"));
    EXPECT_EQ(contents.Items[2].Index, 2);
    // Items[1] is the second item of tab 0, placed at x 1.
    EXPECT_EQ(contents.Items[1].Item.X, 1);
  }
}

TEST(ItemReader, EveryPersonalStashVersionAndBothInventoryLayoutsGiveTheirItems) {
  for (const std::uint32_t version : {5u, 6u, 11u}) {
    SCOPED_TRACE(version);
    TGdcSave save = SampleSave(version);
    // Version 5 has a single page, so all three stash items go into one tab and the expected count
    // stays the same.
    if (version == 5) {
      // One page and no tabs: everything lies in tab 0.
      save.PersonalStashTabs = {Tab({"records/items/stash/e.dbr", "records/items/stash/f.dbr", "records/g.dbr"})};
    }
    const TCharacter character(WriteGdc(save), FileName, TCharacterContent::WithItems);
    EXPECT_EQ(character.ItemsError(), QString());
    const TPlacedItems& items = character.Items();
    ASSERT_EQ(items.size(), SampleItems.size());
    EXPECT_EQ(items.Text(items.back().Item.Base), QStringLiteral("records/g.dbr"));
    // In version 5 the last item reports tab 0 and sits at x 2 as the third item of its one tab.
    // In the other versions it is the second item of tab 1, at x 1.
    EXPECT_EQ(items.back().Index, version == 5 ? 0 : 1);
    EXPECT_EQ(items.back().Item.X, version == 5 ? 2 : 1);
    EXPECT_EQ(items.back().Item.Y, 2);
  }
}

TEST(ItemReader, ADamagedPersonalStashIsReportedAndLeavesTheCharacterAndItsBags) {
  struct Fault {
    const char* message;
    std::function<void(TGdcSave&)> inject;
  };
  // Each fault is put into an otherwise valid save. Every message carries the "Personal stash: "
  // prefix, so it can be told apart from a fault in the inventory.
  const Fault faults[] = {
      {"Personal stash: Unknown personal stash version 7", [](TGdcSave& s) { s.PersonalStashVersion = 7; }},
      {"Personal stash: Invalid block ID", [](TGdcSave& s) { s.PersonalStashFrame.Id = 5; }},
      {"Personal stash: Read beyond end of file", [](TGdcSave& s) { s.PersonalStashTabCount = 0x10000000; }},
      {"Personal stash: Read beyond end of file", [](TGdcSave& s) { s.PersonalStashTabs[1].ItemCount = 0xFFFFFFFF; }},
      {"Personal stash: Item count too large for its block", [](TGdcSave& s) { s.PersonalStashTabs[0].ItemCount = 2; }},
      {"Personal stash: Bad stash tab crc", [](TGdcSave& s) { s.PersonalStashTabs[0].Trailer = 1; }},
      {"Personal stash: Bad stash tab size", [](TGdcSave& s) { s.PersonalStashTabs[0].LengthAdjust = -1; }},
      {"Personal stash: Bad personal stash size", [](TGdcSave& s) { s.PersonalStashFrame.LengthAdjust = 4; }},
      {"Personal stash: Read beyond end of file", [](TGdcSave& s) { s.PersonalStashFrame.LengthAdjust = 100000; }},
      {"Personal stash: Bad personal stash crc", [](TGdcSave& s) { s.PersonalStashFrame.Trailer = 9; }},
      {"Personal stash: Read beyond end of file",
       [](TGdcSave& s) {
         s.PersonalStashVersion = 0;
         s.Trailing = "x";
       }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.message);
    TGdcSave save = SampleSave(11);
    fault.inject(save);
    const TCharacter character(WriteGdc(save), FileName, TCharacterContent::WithItems);
    // A personal stash fault is kept in ItemsError rather than thrown, so the header still loads.
    EXPECT_EQ(character.ItemsError(), QString::fromLatin1(fault.message));
    EXPECT_EQ(character.Header().Name, QStringLiteral("Items"));
    // Six items remain: those of the bags and the equipment. Any stash items read before the fault
    // are dropped.
    EXPECT_EQ(character.Items().size(), 6u) << "the inventory's items stay, the stash's partial ones go";
    // The last item left is the last equipped one, which shows no stash item was kept.
    EXPECT_EQ(character.Items().Text(character.Items().back().Item.Base),
              QStringLiteral("records/items/weapons/shield.dbr"));
  }
}

// Paths are kept as bytes in one buffer per file: one far longer than its
// first room, and bytes above ASCII, must still come back as the file holds
// them (each byte one Latin-1 character), in the list's load and the full one.
TEST(ItemReader, LongAndNonAsciiRecordPathsComeBackAsTheFileHoldsThem) {
  // 5000 'x' bytes make a path much longer than the first room the buffer has.
  const QByteArray longPath = "records/items/" + QByteArray(5000, 'x') + ".dbr";
  // The literal is split after each \xE9 so the following letter (an "e" is a hex digit) is not
  // read as part of the escape. The path holds two bytes above ASCII.
  const QByteArray latin1Path =
      "records/items/\xE9"
      "p\xE9"
      "e.dbr";
  TGdcSave save = SampleSave(11);
  // Slot 1 gets a long base and suffix with a Latin-1 prefix, slot 2 a Latin-1 base alone, and a
  // third item in stash tab 0 mixes both kinds of path.
  save.Equipped[1] = MakeItem(longPath, latin1Path, longPath);
  save.Equipped[2] = MakeItem(latin1Path);
  save.PersonalStashTabs[0].Items.push_back({MakeItem(longPath, {}, latin1Path), 4, 4});
  const QByteArray bytes = WriteGdc(save);

  const QString longText = QString::fromLatin1(longPath);
  // Each 0xE9 byte must come back as U+00E9.
  const QString latin1Text = QStringLiteral("records/items/\u00E9p\u00E9e.dbr");
  const TCharacter listed(bytes, FileName);
  EXPECT_EQ(listed.Equipment().Slot(1), longText);
  EXPECT_EQ(listed.Equipment().Prefix[1], latin1Text);
  EXPECT_EQ(listed.Equipment().Suffix[1], longText);
  EXPECT_EQ(listed.Equipment().Slot(2), latin1Text);

  const TCharacter full(bytes, FileName, TCharacterContent::WithItems);
  ASSERT_EQ(full.ItemsError(), QString());
  const TPlacedItems& items = full.Items();
  // Three items were added: two equipped and one in stash tab 0.
  ASSERT_EQ(items.size(), SampleItems.size() + 3);
  std::vector<QStringList> paths;
  for (const TPlacedItem& placed : items) {
    paths.push_back({items.Text(placed.Item.Base), items.Text(placed.Item.Prefix), items.Text(placed.Item.Suffix)});
  }
  // Index 4 is slot 1: it comes after the main bag item, the two bag items and the head. Slot 2 is
  // at 5, then the ring at 6, the shield at 7, stash item e at 8 and the added stash item at 9.
  EXPECT_EQ(paths[4], (QStringList{longText, latin1Text, longText}));
  EXPECT_EQ(paths[5], (QStringList{latin1Text, QString(), QString()}));
  EXPECT_EQ(paths[9], (QStringList{longText, QString(), latin1Text}));
  // The last item is still g.dbr, so the long paths did not disturb the reads after them.
  EXPECT_EQ(paths.back(), (QStringList{QStringLiteral("records/g.dbr"), QString(), QString()}));
}

TEST(ItemReader, CountsBeyondTheirBlockOrTheFileEndWithAMessageBeforeAnyAllocation) {
  struct Fault {
    const char* message;
    std::function<void(TGdcSave&)> inject;
  };
  const Fault faults[] = {
      // The entries would fit in the file (the personal stash follows) but not in their bag or block.
      {"Item count too large for its block", [](TGdcSave& s) { s.Bags[2].ItemCount = 4; }},
      {"Read beyond end of file", [](TGdcSave& s) { s.Bags[2].ItemCount = 0x00FFFFFF; }},
      {"Read beyond end of file", [](TGdcSave& s) { s.BagCount = 0x01000000; }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.message);
    TGdcSave save = SampleSave(11);
    fault.inject(save);
    // Unlike personal stash faults, bag faults are thrown out of the constructor. ErrorMessageOf
    // returns the message of what was thrown.
    EXPECT_EQ(ErrorMessageOf([&] { TCharacter character(WriteGdc(save), FileName, TCharacterContent::WithItems); }),
              QString::fromLatin1(fault.message));
  }
}

TEST(ItemReader, SharedStashVersionsAndFaults) {
  // Versions 4, 5 and 11 all load and report their own version and per-tab counts.
  for (const std::uint32_t version : {4u, 5u, 11u}) {
    SCOPED_TRACE(version);
    const TStashContents contents = ReadStash(WriteGst(MakeSharedStash(version, {3, 1})));
    EXPECT_EQ(contents.Version, version);
    EXPECT_EQ(contents.TabItemCounts, (std::vector<int>{3, 1}));
  }
  struct Fault {
    const char* message;
    std::function<void(TGstFile&)> inject;
  };
  const Fault faults[] = {
      {"Unknown shared stash version 12", [](TGstFile& s) { s.Version = 12; }},
      {"Unknown shared stash version 3", [](TGstFile& s) { s.Version = 3; }},
      {"Not a stash file", [](TGstFile& s) { s.Kind = 3; }},
      {"Invalid block ID", [](TGstFile& s) { s.Frame.Id = 19; }},
      {"Invalid shared stash header", [](TGstFile& s) { s.Zero = 1; }},
      {"Read beyond end of file", [](TGstFile& s) { s.TabCount = 0x7FFFFFFF; }},
      {"Read beyond end of file", [](TGstFile& s) { s.Tabs[0].ItemCount = 0x40000000; }},
      {"Bad stash tab crc", [](TGstFile& s) { s.Tabs[1].Trailer = 2; }},
      {"Bad shared stash size", [](TGstFile& s) { s.Frame.LengthAdjust = 4; }},
      {"Bad shared stash crc", [](TGstFile& s) { s.Frame.Trailer = 1; }},
      {"Bytes after the end of the stash", [](TGstFile& s) { s.Trailing = "x"; }},
      {"Invalid record path in an item",
       [](TGstFile& s) { s.Tabs[0].Items[0].Item.ExtraPath1 = QByteArray("bad\x01path", 8); }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.message);
    TGstFile stash = MakeSharedStash(11, {3, 1});
    fault.inject(stash);
    EXPECT_EQ(ErrorMessageOf([&] { ReadStash(WriteGst(stash)); }), QString::fromLatin1(fault.message));
  }
}

TEST(ItemReader, TruncatedStashesAndSavesEndInAnError) {
  const QByteArray stash = WriteGst(MakeSharedStash(11, {2, 1}));
  // Every shorter prefix of a valid stash, from empty to one byte short, must throw EError.
  for (qsizetype size = 0; size < stash.size(); ++size) {
    EXPECT_THROW(ReadStash(stash.left(size)), EError) << size;
  }
  const QByteArray save = WriteGdc(SampleSave(11));
  // The same save without a personal stash; its length marks where the inventory ends.
  const QByteArray inventoryOnly = [] {
    TGdcSave s = SampleSave(11);
    s.PersonalStashVersion = 0;
    return WriteGdc(s);
  }();
  const TCharacter withoutStash(inventoryOnly, FileName, TCharacterContent::WithItems);
  EXPECT_EQ(withoutStash.ItemsError(), QString()) << "a file that ends after its inventory has no personal stash";
  EXPECT_EQ(withoutStash.Items().size(), 6u);
  // Every cut that keeps part of the personal stash but not all of it must leave an ItemsError.
  // The cut exactly at the inventory's end is the valid file checked above.
  for (qsizetype size = inventoryOnly.size() + 1; size < save.size(); ++size) {
    const TCharacter character(save.left(size), FileName, TCharacterContent::WithItems);
    EXPECT_FALSE(character.ItemsError().isEmpty()) << size;
  }
}

// A stash file is opened as a save is: something put in its place that is
// not a regular file ends the read at once with a reason instead of blocking.
TEST(ItemReader, AStashFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
  QTemporaryDir folder;
  const QString fifo = folder.filePath(QStringLiteral("transfer.gst"));
  // Opening a named pipe for reading blocks until a writer opens it, so the reader must refuse the
  // file before opening it that way.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString directory = folder.filePath(QStringLiteral("transfer.gsh"));
  ASSERT_TRUE(QDir().mkpath(directory));
  // A pipe and a directory at a stash's path both fail with the same EFileError message.
  for (const QString& path : {fifo, directory}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(ErrorMessageOf<EFileError>([&] { ReadStashFile(path); }), QStringLiteral("Not a regular file"));
  }
}

TEST(ItemReader, ReagentStashGivesItsEntries) {
  const TStashContents contents =
      ReadStash(WriteGst(MakeReagentStash({{"records/items/crafting/materials/a.dbr", 92}, {"records/b.dbr", 1}})));
  // A reagent stash reports its kind and a record and count for each entry, in file order.
  EXPECT_EQ(contents.Kind, TStashKind::Reagents);
  ASSERT_EQ(contents.Reagents.size(), 2u);
  EXPECT_EQ(contents.Reagents[0].Record, QStringLiteral("records/items/crafting/materials/a.dbr"));
  EXPECT_EQ(contents.Reagents[0].Count, 92u);
  TGstFile huge = MakeReagentStash({});
  // An empty reagent stash given an enormous tab count must still end in an EError.
  huge.TabCount = 0x10000000;
  EXPECT_THROW(ReadStash(WriteGst(huge)), EError);
}
