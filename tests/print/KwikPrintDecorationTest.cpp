// What the printer adds at the end of every page: header and footer boxes with
// their lines, page number, date field, column lines, and the frame.
#include "KwikPrintFixture.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Fill colours the recorder reports for the shadings. The medium header box and its text come out
// Medium, a dark page number Dark, and the footer box with no shading of its own Light. Text with
// no box behind it is White.
const QColor Light(225, 225, 225), Medium(190, 190, 190), Dark(120, 120, 120), White(255, 255, 255);

// One line per record: its kind and, for texts, the text.
QStringList Trace(const std::vector<TPrintRecord>& ARecords) {
  // Texts are cut to their first seven characters. Both "Page : 1" and "Page : 12" trace as "Page
  // : ", and any date traces as "Date : ", so one page-end list matches every page whatever its
  // number or the day.
  QStringList trace;
  for (const TPrintRecord& record : ARecords) {
    switch (record.Kind) {
      case TPrintRecord::rkBeginJob:
        trace << "begin";
        break;
      case TPrintRecord::rkText:
        trace << "text " + record.Text.left(7);
        break;
      case TPrintRecord::rkRectangle:
        trace << "rect";
        break;
      case TPrintRecord::rkLine:
        trace << "line";
        break;
      case TPrintRecord::rkImage:
        trace << "image";
        break;
      case TPrintRecord::rkNewPage:
        trace << "page";
        break;
      case TPrintRecord::rkEndJob:
        trace << "end";
        break;
      case TPrintRecord::rkAbortJob:
        trace << "abort";
        break;
    }
  }
  return trace;
}

// Fixture whose EnableEverything switches on every page-end decoration at once, so a single page
// end shows the whole drawing order.
class KwikPrintDecorations : public KwikPrintFixture {
protected:
  // Turns on a header with three lines, one per alignment, in a rounded box of width 3 at medium
  // shading from 0.25 to 1 inch. It also turns on a footer from 9.5 to 10 inches with one line, a
  // page number and a date both at 10.2 inches, and column lines. Only column 2 is set, which
  // yields a single column line per page.
  void EnableEverything() {
    TKwikHeader& header = Printer->HeaderRecord;
    header.Enabled = true;
    header.HeaderTop = 0.25f;
    header.HeaderBottom = 1.0f;
    header.HeaderBoxLineWidth = 3;
    header.HeaderShading = TFP_Shading::shMedium;
    header.HeaderBoxRounded = true;
    header.Line1Caption = "Left";
    header.Line1YPos = 0.3f;
    header.Line2Caption = "Middle";
    header.Line2YPos = 0.5f;
    header.Line2Align = TFP_Alignment::alCenter;
    header.Line3Caption = "Right";
    header.Line3YPos = 0.7f;
    header.Line3Align = TFP_Alignment::alRight;
    TKwikFooter& footer = Printer->FooterRecord;
    footer.Enabled = true;
    footer.FooterTop = 9.5f;
    footer.FooterBottom = 10.0f;
    footer.Line4Caption = "Foot";
    footer.Line4YPos = 9.6f;
    Printer->PageNumberRecord.Enabled = true;
    Printer->PageNumberRecord.PageNumberYPos = 10.2f;
    Printer->PageNumberRecord.PageNumberAlign = TFP_Alignment::alRight;
    Printer->PageNumberRecord.PageNumberShading = TFP_Shading::shDark;
    Printer->DateFieldRecord.Enabled = true;
    Printer->DateFieldRecord.DateFieldYPos = 10.2f;
    Printer->DateFieldRecord.DateFieldShading = TFP_Shading::shNone;
    Printer->ColumnLines = true;
    Printer->SetColumn(2, 1, 1);
  }
};

}  // namespace

TEST_F(KwikPrintDecorations, PageEndsDrawDecorationsInOrderAroundTheEvents) {
  EnableEverything();
  Printer->Framed = true;
  QStringList events;
  // Each handler returned by log is bound to one event name. It checks that the sender is this
  // printer and notes how many records existed when it ran, which pins each event between two
  // drawing steps.
  const auto log = [&](const char* name) {
    return [&events, name, this](TKwikPrint& sender) {
      EXPECT_EQ(&sender, Printer.get());
      events << QStringLiteral("%1 after %2 records").arg(name).arg(Recorder->Records().size());
    };
  };
  Printer->BeforeReport = log("BeforeReport");
  Printer->BeforeNewPage = log("BeforeNewPage");
  Printer->AfterNewPage = log("AfterNewPage");
  Printer->AfterReport = log("AfterReport");

  Printer->Start();
  Printer->BodyLine(TFP_WriteMode::wmAbsXY, TFP_Alignment::alLeft, "body 1", 0, 2);
  Printer->NewPage();
  Printer->BodyLine(TFP_WriteMode::wmAbsXY, TFP_Alignment::alLeft, "body 2", 0, 2);
  Printer->Stop();

  const QStringList pageEnd = {"rect",      "text Left",    "text Middle",  "text Right", "rect",
                               "text Foot", "text Page : ", "text Date : ", "line"};
  QStringList expected = QStringList{"begin", "rect", "text body 1"} + pageEnd +
                         QStringList{"page", "rect", "text body 2"} + pageEnd + QStringList{"end"};
  EXPECT_EQ(Trace(Recorder->Records()), expected);
  // Counting records: begin alone is 1, so BeforeReport runs before the first frame. Frame and
  // body 1 make 3, so BeforeNewPage runs before the page-end decorations. 3 + 9 + page + frame =
  // 14, so AfterNewPage runs after the new page's frame. 14 + body + 9 + end = 25, so AfterReport
  // runs after end job, and Stop raises no second BeforeNewPage.
  EXPECT_EQ(events, (QStringList{"BeforeReport after 1 records", "BeforeNewPage after 3 records",
                                 "AfterNewPage after 14 records", "AfterReport after 25 records"}));
}

TEST_F(KwikPrintDecorations, HeaderAndFooterBoxesCarryTheirLines) {
  EnableEverything();
  Printer->Start();
  Printer->Stop();
  // Framed is off here, so the only two rectangles are the header box and then the footer box.
  const auto rects = Rectangles();
  ASSERT_EQ(rects.size(), 2u);
  const TPrintRecord& header = rects[0];
  // HeaderTop 0.25 and HeaderBottom 1 inch are 75 and 300 px below the top gutter. The box runs
  // from the left margin 31 to MaxRight, and the -1s come from QRect's inclusive right and bottom
  // edges. A rounded box gets a corner ellipse of 180.
  EXPECT_EQ(header.Rect, QRect(QPoint(31, 46 + 75), QPoint(MaxRight - 1, 46 + 300 - 1)));
  EXPECT_EQ(header.PenWidth, 3);
  EXPECT_EQ(header.Fill, Medium);
  EXPECT_EQ(header.CornerEllipse, 180);
  const TPrintRecord& footer = rects[1];
  EXPECT_EQ(footer.Rect.top(), 46 + 2850);
  EXPECT_EQ(footer.Rect.bottom() + 1, 46 + 3000);
  // Without settings of its own, the footer box has pen width 2, light shading and square corners.
  EXPECT_EQ(footer.PenWidth, 2);
  EXPECT_EQ(footer.Fill, Light);
  EXPECT_EQ(footer.CornerEllipse, 0);

  // Left lines sit one left margin further in than body text.
  EXPECT_EQ(Text("Left").Rect.topLeft(), QPoint(2 * LeftGutter, 46 + 90));
  // Centred text starts at the middle of the 31..MaxRight span less half of "Middle", which is 6 ×
  // 20 = 120 px wide. "Right" is 100 px wide and ends exactly on MaxRight.
  EXPECT_EQ(Text("Middle").Rect.left(), 31 + (MaxRight - 31) / 2 - 60);
  EXPECT_EQ(Text("Right").Rect.left() + Text("Right").Rect.width(), MaxRight);
  EXPECT_EQ(Text("Left").Fill, Medium);  // the text background is the box's shading
  // Line4YPos 9.6 inches is 2880 px below the top gutter.
  EXPECT_EQ(Text("Foot").Rect.top(), 46 + 2880);
  EXPECT_EQ(Text("Foot").Fill, Light);
}

TEST_F(KwikPrintDecorations, UnboxedHeaderPrintsOnlyItsLines) {
  Printer->HeaderRecord.Enabled = true;
  Printer->HeaderRecord.HeaderBoxed = false;
  Printer->HeaderRecord.Line5Caption = "Only";
  Printer->Start();
  Printer->Stop();
  // With HeaderBoxed off, no rectangle is drawn and there is no box shading behind the line, so
  // its fill is White.
  EXPECT_TRUE(Rectangles().empty());
  EXPECT_EQ(Text("Only").Fill, White);
}

TEST_F(KwikPrintDecorations, PageNumberOfPageTwelve) {
  Printer->PageNumberRecord.Enabled = true;
  Printer->PageNumberRecord.PageNumberYPos = 10.2f;
  Printer->PageNumberRecord.PageNumberAlign = TFP_Alignment::alRight;
  Printer->PageNumberRecord.PageNumberShading = TFP_Shading::shDark;
  Printer->Start();
  // Start opens page 1, so eleven page breaks leave page 12 current.
  for (int i = 0; i < 11; ++i) Printer->NewPage();
  EXPECT_EQ(Printer->CurrentPage(), 12);
  Printer->BodyLine(TFP_WriteMode::wmAbsXY, TFP_Alignment::alLeft, "after", 0, 1);
  Printer->Stop();
  const auto last = Recorder->TextsOnPage(12);
  // Page 12 holds the body line first, then its page number, which Stop draws at the page end.
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[1].Text, "Page : 12");
  // "Page : 12" is 9 characters, 180 px, so right alignment starts it at MaxRight - 180. 10.2
  // inches is 3060 px below the top gutter.
  EXPECT_EQ(last[1].Rect.topLeft(), QPoint(MaxRight - 9 * CharPixels, 46 + 3060));
  EXPECT_EQ(last[1].Fill, Dark);
  EXPECT_EQ(last[0].Fill, White);  // the next page's body text is back on white
  // Each page number is drawn with its own page, so page 1 carries "Page : 1".
  EXPECT_EQ(Text("Page : 1").Page, 1);
}

TEST_F(KwikPrintDecorations, DateFieldShowsTheDateOfStart) {
  Printer->DateFieldRecord.Enabled = true;
  Printer->DateFieldRecord.DateFieldShading = TFP_Shading::shMedium;
  Printer->DateFormat = "yyyy";
  Printer->Start();
  Printer->Stop();
  // DateText follows DateFormat, and "yyyy" leaves only the current year.
  EXPECT_EQ(Printer->DateText(), QString::number(QDate::currentDate().year()));
  const TPrintRecord date = Text("Date : " + Printer->DateText());
  // DateFieldYPos is left at 0 and the field is left-aligned, so it sits at the left and top
  // gutters.
  EXPECT_EQ(date.Rect.topLeft(), QPoint(LeftGutter, TopGutter));
  EXPECT_EQ(date.Fill, Medium);
}

TEST_F(KwikPrintDecorations, DateFormatThatFailsFallsBackToTheDefault) {
  Printer->DateFormat = "'unclosed";
  Printer->Start();
  Printer->Stop();
  // "dd/mm/yyyy hh:NN" with the locale's separators.
  EXPECT_TRUE(QRegularExpression(R"(^\d\d\D\d\d\D\d{4} \d\d\D\d\d$)").match(Printer->DateText()).hasMatch())
      << Printer->DateText().toStdString();
}

TEST_F(KwikPrintDecorations, ColumnLinesMarkEveryUsedColumnBetweenTheirLimits) {
  Printer->ColumnLines = true;
  Printer->ColumnLineWidth = 2;
  Printer->SetColumn(1, 0, 1);
  Printer->SetColumn(2, 1, 2);
  Printer->SetColumn(3, 3, 0);  // no length: no line
  Printer->SetColumn(4, 4, 1);
  // Columns 2 and 4 start at 1 and 4 inches, giving 31 + 300 = 331 and 31 + 1200 = 1231. Column 1
  // at 0 lies on the left margin 31 and is dropped while Suppress1 is set, and column 3 has no
  // length. With a header and footer the lines span HeaderBottom 1 inch (46 + 300) to FooterTop 9
  // (46 + 2700). A TopY of 2 and BottomY of 8 override both.
  struct {
    const char* Name;
    bool Suppress1, Header, Footer;
    float TopY, BottomY;
    std::vector<int> Xs;
    int Top, Bottom;
  } const cases[] = {
      // Without header or footer the lines run from the top margin, placed as a y, to MaxBottom.
      {"defaults", true, false, false, 0, 0, {331, 1231}, 2 * TopGutter, MaxBottom},
      {"column 1 too", false, false, false, 0, 0, {31, 331, 1231}, 2 * TopGutter, MaxBottom},
      {"between header and footer", true, true, true, 0, 0, {331, 1231}, 46 + 300, 46 + 2700},
      {"own extent", true, true, true, 2, 8, {331, 1231}, 46 + 600, 46 + 2400},
  };
  // HeaderBottom and FooterTop are set even in cases with the header or footer disabled, which
  // shows that disabled records do not bound the lines. The recorder is cleared so each case
  // counts only its own lines.
  for (const auto& c : cases) {
    Recorder->Clear();
    Printer->ColumnLineSuppress1 = c.Suppress1;
    Printer->HeaderRecord.Enabled = c.Header;
    Printer->HeaderRecord.HeaderBottom = 1;
    Printer->FooterRecord.Enabled = c.Footer;
    Printer->FooterRecord.FooterTop = 9;
    Printer->ColumnLineTopY = c.TopY;
    Printer->ColumnLineBottomY = c.BottomY;
    Printer->Start();
    Printer->Stop();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), c.Xs.size()) << c.Name;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].From, QPoint(c.Xs[i], c.Top)) << c.Name;
      EXPECT_EQ(lines[i].To, QPoint(c.Xs[i], c.Bottom)) << c.Name;
      EXPECT_EQ(lines[i].PenWidth, 2);
    }
  }
}

TEST_F(KwikPrintDecorations, FrameSurroundsThePrintableAreaOnEveryPage) {
  Printer->Framed = true;
  Printer->FramLineWidth = 4;
  Printer->Start();
  Printer->NewPage();
  Printer->Stop();
  const auto frames = Rectangles();
  ASSERT_EQ(frames.size(), 2u);
  for (const TPrintRecord& frame : frames) {
    // The frame spans the printable area, from the gutters to the page width 2550 less both
    // horizontal gutters and the page height 3300 less both vertical gutters. QRect's inclusive
    // edges take off 1 more, giving (2477, 3197).
    EXPECT_EQ(frame.Rect, QRect(QPoint(LeftGutter, TopGutter), QPoint(2550 - 31 - 41 - 1, 3300 - 46 - 56 - 1)));
    EXPECT_EQ(frame.PenWidth, 4);
  }
  // The second frame lies on page 2: one frame is drawn per page.
  EXPECT_EQ(frames[1].Page, 2);
}

TEST_F(KwikPrintDecorations, FooterBottomFallsBackToMaxBottom) {
  // The working FooterBottom falls back to MaxBottom / 300, about 10.66 inches, when the record's
  // bottom is 0, or when an enabled footer's bottom lies beyond that. A disabled footer keeps even
  // 20 untouched.
  struct {
    bool Enabled;
    float Bottom, Expected;
  } const cases[] = {
      {false, 0, MaxBottom / 300.0f},
      {true, 0, MaxBottom / 300.0f},
      {true, 20, MaxBottom / 300.0f},
      {false, 20, 20},
      {true, 10, 10},
  };
  // The same printer is started again for each case, so every case checks that Start recomputes
  // FooterBottom from the record.
  for (const auto& c : cases) {
    Printer->FooterRecord.Enabled = c.Enabled;
    Printer->FooterRecord.FooterBottom = c.Bottom;
    Printer->Start();
    Printer->Stop();
    EXPECT_FLOAT_EQ(Printer->FooterBottom, c.Expected) << c.Enabled << " " << c.Bottom;
  }
}

// Decorations print in their own fonts; the body keeps its font and line height.
TEST(KwikPrintFonts, DecorationFontsDoNotLeakIntoTheBody) {
  // This printer has no fixed metrics, so its line height comes from the real font. The recorder
  // reference stays valid because the printer owns the backend for the rest of the test.
  auto backend = std::make_unique<TRecordingPrintBackend>();
  TRecordingPrintBackend& recorder = *backend;
  TKwikPrint printer(std::move(backend));
  printer.DefaultFont = DejaVuSans(10);
  printer.HeaderRecord.Enabled = true;
  printer.HeaderRecord.Line1Caption = "Big header";
  printer.HeaderRecord.Line1Font = DejaVuSans(36);
  printer.PageNumberRecord.Enabled = true;
  printer.PageNumberRecord.PageNumberFont = QFont(QStringLiteral("DejaVu Serif"), 20);
  printer.DetailTop = 2;
  printer.DetailBottom = 9;
  printer.Start();
  // Line height is read right after Start, before any decoration is drawn, as the value the body
  // must keep.
  const float bodyLineHeight = printer.LineHeight();
  for (int page = 0; page < 2; ++page) {
    printer.BodyLine(TFP_WriteMode::wmNewLine, TFP_Alignment::alLeft, "a", 0, 0);
    printer.BodyLine(TFP_WriteMode::wmNewLine, TFP_Alignment::alLeft, "b", 0, 0);
    if (page == 0) printer.NewPage();
  }
  printer.Stop();
  EXPECT_FLOAT_EQ(printer.LineHeight(), bodyLineHeight);

  // Every text other than the header line and the page numbers is one of the four body lines, and
  // each must stay at 10 points.
  std::vector<int> bodyTops;
  for (const TPrintRecord& text : recorder.RecordsOf(TPrintRecord::rkText)) {
    if (text.Text == "Big header") {
      EXPECT_EQ(text.Font.pointSize(), 36);
    } else if (text.Text.startsWith("Page : ")) {
      EXPECT_EQ(text.Font.family(), "DejaVu Serif");
    } else {
      EXPECT_EQ(text.Font.pointSize(), 10) << text.Text.toStdString();
      bodyTops.push_back(text.Rect.top());
    }
  }
  ASSERT_EQ(bodyTops.size(), 4u);
  // Page 2 starts at the same y as page 1 and keeps the same spacing, equal to LineHeight in
  // pixels. So the 36-point header and 20-point page number changed neither the body's line height
  // nor its starting position.
  EXPECT_EQ(bodyTops[2], bodyTops[0]);  // page 2 starts where page 1 did
  EXPECT_EQ(bodyTops[3] - bodyTops[2], bodyTops[1] - bodyTops[0]);
  EXPECT_EQ(bodyTops[1] - bodyTops[0], printer.InchesToPixelsVertical(bodyLineHeight));
}
