// The rows of the item search: names, places, duplicates, the search and
// the texts for the clipboard, CSV and JSON, over a writer-made save folder.
#include "QStringPrinting.h"

#include "ItemTestFolder.h"

#include "character/UItemRows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<int> All(const std::vector<TItemRow>& rows) {
  // The indices 0 to n-1, in order: every row in table order.
  std::vector<int> all(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) all[i] = static_cast<int>(i);
  return all;
}

// One line per listed row, in the order of which, with that row's ItemColumnCount cell texts
// joined by '|'.
QStringList Cells(const std::vector<TItemRow>& rows, const std::vector<int>& which) {
  QStringList lines;
  for (const int i : which) {
    QStringList cells;
    for (int column = 0; column < ItemColumnCount; ++column) {
      cells << ItemCellText(rows[static_cast<std::size_t>(i)], column);
    }
    lines << cells.join(QLatin1Char('|'));
  }
  return lines;
}

}  // namespace

TEST(ItemRows, EveryItemOfTheFolderIsNamedAndPlacedAsThePlayerReadsIt) {
  const TItemSaveFolder folder;
  const TItemIndex index = BuildItemIndex(folder.Path());
  const std::vector<TItemRow> rows = MakeItemRows(index, ItemTestNames());
  // Rows come in this order: Ada's inventory, bag, equipment and personal stash, then Hal's items,
  // then the shared stash, whose owner cell reads "Shared stash". The stack cell is empty for the
  // single items and 12 for the ember.
  EXPECT_EQ(Cells(rows, All(rows)),
            (QStringList{
                "Fiery Band of Ash of Storms|" + QString::fromLatin1(Ring) + "|Ada|Inventory|Softcore|",
                "compa_ember|records/items/materia/compa_ember.dbr|Ada|Bag 1|Softcore|12",
                "Fiery Band of Ash of Storms|" + QString::fromLatin1(Ring) + "|Ada|Equipped: Ring 1|Softcore|",
                "Rusted Blade|" + QString::fromLatin1(Sword) + "|Ada|Personal stash tab 3|Softcore|",
                "Band of Ash|" + QString::fromLatin1(Ring) + "|Hal|Inventory|Hardcore|",
                "Rusted Blade|" + QString::fromLatin1(Sword) + "|Shared stash|Shared stash tab 5|Softcore|",
            }));
  // The one unreadable file is reported as a problem while every other file still gives its rows.
  ASSERT_EQ(index.Problems().size(), 1u) << "the hardcore stash of an unknown version";
  EXPECT_TRUE(index.Problems()[0].File.endsWith(QStringLiteral("transfer.gsh")));
  EXPECT_EQ(index.Problems()[0].Message, QStringLiteral("Unknown shared stash version 12"));
  EXPECT_EQ(index.CharacterCount(), 2);
}

TEST(ItemRows, SearchNeedsEveryWordInTheNameOrRecordIgnoringCase) {
  const TItemSaveFolder folder;
  const std::vector<TItemRow> rows = MakeItemRows(BuildItemIndex(folder.Path()), ItemTestNames());
  struct Case {
    const char* search;
    bool duplicates;
    std::vector<int> shown;
  };
  // Blank and whitespace-only searches show every row. Words match in any order and any case, and
  // one word may match the base record path while another matches the name. A word matching only
  // the prefix's record path finds nothing. With duplicates on, only the ring pair (0, 2) and the
  // sword pair (3, 5) remain.
  const Case cases[] = {
      {"", false, {0, 1, 2, 3, 4, 5}}, {"  ", false, {0, 1, 2, 3, 4, 5}},
      {"BAND", false, {0, 2, 4}},      {"band storms", false, {0, 2}},
      {"storms band", false, {0, 2}},  {"a01_ring", false, {0, 2, 4}},  // the record path
      {"rings fiery", false, {0, 2}},                                   // one word in the path, one in the name
      {"ad_fire", false, {}},                                           // the prefix's record path is not searched
      {"band nothing", false, {}},     {"", true, {0, 2, 3, 5}},        // same base, prefix and suffix twice or more
      {"blade", true, {3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    SCOPED_TRACE(c.duplicates);
    const TItemSearch search(QString::fromLatin1(c.search), c.duplicates);
    EXPECT_EQ(FilterItemRows(rows, All(rows), search), c.shown);
    // The row-by-row filter and the filter over the joined texts must give the same indices.
    EXPECT_EQ(TItemSearchTexts(rows, All(rows)).FilterAll(search), c.shown);
  }
}

// The window's search runs over all rows' texts joined in one buffer: it
// gives what a row-by-row search gives, in the table's order, a word never
// runs on from one row's text into the next, and a row is shown once
// however often its longest word occurs in it.
TEST(ItemRows, SearchOverTheJoinedTextsGivesWhatARowByRowSearchGives) {
  // Row 3 holds a NUL byte between x and y, so it is built with an explicit size. Row 2 is empty.
  const QByteArray texts[] = {"ring ring of abc", "def band", "", QByteArray("x\0y ring", 8), "band ring"};
  std::vector<TItemRow> rows(std::size(texts));
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].SearchText = texts[i];
  rows[4].Duplicate = true;
  std::vector<int> reversed = All(rows);
  std::reverse(reversed.begin(), reversed.end());
  // "cdef" and "abcdef" would match only across the boundary between rows 0 and 1, so they must
  // find nothing. "ring" occurs twice in row 0.
  const std::pair<const char*, bool> searches[] = {{"ring", false},      {"cdef", false}, {"abcdef", false},
                                                   {"band ring", false}, {"x y", false},  {"ring", true},
                                                   {"", false},          {"", true},      {"g", false}};
  for (const auto& [text, duplicates] : searches) {
    SCOPED_TRACE(testing::Message() << text << " " << duplicates);
    const TItemSearch search(QString::fromLatin1(text), duplicates);
    // Results follow whichever order is given, whether the table's order or its reverse.
    for (const std::vector<int>& order : {All(rows), reversed}) {
      const TItemSearchTexts joined(rows, order);
      const std::vector<int> expected = FilterItemRows(rows, order, search);
      EXPECT_EQ(joined.FilterAll(search), expected);
      EXPECT_EQ(joined.FilterSome(order, search), expected);
      // FilterSome over a subset must match the row-by-row result on that same subset.
      const std::vector<int> some{order[1], order[3], order[4]};
      EXPECT_EQ(joined.FilterSome(some, search), FilterItemRows(rows, some, search));
    }
  }
  EXPECT_TRUE(TItemSearchTexts(rows, All(rows)).FilterAll(TItemSearch(QStringLiteral("cdef"), false)).empty());
  // Row 0 holds "ring" twice but is listed once.
  EXPECT_EQ(TItemSearchTexts(rows, All(rows)).FilterAll(TItemSearch(QStringLiteral("ring"), false)),
            (std::vector<int>{0, 3, 4}));
}

TEST(ItemRows, AMoreNarrowSearchIsKnownSoOnlyTheShownRowsAreSearchedAgain) {
  struct Case {
    const char* narrow;
    bool narrowDuplicates;
    const char* wide;
    bool wideDuplicates;
    bool narrows;
  };
  // The cases show the rule: a search narrows another when each word of the wider one occurs,
  // ignoring case, within some word of the narrower one, and the narrower one also asks for
  // duplicates if the wider one does. An empty wide search is narrowed by any search.
  const Case cases[] = {
      {"blade", false, "blad", false, true},     {"blade iron", false, "blade", false, true},
      {"blade iron", false, "iro", false, true}, {"blade", false, "", false, true},
      {"blade", true, "blade", false, true},     {"blade", false, "blade iron", false, false},
      {"bla", false, "blade", false, false},     {"blade", false, "blade", true, false},
      {"Blade", false, "bLAD", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.narrow << " / " << c.wide);
    EXPECT_EQ(TItemSearch(QString::fromLatin1(c.narrow), c.narrowDuplicates)
                  .Narrows(TItemSearch(QString::fromLatin1(c.wide), c.wideDuplicates)),
              c.narrows);
  }
}

TEST(ItemRows, TabTextCsvAndJsonKeepEveryFieldIntact) {
  TItemRow row;
  // The name holds a comma, quotes, a tab and a newline, to test how each format escapes them.
  row.Name = QStringLiteral("Ring, \"the\" one\tof\nmany");
  row.Base = QStringLiteral("records/r.dbr");
  row.Owner = QStringLiteral("Zoë");
  row.Place = QStringLiteral("Bag 2");
  row.Container = TItemContainer::Bag;
  row.Index = 2;
  row.Hardcore = true;
  row.Stack = 3;
  const std::vector<TItemRow> rows{row};
  // In tab text the name's tab and newline become spaces, so each row stays one line of
  // tab-separated cells.
  EXPECT_EQ(ItemRowsTabText(rows, {0}),
            QStringLiteral("Item\tRecord\tOwner\tWhere\tMode\tStack\n"
                           "Ring, \"the\" one of many\trecords/r.dbr\tZoë\tBag 2\tHardcore\t3\n"));
  // CSV quotes the field that holds a comma, doubles its quotes, and keeps the tab and newline
  // inside the quotes.
  EXPECT_EQ(ItemRowsCsv(rows, {0}),
            QStringLiteral("Item,Record,Owner,Where,Mode,Stack\r\n"
                           "\"Ring, \"\"the\"\" one\tof\nmany\",records/r.dbr,Zoë,Bag 2,Hardcore,3\r\n"));
  // JSON lists its keys in alphabetical order and escapes quotes, tab and newline. The container
  // is written as "bag", an empty prefix or suffix as "", and the owner's non-ASCII letter stays
  // UTF-8.
  EXPECT_EQ(QString::fromUtf8(ItemRowJson(row)),
            QStringLiteral("{\"base\":\"records/r.dbr\",\"container\":\"bag\",\"hardcore\":true,\"index\":2,"
                           "\"name\":\"Ring, \\\"the\\\" one\\tof\\nmany\",\"owner\":\"Zoë\",\"prefix\":\"\","
                           "\"stack\":3,\"suffix\":\"\"}"));
}
