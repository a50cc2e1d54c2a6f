// The three clipboard layouts and the automatic context-menu items.
#include "ListBoxFixtures.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

namespace {

// Reads the application clipboard's plain text. All tests share the one clipboard, so each check
// has to come right after the copy it tests.
QString Clipboard() { return QGuiApplication::clipboard()->text(); }

// Columns: text, a number with thousands separators, a date.
std::unique_ptr<TRecordingListBox> MixedList() {
  // Three 100-pixel columns whose formats, per the comment above, make column 1 a number and
  // column 2 a date. The stored value 45000.5 shows as 15/03/2023 in the date column.
  auto list = MakeListBox(3, 100, QStringLiteral("0\n2þ0,\n1þdd/mm/yyyy"));
  // The second row adds an embedded quote pair, a field "x" that is not a number, and a zero date.
  // These exercise quoting, unparseable numbers and empty dates.
  list->Items().AddStrings({QStringLiteral(" Ann ;1234567;45000.5"), QStringLiteral("Bob \"B\";x;0")});
  return list;
}

// Sends a mouse context-menu request at viewport point (10,5), the same route a right click takes.
// The handler test later expects exactly this local point.
void RequestContextMenu(TDelimitedListBox& AList) {
  QWidget* rows = AList.Grid()->viewport();
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 5), rows->mapToGlobal(QPoint(10, 5)));
  QApplication::sendEvent(rows, &request);
}

// Renders each action as "data text", with "-" for separators. This lets one list comparison check
// both the tags the actions carry and their order.
QStringList MenuItems(const QMenu& AMenu) {
  QStringList items;
  for (const QAction* action : AMenu.actions()) {
    items << QStringLiteral("%1 %2").arg(action->data().toInt()).arg(action->isSeparator() ? "-" : action->text());
  }
  return items;
}

// The caller's item keeps data 0, followed by a separator tagged -4 and the three copy commands
// tagged -3 to -1.
const QStringList kMenuWithCopyCommands = {
    "0 Edit Character's Specialised Collections",  "-4 -",
    "-3 Copy Selected Row to Clipboard",           "-2 Copy Rows to Clipboard (Fixed Length)",
    "-1 Copy Rows to Clipboard (Comma Delimited)",
};

}  // namespace

// Comma copy trims and quotes each field and ends every row with CRLF. The date column writes its
// formatted date, but the number column writes its stored digits. The zero date becomes an empty
// field, and the embedded quotes of "Bob "B"" are written as they stand.
TEST(ListBoxClipboard, CommaCopyQuotesTrimmedFieldsWithDatesButRawNumbers) {
  auto list = MixedList();
  list->CopyToClipboardComma();
  EXPECT_EQ(Clipboard(), QStringLiteral("\"Ann\",\"1234567\",\"15/03/2023\"\r\n"
                                        "\"Bob \"B\"\",\"x\",\"\"\r\n"));
}

TEST(ListBoxClipboard, FixedCopyPadsEachFieldToItsColumnsWidestTextPlusOne) {
  auto list = MixedList();
  // Widest texts: "Bob \"B\"" (7), "1,234,567" (9, longer than any stored
  // number), "15/03/2023" (10): the formatted texts widen their columns.
  list->CopyToClipboardFixed();
  // Fixed copy keeps the untrimmed " Ann" (4 characters) and adds 4 spaces to fill 8, which is 7 +
  // 1. "1,234,567" gets one space to reach 10, and the date gets one space to reach 11.
  const QString row0 = QStringLiteral(" Ann    1,234,567 15/03/2023 \r\n");
  // "x" is written as 0 and padded with 9 spaces to 10. The zero date writes nothing, so the date
  // column is all 11 spaces.
  const QString row1 = QStringLiteral("Bob \"B\" 0") + QString(9 + 11, u' ') + QStringLiteral("\r\n");
  EXPECT_EQ(Clipboard(), row0 + row1);
}

TEST(ListBoxClipboard, FixedCopyOfAFiveCharacterColumn) {
  auto list = MakeListBox(1);
  list->Items().AddStrings({QStringLiteral("ab"), QStringLiteral("abcde")});
  list->CopyToClipboardFixed();
  // "abcde" is the widest text at 5 characters, so every field is padded to 6.
  EXPECT_EQ(Clipboard(), QStringLiteral("ab    \r\nabcde \r\n"));
}

TEST(ListBoxClipboard, SelectedCopyWritesTheCurrentRowWithTrailingSpaces) {
  auto list = MakeListBox(3, 80, QStringLiteral("0\n0\n2þ0,"));
  list->Items().AddStrings({QStringLiteral("Ann;Witch;85"), QStringLiteral(" Bob ;Warder;1234567")});
  // With no index set, row 0 is current. Fields are trimmed and formatted, and each is followed by
  // one space, with no CRLF.
  list->CopyToClipboardSelected();
  EXPECT_EQ(Clipboard(), QStringLiteral("Ann Witch 85 "));
  list->SetItemIndex(1);
  list->CopyToClipboardSelected();
  EXPECT_EQ(Clipboard(), QStringLiteral("Bob Warder 1,234,567 "));
  // In multi-select mode too, only the current row.
  list->SetMultiSelect(true);
  // Marking row 0 leaves row 1 as the current row.
  list->AddToMultiSelection(0);
  list->CopyToClipboardSelected();
  EXPECT_EQ(Clipboard(), QStringLiteral("Bob Warder 1,234,567 "));
}

TEST(ListBoxClipboard, AnEmptyListCopiesAnEmptyTextOrLeavesTheClipboard) {
  auto list = MakeListBox(3);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  // With no rows, selected copy leaves the clipboard as it was. Comma and fixed copies replace it
  // with empty text, which is why "before" is put back between them.
  list->CopyToClipboardSelected();
  EXPECT_EQ(Clipboard(), QStringLiteral("before"));
  list->CopyToClipboardComma();
  EXPECT_EQ(Clipboard(), QString());
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  list->CopyToClipboardFixed();
  EXPECT_EQ(Clipboard(), QString());
}

TEST(ListBoxMenu, TheCopyCommandsAreAddedOnceBehindTheCallersItems) {
  auto list = MixedList();
  QMenu menu;
  menu.addAction(QStringLiteral("Edit Character's Specialised Collections"));
  list->SetPopupMenu(&menu);
  list->SetAutomaticPopup(true);

  // The first request appends the separator and copy commands after the caller's item and opens
  // the menu. The second request must find them already there and add nothing.
  RequestContextMenu(*list);
  EXPECT_EQ(MenuItems(menu), kMenuWithCopyCommands);
  EXPECT_TRUE(menu.isVisible());
  menu.hide();
  RequestContextMenu(*list);
  EXPECT_EQ(MenuItems(menu), kMenuWithCopyCommands);
  menu.hide();

  // The items run their commands.
  menu.actions().at(2)->trigger();
  // Action 2 (tag -3) copies current row 0 in the selected layout. Action 4 (tag -1) is the comma
  // copy.
  EXPECT_EQ(Clipboard(), QStringLiteral("Ann 1,234,567 15/03/2023 "));
  menu.actions().at(4)->trigger();
  EXPECT_TRUE(Clipboard().startsWith(QStringLiteral("\"Ann\",")));

  // Switched off, the next request takes them out again.
  list->SetAutomaticPopup(false);
  RequestContextMenu(*list);
  EXPECT_EQ(MenuItems(menu), QStringList{kMenuWithCopyCommands.front()});
  menu.hide();
}

TEST(ListBoxMenu, OnlyMissingItemsAreAdded) {
  auto list = MixedList();
  QMenu menu;
  menu.addAction(QStringLiteral("Edit Character's Specialised Collections"));
  // Actions are matched by their data tag, not their text. This tagged action therefore counts as
  // the fixed-copy command, so only the separator, selected and comma items are appended after it.
  menu.addAction(QStringLiteral("My own fixed copy"))->setData(TDelimitedListBox::kTagCopyFixed);
  list->SetPopupMenu(&menu);
  list->SetAutomaticPopup(true);
  RequestContextMenu(*list);
  EXPECT_EQ(MenuItems(menu), (QStringList{kMenuWithCopyCommands[0], "-2 My own fixed copy", kMenuWithCopyCommands[1],
                                          kMenuWithCopyCommands[2], kMenuWithCopyCommands[4]}));
  menu.hide();
}

TEST(ListBoxMenu, AContextPopupHandlerReplacesTheAutomaticItems) {
  auto list = MixedList();
  QMenu menu;
  menu.addAction(QStringLiteral("Edit Character's Specialised Collections"));
  list->SetPopupMenu(&menu);
  list->SetAutomaticPopup(true);
  std::vector<QPoint> positions;
  bool handle = false;
  list->OnContextPopup = [&](TDelimitedListBox* ASender, const QPoint& AMousePos, bool& AHandled) {
    EXPECT_EQ(ASender, list.get());
    positions.push_back(AMousePos);
    AHandled = handle;
  };

  RequestContextMenu(*list);
  EXPECT_EQ(positions, std::vector<QPoint>{QPoint(10, 5)});
  // The handler's presence keeps the automatic items out even when it leaves AHandled false, so
  // the menu shows only its one action.
  EXPECT_EQ(menu.actions().size(), 1);
  EXPECT_TRUE(menu.isVisible());  // not handled: the caller's menu opens as it is
  menu.hide();

  handle = true;
  // Once the handler reports the request as handled, no menu opens.
  RequestContextMenu(*list);
  EXPECT_FALSE(menu.isVisible());
}

TEST(ListBoxMenu, WithoutAMenuARequestDoesNothing) {
  auto list = MixedList();
  list->SetAutomaticPopup(true);
  RequestContextMenu(*list);  // must not fail
  QMenu* menu = new QMenu;
  list->SetPopupMenu(menu);
  delete menu;  // a menu destroyed elsewhere is forgotten
  EXPECT_EQ(list->PopupMenu(), nullptr);
  // A second request after the deletion must run with no menu at all.
  RequestContextMenu(*list);
}
