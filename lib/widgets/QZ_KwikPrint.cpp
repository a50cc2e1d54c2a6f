/*
 * Prints text and simple drawings, with positions given in inches from the page margins and turned
 * into device pixels through a replaceable TPrintBackend. Start copies the header, footer,
 * page-number and date records into working fields, opens the backend job, measures the page for
 * the default font and sets the detail area. WriteText, BodyLine and ColumnLine then move a
 * current line in inches, calling NewPage when AutoPaging is on and the detail bottom would be
 * passed. Every page end, whether from NewPage or Stop, paints the header, footer, page number,
 * date and column lines. WriteText and the DrawBoxXY, DrawLine, DrawBitmapXY and DrawForm calls
 * output nothing unless a job is open.
 */
#include "widgets/QZ_KwikPrint.h"

#include "widgets/DialogSeam.h"
#include "widgets/QZ_PrintDateFormat.h"
#include "widgets/QZ_PrinterBackend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Device positions are kept well inside int so that sums of a few never overflow.
constexpr double MaxDevicePixels = 1.0e8;
// Rounded box corners are cut with an ellipse of this width and height, in pixels.
constexpr int RoundedCornerEllipse = 180;
// Gap between a frame or column line and the text beside it, in pixels.
constexpr int LineGapPixels = 20;

// A margin that is not a finite number counts as no margin at all.
double MarginInches(float AMargin) { return std::isfinite(AMargin) ? std::fabs(double(AMargin)) : 0.0; }

// With AMinimum 300 and AMaximum 200, a value of 50 is first set to 200 and then raised to 300.
int LimitTo(int AValue, int AMinimum, int AMaximum) {
  // The minimum wins when margins leave no room between the limits.
  if (AValue > AMaximum) AValue = AMaximum;
  if (AValue < AMinimum) AValue = AMinimum;
  return AValue;
}

// Clamps to plus or minus 1e8 and truncates toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
// Infinities go to the nearest limit, and NaN, which is neither above nor below zero, gives 0.
int Saturated(double APixels) {
  if (!std::isfinite(APixels)) return APixels > 0 ? int(MaxDevicePixels) : (APixels < 0 ? -int(MaxDevicePixels) : 0);
  if (APixels > MaxDevicePixels) return int(MaxDevicePixels);
  if (APixels < -MaxDevicePixels) return -int(MaxDevicePixels);
  return int(APixels);
}

}  // namespace

TKwikBoxLines::TLine TKwikBoxLines::Line(int ALine) const {
  switch (ALine) {
    case 1:
      return {Line1Caption, Line1YPos, Line1Align, Line1Font};
    case 2:
      return {Line2Caption, Line2YPos, Line2Align, Line2Font};
    case 3:
      return {Line3Caption, Line3YPos, Line3Align, Line3Font};
    case 4:
      return {Line4Caption, Line4YPos, Line4Align, Line4Font};
    default:
      return {Line5Caption, Line5YPos, Line5Align, Line5Font};
  }
}

// A FontSize of zero or less keeps QFont's default point size; the four style bits map one to one
// onto bold, italic, underline and strike-out.
QFont TFP_THeadFootRecord::Font() const {
  QFont font(FontName);
  if (FontSize > 0) font.setPointSize(FontSize);
  font.setBold(FontStyle & TFP_FontStyle::fsBold);
  font.setItalic(FontStyle & TFP_FontStyle::fsItalic);
  font.setUnderline(FontStyle & TFP_FontStyle::fsUnderline);
  font.setStrikeOut(FontStyle & TFP_FontStyle::fsStrikeOut);
  return font;
}

void TFP_THeadFootRecord::SetFont(const QFont& AFont) {
  // Example for the pixel case: a 16-pixel font gives 16 * 72 / 96 = 12 points, and a 1-pixel font
  // gives 0.75, which rounds and is held at 1.
  FontName = AFont.family();
  // A font sized in pixels has no point size; count it at the usual 96 pixels per inch.
  FontSize = AFont.pointSize() > 0 ? AFont.pointSize() : qMax(1, qRound(AFont.pixelSize() * 72.0 / 96.0));
  // The style is rebuilt from the four flags alone, so any other bits held in FontStyle before are
  // dropped.
  FontStyle = (AFont.bold() ? TFP_FontStyle::fsBold : 0) | (AFont.italic() ? TFP_FontStyle::fsItalic : 0) |
              (AFont.underline() ? TFP_FontStyle::fsUnderline : 0) |
              (AFont.strikeOut() ? TFP_FontStyle::fsStrikeOut : 0);
}

// ---------------------------------------------------------------------------
// Construction and backend

TKwikPrint::TKwikPrint(QObject* AOwner) : TKwikPrint(std::make_unique<TPrinterBackend>(), AOwner) {}

// A null backend falls back to a TPrinterBackend here and in SetBackend, so FBackend is never null
// after construction.
TKwikPrint::TKwikPrint(std::unique_ptr<TPrintBackend> ABackend, QObject* AOwner)
    : QObject(AOwner), FBackend(std::move(ABackend)) {
  if (!FBackend) FBackend = std::make_unique<TPrinterBackend>();
  RefreshProperties();
}

TKwikPrint::~TKwikPrint() {
  // A job still open is aborted, not ended with EndJob, and no page-end decorations are drawn for
  // its last page.
  if (FJobOpen) FBackend->AbortJob();
}

void TKwikPrint::SetBackend(std::unique_ptr<TPrintBackend> ABackend) {
  // Replacing the backend while a job is open would leave that job on the old backend, so it is
  // refused; a null argument again means a new TPrinterBackend.
  if (FJobOpen) throw EPrinterError(QStringLiteral("Printing in progress"));
  FBackend = ABackend ? std::move(ABackend) : std::make_unique<TPrinterBackend>();
}

QString TKwikPrint::JobTitleFor(const QString& AProgramFilePath) {
  // Keeps the file name up to its first dot, so "report.tool.bin" gives "report". A name without a
  // dot is returned whole, and a name starting with a dot gives an empty title.
  const QString name = QFileInfo(AProgramFilePath).fileName();
  const qsizetype dot = name.indexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

// ---------------------------------------------------------------------------
// Working copies

void TKwikPrint::RefreshProperties() {
  // The working fields are what printing reads, so changes Start makes, such as clamping
  // FooterBottom, never reach the records.
  HeaderTop = HeaderRecord.HeaderTop;
  HeaderBottom = HeaderRecord.HeaderBottom;
  HeaderBoxed = HeaderRecord.HeaderBoxed;
  HeaderLineWidth = HeaderRecord.HeaderBoxLineWidth;
  HeaderShading = HeaderRecord.HeaderShading;
  HeaderEnabled = HeaderRecord.Enabled;
  HeaderBoxRounded = HeaderRecord.HeaderBoxRounded;
  FooterTop = FooterRecord.FooterTop;
  FooterBottom = FooterRecord.FooterBottom;
  FooterBoxed = FooterRecord.FooterBoxed;
  FooterLineWidth = FooterRecord.FooterBoxLineWidth;
  FooterShading = FooterRecord.FooterShading;
  FooterEnabled = FooterRecord.Enabled;
  FooterBoxRounded = FooterRecord.FooterBoxRounded;

  // Rewrites every header and footer line from the records, replacing any per-line edits made
  // through SetHeaderLine or SetFooterLine since the last refresh.
  for (int line = 1; line <= BoxLineCount; ++line) {
    const TKwikBoxLines::TLine header = HeaderRecord.Line(line);
    SetHeaderLine(line, header.YPos, header.Caption, header.Align, header.Font);
    const TKwikBoxLines::TLine footer = FooterRecord.Line(line);
    SetFooterLine(line, footer.YPos, footer.Caption, footer.Align, footer.Font);
  }
  // Page number and date fields are rebuilt whole from their records, Enabled flag included.
  SetPageNumber(PageNumberRecord.PageNumberYPos, PageNumberRecord.PageNumberCaption, PageNumberRecord.PageNumberAlign,
                PageNumberRecord.PageNumberFont, PageNumberRecord.PageNumberShading, PageNumberRecord.Enabled);
  SetDateField(DateFieldRecord.DateFieldYPos, DateFieldRecord.DateFieldCaption, DateFieldRecord.DateFieldAlign,
               DateFieldRecord.DateFieldFont, DateFieldRecord.DateFieldShading, DateFieldRecord.Enabled);
}

namespace {

using TBoxLines = std::array<TFP_THeadFootRecord, TKwikPrint::BoxLineCount>;

// Each overload writes the parts that the SetHeaderLine and SetFooterLine
// overloads of the same parameters set.
void SetLineParts(TFP_THeadFootRecord& ALine, float YPosition, const QString& BText, TFP_Alignment Alignment,
                  const QString& FontName, int FontSize, int FontStyle) {
  ALine.YPosition = YPosition;
  ALine.BText = BText;
  ALine.Alignment = Alignment;
  ALine.FontName = FontName;
  ALine.FontSize = FontSize;
  ALine.FontStyle = FontStyle;
}

void SetLineParts(TFP_THeadFootRecord& ALine, float YPosition, const QString& BText, TFP_Alignment Alignment,
                  const QFont& Font) {
  ALine.YPosition = YPosition;
  ALine.BText = BText;
  ALine.Alignment = Alignment;
  // SetFont fills in the name, point size and style bits from the QFont.
  ALine.SetFont(Font);
}

// The single-part overloads change only their one part and keep the rest of the line.
void SetLineParts(TFP_THeadFootRecord& ALine, float YPosition) { ALine.YPosition = YPosition; }

void SetLineParts(TFP_THeadFootRecord& ALine, const QString& BText) { ALine.BText = BText; }

void SetLineParts(TFP_THeadFootRecord& ALine, TFP_Alignment Alignment) { ALine.Alignment = Alignment; }

void SetLineParts(TFP_THeadFootRecord& ALine, const QFont& Font) { ALine.SetFont(Font); }

// Sets the given parts of line 1 to 5 of a header or footer; other line numbers change nothing.
template <typename... TParts>
void SetBoxLine(TBoxLines& ALines, int ALine, const TParts&... AParts) {
  // Line numbers are 1-based; 0 or BoxLineCount + 1 are ignored instead of indexing outside the
  // array.
  if (ALine < 1 || ALine > TKwikPrint::BoxLineCount) return;
  SetLineParts(ALines[size_t(ALine - 1)], AParts...);
}

const TFP_THeadFootRecord& LineOrEmpty(const TBoxLines& ALines, int ALine) {
  // One shared default record stands in for out-of-range numbers, so callers always get a valid
  // reference; being const, it is never written.
  static const TFP_THeadFootRecord empty;
  return ALine >= 1 && ALine <= TKwikPrint::BoxLineCount ? ALines[size_t(ALine - 1)] : empty;
}

}  // namespace

void TKwikPrint::SetHeaderLine(int Line, float YPosition, const QString& BText, TFP_Alignment Alignment,
                               const QString& FontName, int FontSize, int FontStyle) {
  SetBoxLine(FHeaderLines, Line, YPosition, BText, Alignment, FontName, FontSize, FontStyle);
}

void TKwikPrint::SetHeaderLine(int Line, float YPosition, const QString& BText, TFP_Alignment Alignment,
                               const QFont& Font) {
  SetBoxLine(FHeaderLines, Line, YPosition, BText, Alignment, Font);
}

// These overloads change one part of a header line and leave its text, alignment and font as they
// were.
void TKwikPrint::SetHeaderLine(int Line, float YPosition) { SetBoxLine(FHeaderLines, Line, YPosition); }

void TKwikPrint::SetHeaderLine(int Line, const QString& BText) { SetBoxLine(FHeaderLines, Line, BText); }

void TKwikPrint::SetHeaderLine(int Line, TFP_Alignment Alignment) { SetBoxLine(FHeaderLines, Line, Alignment); }

void TKwikPrint::SetHeaderLine(int Line, const QFont& Font) { SetBoxLine(FHeaderLines, Line, Font); }

void TKwikPrint::SetFooterLine(int Line, float YPosition, const QString& BText, TFP_Alignment Alignment,
                               const QString& FontName, int FontSize, int FontStyle) {
  SetBoxLine(FFooterLines, Line, YPosition, BText, Alignment, FontName, FontSize, FontStyle);
}

void TKwikPrint::SetFooterLine(int Line, float YPosition, const QString& BText, TFP_Alignment Alignment,
                               const QFont& Font) {
  SetBoxLine(FFooterLines, Line, YPosition, BText, Alignment, Font);
}

void TKwikPrint::SetFooterLine(int Line, float YPosition) { SetBoxLine(FFooterLines, Line, YPosition); }

void TKwikPrint::SetFooterLine(int Line, const QString& BText) { SetBoxLine(FFooterLines, Line, BText); }

void TKwikPrint::SetFooterLine(int Line, TFP_Alignment Alignment) { SetBoxLine(FFooterLines, Line, Alignment); }

void TKwikPrint::SetFooterLine(int Line, const QFont& Font) { SetBoxLine(FFooterLines, Line, Font); }

void TKwikPrint::ClearHeaderCaptions() {
  // Only the texts are cleared; positions, alignment and fonts stay, and DrawBoxLines skips lines
  // whose text is empty.
  for (TFP_THeadFootRecord& line : FHeaderLines) line.BText.clear();
}

void TKwikPrint::ClearFooterCaptions() {
  for (TFP_THeadFootRecord& line : FFooterLines) line.BText.clear();
}

const TFP_THeadFootRecord& TKwikPrint::HeaderLine(int Line) const { return LineOrEmpty(FHeaderLines, Line); }

const TFP_THeadFootRecord& TKwikPrint::FooterLine(int Line) const { return LineOrEmpty(FFooterLines, Line); }

void TKwikPrint::SetPageNumber(float YPosition, const QString& BText, TFP_Alignment Alignment, const QString& FontName,
                               int FontSize, int FontStyle, TFP_Shading Shading, bool Enabled) {
  // BText is a prefix: DrawPageNumber appends the current page number to it.
  FPageNumber = {BText, YPosition, Alignment, FontName, FontSize, FontStyle, Shading, Enabled};
}

void TKwikPrint::SetPageNumber(float YPosition, const QString& BText, TFP_Alignment Alignment, const QFont& Font,
                               TFP_Shading Shading, bool Enabled) {
  // The font parts start empty and zero, then SetFont fills them from the QFont.
  FPageNumber = {BText, YPosition, Alignment, {}, 0, 0, Shading, Enabled};
  FPageNumber.SetFont(Font);
}

void TKwikPrint::SetDateField(float YPosition, const QString& BText, TFP_Alignment Alignment, const QString& FontName,
                              int FontSize, int FontStyle, TFP_Shading Shading, bool Enabled) {
  // BText is a prefix: DrawDateField appends the date text formatted once in Start.
  FDateField = {BText, YPosition, Alignment, FontName, FontSize, FontStyle, Shading, Enabled};
}

void TKwikPrint::SetDateField(float YPosition, const QString& BText, TFP_Alignment Alignment, const QFont& Font,
                              TFP_Shading Shading, bool Enabled) {
  FDateField = {BText, YPosition, Alignment, {}, 0, 0, Shading, Enabled};
  FDateField.SetFont(Font);
}

void TKwikPrint::SetColumn(int ColNumber, float XPos, float Length) {
  // Column numbers are 1-based; out-of-range numbers are ignored here and read back by Column as a
  // default TFP_Column.
  if (ColNumber < 1 || ColNumber > ColumnCount) return;
  FColumns[size_t(ColNumber - 1)] = {XPos, Length};
}

TFP_Column TKwikPrint::Column(int ColNumber) const {
  if (ColNumber < 1 || ColNumber > ColumnCount) return {};
  return FColumns[size_t(ColNumber - 1)];
}

// ---------------------------------------------------------------------------
// Units

int TKwikPrint::InchesToPixels(double AInches, int APixelsPerInch) {
  // Inches given as floats sit a hair off their decimal value (10.2f is
  // 10.19999981); a product within float precision of a whole pixel counts
  // as that pixel instead of being cut one lower.
  const double pixels = AInches * APixelsPerInch;
  // Example: 10.2f inches at 300 dpi is 3059.99994. The nudge is max(1e-6, 3060 * 1.2e-7 =
  // 0.00037), giving 3060.0003, which truncates to 3060 rather than 3059. Negative values are
  // nudged away from zero as well, because Saturated truncates toward zero.
  const double nudge = std::max(1e-6, std::fabs(pixels) * 1.2e-7);
  return Saturated(pixels + (pixels < 0 ? -nudge : nudge));
}

double TKwikPrint::PixelsToInches(int APixels, int APixelsPerInch) const {
  // A resolution of zero or less gives 0 inches instead of dividing by zero.
  return APixelsPerInch > 0 ? double(APixels) / APixelsPerInch : 0.0;
}

int TKwikPrint::InchesToPixelsHorizontal(float Inches) const {
  return InchesToPixels(Inches, FPixelsPerInchHorizontal);
}

int TKwikPrint::InchesToPixelsVertical(float Inches) const { return InchesToPixels(Inches, FPixelsPerInchVertical); }

float TKwikPrint::PixelsToInchesHorizontal(int Pixels) const {
  return float(PixelsToInches(Pixels, FPixelsPerInchHorizontal));
}

float TKwikPrint::PixelsToInchesVertical(int Pixels) const {
  return float(PixelsToInches(Pixels, FPixelsPerInchVertical));
}

// Text keeps this far inside the frame, for example a 5-pixel frame line plus the 20-pixel gap is
// 25 pixels; without a frame it is 0.
int TKwikPrint::FrameOffset() const { return Framed ? FramLineWidth + LineGapPixels : 0; }

double TKwikPrint::LineHeightInches() const { return PixelsToInches(FLineHeightPixels, FPixelsPerInchVertical); }

int TKwikPrint::PlaceX(int APixelsFromMargin) const {
  // Turns an offset from the left margin into a device x held between the left margin and
  // FMaxRight. For example, left margin 150, FMaxRight 2400 and offset 3000 give 2400.
  return LimitTo(Saturated(double(APixelsFromMargin) + FLeftMargin), FLeftMargin, FMaxRight);
}

int TKwikPrint::PlaceY(int APixelsFromMargin) const {
  // The same holds for y, held between the top margin and FMaxBottom, so anything placed below the
  // usable area lands on its last row.
  return LimitTo(Saturated(double(APixelsFromMargin) + FTopMargin), FTopMargin, FMaxBottom);
}

QColor TKwikPrint::ShadingColor(TFP_Shading AShading) const {
  // Each shading maps to a fixed grey; shNone and any value not listed give white.
  switch (AShading) {
    case TFP_Shading::shLight:
      return QColor(225, 225, 225);
    case TFP_Shading::shMedium:
      return QColor(190, 190, 190);
    case TFP_Shading::shDark:
      return QColor(120, 120, 120);
    case TFP_Shading::shNone:
      break;
  }
  return QColor(255, 255, 255);
}

// ---------------------------------------------------------------------------
// Measuring the page

void TKwikPrint::MeasurePage() {
  // The line height is read from the backend's current font, so this must run again after every
  // font change; SetPrinterFont does that.
  const TPrintPageGeometry geometry = FBackend->Geometry();
  // Zero resolution or an empty page would make every inch conversion meaningless, so measuring
  // fails with EPrinterError instead.
  if (geometry.DpiX <= 0 || geometry.DpiY <= 0 || geometry.PageSize.isEmpty())
    throw EPrinterError(QStringLiteral("The printer reports no usable page size or resolution"));
  FLineHeightPixels = [this] {
    const TPrintFontMetrics metrics = FBackend->FontMetrics();
    // The line height is the font height plus its external leading.
    return metrics.Height + metrics.ExternalLeading;
  }();
  FPixelsPerInchHorizontal = geometry.DpiX;
  FPixelsPerInchVertical = geometry.DpiY;
  FTotalPageWidthPixels = geometry.PageSize.width();
  FTotalPageHeightPixels = geometry.PageSize.height();
  FTotalPageWidthInches = PixelsToInchesHorizontal(FTotalPageWidthPixels);
  FTotalPageHeightInches = PixelsToInchesVertical(FTotalPageHeightPixels);

  FChosenMargins = geometry.ChosenMargins;
  const QRect printable = geometry.Printable;
  FGutterLeft = printable.left();
  FGutterTop = printable.top();
  // The right and bottom gutters are the page beyond the printable rectangle. For example, page
  // width 2550 with printable left 75 and width 2400 gives a right gutter of 75.
  FGutterRight = FTotalPageWidthPixels - printable.left() - printable.width();
  FGutterBottom = FTotalPageHeightPixels - printable.top() - printable.height();
  FPrintableWidthPixels = FTotalPageWidthPixels - FGutterLeft - FGutterRight;
  FPrintableHeightPixels = printable.height();
  // Each gutter then grows by one pixel; the printable width and height were taken before this,
  // from the ungrown gutters.
  ++FGutterLeft;
  ++FGutterTop;
  ++FGutterRight;
  ++FGutterBottom;

  ComputeMargins();
  // Example: page width 2550, right margin 300 and left gutter 76 give FMaxRight 2174.
  FMaxRight = FTotalPageWidthPixels - FRightMargin - FGutterLeft;
  FMaxBottom = FTotalPageHeightPixels - FBottomMargin - FGutterTop;
}

// Margins are taken by their size; a pair that leaves no page between them,
// and a margin of zero, fall back to the printer's unprintable border.
void TKwikPrint::ComputeMargins() {
  // These gutters, in inches, are the margins used when a requested margin cannot be used.
  const double gutterLeft = PixelsToInches(FGutterLeft, FPixelsPerInchHorizontal);
  const double gutterRight = PixelsToInches(FGutterRight, FPixelsPerInchHorizontal);
  const double gutterTop = PixelsToInches(FGutterTop, FPixelsPerInchVertical);
  const double gutterBottom = PixelsToInches(FGutterBottom, FPixelsPerInchVertical);

  // The margins chosen in the printer's page setup count as the least
  // margins, applied here once.
  double left = std::max(MarginInches(MarginLeft), PixelsToInches(FChosenMargins.left(), FPixelsPerInchHorizontal));
  // MarginInches makes a negative margin positive, so -1 counts as 1 inch.
  double right = std::max(MarginInches(MarginRight), PixelsToInches(FChosenMargins.right(), FPixelsPerInchHorizontal));
  // Example: on an 8.5-inch page, left 5 and right 4 sum to 9, which is at least 8.5, so both
  // sides fall back to the gutters together.
  if (left + right >= FTotalPageWidthInches) {
    left = gutterLeft;
    right = gutterRight;
  }
  // A margin of zero, including one made zero because it was not finite, falls back on its own
  // side only.
  if (left <= 0) left = gutterLeft;
  if (right <= 0) right = gutterRight;

  double top = std::max(MarginInches(MarginTop), PixelsToInches(FChosenMargins.top(), FPixelsPerInchVertical));
  double bottom = std::max(MarginInches(MarginBottom), PixelsToInches(FChosenMargins.bottom(), FPixelsPerInchVertical));
  if (top + bottom >= FTotalPageHeightInches) {
    top = gutterTop;
    bottom = gutterBottom;
  }
  if (top <= 0) top = gutterTop;
  if (bottom <= 0) bottom = gutterBottom;

  // Pixels are computed after every fallback, so the pixel margins always match the inch values
  // finally chosen.
  FTopMargin = InchesToPixels(top, FPixelsPerInchVertical);
  FBottomMargin = InchesToPixels(bottom, FPixelsPerInchVertical);
  FLeftMargin = InchesToPixels(left, FPixelsPerInchHorizontal);
  FRightMargin = InchesToPixels(right, FPixelsPerInchHorizontal);
}

void TKwikPrint::SetPrinterFont(const QFont& AFont) {
  // Re-measures after each font change because line height depends on the font; page geometry and
  // margins are read again with it.
  FBackend->SetFont(AFont);
  MeasurePage();
}

// ---------------------------------------------------------------------------
// The job

void TKwikPrint::Start() {
  if (FJobOpen) throw EPrinterError(QStringLiteral("Printing in progress"));
  RefreshProperties();

  const QDateTime now = QDateTime::currentDateTime();
  // If DateFormat cannot be formatted, DefaultDateFormat is used. The date is taken once, so every
  // page shows the job's start time.
  if (!FormatDateTimePattern(DateFormat, now, QLocale::system(), FDateText))
    FormatDateTimePattern(DefaultDateFormat, now, QLocale::system(), FDateText);

  FBackend->BeginJob(
      JobTitleFor(ProgramFilePath.isEmpty() ? QCoreApplication::applicationFilePath() : ProgramFilePath));
  // Any failure between BeginJob and setting FJobOpen aborts the backend job and rethrows, so no
  // job is left half open.
  try {
    FCurrentPage = 1;
    FFillColor = Qt::white;
    SetPrinterFont(DefaultFont);

    const double maxBottomInches = PixelsToInches(FMaxBottom, FPixelsPerInchVertical);
    // A FooterBottom of about zero means the bottom of the usable area, and an enabled footer
    // reaching below that is pulled up to it.
    if (FooterBottom < 0.00001f) FooterBottom = float(maxBottomInches);
    if (FooterEnabled && FooterBottom > maxBottomInches) FooterBottom = float(maxBottomInches);

    if (AutoAdjustAreas) {
      // DetailBottom leaves one line height above the footer top or the lowest usable row. For
      // example, FooterTop 10 inches and a 0.2-inch line give 9.8.
      DetailTop = HeaderEnabled ? HeaderBottom : 0.0f;
      // The lowest line must fit above MaxBottom, and y counts from the top margin.
      const double lowestTop = PixelsToInches(FMaxBottom - FTopMargin, FPixelsPerInchVertical);
      DetailBottom = float(FooterEnabled ? FooterTop - LineHeightInches() : lowestTop - LineHeightInches());
    }
    // The current line starts one line above DetailTop, so the first wmNewLine write lands exactly
    // on DetailTop.
    FCurrentLine = DetailTop - LineHeightInches();
  } catch (...) {
    FBackend->AbortJob();
    throw;
  }

  // FJobOpen is set before BeforeReport runs, so anything that handler writes or draws reaches the
  // page.
  FJobOpen = true;
  if (BeforeReport) BeforeReport(*this);
  if (Framed) DrawFrame();
}

void TKwikPrint::NewPage() {
  if (!FJobOpen) return;
  // BeforeNewPage and the page-end decorations act on the old page. After the backend's page
  // break, the page count, current line, fill colour, frame and AfterNewPage belong to the new
  // page.
  if (BeforeNewPage) BeforeNewPage(*this);
  EndPage();
  try {
    FBackend->NewPage();
  } catch (...) {
    // A printer that cannot go on ends the job; the error reaches the caller.
    FBackend->AbortJob();
    FJobOpen = false;
    throw;
  }
  ++FCurrentPage;
  FCurrentLine = DetailTop - LineHeightInches();
  FFillColor = Qt::white;
  if (Framed) DrawFrame();
  if (AfterNewPage) AfterNewPage(*this);
}

void TKwikPrint::Stop() {
  if (!FJobOpen) return;
  // Decorations go on the last page before EndJob, and AfterReport runs only after the job is
  // closed.
  EndPage();
  FBackend->EndJob();
  FJobOpen = false;
  if (AfterReport) AfterReport(*this);
}

// The page setup (paper, orientation, margins) confirms with OK: it prints
// nothing, so it offers no Print button.
bool TKwikPrint::PrinterSetup() {
  QPageSetupDialog dialog(&FBackend->SetupPrinter(), QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("PrinterSetup"));
  return DialogSeam::Exec(dialog) == QDialog::Accepted;
}

bool TKwikPrint::PrintDialog() {
  QPrinter& printer = FBackend->SetupPrinter();
  // Each job starts from all pages; the user narrows it in the dialog.
  printer.setPrintRange(QPrinter::AllPages);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintPageRange);
  return DialogSeam::Exec(dialog) == QDialog::Accepted;
}

int TKwikPrint::BodyWidthPixels() const {
  const int tab = TabLength > 0 ? InchesToPixelsHorizontal(TabLength) : 0;
  // Example: FMaxRight 2174, left margin 300, offset 25 and a 0.5-inch tab at 300 dpi (150) give
  // 1699; the result is never less than 1.
  return std::max(1, FMaxRight - FLeftMargin - FrameOffset() - tab);
}

// ---------------------------------------------------------------------------
// Writing texts

void TKwikPrint::WriteText(int ADeviceX, TFP_WriteMode AWriteMode, const QString& AText, float AYPos) {
  // wmAbsXY jumps to AYPos and makes it the current line. wmNewLine first starts a page when
  // AutoPaging is on and the next line would pass DetailBottom, then lands on DetailTop of the new
  // page. wmCurrLine reuses the current line. The current line moves even when no job is open.
  int deviceY = 0;
  switch (AWriteMode) {
    case TFP_WriteMode::wmAbsXY:
      deviceY = PlaceYInches(AYPos);
      FCurrentLine = AYPos;
      break;
    case TFP_WriteMode::wmNewLine:
      if (AutoPaging && FCurrentLine + LineHeightInches() > DetailBottom) NewPage();
      FCurrentLine += LineHeightInches();
      deviceY = PlaceYInches(FCurrentLine);
      break;
    case TFP_WriteMode::wmCurrLine:
      deviceY = PlaceYInches(FCurrentLine);
      break;
  }
  if (FJobOpen) FBackend->DrawText(QPoint(ADeviceX, deviceY), AText, FFillColor);
}

void TKwikPrint::WriteAligned(TFP_Alignment AAlignment, TFP_WriteMode AWriteMode, const QString& AText, float AXPos,
                              float AYPos) {
  // Left-aligned text starts at AXPos plus the frame offset and any tab.
  if (AAlignment == TFP_Alignment::alLeft) {
    int deviceX = PlaceXInches(AXPos) + FrameOffset();
    if (TabLength > 0) deviceX += InchesToPixels(TabLength, FPixelsPerInchHorizontal);
    WriteText(deviceX, AWriteMode, AText, AYPos);
    return;
  }
  // Centre and right alignment ignore AXPos. Centre puts the text's middle at half the span from
  // left margin to FMaxRight, so a span of 1874 and a width of 400 give offset 737. Right
  // alignment ends the text at FMaxRight less the frame offset.
  const int width = FBackend->TextWidth(AText);
  const int fromMargin = AAlignment == TFP_Alignment::alCenter ? (FMaxRight - FLeftMargin) / 2 - width / 2
                                                               : FMaxRight - width - FLeftMargin - FrameOffset();
  WriteText(PlaceX(fromMargin), AWriteMode, AText, AYPos);
}

void TKwikPrint::BodyLine(TFP_WriteMode WriteMode, TFP_Alignment Alignment, const QString& LineText, float XPos,
                          float YPos) {
  WriteAligned(Alignment, WriteMode, LineText, XPos, YPos);
}

void TKwikPrint::ColumnLine(int ColNumber, TFP_WriteMode WriteMode, TFP_Alignment Alignment, const QString& LineText,
                            float YPos) {
  // Out-of-range column numbers write nothing and leave the current line where it is.
  if (ColNumber < 1 || ColNumber > ColumnCount) return;
  const TFP_Column column = FColumns[size_t(ColNumber - 1)];
  int fromMargin = 0;
  switch (Alignment) {
    case TFP_Alignment::alLeft:
      // Left alignment starts at the column x, moved past the column line and gap when lines are
      // drawn. Right alignment ends at x plus length, and centre alignment centres on x plus half
      // the length. For example, x 1.0, length 2.0 at 300 dpi and width 120 aligned right give 900
      // - 120 = 780.
      fromMargin = InchesToPixels(column.XPos, FPixelsPerInchHorizontal);
      if (ColumnLines) fromMargin += ColumnLineWidth + LineGapPixels;
      break;
    case TFP_Alignment::alRight:
      fromMargin =
          InchesToPixels(double(column.XPos) + column.Length, FPixelsPerInchHorizontal) - FBackend->TextWidth(LineText);
      break;
    case TFP_Alignment::alCenter:
      fromMargin = InchesToPixels(double(column.XPos) + column.Length / 2.0, FPixelsPerInchHorizontal) -
                   FBackend->TextWidth(LineText) / 2;
      break;
  }
  WriteText(PlaceX(fromMargin), WriteMode, LineText, YPos);
}

void TKwikPrint::LineFeed(int Number) {
  // Each feed is an empty new-line write, so it advances and can start a page exactly as text
  // would; zero or a negative count does nothing.
  for (int i = 0; i < Number; ++i) BodyLine(TFP_WriteMode::wmNewLine, TFP_Alignment::alLeft, QString(), 0, 0);
}

// ---------------------------------------------------------------------------
// Page end

void TKwikPrint::EndPage() {
  // Runs after the body text of a page, so boxes, fields and column lines are painted on top of it
  // in this order.
  if (HeaderEnabled) DrawHeader();
  if (FooterEnabled) DrawFooter();
  if (FPageNumber.Enabled) DrawPageNumber();
  if (FDateField.Enabled) DrawDateField();
  if (ColumnLines) DrawColumnLines();
}

void TKwikPrint::DrawHeader() {
  // The box runs from the left margin across the printable width in inches; PlaceX keeps its right
  // edge within FMaxRight.
  if (HeaderBoxed)
    DrawBoxXY(0, HeaderTop, PixelsToInchesHorizontal(FPrintableWidthPixels), HeaderBottom, HeaderLineWidth,
              HeaderShading, HeaderBoxRounded);
  DrawBoxLines(FHeaderLines);
}

void TKwikPrint::DrawFooter() {
  if (FooterBoxed)
    DrawBoxXY(0, FooterTop, PixelsToInchesHorizontal(FPrintableWidthPixels), FooterBottom, FooterLineWidth,
              FooterShading, FooterBoxRounded);
  DrawBoxLines(FFooterLines);
}

// Decorations draw in their own font and leave the body's font, paging and
// fill colour as the body text expects them.
void TKwikPrint::DrawBoxLines(const std::array<TFP_THeadFootRecord, BoxLineCount>& ALines) {
  const QFont bodyFont = FBackend->Font();
  const bool autoPaging = AutoPaging;
  for (const TFP_THeadFootRecord& line : ALines) {
    // Lines without text are skipped and do not change the font.
    if (line.BText.isEmpty()) continue;
    SetPrinterFont(line.Font());
    // Left-aligned lines start one left margin further in than body text.
    const float x = line.Alignment == TFP_Alignment::alLeft ? PixelsToInchesHorizontal(FLeftMargin) : 0.0f;
    WriteAligned(line.Alignment, TFP_WriteMode::wmAbsXY, line.BText, x, line.YPosition);
  }
  // Restoring the font also measures the page again; AutoPaging and the white fill are restored
  // too.
  SetPrinterFont(bodyFont);
  AutoPaging = autoPaging;
  FFillColor = Qt::white;
}

// Example: the text "Page " on page 3 draws "Page 3".
void TKwikPrint::DrawPageNumber() { DrawField(FPageNumber, FPageNumber.BText + QString::number(FCurrentPage)); }

void TKwikPrint::DrawDateField() { DrawField(FDateField, FDateField.BText + FDateText); }

// The field's shading becomes the fill for its text. x is 0, so a left-aligned field starts at the
// left margin plus the frame offset and any tab.
void TKwikPrint::DrawField(const TFP_THeadFootRecord& AField, const QString& AText) {
  const QFont bodyFont = FBackend->Font();
  const bool autoPaging = AutoPaging;
  SetPrinterFont(AField.Font());
  FFillColor = ShadingColor(AField.Shading);
  WriteAligned(AField.Alignment, TFP_WriteMode::wmAbsXY, AText, 0, AField.YPosition);
  SetPrinterFont(bodyFont);
  AutoPaging = autoPaging;
  FFillColor = Qt::white;
}

void TKwikPrint::DrawColumnLines() {
  // A set ColumnLineTopY wins, otherwise the header bottom or the top margin. The bottom likewise
  // uses ColumnLineBottomY, then the footer top, then FMaxBottom.
  const double topY = ColumnLineTopY > 0.0001f ? double(ColumnLineTopY)
                      : HeaderEnabled          ? double(HeaderBottom)
                                               : PixelsToInches(FTopMargin, FPixelsPerInchVertical);
  const double bottomY = ColumnLineBottomY > 0.0001f ? double(ColumnLineBottomY)
                         : FooterEnabled             ? double(FooterTop)
                                                     : PixelsToInches(FMaxBottom, FPixelsPerInchVertical);
  for (int number = 1; number <= ColumnCount; ++number) {
    const TFP_Column column = FColumns[size_t(number - 1)];
    // Columns with no length are skipped, as is column 1 when ColumnLineSuppress1 is set; each
    // line is drawn at its column's x.
    if (column.Length <= 0.000001f || (number == 1 && ColumnLineSuppress1)) continue;
    const int x = PlaceXInches(column.XPos);
    FBackend->DrawLine(QPoint(x, PlaceYInches(topY)), QPoint(x, PlaceYInches(bottomY)), ColumnLineWidth);
  }
}

void TKwikPrint::DrawFrame() {
  // The frame uses device pixels from the grown gutters rather than PlaceX and PlaceY, so margins
  // do not move it. It has a white fill and square corners.
  const QPoint topLeft(FGutterLeft, FGutterTop);
  const QPoint bottomRight(FTotalPageWidthPixels - FGutterLeft - FGutterRight,
                           FTotalPageHeightPixels - FGutterTop - FGutterBottom);
  FBackend->DrawRectangle(QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())),
                          FramLineWidth, Qt::white, 0);
}

// ---------------------------------------------------------------------------
// Drawings

void TKwikPrint::DrawBoxXY(float XTop, float YTop, float XBottom, float YBottom, int LineWidth, TFP_Shading Shading,
                           bool Rounded) {
  if (!FJobOpen) return;
  // FFillColor keeps this shading after the call, so later text is filled with it until something
  // resets it; header and footer texts are drawn this way over their boxes.
  FFillColor = ShadingColor(Shading);
  const QPoint topLeft(PlaceXInches(XTop), PlaceYInches(YTop));
  const QPoint bottomRight(PlaceXInches(XBottom), PlaceYInches(YBottom));
  // normalized lets the two corners be given in either order.
  const QRect box = QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())).normalized();
  FBackend->DrawRectangle(box, LineWidth, FFillColor, Rounded ? RoundedCornerEllipse : 0);
}

void TKwikPrint::DrawLine(float TopX, float TopY, float BottomX, float BottomY, int LineWidth) {
  if (!FJobOpen) return;
  FBackend->DrawLine(QPoint(PlaceXInches(TopX), PlaceYInches(TopY)),
                     QPoint(PlaceXInches(BottomX), PlaceYInches(BottomY)), LineWidth);
}

void TKwikPrint::DrawBitmapXY(float XTop, float YTop, float MagnifyTimes, const QImage& Bitmap) {
  if (!FJobOpen) return;
  // An empty Bitmap argument falls back to the BitMap property. The size is the picture's pixels
  // times MagnifyTimes, so a magnification of zero or less draws nothing.
  const QImage& picture = Bitmap.isNull() ? BitMap : Bitmap;
  if (picture.isNull()) return;
  const int width = Saturated(double(picture.width()) * MagnifyTimes);
  const int height = Saturated(double(picture.height()) * MagnifyTimes);
  if (width <= 0 || height <= 0) return;
  FBackend->DrawImage(QRect(PlaceXInches(XTop), PlaceYInches(YTop), width, height), picture);
}

void TKwikPrint::DrawForm(float XTop, float YTop, QWidget& Form, TPrintScale PrintScale) {
  if (!FJobOpen) return;
  double width = Form.width(), height = Form.height();
  if (width <= 0 || height <= 0) return;
  const QImage image = Form.grab().toImage();
  if (image.isNull()) return;
  // poNone keeps the widget's screen pixels. poProportional rescales by printer over screen dpi,
  // so 400 wide at 96 and 600 dpi gives 2500.
  switch (PrintScale) {
    case TPrintScale::poNone:
      break;
    case TPrintScale::poProportional:
      width *= double(FPixelsPerInchHorizontal) / qMax(1, Form.logicalDpiX());
      height *= double(FPixelsPerInchVertical) / qMax(1, Form.logicalDpiY());
      break;
    case TPrintScale::poPrintToFit: {
      // Example: an 800x600 widget with a 2400x3000 printable area scales 5.0 by height, but 4000
      // is too wide, so it scales 3 and becomes 2400x1800.
      const double byHeight = double(FPrintableHeightPixels) / height;
      const double scale = width * byHeight < FPrintableWidthPixels ? byHeight : FPrintableWidthPixels / width;
      width *= scale;
      height *= scale;
      break;
    }
  }
  const int w = Saturated(width), h = Saturated(height);
  if (w <= 0 || h <= 0) return;
  FBackend->DrawImage(QRect(PlaceXInches(XTop), PlaceYInches(YTop), w, h), image);
}
