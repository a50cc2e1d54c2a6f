// The editor window's file commands: save, save as, open, new, the prompts
// for unsaved changes and the menu keys that reach them.
#include "EditorTestSupport.h"

#include <QClipboard>
#include <QFileInfo>
#include <vector>

namespace {

// Exact text of the question asked when New or Open would discard unsaved changes; tests compare
// session.Messages against it word for word.
const QString kSavePrompt = QStringLiteral("Do you wish to Save Changes");
// Exact text of the question asked when the window closes with unsaved changes: Yes closes without
// saving, No keeps the window open.
const QString kExitPrompt = QStringLiteral("Do you wish to Exit without Saving Changes");

// Turns on all four file commands; tests that need one of them hidden build their own set instead.
const TEditTextOptionsSet kAllFileCommands{edAllowSave, edAllowSaveAs, edAllowOpen, edAllowNew};

}  // namespace

TEST_F(EditorTest, SaveWritesTheLinesAndTracksModifiedAndSavedInTheStatusBar) {
  const QString file = WriteFile(QStringLiteral("notes.doc"), "one\r\ntwo\r\n");
  TEditText editor;
  ConfigureGeneralNotes(editor, file);
  TEditorSession session;
  session.Script = [&](TEditTextForm& AForm) {
    // Freshly loaded text leaves the Modified panel blank.
    EXPECT_EQ(AForm.StatusText(TEditTextForm::PanelModified), QString());
    MoveToEnd(AForm);
    Type(AForm, QStringLiteral("caf\u00E9"));
    EXPECT_EQ(AForm.StatusText(TEditTextForm::PanelModified), QStringLiteral("Modified"));
    EXPECT_TRUE(AForm.EditData()->Modified);

    // Ctrl+S saves in the 8-bit code page: the 10 bytes read in become 16, because the typed word
    // is a third line ending in CR LF and its last letter takes a single byte.
    Key(AForm, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Bytes(file), QByteArray("one\r\ntwo\r\ncaf\xE9\r\n"));
    EXPECT_EQ(AForm.StatusText(TEditTextForm::PanelModified), QString());
    EXPECT_EQ(AForm.StatusText(TEditTextForm::PanelSaved), QStringLiteral("Saved"));
    // A successful save clears both the data's Modified flag and the Modified panel.
    EXPECT_FALSE(AForm.EditData()->Modified);

    // A character the 8-bit code page lacks switches the file to UTF-8 with a mark.
    Type(AForm, QStringLiteral(" \u0141"));
    // Any edit after a save blanks the Saved panel again.
    EXPECT_EQ(AForm.StatusText(TEditTextForm::PanelSaved), QString());
    ActionOf(AForm, "SaveBtn")->trigger();
    // After the switch, each of the two non-ASCII letters takes two bytes and the mark comes
    // first, ahead of the first line.
    EXPECT_EQ(Bytes(file), QByteArray("\xEF\xBB\xBFone\r\ntwo\r\ncaf\xC3\xA9 \xC5\x81\r\n"));
  };
  editor.Execute(nullptr);
  // Nothing was asked: both saves succeeded, so closing found nothing unsaved.
  EXPECT_TRUE(session.Messages.isEmpty());
  EXPECT_FALSE(editor.Modified());
}

TEST_F(EditorTest, SaveWithoutFileNameFallsThroughToSaveAsWhenOffered) {
  struct Case {
    const char* Name;
    TEditTextOptionsSet Options;
    bool SaveAsShown;
  };
  // The two cases differ only in whether Save As is offered alongside Save.
  for (const Case& c : std::vector<Case>{{"save only", {edAllowSave}, false},
                                         {"save and save as", {edAllowSave, edAllowSaveAs}, true}}) {
    SCOPED_TRACE(c.Name);
    const QString chosen = PathOf(QStringLiteral("chosen.txt"));
    // Removes what an earlier case or run left behind, so the existence check below reflects this
    // case alone.
    QFile::remove(chosen);
    TEditText editor;
    editor.SetOptions(c.Options);
    TEditorSession session;
    // A file answer is queued only when a Save As dialog will be shown to take it.
    if (c.SaveAsShown) session.Files = {chosen};
    // Both cases end with unsaved text, so each close asks once and this Yes lets it through.
    session.Answers = {QMessageBox::Yes};  // a close with the changes unsaved
    session.Script = [&](TEditTextForm& AForm) {
      Type(AForm, QStringLiteral("text"));
      ActionOf(AForm, "Save1")->trigger();
      // With Save As offered, the chosen path becomes both the file name and the window title;
      // without it, both stay empty.
      EXPECT_EQ(AForm.FileName, c.SaveAsShown ? chosen : QString());
      EXPECT_EQ(AForm.windowTitle(), c.SaveAsShown ? chosen : QString());
      // The save just made cleared Modified; this "!" is never saved, which is why the file holds
      // only "text" plus CR LF.
      if (c.SaveAsShown) Type(AForm, QStringLiteral("!"));  // so that closing asks in both cases
    };
    editor.Execute(nullptr);
    // FileDialogs records each file dialog shown, so its size counts them.
    EXPECT_EQ(session.FileDialogs.size(), c.SaveAsShown ? 1 : 0);
    // With nowhere to save to, Save says so instead of doing nothing.
    EXPECT_EQ(session.Messages,
              c.SaveAsShown ? QStringList{kExitPrompt}
                            : (QStringList{QStringLiteral("Cannot Save File\r\n\r\nThe document has no file name."),
                                           kExitPrompt}));
    EXPECT_EQ(QFileInfo::exists(chosen), c.SaveAsShown);
    if (c.SaveAsShown) {
      EXPECT_EQ(Bytes(chosen), QByteArray("text\r\n"));
    }
  }
}

TEST_F(EditorTest, FailedSaveIsReportedAndStopsOpenAndNewUntilASaveSucceeds) {
  const QString folder = PathOf(QStringLiteral("folder"));
  QDir().mkpath(folder);
  const QString good = PathOf(QStringLiteral("good.txt"));
  TEditText editor;
  editor.SetOptions(kAllFileCommands);
  TEditorSession session;
  // Files are handed out in order: the first Save As gets the folder and fails, the second gets
  // the good path.
  session.Files = {folder, good};
  QStringList events;
  editor.BeforeNew = [&](QObject*) { events << QStringLiteral("BeforeNew"); };
  editor.AfterNew = [&](QObject*) { events << QStringLiteral("AfterNew"); };
  session.Script = [&](TEditTextForm& AForm) {
    Type(AForm, QStringLiteral("keep me"));
    ActionOf(AForm, "SaveAsBtn")->trigger();  // a folder cannot be written
    // The report names the file and gives the file system's reason.
    EXPECT_TRUE(session.Messages.last().startsWith(QStringLiteral("Cannot Save File ") + folder + "\r\n\r\n"));
    // Longer than the prefix plus the four-character CR LF CR LF separator, so a non-empty reason
    // follows it.
    EXPECT_GT(session.Messages.last().size(), (QStringLiteral("Cannot Save File ") + folder).size() + 4);
    // The failed save leaves the document marked as modified.
    EXPECT_EQ(AForm.StatusText(TEditTextForm::PanelModified), QStringLiteral("Modified"));

    // Answering No would drop the changes, but the failed save still stops New.
    session.Answers = {QMessageBox::No};
    ActionOf(AForm, "NewBtn")->trigger();
    EXPECT_EQ(AForm.Lines(), QStringList{QStringLiteral("keep me")});
    EXPECT_EQ(events, QStringList{QStringLiteral("BeforeNew")});

    // This Save As takes the second queued path.
    ActionOf(AForm, "SaveAsBtn")->trigger();
    EXPECT_EQ(Bytes(good), QByteArray("keep me\r\n"));
    ActionOf(AForm, "NewBtn")->trigger();  // saved: no prompt, and New goes ahead
    EXPECT_TRUE(AForm.Lines().isEmpty());
    EXPECT_TRUE(AForm.FileName.isEmpty());
  };
  editor.Execute(nullptr);
  // Exactly two messages: the failure report and the single save prompt; the second New found
  // nothing unsaved and asked nothing.
  ASSERT_EQ(session.Messages.size(), 2);
  EXPECT_TRUE(session.Messages[0].startsWith(QStringLiteral("Cannot Save File ") + folder));
  EXPECT_EQ(session.Messages[1], kSavePrompt);
  // BeforeNew fires on every New attempt, even one that is stopped; AfterNew fires only on the New
  // that completed.
  EXPECT_EQ(events, (QStringList{"BeforeNew", "BeforeNew", "AfterNew"}));
}

TEST_F(EditorTest, UnsavedChangesPromptBeforeNewSavesOrDropsAsAnswered) {
  struct Case {
    const char* Name;
    TEditTextOptionsSet Options;
    QMessageBox::StandardButton Answer;
    std::deque<QString> Files;  // the Save As answer, when one is asked
    bool Cleared;
    QByteArray FileAfter;
  };
  // In the third case Yes asks to keep the changes, but with no Save offered nothing writes them,
  // so New is stopped and the file is left as it was.
  const std::vector<Case> cases = {
      {"No drops the changes", kAllFileCommands, QMessageBox::No, {}, true, "old\r\n"},
      {"Yes saves, then clears", kAllFileCommands, QMessageBox::Yes, {}, true, "new old\r\n"},
      // Yes asks for the changes to be kept: without a save they stay.
      {"Yes when only Save As is offered", {edAllowSaveAs, edAllowNew}, QMessageBox::Yes, {}, false, "old\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = WriteFile(QStringLiteral("doc.txt"), "old\r\n");
    TEditText editor;
    editor.SetOptions(c.Options);
    // The document has a file name, so the second case's Yes saves straight to it and needs no
    // file answer.
    editor.SetFileName(file);
    TEditorSession session;
    session.Answers = {c.Answer};
    session.Files = c.Files;
    session.Script = [&](TEditTextForm& AForm) {
      Type(AForm, QStringLiteral("new "));
      Key(AForm, Qt::Key_N, Qt::ControlModifier);
      // Cleared means New went through: both the text and the file name are empty.
      EXPECT_EQ(AForm.Lines().isEmpty(), c.Cleared);
      EXPECT_EQ(AForm.FileName.isEmpty(), c.Cleared);
      // A stopped New leaves the text modified, so closing asks again and this Yes lets it close.
      if (!c.Cleared) session.Answers = {QMessageBox::Yes};  // exit without saving
    };
    editor.Execute(nullptr);
    // The first message in every case is the save prompt; when New was stopped, the exit prompt
    // follows it.
    EXPECT_EQ(session.Messages.first(), kSavePrompt);
    // The typed text lands at the start of the loaded line, giving "new old" in the second case.
    EXPECT_EQ(Bytes(file), c.FileAfter);
  }
}

TEST_F(EditorTest, SaveAsCancelledFromThePromptKeepsTheChanges) {
  TEditText editor;
  editor.SetOptions(kAllFileCommands);
  // A string-list source gives the document no file name.
  editor.SetSource(esStringList);
  TEditorSession session;
  session.Answers = {QMessageBox::Yes};
  // An empty path answers the Save As dialog as if it were cancelled.
  session.Files = {QString()};  // cancel
  session.Script = [&](TEditTextForm& AForm) {
    Type(AForm, QStringLiteral("unsaved"));
    Key(AForm, Qt::Key_O, Qt::ControlModifier);  // no file name: Save runs Save As
    // The cancelled save stops Open: the text stays, and the only dialog shown was the Save As
    // one, so Open's own file dialog never appeared.
    EXPECT_EQ(AForm.Lines(), QStringList{QStringLiteral("unsaved")});
    EXPECT_EQ(session.FileDialogs, QList<QFileDialog::AcceptMode>{QFileDialog::AcceptSave});
    session.Answers = {QMessageBox::Yes};  // exit without saving
  };
  editor.Execute(nullptr);
}

TEST_F(EditorTest, OpenReplacesTheTextOrReportsTheReadFailure) {
  // The length is given explicitly because the literal contains zero bytes, which a plain char
  // pointer would end at.
  const QString other = WriteFile(QStringLiteral("other.txt"), QByteArray("\xFF\xFE\x41\0\r\0\n\0\x42\0", 10));
  TEditText editor;
  editor.SetOptions(kAllFileCommands);
  editor.SetFileName(WriteFile(QStringLiteral("first.txt"), "first\r\n"));
  // Read failures are collected in errors.Messages, apart from session.Messages, which stays empty
  // to the end.
  TGeneralErrors errors;
  TEditorSession session;
  // The first Open gets a path that was never written; the second gets the file written above.
  session.Files = {PathOf(QStringLiteral("gone.txt")), other};
  QStringList events;
  editor.BeforeOpen = [&](QObject*) { events << QStringLiteral("BeforeOpen"); };
  editor.AfterOpen = [&](QObject*) { events << QStringLiteral("AfterOpen"); };
  session.Script = [&](TEditTextForm& AForm) {
    ActionOf(AForm, "OpenBtn")->trigger();
    ASSERT_EQ(errors.Messages.size(), 1);
    EXPECT_TRUE(errors.Messages.first().contains(PathOf(QStringLiteral("gone.txt"))));
    EXPECT_EQ(AForm.Lines(), QStringList{QStringLiteral("first")});
    // A failed Open keeps both the old text and the old file name.
    EXPECT_EQ(AForm.FileName, editor.FileName());

    Type(AForm, QStringLiteral("x"));
    // Saving first leaves nothing unsaved, so the next Open asks no question.
    ActionOf(AForm, "Save1")->trigger();
    ActionOf(AForm, "OpenFile1")->trigger();
    // The second file's contents come back as the two lines A and B.
    EXPECT_EQ(AForm.Lines(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(AForm.FileName, other);
    EXPECT_EQ(AForm.windowTitle(), other);
    EXPECT_EQ(AForm.StatusText(TEditTextForm::PanelModified), QString());
    // Text that has just been opened counts as unmodified.
    EXPECT_FALSE(AForm.EditData()->Modified);
  };
  editor.Execute(nullptr);
  // BeforeOpen fires on both attempts, AfterOpen only on the one that succeeded.
  EXPECT_EQ(events, (QStringList{"BeforeOpen", "BeforeOpen", "AfterOpen"}));
  EXPECT_TRUE(session.Messages.isEmpty());
}

TEST_F(EditorTest, ExitAsksOnlyWhileChangesAreUnsavedAndSavingIsOffered) {
  struct Case {
    const char* Name;
    TEditTextOptionsSet Options;
    bool Edit;
    QStringList Prompts;
  };
  const std::vector<Case> cases = {
      {"edited, save offered", {edAllowSave}, true, {kExitPrompt, kExitPrompt}},
      {"unchanged", {edAllowSave}, false, {}},
      {"edited, no saving offered", {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditText editor;
    editor.SetOptions(c.Options);
    editor.SetSource(esStringList);
    TEditorSession session;
    // No refuses the first Exit and Yes accepts the second, giving two prompts where a prompt is
    // expected.
    session.Answers = {QMessageBox::No, QMessageBox::Yes};
    // Cases that expect no prompt queue no answers.
    if (c.Prompts.isEmpty()) session.Answers.clear();
    session.Script = [&](TEditTextForm& AForm) {
      if (c.Edit) Type(AForm, QStringLiteral("x"));
      ActionOf(AForm, "Exit1")->trigger();
      if (!c.Prompts.isEmpty()) {
        EXPECT_TRUE(AForm.isVisible());  // No keeps the window open
        ActionOf(AForm, "Exit1")->trigger();
      }
      // Whatever was asked, the window ends up closed.
      EXPECT_FALSE(AForm.isVisible());
    };
    editor.Execute(nullptr);
    EXPECT_EQ(session.Messages, c.Prompts);
  }
}

TEST_F(EditorTest, GeneralNotesKeysSaveAsOnCtrlVExitOnCtrlXPasteOnShiftInsert) {
  const QString file = WriteFile(QStringLiteral("GeneralNotes.doc"), "notes\r\n");
  TEditText editor;
  ConfigureGeneralNotes(editor, file);
  TEditorSession session;
  session.Script = [&](TEditTextForm& AForm) {
    QApplication::clipboard()->setText(QStringLiteral("clip "));
    Key(AForm, Qt::Key_V, Qt::ControlModifier);  // Save As is not offered: nothing
    EXPECT_EQ(AForm.Lines(), QStringList{QStringLiteral("notes")});
    EXPECT_TRUE(session.FileDialogs.isEmpty());

    // Shift+Insert pastes the clipboard at the caret, which is at the start of the line.
    Key(AForm, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(AForm.Lines(), QStringList{QStringLiteral("clip notes")});
    // ToolButton5 pastes the clipboard a second time at the caret.
    ActionOf(AForm, "ToolButton5")->trigger();
    EXPECT_EQ(AForm.Lines(), QStringList{QStringLiteral("clip clip notes")});

    Key(AForm, Qt::Key_Escape);  // not a way out of the editor
    EXPECT_TRUE(AForm.isVisible());
    session.Answers = {QMessageBox::No};
    Key(AForm, Qt::Key_X, Qt::ControlModifier);  // Exit, with the prompt: changes are unsaved
    EXPECT_TRUE(AForm.isVisible());
    EXPECT_EQ(AForm.Lines(), QStringList{QStringLiteral("clip clip notes")});  // nothing was cut
    // After Ctrl+S nothing is unsaved, so the second Ctrl+X closes the window without a prompt;
    // this is why only one exit prompt is recorded.
    Key(AForm, Qt::Key_S, Qt::ControlModifier);
    Key(AForm, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(AForm.isVisible());
  };
  editor.Execute(nullptr);
  EXPECT_EQ(session.Messages, QStringList{kExitPrompt});
  // The file holds what Ctrl+S wrote: both pastes on one line.
  EXPECT_EQ(Bytes(file), QByteArray("clip clip notes\r\n"));
}
