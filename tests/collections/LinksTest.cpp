/*
 * Tests the links window, which lists the titles of a "title=target" text file, opens a target on
 * double click and swaps to a key/value grid to edit the file. Window wraps the form and finds its
 * list, editor and buttons by object name. RunLinks builds a form on the temporary file, or on a
 * given path, and runs a script on the shown window modally. The checks cover list order, the
 * exact CRLF bytes written, lines without a title, mode switching with width and centring, refused
 * rows, and failed reads and writes.
 */
#include "app/ULinks.h"

#include "WindowTestSupport.h"
#include "widgets/QZ_ValueListEditor.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>

namespace {

class LinksTest : public ::testing::Test {
protected:
  struct Window {
    // Only a reference is held: it is valid while RunLinks's form exists, that is inside the
    // script.
    TFLinks& Form;
    QListWidget* List() const { return Form.findChild<QListWidget*>(QStringLiteral("lbLinks")); }
    TValueListEditor* Editor() const { return Form.findChild<TValueListEditor*>(QStringLiteral("veLinks")); }
    QPushButton* Button(const char* name) const { return Form.findChild<QPushButton*>(QLatin1String(name)); }
    QStringList Titles() const {
      QStringList titles;
      for (int i = 0; i < List()->count(); ++i) titles.append(List()->item(i)->text());
      return titles;
    }
    void Edit() const { Button("btnEdit")->click(); }
    void Apply() const { Button("btnApply")->click(); }
    // Edit mode is told by the grid being visible. The mode test shows the list and the Edit
    // button are hidden then.
    bool Editing() const { return Editor()->isVisible(); }
  };

  QString LinkFile() const { return FDir.filePath(QStringLiteral("WebLinks.ini")); }

  // An empty AFile falls back to the fixture's file. Tests pass a path to point the window at a
  // folder or at a file whose folder disappears.
  void RunLinks(const std::function<void(const Window&)>& AScript, const QString& AFile = {}) {
    TFLinks form(nullptr, nullptr);
    form.SetLinkFile(AFile.isEmpty() ? LinkFile() : AFile);
    RunWindow(form, [&] { AScript(Window{form}); });
  }

  // A fresh window is run each time, so it shows whatever the file holds at that moment.
  QStringList ShownTitles() {
    QStringList titles;
    RunLinks([&](const Window& window) { titles = window.Titles(); });
    return titles;
  }

  QTemporaryDir FDir;
};

TEST_F(LinksTest, MissingFileIsCreatedWithTheGameHomePage) {
  EXPECT_EQ(ShownTitles(), QStringList({"Grim Dawn Home"}));
  // With no file present, opening writes a single default line ending in CRLF and shows its one
  // title.
  EXPECT_EQ(FileBytes(LinkFile()), QByteArray("Grim Dawn Home=https://www.grimdawn.com\r\n"));
}

TEST_F(LinksTest, TitlesAreSortedAndADoubleClickOpensTheWholeTarget) {
  WriteTextFileLines(LinkFile(), {
                                     "wiki=https://grimdawn.fandom.com",
                                     "Builds=https://example.com/q?class=7&mastery=3",
                                     "no equals sign",
                                     "=nothing before",
                                     "Armory=C:\\Games\\armory.txt",
                                 });
  QStringList opened;
  // The opener is swapped so double clicks record targets instead of opening them, and the
  // previous opener is restored after the window closes.
  const DesktopSeam::Opener previous = DesktopSeam::SetOpener([&](const QString& target) { opened.append(target); });
  RunLinks([&](const Window& window) {
    // The order matches sorting whole lines without regard to case. "=nothing before" comes first
    // because '=' sorts before letters, and "no equals sign" lands between "Builds" and "wiki".
    // Both untitled lines show an empty title.
    EXPECT_EQ(window.Titles(), QStringList({"", "Armory", "Builds", "", "wiki"}));
    QListWidget* list = window.List();
    const auto doubleClick = [&](int row) {
      const QPoint at = list->visualItemRect(list->item(row)).center();
      // A single click first selects the row, so the double click acts on that row.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    // Row 2 is "Builds": everything after its first '=' is opened, including the later '=' and
    // '&'.
    doubleClick(2);
    // Row 3 is the line without an equals sign, which still calls the opener, with an empty
    // target.
    doubleClick(3);
  });
  DesktopSeam::SetOpener(previous);
  EXPECT_EQ(opened, QStringList({"https://example.com/q?class=7&mastery=3", ""}));
}

TEST_F(LinksTest, OkWritesTheEditorRowsInTheirOrderAndListsThemSorted) {
  WriteTextFileLines(LinkFile(), {"b=2", "A=1"});
  RunLinks([&](const Window& window) {
    window.Edit();
    TValueListEditor* editor = window.Editor();
    // The grid shows the rows sorted (A before b), although the file had b first.
    ASSERT_EQ(editor->Strings(), QStringList({"A=1", "b=2"}));
    // A value may itself hold '='. It is written back as "c=3=three" and read again by splitting
    // at the first '='.
    editor->AppendRow(QStringLiteral("c"), QStringLiteral("3=three"));
    editor->InsertBlankRow(0);  // left empty: not a link
    editor->AppendRow(QStringLiteral("Bz"), QStringLiteral("4"));
    window.Apply();
    EXPECT_FALSE(window.Editing());
    // The list sorts the new rows, and "b=" sorts before "bz" because '=' comes before letters.
    EXPECT_EQ(window.Titles(), QStringList({"A", "b", "Bz", "c"}));
  });
  // The file keeps the grid's row order (c before Bz), and the blank row is left out.
  EXPECT_EQ(FileBytes(LinkFile()), QByteArray("A=1\r\nb=2\r\nc=3=three\r\nBz=4\r\n"));
}

TEST_F(LinksTest, LinesWithoutATitleStayInTheFileThroughEditAndOk) {
  WriteTextFileLines(LinkFile(), {"no equals sign", "b=2", "=nothing before", "", "A=1"});
  RunLinks([&](const Window& window) {
    window.Edit();
    EXPECT_EQ(window.Editor()->Strings(), QStringList({"A=1", "b=2"})) << "no empty rows for them";
    window.Apply();
    // After Apply the untitled lines are still listed: the empty line, "=nothing before" and "no
    // equals sign", each with an empty title.
    EXPECT_EQ(window.Titles(), QStringList({"", "", "A", "b", ""}));
    window.Edit();
    window.Editor()->ClearRows();
    window.Apply();
  });
  // Clearing every row keeps only the untitled lines, in their file order. The empty line is
  // written as a bare CRLF.
  EXPECT_EQ(FileBytes(LinkFile()), QByteArray("no equals sign\r\n=nothing before\r\n\r\n"));
}

TEST_F(LinksTest, OkKeepsTextStillInTheCellEditor) {
  RunLinks([&](const Window& window) {
    window.Edit();
    TValueListEditor* editor = window.Editor();
    editor->setCurrentCell(0, TValueListEditor::ValueColumn);
    // The cell editor is left open on purpose, so Apply must take the text still in it.
    editor->editItem(editor->item(0, TValueListEditor::ValueColumn));
    auto* lineEdit = qobject_cast<QLineEdit*>(editor->indexWidget(editor->currentIndex()));
    ASSERT_NE(lineEdit, nullptr);
    lineEdit->setText(QStringLiteral("https://typed.example"));
    window.Apply();
  });
  // Only the value cell was typed into, so the default title stays and its target is replaced.
  EXPECT_EQ(FileBytes(LinkFile()), QByteArray("Grim Dawn Home=https://typed.example\r\n"));
}

TEST_F(LinksTest, ModesSwapControlsAndWidthAndRecentre) {
  RunLinks([&](const Window& window) {
    // The first width is the designed client width; a switch sets the outer width.
    const auto expectMode = [&](bool editing, int width) {
      EXPECT_EQ(window.Editing(), editing);
      EXPECT_EQ(window.List()->isVisible(), !editing);
      EXPECT_EQ(window.Button("btnEdit")->isVisible(), !editing);
      EXPECT_EQ(window.Button("btnApply")->isVisible(), editing);
      // Apply sits at x=3 in both modes.
      EXPECT_EQ(window.Button("btnApply")->x(), 3);
      EXPECT_EQ(width == 303 ? window.Form.width() : window.Form.frameGeometry().width(), width);
      const QPoint centre = window.Form.screen()->availableGeometry().center();
      // One pixel of slack allows for rounding when the window is centred on an odd width.
      EXPECT_LE(std::abs(window.Form.frameGeometry().center().x() - centre.x()), 1);
    };
    expectMode(false, 303);
    window.Edit();
    expectMode(true, 800);
    window.Apply();
    // After returning from the grid the outer width is 319, not the 303 client width of the first
    // showing.
    expectMode(false, 319);
  });
}

TEST_F(LinksTest, DeletingEveryRowLeavesAnEmptyFileWithoutTheDefault) {
  RunLinks([&](const Window& window) {
    window.Edit();
    window.Editor()->ClearRows();
    window.Apply();
    EXPECT_TRUE(window.Titles().isEmpty());
  });
  // The default line is written only when the file is missing, so the emptied file stays empty and
  // a later window shows no titles.
  EXPECT_EQ(FileBytes(LinkFile()), QByteArray());
  EXPECT_TRUE(ShownTitles().isEmpty());
}

TEST_F(LinksTest, ClosingOrEscapeWhileEditingLeavesTheFileAsItWas) {
  WriteTextFileLines(LinkFile(), {"Home=https://www.grimdawn.com"});
  const QByteArray before = FileBytes(LinkFile());
  RunLinks([&](const Window& window) {
    window.Edit();
    window.Editor()->SetValue(0, QStringLiteral("https://elsewhere.example"));
    // Escape is pressed while the grid has an unsaved value.
    QTest::keyClick(&window.Form, Qt::Key_Escape);
    EXPECT_TRUE(window.Form.isVisible()) << "Escape must not throw the edits away";
    // Closing the window while editing drops the changed value, so the file keeps its earlier
    // bytes.
    window.Form.close();
  });
  EXPECT_EQ(FileBytes(LinkFile()), before);
}

TEST_F(LinksTest, ARowWithALinkButNoTitleIsRefusedAndNothingIsWritten) {
  WriteTextFileLines(LinkFile(), {"Home=https://www.grimdawn.com"});
  const QByteArray before = FileBytes(LinkFile());
  TGeneralErrors errors;
  RunLinks([&](const Window& window) {
    window.Edit();
    // Unlike the blank row that Apply silently drops, a row with a target but an empty title is an
    // error.
    window.Editor()->AppendRow(QString(), QStringLiteral("https://untitled.example"));
    window.Apply();
    // The refusal keeps the grid open so the row can be corrected.
    EXPECT_TRUE(window.Editing());
  });
  EXPECT_EQ(errors.Messages.size(), 1);
  EXPECT_EQ(FileBytes(LinkFile()), before);
}

TEST_F(LinksTest, UnreadableFileGivesAnEmptyListSilently) {
  // A folder stands at the file's path, so the read fails. The window shows an empty list and
  // reports nothing.
  const QString unreadable = FDir.filePath(QStringLiteral("folder-not-file"));
  ASSERT_TRUE(QDir().mkpath(unreadable));
  TGeneralErrors errors;
  QStringList titles{"not read"};
  RunLinks([&](const Window& window) { titles = window.Titles(); }, unreadable);
  EXPECT_TRUE(titles.isEmpty());
  EXPECT_TRUE(errors.Messages.isEmpty());
}

TEST_F(LinksTest, AFailedWriteIsReportedAndTheEditorStays) {
  const QString folder = FDir.filePath(QStringLiteral("Notes"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString file = folder + QStringLiteral("/WebLinks.ini");
  TGeneralErrors errors;
  RunLinks(
      [&](const Window& window) {
        window.Edit();
        // The folder goes after the default file was created at opening, so only Apply's write
        // fails.
        ASSERT_TRUE(QDir(folder).removeRecursively());
        window.Apply();
        EXPECT_TRUE(window.Editing());
        // The grid keeps its rows after the failure, so nothing entered is lost.
        EXPECT_EQ(window.Editor()->Strings(), QStringList({"Grim Dawn Home=https://www.grimdawn.com"}));
      },
      file);
  ASSERT_EQ(errors.Messages.size(), 1);
  // The message must name the full path of the file that could not be written.
  EXPECT_TRUE(errors.Messages.first().contains(file));
}

}  // namespace
