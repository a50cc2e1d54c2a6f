// The editor's Print command on a real printer writing a PDF file, read back
// with poppler's pdftotext: long lines wrap, the chosen page range is
// honoured, and Printer Setup's margins and orientation apply once.
#include "EditorTestSupport.h"
#include "PdfTools.h"

#include "widgets/QZ_KwikPrint.h"
#include "widgets/QZ_PrinterBackend.h"

#include <QPageLayout>
#include <QRegularExpression>
#include <memory>

namespace {

// The words of every page, in reading order.
QList<QStringList> PageWords(const QString& APdf) {
  const int pages = PdfPageCount(APdf);
  QList<QStringList> words;
  for (int page = 1; page <= pages; ++page) {
    words << PdfPageText(APdf, page).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  }
  return words;
}

// Each word's left edge and the page width, in points.
struct TWordBox {
  QString Word;
  double Left, Right;
};
QList<TWordBox> WordBoxes(const QString& APdf, double& APageWidth) {
  const QString html = PdfPageText(APdf, 1, {QStringLiteral("-bbox")});
  APageWidth = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(html).captured(1).toDouble();
  QList<TWordBox> boxes;
  const QRegularExpression word(
      QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"[-0-9.]+\" xMax=\"([-0-9.]+)\"[^>]*>([^<]*)</word>"));
  for (auto match = word.globalMatch(html); match.hasNext();) {
    const auto m = match.next();
    boxes.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  return boxes;
}

class EditorPrintPdfTest : public EditorTest {
protected:
  void SetUp() override {
    if (const QString tool = MissingTool({QStringLiteral("pdfinfo"), QStringLiteral("pdftotext")}); !tool.isEmpty())
      GTEST_SKIP() << tool.toStdString() << " (poppler-utils) is not installed";
  }

  // Opens the editor on the lines, lets the script run with a PDF printer
  // in the window, and returns the PDF's path.
  QString Print(const QStringList& ALines, TEditorSession& ASession,
                const std::function<void(TEditTextForm&)>& AScript) {
    const QString pdf = PathOf(QStringLiteral("printed-%1.pdf").arg(++FPrints));
    TEditText editor;
    ConfigureGeneralNotes(editor, WriteFile(QStringLiteral("notes.doc"), ALines.join(QStringLiteral("\r\n")).toUtf8()));
    const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
    printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    ASession.Script = [&](TEditTextForm& AForm) {
      AForm.KwikPrint1()->SetBackend(std::make_unique<TPrinterBackend>(*printer));
      AForm.KwikPrint1()->DefaultFont = QFont(QStringLiteral("DejaVu Sans"), 10);
      AScript(AForm);
    };
    editor.Execute(nullptr);
    return pdf;
  }

  int FPrints = 0;
};

QStringList NumberedWords(const QString& APrefix, int ACount) {
  QStringList words;
  for (int i = 1; i <= ACount; ++i) words << QStringLiteral("%1%2").arg(APrefix).arg(i, 3, 10, QLatin1Char('0'));
  return words;
}

}  // namespace

// A line far wider than the paper goes on over several printed lines, each
// inside the page, broken between words; none of its words is lost.
TEST_F(EditorPrintPdfTest, LongLinesWrapAtWordsAndLoseNothing) {
  struct Case {
    const char* name;
    QStringList lines;
    QStringList words;  // all of them, in order
  };
  const QStringList sixty = NumberedWords(QStringLiteral("word"), 60);
  const QString unbroken = QString(400, u'x');
  const Case cases[] = {
      {"sixty words on one line",
       {QStringLiteral("before"), sixty.join(u' '), QStringLiteral("after")},
       QStringList{QStringLiteral("before")} + sixty + QStringList{QStringLiteral("after")}},
      {"indented words", {QStringLiteral("    ") + sixty.mid(0, 30).join(QStringLiteral("  "))}, sixty.mid(0, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorSession session;
    const QString pdf = Print(c.lines, session, [](TEditTextForm& AForm) { ActionOf(AForm, "Print1")->trigger(); });
    const QList<QStringList> pages = PageWords(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0], c.words);
    double pageWidth = 0;
    const QList<TWordBox> boxes = WordBoxes(pdf, pageWidth);
    ASSERT_FALSE(boxes.isEmpty());
    for (const TWordBox& box : boxes) EXPECT_LE(box.Right, pageWidth) << box.Word.toStdString() << " runs off the page";
  }
  // One word wider than the paper is broken between its letters.
  TEditorSession session;
  const QString pdf = Print({unbroken}, session, [](TEditTextForm& AForm) { ActionOf(AForm, "Print1")->trigger(); });
  const QList<QStringList> pages = PageWords(pdf);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_GT(pages[0].size(), 1);
  EXPECT_EQ(pages[0].join(QString()), unbroken);
}

// The print dialog's page range prints those pages and no others.
TEST_F(EditorPrintPdfTest, ThePageRangeIsHonoured) {
  const QStringList lines = NumberedWords(QStringLiteral("line"), 300);
  TEditorSession all;
  const QList<QStringList> allPages =
      PageWords(Print(lines, all, [](TEditTextForm& AForm) { ActionOf(AForm, "Print1")->trigger(); }));
  ASSERT_GE(allPages.size(), 4);

  struct Case {
    const char* name;
    QPageRanges ranges;
    QList<int> pages;  // 1-based pages of the full print expected, in order
  };
  QPageRanges twoToThree;
  twoToThree.addRange(2, 3);
  QPageRanges firstAndLast;
  firstAndLast.addPage(1);
  firstAndLast.addPage(int(allPages.size()));
  QPageRanges third;
  third.addPage(3);
  const Case cases[] = {
      {"pages 2 to 3", twoToThree, {2, 3}},
      {"the first and the last page", firstAndLast, {1, int(allPages.size())}},
      {"page 3 alone", third, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorSession session;
    session.PrintPages = c.ranges;
    const QList<QStringList> printed =
        PageWords(Print(lines, session, [](TEditTextForm& AForm) { ActionOf(AForm, "Print1")->trigger(); }));
    ASSERT_EQ(printed.size(), c.pages.size());
    for (qsizetype i = 0; i < printed.size(); ++i) EXPECT_EQ(printed[i], allPages[c.pages[i] - 1]) << "page " << i + 1;
  }
}

// The margins and orientation chosen in Printer Setup apply once: a 25 mm
// left margin puts the text 25 mm from the paper's edge.
TEST_F(EditorPrintPdfTest, PrinterSetupMarginsAndOrientationApplyOnce) {
  constexpr double kPointsPerMm = 72.0 / 25.4;
  struct Case {
    const char* name;
    QPageLayout::Orientation orientation;
    double leftMm;
    double pageWidthPoints;
  } const cases[] = {
      {"portrait, 25 mm", QPageLayout::Portrait, 25, 595},
      {"landscape, 25 mm", QPageLayout::Landscape, 25, 842},
      {"portrait, 40 mm", QPageLayout::Portrait, 40, 595},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorSession session;
    session.PageSetup = [&](QPrinter& APrinter) {
      APrinter.setPageOrientation(c.orientation);
      APrinter.setPageMargins(QMarginsF(c.leftMm, 15, 15, 15), QPageLayout::Millimeter);
    };
    const QString pdf = Print({QStringLiteral("Margin test line")}, session, [](TEditTextForm& AForm) {
      ActionOf(AForm, "PrinterSetup1")->trigger();
      ActionOf(AForm, "Print1")->trigger();
    });
    EXPECT_EQ(session.PageSetupDialogs, 1);
    EXPECT_FALSE(session.PageSetupButtons.contains(QStringLiteral("&Print")));
    double pageWidth = 0;
    const QList<TWordBox> boxes = WordBoxes(pdf, pageWidth);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_NEAR(pageWidth, c.pageWidthPoints, 1);
    EXPECT_NEAR(boxes.front().Left, c.leftMm * kPointsPerMm, 1.5)
        << "text starts at " << boxes.front().Left / kPointsPerMm << " mm";
  }
}
