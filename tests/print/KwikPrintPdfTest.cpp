// A whole document printed to a PDF file through a real QPrinter, checked with
// poppler's command-line tools.
#include "PdfTools.h"
#include "widgets/QZ_KwikPrint.h"
#include "widgets/QZ_PrinterBackend.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Each page is extracted with the extra "-layout" argument passed to PdfPageText.
QString PageText(const QString& APdf, int APage) { return PdfPageText(APdf, APage, {"-layout"}); }

QString LineText(int ANumber) { return QStringLiteral("Body line %1").arg(ANumber, 3, 10, QLatin1Char('0')); }

}  // namespace

// Lines run down each page with automatic page breaks until the third page;
// every page carries a header and its page number.
TEST(KwikPrintPdf, PrintsAThreePageDocument) {
  // MissingTool returns a tool's name when one of the three is absent, and an empty string when
  // all are present. The test is skipped rather than failed on a machine without poppler-utils.
  if (const QString tool = MissingTool({"pdfinfo", "pdftotext", "pdftoppm"}); !tool.isEmpty())
    GTEST_SKIP() << tool.toStdString() << " (poppler-utils) is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath("document.pdf");

  // The printer is declared before kwik, so it is destroyed after kwik. The backend is built on a
  // reference to it.
  const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
  TKwikPrint kwik(std::make_unique<TPrinterBackend>(*printer));
  // The pdfinfo check below expects the title "quillmark", which is the file name at the end of
  // this path.
  kwik.ProgramFilePath = "/usr/bin/quillmark";
  kwik.DefaultFont = QFont("DejaVu Sans", 11);
  kwik.MarginLeft = 0.75f;
  kwik.MarginTop = 0.5f;
  kwik.MarginBottom = 0.5f;
  kwik.AutoAdjustAreas = true;
  kwik.Framed = true;
  kwik.HeaderRecord.Enabled = true;
  kwik.HeaderRecord.HeaderBottom = 0.8f;
  kwik.HeaderRecord.HeaderBoxRounded = true;
  kwik.HeaderRecord.Line2Caption = "Quillmark print test";
  kwik.HeaderRecord.Line2YPos = 0.25f;
  kwik.HeaderRecord.Line2Align = TFP_Alignment::alCenter;
  kwik.HeaderRecord.Line2Font = QFont("DejaVu Sans", 16, QFont::Bold);
  kwik.PageNumberRecord.Enabled = true;
  kwik.PageNumberRecord.PageNumberAlign = TFP_Alignment::alRight;
  kwik.PageNumberRecord.PageNumberYPos = 10.2f;

  // Start opens the document before any BodyLine call. The PDF on disk is only inspected after
  // Stop.
  kwik.Start();
  int lines = 0;
  std::vector<int> firstLineOfPage{1};
  while (kwik.CurrentPage() < 3 || lines < firstLineOfPage.back() + 4) {
    const int page = kwik.CurrentPage();
    kwik.BodyLine(TFP_WriteMode::wmNewLine, TFP_Alignment::alLeft, LineText(++lines), 0, 0);
    // The line that changed the page counts as the first of the new page. The text checks below
    // confirm that it is printed there.
    if (kwik.CurrentPage() != page) firstLineOfPage.push_back(lines);
  }
  // A dark box is drawn on page 3, and a line positioned absolutely at y 8.4 is printed over it.
  // Only the text of that line is checked, at the end of the page checks.
  kwik.DrawBoxXY(2, 8, 5, 9, 3, TFP_Shading::shDark, false);
  kwik.BodyLine(TFP_WriteMode::wmAbsXY, TFP_Alignment::alCenter, "On a dark box", 0, 8.4f);
  kwik.Stop();
  // Exactly two automatic page breaks happened. A fourth page would add a fourth entry.
  ASSERT_EQ(firstLineOfPage.size(), 3u);

  const QString info = RunTool("pdfinfo", {pdf});
  // The trailing newline in the pattern makes "Pages: 30" fail to match.
  EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+3\n)"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(R"(Title:\s+quillmark\n)"))) << info.toStdString();

  for (int page = 1; page <= 3; ++page) {
    const QString text = PageText(pdf, page);
    EXPECT_TRUE(text.contains("Quillmark print test")) << "page " << page;
    EXPECT_TRUE(text.contains(QStringLiteral("Page : %1").arg(page))) << "page " << page;
    const int first = firstLineOfPage[size_t(page - 1)];
    // A page's last line is the one before the next page's first. On page 3 it is the final line
    // written.
    const int last = page < 3 ? firstLineOfPage[size_t(page)] - 1 : lines;
    EXPECT_TRUE(text.contains(LineText(first))) << "page " << page;
    EXPECT_TRUE(text.contains(LineText(last))) << "page " << page;
    if (page > 1) {
      // The line just before the break must not appear again on the following page.
      EXPECT_FALSE(text.contains(LineText(first - 1))) << "page " << page;
    }
  }
  EXPECT_TRUE(PageText(pdf, 3).contains("On a dark box"));

  // The header box is shaded light gray and the page otherwise white.
  const QString png = dir.filePath("page");
  // Only page 1 is rendered, at 50 dpi. With -singlefile, pdftoppm adds ".png" without a page
  // suffix, which is why the name is built that way on the next line.
  RunTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf, png});
  const QImage rendered(png + ".png");
  ASSERT_FALSE(rendered.isNull());
  // The point one eighth across and 50 pixels down is expected inside the header box, with a red
  // value of 225. The page centre is expected to be pure white, 255.
  EXPECT_EQ(rendered.pixelColor(rendered.width() / 8, 50).red(), 225);
  EXPECT_EQ(rendered.pixelColor(rendered.width() / 2, rendered.height() / 2).red(), 255);

  // The temporary directory is deleted at the end of the test, so the PDF is copied out when this
  // variable is set. The old copy is removed first because QFile::copy does not overwrite an
  // existing file.
  if (const QString keep = qEnvironmentVariable("QUILLMARK_KEEP_PRINT_OUTPUT"); !keep.isEmpty()) {
    QDir().mkpath(keep);
    QFile::remove(keep + "/kwikprint.pdf");
    QFile::copy(pdf, keep + "/kwikprint.pdf");
  }
}
