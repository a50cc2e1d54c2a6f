// Printing the editor's text through the page printer, and the spell check
// with the built-in dictionary.
#include "EditorTestSupport.h"

#include "widgets/QZ_KwikPrint.h"
#include "widgets/QZ_RecordingPrintBackend.h"
#include "widgets/QZ_SpellChk.h"

#include <memory>
#include <vector>

namespace {

// Puts a recording printer into the window: every line 50 px (1/6 inch) high.
TRecordingPrintBackend* RecordPrinting(TEditTextForm& AForm) {
  auto backend = std::make_unique<TRecordingPrintBackend>();
  backend->UseFixedMetrics(40, 10, 20);
  // The raw pointer is taken before the move, because backend is empty once it has been moved
  // from.
  TRecordingPrintBackend* recorder = backend.get();
  AForm.KwikPrint1()->SetBackend(std::move(backend));
  return recorder;
}

}  // namespace

TEST_F(EditorTest, PrintPutsEveryLineOnAsManyPagesAsItNeeds) {
  QStringList lines;
  for (int i = 1; i <= 150; ++i) lines << QStringLiteral("line %1").arg(i);
  lines[5].clear();
  TEditText editor;
  ConfigureGeneralNotes(editor, WriteFile(QStringLiteral("notes.doc"), lines.join("\r\n").toLatin1()));
  QStringList events;
  editor.BeforePrint = [&](QObject*) { events << QStringLiteral("BeforePrint"); };
  editor.AfterPrint = [&](QObject*) { events << QStringLiteral("AfterPrint"); };
  TEditorSession session;
  session.Script = [&](TEditTextForm& AForm) {
    TRecordingPrintBackend* recorder = RecordPrinting(AForm);
    Key(AForm, Qt::Key_P, Qt::ControlModifier);
    // Ctrl+P shows the printer dialog exactly once.
    EXPECT_EQ(session.PrinterDialogs, 1);

    std::vector<TPrintRecord> texts = recorder->RecordsOf(TPrintRecord::rkText);
    QStringList printed;
    for (const TPrintRecord& record : texts) printed << record.Text;
    EXPECT_EQ(printed, lines);  // nothing but the body lines: no header, footer, number or date

    const TPrintPageGeometry page = recorder->Geometry();
    // One text record for each of the 150 lines.
    ASSERT_EQ(texts.size(), std::size_t(150));
    EXPECT_EQ(texts.front().Font.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(texts.front().Font.pointSize(), 8);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Each line's bottom edge, 50 px below its top, must lie inside the printable area.
      EXPECT_LE(texts[i].Rect.top() + 50, page.Printable.height()) << "line " << i + 1 << " runs off the page";
      if (i > 0 && texts[i].Page == texts[i - 1].Page) {
        // Lines on the same page sit exactly one 50 px line apart.
        EXPECT_EQ(texts[i].Rect.top() - texts[i - 1].Rect.top(), 50) << "line " << i + 1;
      }
      if (i > 0 && texts[i].Page != texts[i - 1].Page) {
        EXPECT_EQ(texts[i].Page, texts[i - 1].Page + 1);
        // Page numbers go up by one at a time, and each new page starts at the same top as the
        // first line.
        EXPECT_EQ(texts[i].Rect.top(), texts.front().Rect.top());
      }
    }
    // The page count matches the page of the last line, and 150 lines of 50 px take at least three
    // pages.
    EXPECT_EQ(recorder->PagesPrinted(), texts.back().Page);
    EXPECT_GE(texts.back().Page, 3);

    // A cancelled printer dialog prints nothing.
    recorder->Clear();
    // Cancels the next printer dialog.
    session.AcceptPrinter = false;
    ActionOf(AForm, "PrtBtn")->trigger();
    EXPECT_TRUE(recorder->Records().empty());
  };
  editor.Execute(nullptr);
  // The cancelled print fired neither hook, so only the first print's pair is recorded.
  EXPECT_EQ(events, (QStringList{"BeforePrint", "AfterPrint"}));
}

TEST_F(EditorTest, PrinterFailureIsReportedAndSkipsAfterPrint) {
  TEditText editor;
  ConfigureGeneralNotes(editor, WriteFile(QStringLiteral("notes.doc"), "text\r\n"));
  QStringList events;
  editor.BeforePrint = [&](QObject*) { events << QStringLiteral("BeforePrint"); };
  editor.AfterPrint = [&](QObject*) { events << QStringLiteral("AfterPrint"); };
  TGeneralErrors errors;
  TEditorSession session;
  session.Script = [&](TEditTextForm& AForm) {
    // The recording printer refuses the job, so the print fails.
    RecordPrinting(AForm)->RefuseJobs(true);
    ActionOf(AForm, "Print1")->trigger();
  };
  editor.Execute(nullptr);
  // The failure is reported once, and AfterPrint never fires.
  EXPECT_EQ(errors.Messages.size(), 1);
  EXPECT_EQ(events, QStringList{QStringLiteral("BeforePrint")});
}

TEST_F(EditorTest, PrintCommandsDoNothingWhenPrintingIsNotOffered) {
  TEditText editor;
  // Without the general-notes set-up, printing is not offered.
  editor.SetSource(esStringList);
  editor.SetText(TStringList(QStringList{QStringLiteral("text")}));
  TEditorSession session;
  session.Script = [&](TEditTextForm& AForm) {
    TRecordingPrintBackend* recorder = RecordPrinting(AForm);
    Key(AForm, Qt::Key_P, Qt::ControlModifier);  // the hidden item keeps its key, its command does nothing
    EXPECT_TRUE(recorder->Records().empty());
  };
  editor.Execute(nullptr);
  // No printer dialog was shown at all.
  EXPECT_EQ(session.PrinterDialogs, 0);
}

TEST_F(EditorTest, SpellCheckWithTheDictionaryCorrectsTheText) {
  TEditText editor;
  ConfigureGeneralNotes(editor, WriteFile(QStringLiteral("notes.doc"), "This is a mispelt word.\r\n"));
  TEditorSession session;
  // The answer given for the one misspelt word.
  session.Corrections = {QStringLiteral("misspelt")};
  session.Answers = {QMessageBox::Yes};  // exit without saving
  session.Script = [&](TEditTextForm& AForm) {
    EXPECT_TRUE(ActionOf(AForm, "btnSpell")->isVisible());
    // The button and the menu item are enabled exactly when the checker is active, even before an
    // engine is chosen.
    EXPECT_EQ(ActionOf(AForm, "btnSpell")->isEnabled(), AForm.SpellCheck()->Active());
    EXPECT_EQ(ActionOf(AForm, "SpellCheck1")->isEnabled(), AForm.SpellCheck()->Active());
    AForm.SpellCheck()->SetEngine(engQuazel);
    ASSERT_TRUE(AForm.SpellCheck()->Active());

    ActionOf(AForm, "btnSpell")->trigger();
    EXPECT_EQ(session.Misspelt, QStringList{QStringLiteral("mispelt")});
    EXPECT_EQ(AForm.Lines(), QStringList{QStringLiteral("This is a misspelt word.")});
    EXPECT_EQ(AForm.StatusText(TEditTextForm::PanelModified), QStringLiteral("Modified"));
  };
  editor.Execute(nullptr);
  // The completion report comes first; the queued Yes then answers the exit prompt, because the
  // correction left the text modified.
  ASSERT_EQ(session.Messages.size(), 2);
  EXPECT_TRUE(session.Messages[0].startsWith(QStringLiteral("Spell Check Complete")));
  // The editor still reports the changes, since the window was closed without saving them.
  EXPECT_TRUE(editor.Modified());
}
