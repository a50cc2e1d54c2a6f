// The find dialog and searching the rows.
#include "ListBoxFixtures.h"
#include "widgets/QZ_FindDialog.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Mixed-case names with one accented capital. A case-folded "ann" matches Joanne (row 1) and ANNA
// (row 3).
const QStringList kNames = {"Bob", "Joanne", "Carl", "ANNA", "\u00C9mile", "Dora"};

std::unique_ptr<TRecordingListBox> NamesList() {
  auto list = MakeListBox(1);
  list->Items().AddStrings(kNames);
  return list;
}

// Sets the dialog's text and direction, then emits FindNext as the button would. Each call runs
// one search from the list's find position.
void FindNext(TDelimitedListBox& AList, const QString& AText, bool ADown = true) {
  AList.FindDialog().SetFindText(AText);
  AList.FindDialog().SetDown(ADown);
  emit AList.FindDialog().FindNext();
}

}  // namespace

TEST(FindDialog, OffersTextDirectionAndChoicesThatCanBeHidden) {
  TFindDialog dialog;
  EXPECT_FALSE(dialog.isModal());
  EXPECT_TRUE(dialog.Down());
  EXPECT_FALSE(dialog.FindNextButton()->isEnabled());
  // Counts FindNext emissions. The button stays disabled until there is text to find.
  QSignalSpy finds(&dialog, &TFindDialog::FindNext);

  dialog.Execute();
  EXPECT_TRUE(dialog.isVisible());
  dialog.SetFindText(QStringLiteral("ann"));
  ASSERT_TRUE(dialog.FindNextButton()->isEnabled());
  dialog.FindNextButton()->click();
  dialog.FindNextButton()->click();
  EXPECT_EQ(finds.count(), 2);
  EXPECT_TRUE(dialog.isVisible());  // it stays open beside the window

  dialog.SetMatchCaseHidden(true);
  dialog.SetWholeWordHidden(true);
  EXPECT_TRUE(dialog.MatchCaseHidden() && dialog.WholeWordHidden());
  dialog.SetMatchCase(true);
  dialog.SetWholeWord(true);
  dialog.SetDown(false);
  EXPECT_TRUE(dialog.MatchCase() && dialog.WholeWord() && !dialog.Down());
  dialog.CloseDialog();
  EXPECT_FALSE(dialog.isVisible());
}

TEST(ListBoxFind, ExecuteOpensTheDialogFromTheCurrentRow) {
  auto list = NamesList();
  list->SetItemIndex(2);
  list->FindDialogExecute();
  EXPECT_TRUE(list->FindDialog().isVisible());
  EXPECT_TRUE(list->FindDialog().Down());
  EXPECT_TRUE(list->FindDialog().MatchCaseHidden());
  EXPECT_TRUE(list->FindDialog().WholeWordHidden());
  // Opening the dialog sets the find position to the current row. It also hides match case and
  // whole word, so the list always does case-folded substring search.
  EXPECT_EQ(list->FindPosition(), 2);
  list->FindDialogClose();
  EXPECT_FALSE(list->FindDialog().isVisible());

  auto empty = MakeListBox(1);
  empty->SetFindPosition(4);
  empty->FindDialogExecute();
  // In an empty list, a stale find position of 4 is reset to 0 when the dialog opens.
  EXPECT_EQ(empty->FindPosition(), 0);
  empty->FindDialogClose();
}

TEST(ListBoxFind, SearchesMoveOnFromTheFindPositionWithinTheList) {
  struct Step {
    const char* Text;
    bool Down;
    int ItemIndex;     // afterwards
    int FindPosition;  // afterwards
  };
  struct Case {
    const char* Name;
    int Start;
    std::vector<Step> Steps;
  };
  // After down finds rows 1 and 3, a further miss keeps row 3 current but leaves the position at
  // 5, the last row. Up searches then go back through 3 and 1. Up from row 3, "bob" finds row 0,
  // and a second up search misses, leaving -1. Down then starts again at row 0.
  const Case cases[] = {
      {"down finds Joanne then ANNA", 0, {{"ann", true, 1, 1}, {"ann", true, 3, 3}}},
      {"a miss down keeps the last row", 0, {{"ann", true, 1, 1}, {"ann", true, 3, 3}, {"ann", true, 3, 5}}},
      {"up from the last row after a miss", 0, {{"zzz", true, 0, 5}, {"ann", false, 3, 3}, {"ann", false, 1, 1}}},
      {"a miss up ends at -1, then down starts at row 0",
       3,
       {{"bob", false, 0, 0}, {"bob", false, 0, -1}, {"bob", true, 0, 0}}},
      {"the last row matches again and again", 5, {{"dora", true, 5, 5}, {"DORA", true, 5, 5}}},
      {"only a-z are folded", 0, {{"\u00E9mile", true, 0, 5}, {"\u00C9MILE", false, 4, 4}}},
      {"an empty text finds nothing", 0, {{"", true, 0, 5}}},
  };
  // Row 5 matches "dora" and "DORA" again from its own position. "émile" misses É because only a
  // to z are folded, but "ÉMILE" matches exactly. An empty text matches nothing but still moves
  // the position to 5.
  for (const Case& c : cases) {
    auto list = NamesList();
    list->SetItemIndex(c.Start);
    list->FindDialogExecute();
    for (const Step& step : c.Steps) {
      FindNext(*list, QString::fromUtf8(step.Text), step.Down);
      EXPECT_EQ(list->ItemIndex(), step.ItemIndex) << c.Name << ": " << step.Text;
      EXPECT_EQ(list->FindPosition(), step.FindPosition) << c.Name << ": " << step.Text;
    }
    list->FindDialogClose();
  }
}

TEST(ListBoxFind, TheWholeRowStringIsSearchedDelimitersIncluded) {
  auto list = MakeListBox(3);
  list->Items().AddStrings({QStringLiteral("Ann;Witch;85"), QStringLiteral("Bob;Warder;62")});
  list->FindDialogExecute();
  // "R;6" folds to match "r;6" across the delimiter in "Warder;62".
  FindNext(*list, QStringLiteral("R;6"));
  EXPECT_EQ(list->ItemIndex(), 1);
  list->FindDialogClose();
}

TEST(ListBoxFind, AFoundRowOutOfViewScrollsToTheTop) {
  auto list = MakeListBox(1);
  AddNumberedRows(*list, 40);
  list->Items().Put(30, QStringLiteral("Needle"));
  list->FindDialogExecute();
  FindNext(*list, QStringLiteral("needle"));
  EXPECT_EQ(list->ItemIndex(), 30);
  // Row 30 was out of view, so finding it scrolls until it is the top row.
  EXPECT_EQ(list->TopRow(), 30);
  list->FindDialogClose();
}

TEST(ListBoxFind, ClicksDoNotMoveTheFindPosition) {
  auto list = NamesList();
  TListWindow window(std::move(list));
  ASSERT_TRUE(window.Active);
  window.List->FindDialogExecute();
  FindNext(*window.List, QStringLiteral("ann"));
  ASSERT_EQ(window.List->FindPosition(), 1);
  window.Window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.Window));
  // Clicking row 5 changes the current row but not the find position. The next search continues
  // from 1 and lands on ANNA.
  window.Click(5);
  EXPECT_EQ(window.List->FindPosition(), 1);
  FindNext(*window.List, QStringLiteral("ann"));
  EXPECT_EQ(window.List->ItemIndex(), 3);
  window.List->FindDialogClose();
}

TEST(ListBoxFind, AnEmptyListOrAShrunkenListFindsSafely) {
  auto list = NamesList();
  list->SetFindPosition(5);
  list->Items().Delete(5);
  // The find position of 5 is now past the last row (3). An up search still runs and finds Bob at
  // row 0.
  list->Items().Delete(4);  // the find position now lies past the end
  FindNext(*list, QStringLiteral("bob"), false);
  EXPECT_EQ(list->ItemIndex(), 0);
  list->Clear();
  FindNext(*list, QStringLiteral("bob"));
  // After Clear, nothing can be found and the item index is -1.
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST(ListBoxFind, LeavingTheListForAnotherControlClosesTheDialogFirst) {
  auto list = NamesList();
  TListWindow window(std::move(list));
  ASSERT_TRUE(window.Active);
  bool dialogOpenAtExit = true;
  int exits = 0;
  window.List->OnExit = [&](TDelimitedListBox* ASender) {
    ++exits;
    // Records whether the dialog was still visible when the list was left.
    dialogOpenAtExit = ASender->FindDialog().isVisible();
  };
  window.List->SetFocus();
  window.List->FindDialogExecute();
  ASSERT_TRUE(window.List->FindDialog().isVisible());
  // Working in the dialog keeps it open.
  EXPECT_EQ(exits, 0);
  // Going back to the main window from the dialog does not count as leaving the list.
  window.Window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.Window));
  EXPECT_TRUE(window.List->FindDialog().isVisible());

  window.List->SetFocus();
  // Moving focus to the edit line fires OnExit once, and the dialog is already closed by then.
  window.Edit->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(dialogOpenAtExit);
  EXPECT_FALSE(window.List->FindDialog().isVisible());
}
