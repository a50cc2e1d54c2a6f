// "General Notes" of the main window: the editor opens modally over the main
// window on GeneralNotes.doc with the main window's configuration, and its
// size travels through the settings file's "NOTES" section.
#include "EditorTestSupport.h"

#include "TemporaryHome.h"
#include "TextEncodingCases.h"
#include "app/UMain.h"
#include "core/platform/IniFile.h"

#include <QPushButton>
#include <QToolBar>
#include <memory>

namespace {

// Every path lives in the test's temporary folder: the program, its settings file beside it, and
// the note under Notes.
class GeneralNotesTest : public EditorTest {
protected:
  QString ProgramFile() const { return PathOf(QStringLiteral("quillmark")); }
  QString IniFile() const { return PathOf(QStringLiteral("quillmark.ini")); }
  QString Document() const { return PathOf(QStringLiteral("Notes/GeneralNotes.doc")); }

  // The main window on an empty save folder, so that start-up asks nothing,
  // and on an empty home folder, so that it finds no game.
  TFMain& Start() {
    // The save folder is created and named in the settings before the window exists, so it is
    // there whenever the window reads it.
    QDir().mkpath(PathOf(QStringLiteral("saves/main")));
    TIniFile(IniFile()).WriteString(QStringLiteral("PATHS"), QStringLiteral("GD Save Path"),
                                    PathOf(QStringLiteral("saves")) + QDir::separator());
    Window = std::make_unique<TFMain>(ProgramFile());
    FHome.UseAsHomeOf(*Window);
    Window->show();
    // Clicks made later reach a window that has finished showing; the expectation fails if this
    // takes longer than qWaitFor's timeout.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Window->FormShown(); }));
    return *Window;
  }

  // A key absent from NOTES reads as -1, so a missing value can be told apart from a stored zero.
  int Setting(const QString& AKey) const { return TIniFile(IniFile()).ReadInteger(QStringLiteral("NOTES"), AKey, -1); }

  TTemporaryHome FHome;
  // Held by pointer so that a test can destroy the window and build a new one on the same files.
  std::unique_ptr<TFMain> Window;
};

}  // namespace

// Sizes stored before start are read as 620 wide by 400 high; the script types, saves with Ctrl+S
// and resizes to 700 by 450, which must reach the window at once and the NOTES section once the
// window closes.
TEST_F(GeneralNotesTest, OpensTheDocumentInTheMainWindowsConfigurationAndKeepsItsSize) {
  TIniFile(IniFile()).WriteInteger(QStringLiteral("NOTES"), QStringLiteral("Notes Height"), 400);
  TIniFile(IniFile()).WriteInteger(QStringLiteral("NOTES"), QStringLiteral("Notes Width"), 620);
  TFMain& window = Start();
  EXPECT_EQ(window.NotesEditorSize(), QSize(620, 400));

  TEditorSession session;
  session.Script = [&](TEditTextForm& AForm) {
    EXPECT_EQ(AForm.windowTitle(), QStringLiteral("General Notes"));
    EXPECT_EQ(AForm.parentWidget(), &window);
    EXPECT_TRUE(AForm.IsModalEditor());
    EXPECT_EQ(AForm.OuterSize(), QSize(620, 400));
    EXPECT_TRUE(AForm.WordWrap());
    EXPECT_TRUE(AForm.ToolBarWidget()->isVisible());
    EXPECT_EQ(AForm.FileName, Document());
    // Only the save, print and spelling commands are shown, matching the options of the
    // general-notes configuration; open, new, save-as and sort stay hidden.
    for (const char* shown : {"SaveBtn", "PrtBtn", "btnSpell", "Save1", "Print1", "PrinterSetup1", "SpellCheck1"}) {
      EXPECT_TRUE(ActionOf(AForm, shown)->isVisible()) << shown;
    }
    for (const char* hidden : {"OpenBtn", "NewBtn", "SaveAsBtn", "Sort2", "OpenFile1", "NewFile1", "SaveAs1"}) {
      EXPECT_FALSE(ActionOf(AForm, hidden)->isVisible()) << hidden;
    }
    EXPECT_TRUE(AForm.Lines().isEmpty());  // created empty on first use

    Type(AForm, QStringLiteral("Buy potions"));
    Key(AForm, Qt::Key_S, Qt::ControlModifier);
    AForm.resize(700, 450);
  };
  // The whole session runs inside this click: the editor opens modally, the script runs, and the
  // close box ends it before the click returns.
  window.findChild<QPushButton*>(QStringLiteral("btnNotes"))->click();

  // The one typed line is saved with a CR LF ending.
  EXPECT_EQ(Bytes(Document()), QByteArray("Buy potions\r\n"));
  EXPECT_EQ(window.NotesEditorSize(), QSize(700, 450));
  window.close();
  // These are read after the main window closes, which is when the NOTES section is written.
  EXPECT_EQ(Setting(QStringLiteral("Notes Height")), 450);
  EXPECT_EQ(Setting(QStringLiteral("Notes Width")), 700);
  // The view left as it was is not stored.
  for (const char* key : {"Notes Font", "Notes Word Wrap", "Notes Maximized"}) {
    EXPECT_FALSE(TIniFile(IniFile()).ValueExists(QStringLiteral("NOTES"), QString::fromLatin1(key))) << key;
  }
}

// Without settings the size is 550 by 480, and these defaults are still written on closing; the
// file is changed between two openings, and the script's record of both proves it is read afresh
// each time.
TEST_F(GeneralNotesTest, DefaultSizeWithoutSettingsAndTheDocumentReadAtEveryOpening) {
  TFMain& window = Start();
  EXPECT_EQ(window.NotesEditorSize(), QSize(550, 480));
  QDir().mkpath(PathOf(QStringLiteral("Notes")));
  WriteFile(QStringLiteral("Notes/GeneralNotes.doc"), "first\r\n");

  TEditorSession session;
  QStringList seen;
  session.Script = [&](TEditTextForm& AForm) { seen << AForm.Lines().join(u'|'); };
  window.findChild<QPushButton*>(QStringLiteral("btnNotes"))->click();
  WriteFile(QStringLiteral("Notes/GeneralNotes.doc"), "second\r\nthird\r\n");
  window.findChild<QPushButton*>(QStringLiteral("btnNotes"))->click();
  EXPECT_EQ(seen, (QStringList{"first", "second|third"}));

  window.close();
  EXPECT_EQ(Setting(QStringLiteral("Notes Height")), 480);
  EXPECT_EQ(Setting(QStringLiteral("Notes Width")), 550);
}

// Each foreign case is written with a CR LF ending and must read as its single line; each typed
// case is typed, saved, compared byte for byte, then reopened and must read back as typed.
TEST_F(GeneralNotesTest, DocumentsOfOtherEditorsAreReadAndTypedTextComesBackAsTyped) {
  TFMain& window = Start();
  QDir().mkpath(PathOf(QStringLiteral("Notes")));
  auto* button = window.findChild<QPushButton*>(QStringLiteral("btnNotes"));
  for (const TForeignTextCase& c : ForeignTextCases()) {
    WriteFile(QStringLiteral("Notes/GeneralNotes.doc"), c.Bytes + "\r\n");
    TEditorSession session;
    QStringList lines;
    session.Script = [&](TEditTextForm& AForm) { lines = AForm.Lines(); };
    button->click();
    EXPECT_EQ(lines, QStringList{c.Text}) << c.Label;
  }
  for (const TTypedTextCase& c : TypedTextCases()) {
    WriteFile(QStringLiteral("Notes/GeneralNotes.doc"), QByteArray());
    {
      TEditorSession session;
      session.Script = [&](TEditTextForm& AForm) {
        Type(AForm, c.Text);
        Key(AForm, Qt::Key_S, Qt::ControlModifier);
      };
      button->click();
    }
    EXPECT_EQ(Bytes(Document()), c.Bytes + "\r\n") << c.Label;
    QStringList lines;
    TEditorSession reopened;
    reopened.Script = [&](TEditTextForm& AForm) { lines = AForm.Lines(); };
    button->click();
    EXPECT_EQ(lines, QStringList{c.Text}) << c.Label;
  }
  window.close();
}

// The editor's font, word wrap and size survive closing it and restarting
// the program; a maximised editor reopens maximised with its normal size kept.
TEST_F(GeneralNotesTest, FontWordWrapSizeAndMaximisedSurviveARestart) {
  const QFont serif(QStringLiteral("DejaVu Serif"), 13);
  {
    TFMain& window = Start();
    TEditorSession session;
    session.Font = serif;
    session.Script = [&](TEditTextForm& AForm) {
      ActionOf(AForm, "Font2")->trigger();
      Key(AForm, Qt::Key_W, Qt::ControlModifier);
      // The size is set before maximising, so 640 by 420 is the normal size that must be stored
      // beside the maximised flag.
      AForm.SetOuterSize(640, 420);
      AForm.showMaximized();
      QTest::qWait(50);
    };
    window.findChild<QPushButton*>(QStringLiteral("btnNotes"))->click();
    window.close();
    // Destroying the window ends the first run, so the second Start builds a new one that learns
    // the editor's state only from the settings file.
    Window.reset();
  }
  EXPECT_EQ(Setting(QStringLiteral("Notes Width")), 640);
  EXPECT_EQ(Setting(QStringLiteral("Notes Height")), 420);
  // Ctrl+W turned word wrap off, stored as 0, while maximised is stored as 1.
  EXPECT_EQ(Setting(QStringLiteral("Notes Word Wrap")), 0);
  EXPECT_EQ(Setting(QStringLiteral("Notes Maximized")), 1);

  TFMain& window = Start();
  TEditorSession session;
  session.Script = [&](TEditTextForm& AForm) {
    EXPECT_EQ(AForm.Memo()->font().family(), serif.family());
    EXPECT_EQ(AForm.Memo()->font().pointSize(), 13);
    EXPECT_FALSE(AForm.WordWrap());
    EXPECT_FALSE(ActionOf(AForm, "WordWrap1")->isChecked());
    EXPECT_TRUE(AForm.isMaximized());
    EXPECT_EQ(AForm.NormalOuterSize(), QSize(640, 420));
    AForm.showNormal();  // left normal this time
    QTest::qWait(50);
  };
  window.findChild<QPushButton*>(QStringLiteral("btnNotes"))->click();
  window.close();
  // Closing the editor normal removes the Maximized key rather than writing 0, and the width keeps
  // its stored 640.
  EXPECT_FALSE(TIniFile(IniFile()).ValueExists(QStringLiteral("NOTES"), QStringLiteral("Notes Maximized")));
  EXPECT_EQ(Setting(QStringLiteral("Notes Width")), 640);
}
