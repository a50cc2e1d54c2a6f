// Find in the editor window: where the dialog opens, its direction, and the
// search rules down and up with match case and whole word.
#include "EditorTestSupport.h"

#include "widgets/QZ_FindDialog.h"
#include "widgets/QZ_PlaceClear.h"

#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace {

// The text comes from a string list, with no file involved.
void Configure(TEditText& AEditor, const QStringList& ALines) {
  AEditor.SetSource(esStringList);
  AEditor.SetText(TStringList(ALines));
}

}  // namespace

TEST_F(EditorTest, FindSearchesUpFromTheEnd) {
  TEditText editor;
  Configure(editor, {QStringLiteral("alpha beta"), QStringLiteral("beta")});
  TEditorSession session;
  session.Script = [&](TEditTextForm& AForm) {
    TFindDialog* find = AForm.FindDialog1();
    // With the caret at the start, Ctrl+F opens the dialog searching down.
    Key(AForm, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(find->isVisible());
    EXPECT_TRUE(find->Down());

    find->SetFindText(QStringLiteral("beta"));
    find->FindNextButton()->click();
    // Offset 6 is just past "alpha" and its space.
    EXPECT_EQ(AForm.Memo()->textCursor().selectionStart(), 6);
    EXPECT_EQ(Selected(AForm), QStringLiteral("beta"));
    find->CloseDialog();

    MoveToEnd(AForm);
    ActionOf(AForm, "Find2")->trigger();
    // Opened again with the caret at the end, the dialog searches up.
    EXPECT_FALSE(find->Down());
    EXPECT_EQ(find->FindText(), QStringLiteral("beta"));  // kept between uses
    find->FindNextButton()->click();
    // Searching up from the end finds the second line's "beta": the first line's 10 characters
    // plus its line break put that line at offset 11.
    EXPECT_EQ(AForm.Memo()->textCursor().selectionStart(), 11);
    find->CloseDialog();
  };
  editor.Execute(nullptr);
}

TEST_F(EditorTest, FindNextSelectsTheMatchOrMovesToTheEndOfTheSearchedRange) {
  // "Cat cat concat cat." : matches of "cat" start at 0, 4, 11 and 15.
  const QString text = QStringLiteral("Cat cat concat cat.");
  struct Case {
    const char* Name;
    int SelStart;
    int SelLength;
    QString What;
    bool Down;
    bool MatchCase;
    bool WholeWord;
    int ExpectedStart;
    int ExpectedLength;
  };
  // 19 characters plus 1 gives 20, the caret position after the whole text.
  const int end = int(text.size()) + 1;  // the line break the text area adds
  // Worked examples: down skips the selection 0 to 3 and finds 4; match case passes over "Cat" at
  // 0; whole word from 5 skips concat's "cat" at 11 and takes 15; up with whole word from 15 skips
  // 11 and takes 4; up from 2 rejects the match at 0 because it ends at 3.
  const std::vector<Case> cases = {
      {"down from the start", 0, 0, QStringLiteral("cat"), true, false, false, 0, 3},
      {"down skips the selection", 0, 3, QStringLiteral("cat"), true, false, false, 4, 3},
      {"down, match case", 0, 0, QStringLiteral("cat"), true, true, false, 4, 3},
      {"down, whole word skips concat", 5, 0, QStringLiteral("cat"), true, false, true, 15, 3},
      // Nothing found: the caret stays where it was.
      {"down past the last match", 15, 3, QStringLiteral("cat"), true, false, false, 15, 3},
      {"up takes the last match before the selection", 15, 3, QStringLiteral("cat"), false, false, false, 11, 3},
      {"up, whole word", 15, 3, QStringLiteral("cat"), false, false, true, 4, 3},
      {"up, match case", 4, 0, QStringLiteral("Cat"), false, true, false, 0, 3},
      {"up needs the match wholly before the selection", 2, 0, QStringLiteral("cat"), false, false, false, 2, 0},
      {"up past the first match", 0, 3, QStringLiteral("cat"), false, false, false, 0, 3},
      {"no match at all, down", 0, 0, QStringLiteral("dog"), true, false, false, 0, 0},
      {"no match at all from the end", end, 0, QStringLiteral("dog"), true, false, false, end, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditText editor;
    Configure(editor, {text});
    TEditorSession session;
    session.Script = [&](TEditTextForm& AForm) {
      TFindDialog* find = AForm.FindDialog1();
      Select(AForm, c.SelStart, c.SelLength);
      ActionOf(AForm, "FindBtn")->trigger();
      find->SetFindText(c.What);
      find->SetDown(c.Down);
      find->SetMatchCase(c.MatchCase);
      find->SetWholeWord(c.WholeWord);
      find->FindNextButton()->click();
      const QTextCursor cursor = AForm.Memo()->textCursor();
      EXPECT_EQ(cursor.selectionStart(), c.ExpectedStart);
      EXPECT_EQ(cursor.selectionEnd() - cursor.selectionStart(), c.ExpectedLength);
      // The status bar says when nothing was found.
      const bool found = c.ExpectedStart != c.SelStart || c.ExpectedLength != c.SelLength;
      EXPECT_EQ(AForm.StatusText(TEditTextForm::PanelMessage),
                found ? QString() : QStringLiteral("Cannot find \"%1\"").arg(c.What));
      find->CloseDialog();
    };
    editor.Execute(nullptr);
  }
}

// "one" starts at 0 and 8 on the first line and at 12 on the second (11 characters plus a break);
// a fourth search down finds nothing and stays at 12, and searching up goes back through 8 and 0,
// then stays at 0.
TEST_F(EditorTest, RepeatedFindWalksThroughEveryMatch) {
  TEditText editor;
  Configure(editor, {QStringLiteral("one two one"), QStringLiteral("one")});
  TEditorSession session;
  session.Script = [&](TEditTextForm& AForm) {
    TFindDialog* find = AForm.FindDialog1();
    ActionOf(AForm, "Find1")->trigger();
    find->SetFindText(QStringLiteral("one"));
    std::vector<int> starts;
    for (int i = 0; i < 4; ++i) {
      find->FindNextButton()->click();
      starts.push_back(AForm.Memo()->textCursor().selectionStart());
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 8, 12, 12}));
    find->SetDown(false);
    starts.clear();
    for (int i = 0; i < 4; ++i) {
      find->FindNextButton()->click();
      starts.push_back(AForm.Memo()->textCursor().selectionStart());
    }
    EXPECT_EQ(starts, (std::vector<int>{8, 0, 0, 0}));
    find->CloseDialog();
  };
  editor.Execute(nullptr);
}

// The find dialog opens beside the window where the screen has room; where
// it has none, it moves off every match it would hide.
TEST_F(EditorTest, FindDialogDoesNotCoverTheTextItSearches) {
  // Available geometry leaves out the space that taskbars and docks take up.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QStringList lines;
  // Forty lines mean that a window filling the screen shows matches down much of its height.
  for (int i = 1; i <= 40; ++i) lines << QStringLiteral("line %1 needle").arg(i);
  struct Case {
    const char* name;
    QRect window;  // outer geometry before Find opens
    bool beside;
  } const cases[] = {
      {"a small window at the top left", QRect(screen.topLeft(), QSize(320, 240)), true},
      {"a window filling the screen", screen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditText editor;
    Configure(editor, lines);
    TEditorSession session;
    session.Script = [&](TEditTextForm& AForm) {
      AForm.SetOuterSize(c.window.width(), c.window.height());
      AForm.move(c.window.topLeft());
      TFindDialog* find = AForm.FindDialog1();
      ActionOf(AForm, "Find1")->trigger();
      // The dialog's outer rectangle: its position combined with its expected frame size.
      const QRect dialog(find->pos(), ExpectedFrameSize(*find));
      EXPECT_TRUE(screen.contains(dialog));
      if (c.beside) {
        // Only the small window leaves room for the dialog beside it; the full-screen case checks
        // only that matches are not covered.
        EXPECT_FALSE(dialog.intersects(AForm.frameGeometry()));
      }
      find->SetFindText(QStringLiteral("needle"));
      // Twelve searches walk down the first twelve lines, checking each match in turn.
      for (int i = 0; i < 12; ++i) {
        find->FindNextButton()->click();
        ASSERT_EQ(Selected(AForm), QStringLiteral("needle"));
        const QRect match = SelectionRectOnScreen(AForm.Memo());
        EXPECT_FALSE(QRect(find->pos(), ExpectedFrameSize(*find)).intersects(match)) << "match " << i + 1;
      }
      find->CloseDialog();
    };
    editor.Execute(nullptr);
  }
}
