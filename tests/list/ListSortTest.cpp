/*
 * Tests of sorting in the delimited list model. They cover the key each column kind uses (text by
 * UTF-16 code units, numbers and dates by CellNumber, and a combined key when a secondary column
 * is set), and that rows keep their objects, indicator images and selection marks. They also check
 * that equal keys land exactly where a reference quicksort puts them, the order of hooks and
 * events in a sort run, header clicks, per-column sort rules and the descending toggle. Lists come
 * from the ListFixtures.h factories and are checked through Items(), raw fields and the recording
 * Log.
 */
#include "ListFixtures.h"
#include "core/QZ_RowSortKeys.h"
#include "core/platform/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Four columns: text, numeric, date, text.
const QString kMixedFormats = QStringLiteral("0\r\n2\r\n1\r\n0");

std::unique_ptr<TRecordingList> MakeMixedList(const std::vector<const char*>& rows) {
  auto list = MakeList(4, QLatin1Char(';'), kMixedFormats);
  // Rows carry only the fields up to the one a case sorts by; for example ";10" puts 10 in column
  // 1 and leaves column 0 empty.
  for (const char* row : rows) list->Items().Add(QString::fromUtf8(row));
  return list;
}

void LogSortEvents(TRecordingList& list) {
  // Each callback checks that the sender is this list, then logs a marker, so tests see where
  // BeforeSort and AfterSort fall among the view hooks.
  list.SetBeforeSort([&list](TDelimitedListModel* sender) {
    EXPECT_EQ(sender, &list);
    list.Log << QStringLiteral("BeforeSort");
  });
  list.SetAfterSort([&list](TDelimitedListModel* sender) {
    EXPECT_EQ(sender, &list);
    list.Log << QStringLiteral("AfterSort");
  });
}

// Deterministic character rows: names repeat, iron spans many magnitudes.
QStringList CharacterRows(int count) {
  // A fixed seed yields the same 300 rows on every run, so a failing comparison can be reproduced.
  std::mt19937 random(20240611);
  // Case variants and a trailing-space variant, plus a 0–4 suffix appended below, guarantee many
  // equal and near-equal names.
  const char* names[] = {"Ann", "bob", "Zed", "Émile", "ann", "Quill", "Mark", "Ann "};
  const char* classes[] = {"Soldier", "Occultist", "Nightblade", ""};
  QStringList rows;
  for (int i = 0; i < count; ++i) {
    const QString name = QString::fromUtf8(names[random() % 8]) + QString::number(random() % 5);
    const QStringList fields = {
        name,
        QStringLiteral("Title %1").arg(random() % 3),
        QString::number(random() % 100),
        random() % 2 ? QStringLiteral("Male") : QStringLiteral("Female"),
        QString::fromLatin1(classes[random() % 4]),
        QString::fromLatin1(classes[random() % 4]),
        QString::number(random() % 3 == 0 ? random() % 10 : random()),
        QString::number(random() % 56),
        QStringLiteral("Elite"),
        random() % 2 ? QStringLiteral("Y") : QStringLiteral("N"),
    };
    rows << fields.join(kThorn);
  }
  return rows;
}

}  // namespace

TEST(ListSort, OrdersByTheKeyOfTheColumnKind) {
  struct Case {
    const char* name;
    int column;
    int secondary;
    std::vector<const char*> rows;
    std::vector<const char*> sorted;
  };
  const Case cases[] = {
      {"text by code units",
       0,
       -1,
       {"Zed", "adam", "Bob", "ann", "Ábel", "zed"},
       {"Bob", "Zed", "adam", "ann", "zed", "Ábel"}},
      {"a proper prefix first", 0, -1, {"ab", "a", "abc", ""}, {"", "a", "ab", "abc"}},
      {"UTF-16 units, not code points", 0, -1, {"\uFF21", "\U0001F600"}, {"\U0001F600", "\uFF21"}},
      {"text is not trimmed", 0, -1, {"a", " b"}, {" b", "a"}},
      {"numbers as numbers",
       1,
       -1,
       {";10", ";9", ";-1", ";1", "; 2 ", ";1e3"},
       {";-1", ";1", "; 2 ", ";9", ";10", ";1e3"}},
      {"dates by day number",
       2,
       -1,
       {";;45000.5", ";;1", ";;45000.25", ";;3e4"},
       {";;1", ";;3e4", ";;45000.25", ";;45000.5"}},
      {"combined: negative numbers written as text",
       1,
       0,
       {";-1", ";-2", ";5", ";0", ";-10"},
       {";-1", ";-2", ";-10", ";0", ";5"}},
      {"combined: more than 15 integer digits as text", 1, 0, {";9e15", ";1e16", ";2"}, {";2", ";1e16", ";9e15"}},
      {"combined: padded text, then the tie-break",
       0,
       3,
       {"ann ;;;b", "ann;;;a", "a;;;z", "b;;;a"},
       {"a;;;z", "ann;;;a", "ann ;;;b", "b;;;a"}},
      {"combined: text, then a number", 0, 1, {"x;10", "x;9", "w;99"}, {"w;99", "x;9", "x;10"}},
      {"combined: date, then text", 2, 0, {"b;;2", "a;;2", "z;;1"}, {"z;;1", "a;;2", "b;;2"}},
      // a secondary column that is -1, the sort column or past the columns is ignored
      {"plain numeric with secondary -1", 1, -1, {";-1", ";-2", ";5"}, {";-2", ";-1", ";5"}},
      {"plain numeric with secondary = sort column", 1, 1, {";-1", ";-2", ";5"}, {";-2", ";-1", ";5"}},
      {"plain numeric with secondary = column count", 1, 4, {";-1", ";-2", ";5"}, {";-2", ";-1", ";5"}},
      {"plain numeric with secondary far out", 1, 99, {";-1", ";-2", ";5"}, {";-2", ";-1", ";5"}},
  };
  for (const Case& c : cases) {
    auto list = MakeMixedList(c.rows);
    // The secondary column is set before Sort, so the sort reads it.
    list->SetSecondarySortColumn(c.secondary);
    list->Sort(c.column);
    QStringList expected;
    for (const char* row : c.sorted) expected << QString::fromUtf8(row);
    EXPECT_EQ(list->Items().ToStringList(), expected) << c.name;
  }
}

TEST(ListSort, UnreadableNumbersSortAsZero) {
  // "n/a" and the empty cell both read as 0, so their relative order is not fixed; the test only
  // requires them in positions 1 and 2, between -1 and 0.5.
  auto list = MakeMixedList({";1", ";n/a", ";-1", ";", ";0.5"});
  list->Sort(1);
  const QStringList rows = list->Items().ToStringList();
  EXPECT_EQ(rows[0], QStringLiteral(";-1"));
  EXPECT_EQ(QStringList(rows.mid(1, 2)).count(QStringLiteral(";n/a")), 1);
  EXPECT_EQ(QStringList(rows.mid(1, 2)).count(QStringLiteral(";")), 1);
  EXPECT_EQ(rows.mid(3), QStringList({QStringLiteral(";0.5"), QStringLiteral(";1")}));
}

// Rows, cells, objects and marks stay together, whatever key sorts them.
TEST(ListSort, CharacterRowsKeepTheirCellsObjectsAndMarks) {
  struct Case {
    const char* name;
    int column;
    int secondary;
  };
  const Case cases[] = {{"Name", 0, -1}, {"Iron", 6, -1}, {"Iron, then Name", 6, 0}, {"Sex, then Level", 3, 2}};
  const QStringList rows = CharacterRows(300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every seventh row gets an indicator image equal to its original index, and rows 5 and 250
    // are multi-selected; after the sort, each of these must follow its row.
    auto list = MakeCharacterList();
    list->SetMultiSelect(true);
    std::vector<std::unique_ptr<TRowTag>> tags;
    // The rows are added inside one update bracket, each with a tag that recovers its original
    // index after sorting.
    list->Items().BeginUpdate();
    for (const QString& row : rows) {
      tags.push_back(std::make_unique<TRowTag>(row));
      list->Items().AddObject(row, tags.back().get());
    }
    list->Items().EndUpdate();
    for (int row = 0; row < list->RowCount(); row += 7) list->SetIndicatorImageIndex(row, row);
    list->AddToMultiSelection(5);
    list->AddToMultiSelection(250);

    list->SetSecondarySortColumn(c.secondary);
    list->Sort(c.column);

    // A plain model parses the sorted strings afresh; equal cells prove the sorted list moved its
    // cell table together with its strings.
    auto fresh = MakeCharacterList<TDelimitedListModel>();
    fresh->SetItems(list->Items());
    std::set<int> selected;
    for (int row = 0; row < list->RowCount(); ++row) {
      const auto* tag = list->Items().ObjectAs<TRowTag>(row);
      ASSERT_NE(tag, nullptr);
      EXPECT_EQ(tag->Name, list->Items()[row]);
      EXPECT_EQ(RowCells(*list, row), RowCells(*fresh, row));
      // The original index is found by pointer identity in tags, which keeps creation order.
      const auto original =
          int(std::find_if(tags.begin(), tags.end(), [tag](const auto& t) { return t.get() == tag; }) - tags.begin());
      // Rows never given an image must report -1.
      EXPECT_EQ(list->GetIndicatorImageIndex(row), original % 7 == 0 ? original : -1);
      if (tag == tags[5].get() || tag == tags[250].get()) selected.insert(row);
    }
    EXPECT_EQ(list->MultiSelection(), selected);
    // Order is checked only without a secondary column: Name by QString::compare, and the other
    // column in those cases (Iron) by CellNumber.
    if (c.secondary < 0) {
      for (int row = 1; row < list->RowCount(); ++row) {
        const QString before = list->GetRawField(row - 1, c.column);
        const QString after = list->GetRawField(row, c.column);
        if (c.column == 0) {
          EXPECT_LE(QString::compare(before, after), 0) << row;
        } else {
          EXPECT_LE(CellNumber(before), CellNumber(after)) << row;
        }
      }
    }
  }
}

// The list's quicksort against a plain rendering of the same algorithm
// (keys made at every comparison, both parts by recursion): equal keys must
// land in the same places, so the arrangement is exactly the algorithm's.
namespace {

// Id identifies the row, so the reference arrangement can be compared row by row with the list's.
struct TPlainRow {
  QString Cell;
  int Id;
};

bool PlainLess(const QString& a, const QString& b, bool numeric) {
  return numeric ? CellNumber(a) < CellNumber(b) : QString::compare(a, b) < 0;
}

// Hoare-style partition around the middle element. The pivot string is copied, because swaps would
// otherwise change it mid-pass. Elements equal to the pivot stop both scans and get swapped, which
// decides where ties land.
void PlainQuickSort(std::vector<TPlainRow>& rows, int lo, int hi, bool numeric) {
  const QString pivot = rows[std::size_t((lo + hi) / 2)].Cell;
  int i = lo;
  int j = hi;
  do {
    while (PlainLess(rows[std::size_t(i)].Cell, pivot, numeric)) ++i;
    while (PlainLess(pivot, rows[std::size_t(j)].Cell, numeric)) --j;
    // When i equals j the element swaps with itself; the step still advances both indices, so the
    // loop ends.
    if (i <= j) {
      std::swap(rows[std::size_t(i)], rows[std::size_t(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) PlainQuickSort(rows, lo, j, numeric);
  if (i < hi) PlainQuickSort(rows, i, hi, numeric);
}

}  // namespace

TEST(ListSort, ArrangesEqualKeysExactlyAsTheQuicksortDoes) {
  std::mt19937 random(7);
  for (const bool numeric : {false, true}) {
    // Format "2" makes column 0 numeric; an empty format string leaves it text.
    auto list = MakeList(2, QLatin1Char(';'), numeric ? QStringLiteral("2") : QString());
    std::vector<TPlainRow> plain;
    for (int id = 0; id < 500; ++id) {
      // The numeric cells run -4.0 to 4.0 and the text cells 'a' to 'd', so the 500 rows have only
      // 9 or 4 distinct keys and ties dominate.
      const QString cell = numeric ? QString::number(int(random() % 9) - 4) + QStringLiteral(".0")
                                   : QString(QChar(u'a' + char16_t(random() % 4)));
      list->Items().Add(cell + QLatin1Char(';') + QString::number(id));
      plain.push_back({cell, id});
    }
    list->Sort(0);
    PlainQuickSort(plain, 0, int(plain.size()) - 1, numeric);
    for (int row = 0; row < list->RowCount(); ++row) {
      // Column 1 holds the row id, so equal keys must match the reference position by position.
      EXPECT_EQ(list->GetRawField(row, 1).toInt(), plain[std::size_t(row)].Id) << row;
    }
  }
}

// ---------------------------------------------------------------- the sort run

TEST(ListSortRun, EventsComeInOrderAndTheTableIsNotRebuilt) {
  // Pending messages are handled while the change notification is still
  // attached: a row they add is split and sorted with the others.
  class TMessageList : public TRecordingList {
  protected:
    // This runs inside the sort run, which shows that rows added while messages are pumped are
    // split and sorted with the others.
    void ProcessPendingMessages() override {
      TRecordingList::ProcessPendingMessages();
      Items().Add(QStringLiteral("a;late"));
    }
  };
  auto list = MakeList<TMessageList>(2);
  list->Items().AddStrings(QStringList{QStringLiteral("c;1"), QStringLiteral("b;2")});
  LogSortEvents(*list);
  list->SetItemIndex(1);
  // Clearing the log and noting the rebuild count leaves only what Sort itself does.
  list->Log.clear();
  const int rebuilds = list->CellTableChanges;

  list->Sort(0);
  EXPECT_EQ(list->Log,
            QStringList({QStringLiteral("BeforeSort"), QStringLiteral("WaitCursor"), QStringLiteral("PendingMessages"),
                         QStringLiteral("DefaultCursor"), QStringLiteral("Repaint"), QStringLiteral("AfterSort")}));
  // The sort adds no rebuild of its own; the single extra one comes from the late row's Add.
  EXPECT_EQ(list->CellTableChanges, rebuilds + 1);  // the late row only
  EXPECT_EQ(ColumnCells(*list, 1), QStringList({QStringLiteral("late"), QStringLiteral("2"), QStringLiteral("1")}));
  // The item index is still 1 after the sort.
  EXPECT_EQ(list->ItemIndex(), 1);  // a position, not a row
  EXPECT_EQ(list->SortColumn(), 0);

  list->Items().Add(QStringLiteral("d;3"));  // the notification is attached again
  // An Add after the run rebuilds again, so the change notification is attached once more.
  EXPECT_EQ(list->CellTableChanges, rebuilds + 2);
}

TEST(ListSortRun, EmptyListsAndOutOfRangeColumns) {
  auto list = MakeList(2);
  LogSortEvents(*list);
  // An empty list fires BeforeSort but takes no wait cursor, repaint or AfterSort.
  list->Sort(1);
  EXPECT_EQ(list->Log, QStringList({QStringLiteral("BeforeSort")}));

  list->Items().AddStrings(QStringList{QStringLiteral("b"), QStringLiteral("a")});
  for (const int column : {-1, 2, 50}) {
    list->Log.clear();
    list->Sort(column);
    // An out-of-range column logs nothing, not even BeforeSort, yet SortColumn still records it
    // and the rows stay unsorted.
    EXPECT_TRUE(list->Log.isEmpty()) << column;
    EXPECT_EQ(list->SortColumn(), column);
    EXPECT_EQ(list->Items()[0], QStringLiteral("b"));
  }
}

TEST(ListSortRun, SortingTwiceGivesAscendingOrderAgain) {
  auto list = MakeMixedList({"c", "a", "b", "a"});
  list->Sort(0);
  const QStringList once = list->Items().ToStringList();
  // Sort(column) without the descending flag does not toggle, unlike a second header click.
  list->Sort(0);
  EXPECT_EQ(list->Items().ToStringList(), once);
  EXPECT_EQ(once, QStringList({QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(ListSortRun, InsideAnUpdateBracketRowsAndCellsStayPaired) {
  auto list = MakeList(2);
  list->Items().Add(QStringLiteral("z;0"));
  list->Items().BeginUpdate();
  list->Items().Add(QStringLiteral("b;2"));
  list->Items().Add(QStringLiteral("a;1"));
  // Put replaces "z;0" inside the bracket; the sort must pair each string with its new cells even
  // before EndUpdate.
  list->Items().Put(0, QStringLiteral("c;3"));
  list->Sort(0);
  EXPECT_EQ(list->Items().ToStringList(),
            QStringList({QStringLiteral("a;1"), QStringLiteral("b;2"), QStringLiteral("c;3")}));
  EXPECT_EQ(ColumnCells(*list, 1), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  list->Items().EndUpdate();
  EXPECT_EQ(ColumnCells(*list, 0), QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(ListSortRun, AFailedExchangeLeavesTheListWorking) {
  auto list = MakeList(1);
  LogSortEvents(*list);
  list->Items().AddStrings(QStringList{QStringLiteral("b"), QStringLiteral("a")});
  // SetSorted(true) makes the row list refuse the exchanges the sort needs.
  list->Items().SetSorted(true);  // a sorted row list refuses exchanges
  list->Log.clear();
  EXPECT_THROW(list->Sort(0), EListError);
  // The default cursor is still restored on the throw, and AfterSort is skipped.
  EXPECT_EQ(list->Log.last(), QStringLiteral("DefaultCursor"));
  EXPECT_FALSE(list->Log.contains(QStringLiteral("AfterSort")));
  list->Items().SetSorted(false);
  const int rebuilds = list->CellTableChanges;
  list->Items().Add(QStringLiteral("c"));
  // After the failure, an Add still rebuilds the cell table, so the notification was reattached.
  EXPECT_EQ(list->CellTableChanges, rebuilds + 1);
}

TEST(ListSortRun, HeaderClick) {
  struct Case {
    const char* name;
    bool allowSorting;
    bool handlerAssigned;
    bool handlerHandles;
    bool sorts;
  };
  const Case cases[] = {
      {"sorting not allowed", false, true, false, false},
      {"handler takes the click", true, true, true, false},
      {"handler leaves the click", true, true, false, true},
      {"no handler", true, false, false, true},
  };
  for (const Case& c : cases) {
    auto list = MakeList(2);
    list->Items().AddStrings(QStringList{QStringLiteral("x;2"), QStringLiteral("y;1")});
    LogSortEvents(*list);
    list->SetAllowSorting(c.allowSorting);
    if (c.handlerAssigned) {
      // The handler is called with handled false; setting it true stops the sort. When sorting is
      // not allowed, the handler still runs but nothing sorts.
      list->SetOnHeaderClick([&list, &c](TDelimitedListModel*, int column, bool& handled) {
        EXPECT_FALSE(handled);
        list->Log << QStringLiteral("Click %1").arg(column);
        handled = c.handlerHandles;
      });
    }
    list->HeaderSectionClick(1);
    QStringList expected;
    if (c.handlerAssigned) expected << QStringLiteral("Click 1");
    if (c.sorts) {
      expected << QStringLiteral("BeforeSort") << QStringLiteral("WaitCursor") << QStringLiteral("PendingMessages")
               << QStringLiteral("DefaultCursor") << QStringLiteral("Repaint") << QStringLiteral("AfterSort");
    }
    // The grid is focused last in every case, whether a sort happened or not.
    expected << QStringLiteral("FocusGrid");
    EXPECT_EQ(list->Log, expected) << c.name;
    EXPECT_EQ(list->Items()[0], c.sorts ? QStringLiteral("y;1") : QStringLiteral("x;2")) << c.name;
  }
}

TEST(ListSortOrder, ColumnRulesOrderTextColumnsTheWayPlayersRead) {
  struct Case {
    const char* name;
    TColumnSortRule rule;
    QStringList cells;
    QStringList ascending;
  };
  const QStringList difficulties{QStringLiteral("Normal"), QStringLiteral("Elite"), QStringLiteral("Ultimate")};
  const Case cases[] = {
      {"plain: by code units", {}, {"Vakuu", "VRShiva", "alina"}, {"VRShiva", "Vakuu", "alina"}},
      {"without regard to case", {true, {}}, {"VRShiva", "alina", "Vakuu"}, {"alina", "Vakuu", "VRShiva"}},
      {"equal but for case: stored order decides", {true, {}}, {"ann", "Ann", "ANN"}, {"ANN", "Ann", "ann"}},
      {"the game's difficulties",
       {false, difficulties},
       {"Ultimate", "Normal", "Elite", "Normal"},
       {"Normal", "Normal", "Elite", "Ultimate"}},
      {"unknown values after the known ones",
       {false, difficulties},
       {"", "Ultimate", "Legendary", " elite "},
       {" elite ", "Ultimate", "", "Legendary"}},
  };
  for (const Case& c : cases) {
    auto list = MakeList(2);
    for (const QString& cell : c.cells) list->Items().Add(cell + QStringLiteral(";x"));
    list->SetColumnSortRule(0, c.rule);
    list->Sort(0);
    EXPECT_EQ(ColumnCells(*list, 0), c.ascending) << c.name;
    // Sorting the already ascending list with descending true must give the exact reverse.
    list->Sort(0, true);
    QStringList descending = c.ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(ColumnCells(*list, 0), descending) << c.name;
  }
}

TEST(ListSortOrder, ASecondClickOnTheSortedColumnReversesAndChangedRowsStartAfresh) {
  auto list = MakeMixedList({"b;2;0;x", "c;10;0;x", "a;1;0;x"});
  list->SetAllowSorting(true);
  struct Step {
    const char* action;
    int column;
    QStringList firstColumn;
    int sortedColumn;
    bool descending;
  };
  const Step steps[] = {
      {"first click: ascending", 1, {"a", "b", "c"}, 1, false},
      {"second click: descending", 1, {"c", "b", "a"}, 1, true},
      {"third click: ascending again", 1, {"a", "b", "c"}, 1, false},
      {"another column: ascending", 0, {"a", "b", "c"}, 0, false},
      {"rows changed, then the same column: ascending", 0, {"a", "b", "c", "d"}, 0, false},
  };
  for (const Step& step : steps) {
    // The step is identified by its action text.
    if (QByteArray(step.action).startsWith("rows changed")) {
      list->Sort(0);
      list->Items().Add(QStringLiteral("d;3;0;x"));
      // Changing the rows clears the sorted column to -1, so the next click on column 0 counts as
      // a first click and sorts ascending.
      EXPECT_EQ(list->SortedColumn(), -1) << step.action;
    }
    list->HeaderSectionClick(step.column);
    EXPECT_EQ(ColumnCells(*list, 0), step.firstColumn) << step.action;
    EXPECT_EQ(list->SortedColumn(), step.sortedColumn) << step.action;
    EXPECT_EQ(list->SortDescending(), step.descending) << step.action;
  }
}
