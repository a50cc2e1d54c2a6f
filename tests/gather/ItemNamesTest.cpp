// The item name table: built-in lines, merged lines, order and splitting.
#include "GatherTestSupport.h"

#include "character/UItemNames.h"
#include "character/UModels.h"
#include "core/platform/TextCompare.h"

#include <gtest/gtest.h>

namespace {

// Compares each neighbouring pair with CompareTextLocale and needs a negative result, so two equal
// lines (result 0) fail just as a pair out of order does. The failure message names both lines. A
// list of zero or one line passes without any comparison.
void ExpectStrictlyAscending(const QStringList& lines) {
  for (qsizetype i = 1; i < lines.size(); ++i) {
    EXPECT_LT(CompareTextLocale(lines[i - 1], lines[i]), 0)
        << lines[i - 1].toStdString() << " / " << lines[i].toStdString();
  }
}

}  // namespace

TEST(ItemNames, BuiltInTableHoldsEveryEmbeddedAndAddedLineInLocaleOrder) {
  // Default construction gives the built-in table alone, with no extra lines.
  const TItemNames items;
  const QStringList embedded = EmbeddedItemNameLines();
  const QStringList added = ItemNameLinesAddedInCode();
  // The test pins exactly 20 lines added in code and at least 7 embedded ones, so a change to
  // either list is caught here.
  ASSERT_EQ(added.size(), 20);
  ASSERT_GE(embedded.size(), 7);
  // A count equal to the sum, together with the check below that each line is present, means no
  // embedded line coincides with an added one.
  EXPECT_EQ(items.Count(), embedded.size() + added.size());
  ExpectStrictlyAscending(items.Names());
  for (const QString& line : embedded + added) EXPECT_TRUE(items.Names().contains(line)) << line.toStdString();
}

TEST(ItemNames, LinesSplitIntoParallelRecordPathsAndDisplayNames) {
  const TItemNames items;
  // RecordPaths and DisplayNames run parallel to Names: index i of each belongs to the same line.
  ASSERT_EQ(items.RecordPaths().size(), items.Count());
  ASSERT_EQ(items.DisplayNames().size(), items.Count());
  // Looks up a display name by record path. A missing path records a failure and returns a marker
  // text, so the comparison that follows also fails instead of indexing out of range.
  auto nameOf = [&](const QString& path) {
    const qsizetype at = items.RecordPaths().indexOf(path);
    EXPECT_GE(at, 0) << path.toStdString();
    return at < 0 ? QStringLiteral("<missing>") : items.DisplayNames()[at];
  };
  // A '%' in the path, a space in the wand path and a path without ".dbr" must all stay part of
  // the record path when the line is split.
  EXPECT_EQ(nameOf(QStringLiteral("records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr")),
            QStringLiteral("of Corrosion"));
  // A line with nothing after '=' gives an empty display name, not a missing entry.
  EXPECT_EQ(nameOf(QStringLiteral("records/items/crafting/blueprints/other/craft_endlessdungeon_keystone_01.dbr")),
            QString());
  EXPECT_EQ(nameOf(QStringLiteral("records/items/crafting/blueprints/weapon/craft_weapon_spellfire wand.dbr")),
            QStringLiteral("Blueprint: Spellfire Wand"));
  EXPECT_EQ(nameOf(QStringLiteral("records/storyelements/questitems/sq_amulet_harts_amulet")),
            QStringLiteral("Hart's Amulet"));
  for (int i = 0; i < items.Count(); ++i) {
    // Rejoining path, '=' and name must give back Names()[i] exactly, so the split loses no text.
    EXPECT_EQ(items.RecordPaths()[i] + QLatin1Char('=') + items.DisplayNames()[i], items.Names()[i]);
  }
}

TEST(ItemNames, ExtraLinesWinOverBuiltInLinesOfTheSameRecordPath) {
  const TItemNames items({
      QStringLiteral("Records/Items/GearHead/A01_HEAD001.DBR=Iron Cap"),  // replaces "Leather Helm"
      QStringLiteral("records/items/gearhead/zz_new.dbr=New Hood"),
      QStringLiteral("records/items/gearhead/zz_new.DBR=New Hood"),  // equal to the line before
      QStringLiteral("no record path"),
      QStringLiteral("=Nameless"),
      QString(),
  });
  const TItemNames builtIn;
  // Only one line is added to the built-in count. The first extra line replaces a built-in line
  // whose path differs only in case. The two zz_new lines count once. The line without '=', the
  // one with an empty path and the empty string add nothing.
  EXPECT_EQ(items.Count(), builtIn.Count() + 1);
  // The replacing line is kept with its own letter case as given.
  EXPECT_TRUE(items.Names().contains(QStringLiteral("Records/Items/GearHead/A01_HEAD001.DBR=Iron Cap")));
  EXPECT_FALSE(items.Names().contains(QStringLiteral("records/items/gearhead/a01_head001.dbr=Leather Helm")));
  EXPECT_TRUE(items.Names().contains(QStringLiteral("records/items/gearhead/zz_new.dbr=New Hood")));
  // Of the two zz_new lines, which differ only in the case of ".DBR", the first one is kept.
  EXPECT_FALSE(items.Names().contains(QStringLiteral("records/items/gearhead/zz_new.DBR=New Hood")));
  EXPECT_FALSE(items.RecordPaths().contains(QString()));
  ExpectStrictlyAscending(items.Names());
}

TEST(ItemNames, ShuffledExtraLinesComeOutInLocaleOrder) {
  QStringList extra;
  // Lines are appended with i counting down and spread over seven folders (i % 7), so the table
  // must sort them itself; all 5000 paths differ.
  for (int i = 4999; i >= 0; --i) {
    extra.append(QStringLiteral("records/items/gear%1/item_%2.dbr=Name %2").arg(i % 7).arg(i));
  }
  const TItemNames items(extra);
  EXPECT_EQ(items.Count(), TItemNames().Count() + 5000);
  ExpectStrictlyAscending(items.Names());
}
