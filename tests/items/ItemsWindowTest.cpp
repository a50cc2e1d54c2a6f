// The Items window as the player uses it: typing filters the table, the
// duplicates toggle, sorting by a column, copying rows, exporting a CSV file
// and double-clicking a character's row.
#include "ItemTestFolder.h"
#include "ItemsWindowDriver.h"
#include "QStringPrinting.h"

#include "app/UItemsWindow.h"
#include "core/platform/TextFile.h"
#include "widgets/DialogSeam.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// Each test gets its own folder and window. Folder is declared first, so it is built and its files
// written before Window, and before SetUp indexes them.
class ItemsWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The names list names four records; the ember has none and appears as "compa_ember", as the
    // export test shows.
    Window.SetIndex(BuildItemIndex(Folder.Path()), ItemTestNames());
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  }

  QStringList Column(int AColumn) const { return ItemsColumn(Window, AColumn); }
  // Whether the table paints ARow (its rectangle lies in the viewport).
  bool RowVisible(int ARow) const {
    const QRect rect = Window.Table()->visualRect(Window.Table()->model()->index(ARow, 0));
    return rect.isValid() && Window.Table()->viewport()->rect().intersects(rect);
  }

  TItemSaveFolder Folder;
  TFItems Window;
};

}  // namespace

// Six rows: Ada's worn ring, bag ring, ember and stash sword, Hal's ring and the shared stash's
// sword. The hardcore shared stash, of an unknown version, adds none and is the one file counted
// as not read in full.
TEST_F(ItemsWindowTest, TypingFiltersAsYouTypeAndTheCountFollows) {
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Items"));
  EXPECT_EQ(Window.StatusLabel()->text(), QStringLiteral("6 of 6 items - 1 file(s) could not be read in full"));
  EXPECT_TRUE(Window.StatusLabel()->toolTip().contains(QStringLiteral("Unknown shared stash version 12")));

  Window.SearchBox()->setFocus();
  QTest::keyClicks(Window.SearchBox(), QStringLiteral("Band"));
  EXPECT_EQ(Column(icName), (QStringList{"Band of Ash", "Fiery Band of Ash of Storms", "Fiery Band of Ash of Storms"}));
  // The box now holds "Band STORMS", which no name contains as one piece, yet two rows match.
  // Words are matched apart and without regard to case, and Hal's ring drops out because it has no
  // suffix.
  QTest::keyClicks(Window.SearchBox(), QStringLiteral(" STORMS"));
  EXPECT_EQ(Column(icPlace), (QStringList{"Inventory", "Equipped: Ring 1"}));
  EXPECT_EQ(Column(icOwner), (QStringList{"Ada", "Ada"}));
  EXPECT_TRUE(RowVisible(0));
  EXPECT_TRUE(Window.StatusLabel()->text().startsWith(QStringLiteral("2 of 6 items")));

  // Taking letters back widens the search again.
  for (int i = 0; i < 8; ++i) QTest::keyClick(Window.SearchBox(), Qt::Key_Backspace);
  // Eight backspaces remove " STORMS", seven characters, and the "d", leaving "Ban".
  EXPECT_EQ(Window.SearchBox()->text(), QStringLiteral("Ban"));
  EXPECT_EQ(Window.Table()->model()->rowCount(), 3);
  Window.SearchBox()->clear();
  EXPECT_EQ(Window.Table()->model()->rowCount(), 6);
}

TEST_F(ItemsWindowTest, DuplicatesOnlyKeepsItemsHeldTwiceOrMore) {
  // The click lands 5 pixels from the box's left edge, on its indicator, at mid-height.
  QTest::mouseClick(Window.DuplicatesBox(), Qt::LeftButton, {}, QPoint(5, Window.DuplicatesBox()->height() / 2));
  ASSERT_TRUE(Window.DuplicatesBox()->isChecked());
  // The affixed ring (worn and in the bag) and the sword (in both stashes) are each held twice.
  // Hal's ring lacks the affixes, so it counts as another item, and the ember is held once.
  EXPECT_EQ(Column(icName), (QStringList{"Fiery Band of Ash of Storms", "Fiery Band of Ash of Storms", "Rusted Blade",
                                         "Rusted Blade"}));
  EXPECT_EQ(Column(icOwner), (QStringList{"Ada", "Ada", "Ada", "Shared stash"}));
  QTest::keyClicks(Window.SearchBox(), QStringLiteral("blade"));
  EXPECT_EQ(Column(icPlace), (QStringList{"Personal stash tab 3", "Shared stash tab 5"}));
}

TEST_F(ItemsWindowTest, ClickingAHeaderSortsAndTheSearchKeepsTheOrder) {
  QHeaderView* header = Window.Table()->horizontalHeader();
  // Found through sectionViewportPosition, the point stays 10 pixels inside the Owner section
  // wherever that section lies.
  const QPoint ownerHeader(header->sectionViewportPosition(icOwner) + 10, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ownerHeader);
  EXPECT_EQ(Column(icOwner), (QStringList{"Ada", "Ada", "Ada", "Ada", "Hal", "Shared stash"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ownerHeader);
  EXPECT_EQ(Column(icOwner), (QStringList{"Shared stash", "Hal", "Ada", "Ada", "Ada", "Ada"}));
  QTest::keyClicks(Window.SearchBox(), QStringLiteral("ash"));
  // The sword rows drop out although their owner or place text contains "ash", so those columns
  // are not searched; the rings keep the descending owner order.
  EXPECT_EQ(Column(icOwner), (QStringList{"Hal", "Ada", "Ada"}));
}

TEST_F(ItemsWindowTest, CopyPutsTheSelectedRowsWithAHeaderOnTheClipboard) {
  QTest::keyClicks(Window.SearchBox(), QStringLiteral("blade"));
  Window.Table()->selectAll();
  Window.Table()->setFocus();
  QTest::keyClick(Window.Table(), Qt::Key_C, Qt::ControlModifier);
  // Tabs separate the cells, each row ends with a newline, and Stack stays empty for the unstacked
  // swords.
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("Item\tRecord\tOwner\tWhere\tMode\tStack\n"
                           "Rusted Blade\trecords/items/gearweapons/swords1h/b02_sword.dbr\tAda\tPersonal stash tab "
                           "3\tSoftcore\t\n"
                           "Rusted Blade\trecords/items/gearweapons/swords1h/b02_sword.dbr\tShared stash\tShared "
                           "stash tab 5\tSoftcore\t\n"));

  // Rows picked from the bottom up still come in table order.
  QItemSelectionModel* selection = Window.Table()->selectionModel();
  selection->clearSelection();
  for (const int row : {1, 0}) {
    selection->select(Window.Table()->model()->index(row, icName),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QTest::keyClick(Window.Table(), Qt::Key_C, Qt::ControlModifier);
  // SkipEmptyParts drops the piece after the last newline, so three lines are the header and two
  // rows.
  const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[1].contains(QStringLiteral("\tAda\t")));
  EXPECT_TRUE(lines[2].contains(QStringLiteral("\tShared stash\t")));
}

TEST_F(ItemsWindowTest, ExportWritesTheShownRowsToTheChosenCsvFile) {
  QTemporaryDir out;
  const QString file = out.filePath(QStringLiteral("mine.csv"));
  QTest::keyClicks(Window.SearchBox(), QStringLiteral("ember"));
  QString title;
  // The handler stands in for the user: it records the title, picks the file in a file dialog and
  // accepts, and rejects any other dialog.
  ScopedDialogHandler answer([&](QDialog& dialog) {
    title = dialog.windowTitle();
    auto* picker = qobject_cast<QFileDialog*>(&dialog);
    if (picker == nullptr) return int(QDialog::Rejected);
    picker->selectFile(file);
    return int(QDialog::Accepted);
  });
  QTest::mouseClick(Window.findChild<QPushButton*>(QStringLiteral("btnExport")), Qt::LeftButton);
  EXPECT_EQ(title, QStringLiteral("Export Items"));
  // Only the ember is left. Cells are comma-separated, lines end in CR LF, and the stack of 12 is
  // written.
  EXPECT_EQ(QString::fromUtf8(ReadFileBytes(file)),
            QStringLiteral("Item,Record,Owner,Where,Mode,Stack\r\n"
                           "compa_ember,records/items/materia/compa_ember.dbr,Ada,Bag "
                           "1,Softcore,12\r\n"));
}

TEST_F(ItemsWindowTest, DoubleClickOnACharactersRowChoosesTheCharacterButNotOnTheStash) {
  QSignalSpy chosen(&Window, &TFItems::CharacterChosen);
  QTest::keyClicks(Window.SearchBox(), QStringLiteral("blade"));
  ASSERT_EQ(Column(icOwner), (QStringList{"Ada", "Shared stash"}));
  // Row 1 belongs to the shared stash, which has no character, so it emits nothing; row 0 emits
  // Ada's name and her save's path.
  DoubleClickItemRow(Window, 1);
  EXPECT_EQ(chosen.count(), 0);
  DoubleClickItemRow(Window, 0);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("Ada"));
  EXPECT_TRUE(chosen.at(0).at(1).toString().endsWith(QStringLiteral("main/_Ada/player.gdc")));
}
