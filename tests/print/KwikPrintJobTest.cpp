// The job: title, printer errors, the setup dialog, and the working copies of
// the header, footer, page number and date records.
#include "KwikPrintFixture.h"

#include "widgets/DialogSeam.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

// JobTitleFor takes the file name and keeps what comes before its first dot: "Quill.mark.exe"
// gives "Quill" and a name without a dot is kept whole. ".hidden" starts with a dot and gives an
// empty title, as does an empty path.
TEST(KwikPrintJobTitle, IsTheProgramNameCutBeforeItsFirstDot) {
  struct {
    const char* Path;
    const char* Title;
  } const cases[] = {
      {"/opt/quill/Quill.mark.exe", "Quill"},
      {"/usr/bin/quillmark", "quillmark"},
      {"relative/.hidden", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TKwikPrint::JobTitleFor(c.Path), c.Title) << c.Path;
}

// With ProgramFilePath unset, the title comes from the running application's file path. The
// begin-job record carries the title in its Text.
TEST_F(KwikPrintFixture, JobIsTitledAfterTheProgramFile) {
  Printer->Start();
  Printer->Stop();
  Printer->ProgramFilePath = "/opt/quill/Quill.mark.exe";
  Printer->Start();
  Printer->Stop();
  const auto jobs = Recorder->RecordsOf(TPrintRecord::rkBeginJob);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].Text, QFileInfo(QCoreApplication::applicationFilePath()).fileName().section('.', 0, 0));
  EXPECT_EQ(jobs[1].Text, "Quill");
}

TEST_F(KwikPrintFixture, RefusedJobRaisesAndLeavesThePrinterIdle) {
  // A refused job makes Start throw EPrinterError before BeforeReport runs and leaves the printer
  // idle.
  Recorder->RefuseJobs(true);
  bool reportStarted = false;
  Printer->BeforeReport = [&](TKwikPrint&) { reportStarted = true; };
  EXPECT_THROW(Printer->Start(), EPrinterError);
  EXPECT_FALSE(Printer->Printing());
  EXPECT_FALSE(reportStarted);
  // Writing and stopping on the idle printer must then record nothing at all.
  Printer->BodyLine(TFP_WriteMode::wmNewLine, TFP_Alignment::alLeft, "lost", 0, 0);
  Printer->Stop();
  EXPECT_TRUE(Recorder->Records().empty());

  Recorder->RefuseJobs(false);
  Printer->Start();
  EXPECT_TRUE(Printer->Printing());
  // A second Start during a job throws but leaves the running job in place, so Stop still ends it.
  EXPECT_THROW(Printer->Start(), EPrinterError);  // one job at a time
  Printer->Stop();
  EXPECT_FALSE(Printer->Printing());
}

TEST_F(KwikPrintFixture, PrinterFailingOnANewPageEndsTheJob) {
  // DetailBottom stays 0, so "first" lands on page 1 and "second" needs a new page. The refused
  // page break throws, records an abort as the last record and closes the job at the backend.
  Printer->Start();
  Recorder->RefuseNewPages(true);
  Printer->BodyLine(TFP_WriteMode::wmNewLine, TFP_Alignment::alLeft, "first", 0, 0);
  EXPECT_THROW(Printer->BodyLine(TFP_WriteMode::wmNewLine, TFP_Alignment::alLeft, "second", 0, 0), EPrinterError);
  EXPECT_FALSE(Printer->Printing());
  EXPECT_FALSE(Recorder->JobOpen());
  EXPECT_EQ(Recorder->Records().back().Kind, TPrintRecord::rkAbortJob);
  Recorder->RefuseNewPages(false);
  // After an abort, Start opens a new job normally.
  Printer->Start();  // the next job starts afresh
  Printer->Stop();
}

TEST_F(KwikPrintFixture, PrinterWithoutResolutionIsRefused) {
  // A geometry with DpiY 0 makes Start throw without leaving a job open at the backend.
  TPrintPageGeometry broken = TRecordingPrintBackend::DefaultGeometry();
  broken.DpiY = 0;
  Recorder->SetGeometry(broken);
  EXPECT_THROW(Printer->Start(), EPrinterError);
  EXPECT_FALSE(Printer->Printing());
  EXPECT_FALSE(Recorder->JobOpen());
}

// Printer Setup is the page setup, confirmed with OK and offering no Print
// button (it prints nothing); the print dialog offers the page range. Both
// configure the printer of the next job and report the user's answer.
TEST_F(KwikPrintFixture, PrinterSetupAndPrintDialogsConfigureThePrinterAndReportTheAnswer) {
  // Each case pairs a dialog-showing method, called through a member pointer, with the Qt class of
  // the dialog it must open.
  struct Case {
    const char* name;
    bool (TKwikPrint::*show)();
    const char* dialogClass;
  } const cases[] = {
      {"printer setup", &TKwikPrint::PrinterSetup, "QPageSetupDialog"},
      {"print dialog", &TKwikPrint::PrintDialog, "QPrintDialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both answers are tried, and the method must return true only for Accepted.
    for (int answer : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
      QString shown;
      QStringList buttons;
      QPrinter* printer = nullptr;
      bool pageRangeOffered = false;
      // The handler records which dialog appeared, its button captions with the '&' mnemonic
      // markers removed and the printer it edits. It then returns the chosen answer.
      ScopedDialogHandler handler([&](QDialog& dialog) {
        shown = dialog.metaObject()->className();
        for (auto* button : dialog.findChildren<QAbstractButton*>()) buttons << button->text().remove(u'&');
        if (auto* setup = qobject_cast<QPageSetupDialog*>(&dialog)) printer = setup->printer();
        if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
          printer = print->printer();
          pageRangeOffered = print->testOption(QAbstractPrintDialog::PrintPageRange);
        }
        return answer;
      });
      EXPECT_EQ((Printer.get()->*c.show)(), answer == QDialog::Accepted);
      EXPECT_EQ(shown, QLatin1String(c.dialogClass));
      // Either dialog must edit the backend's setup printer, the one the next job uses.
      EXPECT_EQ(printer, &Recorder->SetupPrinter());
      if (shown == QLatin1String("QPageSetupDialog")) {
        EXPECT_TRUE(buttons.contains(QStringLiteral("OK"))) << buttons.join(u',').toStdString();
        EXPECT_FALSE(buttons.contains(QStringLiteral("Print"))) << buttons.join(u',').toStdString();
      } else {
        EXPECT_TRUE(pageRangeOffered);
      }
    }
  }
}

TEST_F(KwikPrintFixture, RecordsAreCopiedIntoTheWorkingCopies) {
  TKwikHeader& header = Printer->HeaderRecord;
  header.Enabled = true;
  header.HeaderTop = 0.5f;
  header.HeaderBoxLineWidth = 4;
  header.HeaderShading = TFP_Shading::shDark;
  header.Line3Caption = "Third";
  header.Line3YPos = 0.75f;
  header.Line3Align = TFP_Alignment::alRight;
  QFont font = DejaVuSans(14);
  font.setBold(true);
  font.setItalic(true);
  header.Line3Font = font;
  Printer->FooterRecord.FooterBoxed = false;
  Printer->FooterRecord.Line5Caption = "Fifth";
  Printer->PageNumberRecord.PageNumberCaption = "P. ";
  Printer->DateFieldRecord.Enabled = true;
  Printer->DateFieldRecord.DateFieldShading = TFP_Shading::shMedium;

  // RefreshProperties copies the public records into the working fields. For each line that is its
  // text, position, alignment and font, with the font split into name, size and style flags (bold
  // | italic here). It also copies footer boxing, the page number caption and the date field.
  Printer->RefreshProperties();
  EXPECT_TRUE(Printer->HeaderEnabled);
  EXPECT_FLOAT_EQ(Printer->HeaderTop, 0.5f);
  EXPECT_EQ(Printer->HeaderLineWidth, 4);
  EXPECT_EQ(Printer->HeaderShading, TFP_Shading::shDark);
  const TFP_THeadFootRecord& third = Printer->HeaderLine(3);
  EXPECT_EQ(third.BText, "Third");
  EXPECT_FLOAT_EQ(third.YPosition, 0.75f);
  EXPECT_EQ(third.Alignment, TFP_Alignment::alRight);
  EXPECT_EQ(third.FontName, "DejaVu Sans");
  EXPECT_EQ(third.FontSize, 14);
  EXPECT_EQ(third.FontStyle, TFP_FontStyle::fsBold | TFP_FontStyle::fsItalic);
  EXPECT_EQ(third.Font().bold(), true);
  EXPECT_FALSE(Printer->FooterBoxed);
  EXPECT_EQ(Printer->FooterLine(5).BText, "Fifth");
  EXPECT_EQ(Printer->PageNumber().BText, "P. ");
  // The page number record was never enabled, so its working copy stays disabled even with a
  // caption set.
  EXPECT_FALSE(Printer->PageNumber().Enabled);
  EXPECT_TRUE(Printer->DateField().Enabled);
  EXPECT_EQ(Printer->DateField().Shading, TFP_Shading::shMedium);
}

TEST_F(KwikPrintFixture, OutOfRangeLineNumbersChangeNothing) {
  Printer->HeaderRecord.Line1Caption = "one";
  Printer->FooterRecord.Line5Caption = "five";
  Printer->RefreshProperties();
  EXPECT_TRUE(Printer->HeaderLine(6).BText.isEmpty());
  // Valid line numbers run from 1 to 5. Every setter overload ignores 0, 6 and -1, and
  // HeaderLine(6) returns a record with empty text.
  for (int line : {0, 6, -1}) {
    Printer->SetHeaderLine(line, "changed");
    Printer->SetHeaderLine(line, 3.0f, "changed", TFP_Alignment::alRight, "Serif", 30, TFP_FontStyle::fsBold);
    Printer->SetFooterLine(line, TFP_Alignment::alCenter);
    Printer->SetFooterLine(line, DejaVuSans(30));
  }
  for (int line = 1; line <= 5; ++line) {
    EXPECT_EQ(Printer->HeaderLine(line).BText, line == 1 ? "one" : "");
    EXPECT_FLOAT_EQ(Printer->HeaderLine(line).YPosition, 0);
    EXPECT_EQ(Printer->FooterLine(line).BText, line == 5 ? "five" : "");
    EXPECT_EQ(Printer->FooterLine(line).Alignment, TFP_Alignment::alLeft);
    EXPECT_NE(Printer->FooterLine(line).FontSize, 30);
  }
}

TEST_F(KwikPrintFixture, SetOperationsChangeOneFieldOfTheWorkingLine) {
  Printer->SetHeaderLine(2, 1.25f, "text", TFP_Alignment::alCenter, "DejaVu Serif", 12, TFP_FontStyle::fsUnderline);
  // line is a reference into the working copy, so it shows each later change. Each shorter
  // overload replaces only the position or only the alignment.
  Printer->SetHeaderLine(2, 1.5f);
  Printer->SetHeaderLine(2, TFP_Alignment::alRight);
  const TFP_THeadFootRecord& line = Printer->HeaderLine(2);
  EXPECT_FLOAT_EQ(line.YPosition, 1.5f);
  EXPECT_EQ(line.BText, "text");
  EXPECT_EQ(line.Alignment, TFP_Alignment::alRight);
  EXPECT_EQ(line.FontName, "DejaVu Serif");
  EXPECT_EQ(line.FontStyle, TFP_FontStyle::fsUnderline);
  // Setting a font replaces the name and style flags together, so a plain font clears the
  // underline, but the text is left alone.
  Printer->SetHeaderLine(2, DejaVuSans(9));
  EXPECT_EQ(line.FontName, "DejaVu Sans");
  EXPECT_EQ(line.FontStyle, 0);
  EXPECT_EQ(line.BText, "text");
  Printer->ClearHeaderCaptions();
  EXPECT_TRUE(line.BText.isEmpty());
  EXPECT_FLOAT_EQ(line.YPosition, 1.5f);

  // The argument's type chooses the SetPageNumber overload: a shading, a bool for Enabled, a
  // string for the caption, a double for the y position.
  Printer->SetPageNumber(TFP_Shading::shDark);
  Printer->SetPageNumber(true);
  Printer->SetPageNumber("No. ");
  Printer->SetPageNumber(2.5);
  EXPECT_EQ(Printer->PageNumber().Shading, TFP_Shading::shDark);
  EXPECT_TRUE(Printer->PageNumber().Enabled);
  EXPECT_EQ(Printer->PageNumber().BText, "No. ");
  EXPECT_FLOAT_EQ(Printer->PageNumber().YPosition, 2.5f);
  // SetDateField sets position, caption, alignment, font, shading and Enabled in one call.
  Printer->SetDateField(1, "On ", TFP_Alignment::alCenter, DejaVuSans(8), TFP_Shading::shLight, true);
  EXPECT_EQ(Printer->DateField().FontSize, 8);
  EXPECT_TRUE(Printer->DateField().Enabled);
}

// Start copies the records again: a working change made before Start is
// replaced, one made during the job holds until the next Start.
TEST_F(KwikPrintFixture, WorkingChangesLastUntilTheNextStart) {
  // Start overwrites "Before ". "During ", set after Start, also reaches page 1 because each page
  // number is drawn at its page end. The second job's Start restores the record's own caption
  // "Page : ".
  Printer->PageNumberRecord.Enabled = true;
  Printer->SetPageNumber("Before ");
  Printer->Start();
  Printer->SetPageNumber("During ");
  Printer->NewPage();
  Printer->Stop();
  Printer->Start();
  Printer->Stop();
  QStringList texts;
  for (const TPrintRecord& text : Texts()) texts << text.Text;
  EXPECT_EQ(texts, (QStringList{"During 1", "During 2", "Page : 1"}));
}
