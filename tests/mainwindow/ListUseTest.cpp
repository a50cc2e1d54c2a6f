// The character list as a player uses it: sorting shows the sorted rows at
// once, a right click acts on the row under the pointer, find and typing
// reach a name, an empty list leaves nothing to type into, and the bar,
// columns and titles stay readable at any size.
#include "MainWindowFixture.h"

#include "app/UEditCollector.h"
#include "character/UModels.h"
#include "widgets/QZ_ElidedLabel.h"
#include "widgets/QZ_FindDialog.h"
#include "widgets/QZ_ListRowGrid.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>
#include <map>

namespace {

// Header indexes of the Level and Difficulty columns in the character list.
constexpr int kLevelColumn = 2;
constexpr int kDifficultyColumn = 8;

// The texts the list paints, by row, as its cell painter hands them out.
class TPaintedRows {
public:
  // Hooks the list's cell painter and records the text each painted cell hands out, keyed by row
  // and column; a later paint of a cell overwrites the earlier text.
  explicit TPaintedRows(TDelimitedListBox& AList) : FList(AList) {
    AList.OnDrawCell = [this](QPainter&, int ACol, int ARow, const QRect&, QString& AData, TGridDrawState, bool&) {
      FCells[{ARow, ACol}] = AData;
    };
  }
  // The hook captures this object, so it is removed before the object goes away.
  ~TPaintedRows() { FList.OnDrawCell = nullptr; }

  // Clearing before a header click makes WaitFor see only paints that come after it.
  void Forget() { FCells.clear(); }
  // Column 0 of the first ARows rows as painted since the last Forget.
  QStringList Names(int ARows) const {
    QStringList names;
    for (int row = 0; row < ARows; ++row) {
      const auto cell = FCells.find({row, 0});
      // A row without a recorded paint shows as "<not painted>", so it fails the comparison and
      // shows up in the failure message.
      names << (cell == FCells.end() ? QStringLiteral("<not painted>") : cell->second);
    }
    return names;
  }
  // Waits for the event loop to paint the names.
  bool WaitFor(const QStringList& ANames) const {
    // Compares only the first ANames.size() rows and gives the event loop up to 2000 ms to paint
    // them.
    return QTest::qWaitFor([&] { return Names(int(ANames.size())) == ANames; }, 2000);
  }

private:
  TDelimitedListBox& FList;
  // Row first in the key, then column, the order the painter reports them.
  std::map<std::pair<int, int>, QString> FCells;
};

class ListUseTest : public MainWindowTest {
protected:
  // Characters with levels 10, 11, ... in the order given.
  void StartWith(const QStringList& ANames) {
    // The levels follow the order given, so Dara, Brom, Cid, Alina and Ebba get levels 10 to 14
    // and a level sort keeps that order.
    WriteCharacters(ANames);
    ChooseSaveDir();
    Start();
    ASSERT_EQ(List().RowCount(), ANames.size());
  }

  // A right click as a desktop delivers it: the press, then the menu request.
  void RightClickRow(int ARow) const {
    // The menu request between the press and the release carries both the row's local point and
    // its global position, as a desktop sends them.
    QTest::mousePress(Rows(), Qt::RightButton, Qt::NoModifier, RowPoint(ARow));
    QContextMenuEvent request(QContextMenuEvent::Mouse, RowPoint(ARow), Rows()->mapToGlobal(RowPoint(ARow)));
    QApplication::sendEvent(Rows(), &request);
    QTest::mouseRelease(Rows(), Qt::RightButton, Qt::NoModifier, RowPoint(ARow));
  }
  // Found by object name; the tests use it only after a right click has shown it.
  QMenu& Menu() const { return *Window->findChild<QMenu*>(QStringLiteral("PopupMenu1")); }
  // Returns nullptr when no action has the caption, which the empty-list test checks before using
  // it.
  QAction* MenuItem(const QString& ACaption) const {
    for (QAction* action : Menu().actions()) {
      if (action->text() == ACaption) return action;
    }
    return nullptr;
  }
  QStringList EquipmentValues() const {
    QStringList values;
    // One text per row of the equipment grid; joined, they are empty only when the panel shows
    // nothing.
    for (int row = 0; row < Grid().rowCount(); ++row) values << Grid().Value(row);
    return values;
  }
};

}  // namespace

// A header click must repaint at once even while the list has the focus, the usual case after
// clicking a row.
TEST_F(ListUseTest, HeaderClicksRepaintTheRowsAtOnceAndASecondClickReverses) {
  const QStringList byLevel{"Dara", "Brom", "Cid", "Alina", "Ebba"};
  StartWith(byLevel);
  TPaintedRows painted(List());
  ClickRow(0);
  ASSERT_TRUE(List().Focused()) << "the usual case: the user has just clicked a row";
  QHeaderView& header = *List().HeaderStrip();

  painted.Forget();
  // The first click on a column sorts it ascending: by level 10 to 14, which is the byLevel order.
  ClickHeader(kLevelColumn);
  EXPECT_TRUE(painted.WaitFor(byLevel)) << painted.Names(5).join(", ").toStdString();
  EXPECT_TRUE(header.isSortIndicatorShown());
  EXPECT_EQ(header.sortIndicatorSection(), kLevelColumn);
  EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);

  painted.Forget();
  // A second click on the same column reverses it, so Ebba comes first.
  ClickHeader(kLevelColumn);
  QStringList reversed = byLevel;
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_TRUE(painted.WaitFor(reversed)) << painted.Names(5).join(", ").toStdString();
  EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
  // The panel shows whoever now stands at the selected position, and a click
  // selects the name painted under the pointer.
  EXPECT_EQ(NoteHeader(), reversed[0] + " - Notes");
  ClickRow(3);
  // Row 3 of the reversed order is Brom; the name of the selected row must match what is painted
  // there.
  EXPECT_EQ(List().GetField(List().ItemIndex(), 0), painted.Names(5)[3]);
  EXPECT_EQ(NoteHeader(), reversed[3] + " - Notes");

  painted.Forget();
  // Another column starts ascending again, whatever the direction of the last one.
  ClickHeader(0);
  EXPECT_TRUE(painted.WaitFor({"Alina", "Brom", "Cid", "Dara", "Ebba"})) << painted.Names(5).join(", ").toStdString();
  EXPECT_EQ(header.sortIndicatorSection(), 0);
  EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder) << "another column starts ascending";
}

TEST_F(ListUseTest, NamesSortWithoutRegardToCaseAndDifficultiesInTheGamesOrder) {
  struct TCharacterAt {
    const char* Name;
    std::uint8_t Difficulty;
  };
  // Difficulty 0, 1 and 2 show as Normal, Elite and Ultimate.
  const TCharacterAt characters[] = {{"VRShiva", 2}, {"alina", 0}, {"Vakuu", 1}, {"Zed", 0}, {"bob", 2}};
  for (const TCharacterAt& character : characters) {
    TGdcSave save = Character(QString::fromLatin1(character.Name));
    save.GreatestDifficulty = character.Difficulty;
    WriteCharacter(save);
  }
  ChooseSaveDir();
  Start();
  ClickRow(0);

  struct Case {
    const char* what;
    int column;
    QStringList names;
  };
  // Without regard to case, Vakuu comes before VRShiva because a comes before r; a case-sensitive
  // sort would put VRShiva first, since R comes before a.
  const Case cases[] = {
      {"Name ascending", 0, {"alina", "bob", "Vakuu", "VRShiva", "Zed"}},
      {"Name descending", 0, {"Zed", "VRShiva", "Vakuu", "bob", "alina"}},
      {"Difficulty ascending: Normal, Elite, Ultimate", kDifficultyColumn, {"alina", "Zed", "Vakuu", "bob", "VRShiva"}},
  };
  // The clicks run in order: name ascending, the same column again descending, then the difficulty
  // column ascending.
  for (const Case& c : cases) {
    ClickHeader(c.column);
    QStringList difficulties;
    for (int row = 0; row < List().RowCount(); ++row) difficulties << List().GetField(row, kDifficultyColumn);
    if (c.column == kDifficultyColumn) {
      EXPECT_EQ(difficulties, QStringList({"Normal", "Normal", "Elite", "Ultimate", "Ultimate"})) << c.what;
      // Equal difficulties: the names keep no particular order.
      QStringList names = Names();
      // Sorts the two Normal names in front and the two Ultimate names behind the single Elite,
      // Vakuu; std::sort on QString is case-sensitive, so Zed comes before alina and VRShiva
      // before bob.
      std::sort(names.begin(), names.begin() + 2);
      std::sort(names.begin() + 3, names.end());
      EXPECT_EQ(names, QStringList({"Zed", "alina", "Vakuu", "VRShiva", "bob"})) << c.what;
    } else {
      EXPECT_EQ(Names(), c.names) << c.what;
    }
  }
}

TEST_F(ListUseTest, RightClickSelectsTheRowUnderThePointerFirst) {
  StartWith({"Alina", "Luthar", "Mira"});
  ClickRow("Alina");
  // Alina's note is still unsaved when the right click moves to another row.
  TypeNote("Alina's plans");

  const int luthar = RowOf("Luthar");
  RightClickRow(luthar);
  EXPECT_EQ(List().ItemIndex(), luthar);
  EXPECT_EQ(NoteHeader(), "Luthar - Notes");
  // Moving to Luthar writes Alina's note before the menu acts on Luthar.
  EXPECT_EQ(ReadFileBytes(NoteFile("Alina")), QByteArray("Alina's plans\r\n")) << "the note of the row left is saved";
  ASSERT_TRUE(Menu().isVisible());
  EXPECT_TRUE(MenuItem("Edit Character's Specialised Collections")->isEnabled());
  Menu().close();

  // The dialog is left alone; only its recorded title is checked.
  Dialogs.OnWindow = [](QDialog&) {};
  MenuItem("Edit Character's Specialised Collections")->trigger();
  ASSERT_FALSE(Dialogs.Shown.empty());
  EXPECT_EQ(Dialogs.Shown.back().Title, "Luthar Collections");
}

TEST_F(ListUseTest, OnAnEmptyListTheRowCommandsAreDisabled) {
  ChooseSaveDir();
  Start();
  ASSERT_EQ(List().RowCount(), 0);
  // On an empty list the click still lands inside the grid and opens the menu.
  RightClickRow(0);
  ASSERT_TRUE(Menu().isVisible());
  for (const char* caption : {"Edit Character's Specialised Collections", "Copy Selected Row to Clipboard",
                              "Copy Rows to Clipboard (Fixed Length)", "Copy Rows to Clipboard (Comma Delimited)"}) {
    ASSERT_NE(MenuItem(caption), nullptr) << caption;
    EXPECT_FALSE(MenuItem(caption)->isEnabled()) << caption;
  }
  // Find stays enabled because it needs no selected row.
  EXPECT_TRUE(MenuItem("Find...")->isEnabled());
  Menu().close();
}

TEST_F(ListUseTest, CtrlFOpensFindAndF3FindsTheNextMatch) {
  StartWith({"Anna", "Bob", "Joanne", "Cid"});
  ClickRow(0);
  ASSERT_TRUE(MenuItem("Find...") != nullptr) << "the menu offers find";

  QTest::keyClick(List().Grid(), Qt::Key_F, Qt::ControlModifier);
  TFindDialog& find = List().FindDialog();
  ASSERT_TRUE(find.isVisible());
  // The search ignores case and starts after the selected Anna, so "ANN" finds Joanne next.
  find.SetFindText("ANN");
  QTest::mouseClick(find.FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(List().GetField(List().ItemIndex(), 0), "Joanne");
  EXPECT_EQ(NoteHeader(), "Joanne - Notes") << "the panel follows a found row";

  find.close();
  List().SetFocus();
  // Going back to Anna means F3 has to search again from there and land on Joanne once more.
  List().SetItemIndex(0);
  QTest::keyClick(List().Grid(), Qt::Key_F3);
  EXPECT_EQ(List().GetField(List().ItemIndex(), 0), "Joanne") << "F3 searches on with the same text";
}

TEST_F(ListUseTest, TypingTheFirstLettersOfANameMovesToIt) {
  StartWith({"Vakuu", "VRShiva", "Alina", "Valdis"});
  ClickRow(RowOf("Alina"));
  // "vr" matches only VRShiva, not Vakuu or Valdis, ignoring case.
  QTest::keyClicks(List().Grid(), "vr");
  EXPECT_EQ(List().GetField(List().ItemIndex(), 0), "VRShiva");
  EXPECT_EQ(NoteHeader(), "VRShiva - Notes");
  // Waiting past keyboardInputInterval makes "al" start a new search instead of extending "vr".
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(List().Grid(), "al");
  EXPECT_EQ(List().GetField(List().ItemIndex(), 0), "Alina") << "after a pause the typing starts afresh";
}

TEST_F(ListUseTest, AnEmptyListClearsTheNotePanel) {
  TGdcSave armed = Character("Armed");
  armed.Equipped[esHead] = MakeItem("records/items/gearhead/a01_head001.dbr");
  WriteCharacter(armed);
  ChooseSaveDir();
  Start();
  ClickRow("Armed");
  TypeNote("kept");
  // Before the switch the equipment grid shows the head item, so the emptied grid below proves
  // that it was cleared.
  ASSERT_NE(EquipmentValues().join(QString()), "");

  QTemporaryDir empty;
  // The btnPath picker answers with a folder that holds no characters.
  Dialogs.Folders.push_back(empty.path());
  Click("btnPath");

  EXPECT_EQ(List().RowCount(), 0);
  EXPECT_EQ(NoteHeader(), "Notes");
  EXPECT_EQ(Memo().toPlainText(), "");
  EXPECT_TRUE(Memo().isReadOnly());
  EXPECT_EQ(EquipmentValues().join(QString()), "");
  // The note typed before the switch is saved, not lost with the cleared panel.
  EXPECT_EQ(ReadFileBytes(NoteFile("Armed")), QByteArray("kept\r\n"));
}

TEST_F(ListUseTest, ColumnWidthsAreKeptInTheirOwnSectionAndRestored) {
  StartWith({"Alina"});
  Window->close();
  // With no width changed, closing writes no COLUMNS entry.
  EXPECT_EQ(Setting("COLUMNS", "Name"), "<absent>") << "untouched widths write nothing";

  Window.reset();
  Start();
  // resizeSection does what a drag of the section's edge does.
  List().HeaderStrip()->resizeSection(0, 210);  // as a drag of its edge does
  Window->close();
  EXPECT_EQ(Setting("COLUMNS", "Name"), "210");
  // Once a width changes, the other columns are written too, the Hardcore column with 5000.
  EXPECT_EQ(Setting("COLUMNS", "Hardcore"), "5000");

  struct Case {
    const char* stored;
    int width;
  };
  // Each stored value and the width it restores to: 210 is kept, 0 is raised to 16, 99999 is
  // lowered to 10000, and a value that is not a number gives 150.
  const Case cases[] = {{"210", 210}, {"0", 16}, {"99999", 10000}, {"wide", 150}};
  for (const Case& c : cases) {
    WriteSetting("COLUMNS", "Name", c.stored);
    Window.reset();
    Start();
    // The restored width must agree in the header section, the header strip and the grid.
    EXPECT_EQ(List().HeaderSection(0).Width, c.width) << c.stored;
    EXPECT_EQ(List().HeaderStrip()->sectionSize(0), c.width) << c.stored;
    EXPECT_EQ(List().Grid()->ColWidth(0), c.width) << c.stored;
    Window->close();
  }
}

TEST_F(ListUseTest, TheButtonBarNeverOverlapsDownToTheMinimumWidth) {
  StartWith({"Alina"});
  QWidget& bar = Control("pnButtons");
  // The design widths are taken at 1410 pixels; a button may shrink below its design width only
  // while its caption still fits.
  Window->resize(1410, 600);
  QCoreApplication::processEvents();
  std::map<QPushButton*, int> designWidths;
  for (QPushButton* button : bar.findChildren<QPushButton*>()) designWidths[button] = button->width();
  for (const int width : {1920, 1410, 1200, 1000, 900, 800}) {
    Window->resize(width, 600);
    QCoreApplication::processEvents();
    std::vector<QWidget*> controls;
    // Only direct, visible children of the bar take part, so hidden controls cannot count as
    // overlaps.
    for (QWidget* child : bar.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!child->isHidden()) controls.push_back(child);
    }
    // Sorting by x makes each control's neighbour the next one in the list.
    std::sort(controls.begin(), controls.end(), [](QWidget* A, QWidget* B) { return A->x() < B->x(); });
    for (std::size_t index = 0; index + 1 < controls.size(); ++index) {
      // right() is x + width - 1, so a right() no greater than the next x means the two do not
      // overlap.
      EXPECT_LE(controls[index]->geometry().right(), controls[index + 1]->x())
          << width << ": " << controls[index]->objectName().toStdString() << " runs into "
          << controls[index + 1]->objectName().toStdString();
    }
    EXPECT_LE(controls.back()->geometry().right(), bar.width()) << width;
    EXPECT_GE(Control("lbSavePath").width(), 40) << width << ": some of the save path shows";
    for (QWidget* control : controls) {
      if (auto* button = qobject_cast<QPushButton*>(control)) {
        // The caption's width without the & mnemonic marker, plus the icon's width when there is
        // an icon.
        const int caption = button->fontMetrics().horizontalAdvance(button->text().remove('&')) +
                            (button->icon().isNull() ? 0 : button->iconSize().width());
        // Each button stays at least 8 pixels wider than its caption, or at its design width if
        // that is smaller.
        EXPECT_GE(button->width(), std::min(caption + 8, designWidths[button]))
            << width << ": the caption of " << button->objectName().toStdString() << " is cut";
      }
    }
  }
}

TEST_F(ListUseTest, ALongSavePathIsElidedInTheMiddleAndWholeInItsTooltip) {
  const QString proton = SaveDir() +
                         "steamapps/compatdata/219990/pfx/drive_c/users/steamuser/Documents/"
                         "My Games/Grim Dawn/save/";
  QDir().mkpath(proton + "main");
  // The long path comes from the stored setting, so no picker is involved.
  WriteSetting("PATHS", "GD Save Path", proton);
  Start();
  // At 800 pixels the path is wider than its label and must be elided.
  Window->resize(800, 500);
  QCoreApplication::processEvents();
  auto& label = Control<TElidedLabel>("lbSavePath");
  EXPECT_EQ(label.text(), proton);
  const QString shown = label.ShownText();
  // QChar 0x2026 is the ellipsis; the text before it must start the path and the text after it
  // must end it, so only the middle is left out.
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString() << " in " << label.width();
  EXPECT_TRUE(proton.startsWith(shown.section(QChar(0x2026), 0, 0))) << shown.toStdString();
  EXPECT_TRUE(proton.endsWith(shown.section(QChar(0x2026), 1))) << shown.toStdString();
  EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.width());

  // Sending a tooltip help event is what a hover does; the tooltip must hold the whole path.
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&label, &help);
  EXPECT_EQ(QToolTip::text(), proton);
  QToolTip::hideText();
}

TEST_F(ListUseTest, ColumnsScrollSidewaysAsFarAsTheirTextsReach) {
  StartWith({"Alina"});
  Window->resize(800, 500);
  QCoreApplication::processEvents();
  TListRowGrid& grid = *List().Grid();
  QScrollBar& sideways = *grid.horizontalScrollBar();
  ASSERT_TRUE(sideways.isVisible()) << "the columns are wider than the list";
  int beforeLast = 0;
  // The sum of the widths of every column but the last.
  for (int col = 0; col + 1 < List().ColCount(); ++col) beforeLast += List().HeaderSection(col).Width;
  // The last column is 5000 pixels wide; a maximum below the other columns' widths plus 200 means
  // scrolling stops soon after the last column begins instead of running through its empty width.
  EXPECT_LT(sideways.maximum(), beforeLast + 200) << "the 5000-pixel last column leads into no emptiness";

  sideways.setValue(sideways.maximum());
  QCoreApplication::processEvents();
  // The header's offset must follow the rows' scroll position.
  EXPECT_EQ(List().HeaderStrip()->offset(), sideways.maximum()) << "the header follows the rows";
  const QRect hardcore = grid.CellRect(9, 0);
  EXPECT_GE(hardcore.x(), 0);
  // Scrolled to the end, the last column starts inside the viewport with at least 20 pixels of it
  // showing.
  EXPECT_LT(hardcore.x() + 20, grid.viewport()->width()) << "the last column can be reached";
}

TEST_F(ListUseTest, ADoubleClickOnAHeaderEdgeFitsTheColumnToItsWidestText) {
  TGdcSave save = Character("Alina");
  save.Name = "Alina of the Exceedingly Long Name";
  // The file is named after Alina, while the name shown is far longer than the column.
  WriteCharacter(save, "Alina");
  ChooseSaveDir();
  Start();
  QHeaderView& header = *List().HeaderStrip();
  // Precondition: the column starts narrower than the long name, so the fit has to widen it.
  ASSERT_LT(header.sectionSize(0), QFontMetrics(header.font()).horizontalAdvance(save.Name));
  // One pixel inside the right border of section 0, at mid-height, where a double-click fits the
  // column.
  const QPoint edge(header.sectionViewportPosition(0) + header.sectionSize(0) - 1, header.height() / 2);
  QTest::mouseDClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, edge);

  // The fitted width goes to both the header and the grid.
  EXPECT_EQ(header.sectionSize(0), List().ColumnFitWidth(0));
  EXPECT_EQ(List().Grid()->ColWidth(0), List().ColumnFitWidth(0));
  TPaintedRows painted(List());
  EXPECT_TRUE(painted.WaitFor({save.Name})) << "the name is painted whole: " << painted.Names(1).join("").toStdString();
}

TEST_F(ListUseTest, TheCollectionsWindowShowsTheWholeNameInItsTitle) {
  const QString name = "Sir Reginald Montgomery";
  // Built on its own, with no parent window.
  TFEditCollector window(nullptr, nullptr);
  window.SetCollectionsFile(NotesPath() + "Collections.ini");
  window.SetCharacter(name);
  window.show();
  EXPECT_EQ(window.windowTitle(), name + " Collections");
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  // The bold title must fit in the window's width with room for the window's own buttons.
  EXPECT_GT(window.width(), QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()))
      << "room for the title beside the window's buttons";
  auto* save = window.findChild<QPushButton*>("bynSave");
  ASSERT_NE(save, nullptr);
  // The right edge is right() + 1; Save must end 8 pixels short of the window's width.
  EXPECT_EQ(save->geometry().right() + 1, window.width() - 8) << "Save stays at the right edge";
  window.close();
}
