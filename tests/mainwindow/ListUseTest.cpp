// The character list as a player uses it: sorting shows the sorted rows at
// once, a right click acts on the row under the pointer, find and typing
// reach a name, an empty list leaves nothing to type into, and the bar,
// columns and titles stay readable at any size.
#include "MainWindowFixture.h"

#include "character/UModels.h"
#include "widgets/QZ_FindDialog.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>
#include <map>

namespace {

constexpr int kLevelColumn = 2;
constexpr int kDifficultyColumn = 8;

// The texts the list paints, by row, as its cell painter hands them out.
class TPaintedRows {
public:
  explicit TPaintedRows(TDelimitedListBox& AList) : FList(AList) {
    AList.OnDrawCell = [this](QPainter&, int ACol, int ARow, const QRect&, QString& AData, TGridDrawState, bool&) {
      FCells[{ARow, ACol}] = AData;
    };
  }
  ~TPaintedRows() { FList.OnDrawCell = nullptr; }

  void Forget() { FCells.clear(); }
  // Column 0 of the first ARows rows as painted since the last Forget.
  QStringList Names(int ARows) const {
    QStringList names;
    for (int row = 0; row < ARows; ++row) {
      const auto cell = FCells.find({row, 0});
      names << (cell == FCells.end() ? QStringLiteral("<not painted>") : cell->second);
    }
    return names;
  }
  // Waits for the event loop to paint the names.
  bool WaitFor(const QStringList& ANames) const {
    return QTest::qWaitFor([&] { return Names(int(ANames.size())) == ANames; }, 2000);
  }

private:
  TDelimitedListBox& FList;
  std::map<std::pair<int, int>, QString> FCells;
};

class ListUseTest : public MainWindowTest {
protected:
  // Characters with levels 10, 11, ... in the order given.
  void StartWith(const QStringList& ANames) {
    WriteCharacters(ANames);
    ChooseSaveDir();
    Start();
    ASSERT_EQ(List().RowCount(), ANames.size());
  }

  // A right click as a desktop delivers it: the press, then the menu request.
  void RightClickRow(int ARow) const {
    QTest::mousePress(Rows(), Qt::RightButton, Qt::NoModifier, RowPoint(ARow));
    QContextMenuEvent request(QContextMenuEvent::Mouse, RowPoint(ARow), Rows()->mapToGlobal(RowPoint(ARow)));
    QApplication::sendEvent(Rows(), &request);
    QTest::mouseRelease(Rows(), Qt::RightButton, Qt::NoModifier, RowPoint(ARow));
  }
  QMenu& Menu() const { return *Window->findChild<QMenu*>(QStringLiteral("PopupMenu1")); }
  QAction* MenuItem(const QString& ACaption) const {
    for (QAction* action : Menu().actions()) {
      if (action->text() == ACaption) return action;
    }
    return nullptr;
  }
  QStringList EquipmentValues() const {
    QStringList values;
    for (int row = 0; row < Grid().rowCount(); ++row) values << Grid().Value(row);
    return values;
  }
};

}  // namespace

TEST_F(ListUseTest, HeaderClicksRepaintTheRowsAtOnceAndASecondClickReverses) {
  const QStringList byLevel{"Dara", "Brom", "Cid", "Alina", "Ebba"};
  StartWith(byLevel);
  TPaintedRows painted(List());
  ClickRow(0);
  ASSERT_TRUE(List().Focused()) << "the usual case: the user has just clicked a row";
  QHeaderView& header = *List().HeaderStrip();

  painted.Forget();
  ClickHeader(kLevelColumn);
  EXPECT_TRUE(painted.WaitFor(byLevel)) << painted.Names(5).join(", ").toStdString();
  EXPECT_TRUE(header.isSortIndicatorShown());
  EXPECT_EQ(header.sortIndicatorSection(), kLevelColumn);
  EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);

  painted.Forget();
  ClickHeader(kLevelColumn);
  QStringList reversed = byLevel;
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_TRUE(painted.WaitFor(reversed)) << painted.Names(5).join(", ").toStdString();
  EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
  // The panel shows whoever now stands at the selected position, and a click
  // selects the name painted under the pointer.
  EXPECT_EQ(NoteHeader(), reversed[0] + " - Notes");
  ClickRow(3);
  EXPECT_EQ(List().GetField(List().ItemIndex(), 0), painted.Names(5)[3]);
  EXPECT_EQ(NoteHeader(), reversed[3] + " - Notes");

  painted.Forget();
  ClickHeader(0);
  EXPECT_TRUE(painted.WaitFor({"Alina", "Brom", "Cid", "Dara", "Ebba"})) << painted.Names(5).join(", ").toStdString();
  EXPECT_EQ(header.sortIndicatorSection(), 0);
  EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder) << "another column starts ascending";
}

TEST_F(ListUseTest, NamesSortWithoutRegardToCaseAndDifficultiesInTheGamesOrder) {
  struct TCharacterSpec {
    const char* Name;
    std::uint8_t Difficulty;
  };
  const TCharacterSpec specs[] = {{"VRShiva", 2}, {"alina", 0}, {"Vakuu", 1}, {"Zed", 0}, {"bob", 2}};
  for (const TCharacterSpec& spec : specs) {
    TGdcSave save = Character(QString::fromLatin1(spec.Name));
    save.GreatestDifficulty = spec.Difficulty;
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
  const Case cases[] = {
      {"Name ascending", 0, {"alina", "bob", "Vakuu", "VRShiva", "Zed"}},
      {"Name descending", 0, {"Zed", "VRShiva", "Vakuu", "bob", "alina"}},
      {"Difficulty ascending: Normal, Elite, Ultimate", kDifficultyColumn, {"alina", "Zed", "Vakuu", "bob", "VRShiva"}},
  };
  for (const Case& c : cases) {
    ClickHeader(c.column);
    QStringList difficulties;
    for (int row = 0; row < List().RowCount(); ++row) difficulties << List().GetField(row, kDifficultyColumn);
    if (c.column == kDifficultyColumn) {
      EXPECT_EQ(difficulties, QStringList({"Normal", "Normal", "Elite", "Ultimate", "Ultimate"})) << c.what;
      // Equal difficulties: the names keep no particular order.
      QStringList names = Names();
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
  TypeNote("Alina's plans");

  const int luthar = RowOf("Luthar");
  RightClickRow(luthar);
  EXPECT_EQ(List().ItemIndex(), luthar);
  EXPECT_EQ(NoteHeader(), "Luthar - Notes");
  EXPECT_EQ(ReadFileBytes(NoteFile("Alina")), QByteArray("Alina's plans\r\n")) << "the note of the row left is saved";
  ASSERT_TRUE(Menu().isVisible());
  EXPECT_TRUE(MenuItem("Edit Character's Specialised Collections")->isEnabled());
  Menu().close();

  Dialogs.OnWindow = [](QDialog&) {};
  MenuItem("Edit Character's Specialised Collections")->trigger();
  ASSERT_FALSE(Dialogs.Shown.empty());
  EXPECT_EQ(Dialogs.Shown.back().Title, "Luthar Collections");
}

TEST_F(ListUseTest, OnAnEmptyListTheRowCommandsAreDisabled) {
  ChooseSaveDir();
  Start();
  ASSERT_EQ(List().RowCount(), 0);
  RightClickRow(0);
  ASSERT_TRUE(Menu().isVisible());
  for (const char* caption : {"Edit Character's Specialised Collections", "Copy Selected Row to Clipboard",
                              "Copy Rows to Clipboard (Fixed Length)", "Copy Rows to Clipboard (Comma Delimited)"}) {
    ASSERT_NE(MenuItem(caption), nullptr) << caption;
    EXPECT_FALSE(MenuItem(caption)->isEnabled()) << caption;
  }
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
  find.SetFindText("ANN");
  QTest::mouseClick(find.FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(List().GetField(List().ItemIndex(), 0), "Joanne");
  EXPECT_EQ(NoteHeader(), "Joanne - Notes") << "the panel follows a found row";

  find.close();
  List().SetFocus();
  List().SetItemIndex(0);
  QTest::keyClick(List().Grid(), Qt::Key_F3);
  EXPECT_EQ(List().GetField(List().ItemIndex(), 0), "Joanne") << "F3 searches on with the same text";
}

TEST_F(ListUseTest, TypingTheFirstLettersOfANameMovesToIt) {
  StartWith({"Vakuu", "VRShiva", "Alina", "Valdis"});
  ClickRow(RowOf("Alina"));
  QTest::keyClicks(List().Grid(), "vr");
  EXPECT_EQ(List().GetField(List().ItemIndex(), 0), "VRShiva");
  EXPECT_EQ(NoteHeader(), "VRShiva - Notes");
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
  ASSERT_NE(EquipmentValues().join(QString()), "");

  QTemporaryDir empty;
  Dialogs.Folders.push_back(empty.path());
  Click("btnPath");

  EXPECT_EQ(List().RowCount(), 0);
  EXPECT_EQ(NoteHeader(), "Notes");
  EXPECT_EQ(Memo().toPlainText(), "");
  EXPECT_TRUE(Memo().isReadOnly());
  EXPECT_EQ(EquipmentValues().join(QString()), "");
  EXPECT_EQ(ReadFileBytes(NoteFile("Armed")), QByteArray("kept\r\n"));
}
