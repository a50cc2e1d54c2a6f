/*
 * Prints through one QPainter whose active state marks an open job. BeginJob opens the painter and
 * shifts its origin so that positions count from the physical printable corner. NewPage advances a
 * job page counter, but only pages in the printer's chosen range are started on the printer or
 * drawn on. The drawing methods quietly do nothing when no job is open or the page is unwanted.
 * Font measures use the printer as their device even outside a job.
 */
#include "widgets/QZ_PrinterBackend.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPrinter>
#include <algorithm>

// FOwnPrinter is declared before FPrinter, so the printer exists before FPrinter takes its
// address.
TPrinterBackend::TPrinterBackend()
    : FOwnPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)), FPrinter(FOwnPrinter.get()) {}

TPrinterBackend::TPrinterBackend(QPrinter& APrinter) : FPrinter(&APrinter) {}

TPrinterBackend::~TPrinterBackend() {
  // A job still open at destruction is aborted, not finished.
  if (FPainter.isActive()) AbortJob();
}

void TPrinterBackend::BeginJob(const QString& ATitle) {
  if (FPainter.isActive()) throw EPrinterError(QStringLiteral("Printing in progress"));
  FPrinter->setDocName(ATitle);
  if (!FPainter.begin(FPrinter)) {
    // The error names the PDF file for PDF output and the printer otherwise, and says no printer
    // is selected when that name is empty.
    const QString name =
        FPrinter->outputFormat() == QPrinter::PdfFormat ? FPrinter->outputFileName() : FPrinter->printerName();
    throw EPrinterError(name.isEmpty() ? QStringLiteral("Unable to start printing: no printer is selected")
                                       : QStringLiteral("Unable to start printing on \"%1\"").arg(name));
  }
  // The painter starts at the corner of the area inside the chosen margins;
  // device positions count from the physical printable area's corner.
  const int dpi = FPrinter->resolution();
  const QPageLayout layout = FPrinter->pageLayout();
  // Drawing at painter (0, 0) lands on the printable corner. With that corner at paper (30, 45)
  // and the chosen paint area at (150, 150), the shift is (-120, -105).
  const QPoint origin = FPrinter->fullPage() ? QPoint(0, 0) : layout.paintRectPixels(dpi).topLeft();
  FPainter.translate(Geometry().Printable.topLeft() - origin);
  FPainter.setFont(FFont);
  FPage = 1;
  // FPagesStarted counts page 1 only when it is wanted, which tells NewPage whether the printer's
  // already open first page is still unused.
  FPagesStarted = PageWanted() ? 1 : 0;
}

bool TPrinterBackend::PageWanted() const {
  if (FPrinter->printRange() != QPrinter::PageRange) return true;
  const QPageRanges ranges = FPrinter->pageRanges();
  // An empty range list means every page is wanted.
  return ranges.isEmpty() || ranges.contains(FPage);
}

void TPrinterBackend::NewPage() {
  if (!FPainter.isActive()) throw EPrinterError(QStringLiteral("Unable to start a new page on the printer"));
  ++FPage;
  // An unwanted page is counted but not started, and PageWanted then drops its drawing calls.
  if (!PageWanted()) return;
  // The printer's first page is open from the start of the job.
  if (FPagesStarted > 0 && !FPrinter->newPage())
    throw EPrinterError(QStringLiteral("Unable to start a new page on the printer"));
  // With range 2–3, page 1 is skipped, page 2 uses the printer's open first page, and page 3 calls
  // newPage.
  ++FPagesStarted;
}

void TPrinterBackend::EndJob() {
  if (FPainter.isActive()) FPainter.end();
}

void TPrinterBackend::AbortJob() {
  if (!FPainter.isActive()) return;
  // The printer is told to abort while the painter is still active, and only then is the painter
  // ended.
  FPrinter->abort();
  FPainter.end();
}

TPrintPageGeometry TPrinterBackend::Geometry() const {
  const int dpi = FPrinter->resolution();
  const QPageLayout layout = FPrinter->pageLayout();
  TPrintPageGeometry geometry;
  geometry.DpiX = dpi;
  geometry.DpiY = dpi;
  const QRect page = layout.fullRectPixels(dpi);
  geometry.PageSize = page.size();
  if (FPrinter->fullPage()) {
    geometry.Printable = QRect(QPoint(0, 0), page.size());
    return geometry;
  }
  // The physical printable area lies inside the printer's minimum margins;
  // the margins chosen beyond them are the user's.
  const QMarginsF minimum = layout.minimumMargins();
  // A layout whose margins are the minimum margins yields the physical paint rectangle.
  const QPageLayout physical(layout.pageSize(), layout.orientation(), minimum, layout.units(), minimum);
  geometry.Printable = physical.paintRectPixels(dpi);
  const QRect chosen = layout.paintRectPixels(dpi);
  // Each side is clamped at 0, so a chosen margin inside the printer's minimum reports no extra
  // margin.
  geometry.ChosenMargins = QMargins(std::max(0, chosen.left() - geometry.Printable.left()),
                                    std::max(0, chosen.top() - geometry.Printable.top()),
                                    std::max(0, geometry.Printable.right() - chosen.right()),
                                    std::max(0, geometry.Printable.bottom() - chosen.bottom()));
  return geometry;
}

void TPrinterBackend::SetFont(const QFont& AFont) {
  FFont = AFont;
  if (FPainter.isActive()) FPainter.setFont(FFont);
}

TPrintFontMetrics TPrinterBackend::FontMetrics() const {
  // Measured on the printer itself, so sizes are in printer dots whether or not a job is open.
  const QFontMetrics metrics(FFont, FPrinter);
  return {metrics.ascent() + metrics.descent(), metrics.leading()};
}

int TPrinterBackend::TextWidth(const QString& AText) const {
  return QFontMetrics(FFont, FPrinter).horizontalAdvance(AText);
}

void TPrinterBackend::DrawText(const QPoint& ATopLeft, const QString& AText, const QColor& ABackground) {
  if (!FPainter.isActive() || !PageWanted()) return;
  const QFontMetrics metrics(FFont, FPrinter);
  // The background covers the text's advance by ascent plus descent, without leading, and is
  // painted before the text.
  FPainter.fillRect(QRect(ATopLeft, QSize(metrics.horizontalAdvance(AText), metrics.ascent() + metrics.descent())),
                    ABackground);
  FPainter.setPen(Qt::black);
  // drawText takes a baseline, so the top-left corner is moved down by the ascent.
  FPainter.drawText(QPoint(ATopLeft.x(), ATopLeft.y() + metrics.ascent()), AText);
}

void TPrinterBackend::DrawRectangle(const QRect& ARect, int APenWidth, const QColor& AFill, int ACornerEllipse) {
  if (!FPainter.isActive() || !PageWanted()) return;
  UsePen(APenWidth);
  FPainter.setBrush(AFill);
  const QRectF rect(ARect);
  if (ACornerEllipse > 0) {
    // ACornerEllipse is taken as the corner ellipse's diameter and halved for the radius.
    const qreal radius = ACornerEllipse / 2.0;
    FPainter.drawRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
  } else {
    FPainter.drawRect(rect);
  }
}

void TPrinterBackend::DrawLine(const QPoint& AFrom, const QPoint& ATo, int APenWidth) {
  if (!FPainter.isActive() || !PageWanted()) return;
  UsePen(APenWidth);
  FPainter.drawLine(AFrom, ATo);
}

void TPrinterBackend::DrawImage(const QRect& ATarget, const QImage& AImage) {
  if (!FPainter.isActive() || !PageWanted() || AImage.isNull() || ATarget.isEmpty()) return;
  FPainter.drawImage(QRectF(ATarget), AImage);
}

void TPrinterBackend::UsePen(int APenWidth) {
  QPen pen(Qt::black);
  // A negative width becomes 0, which Qt draws as a cosmetic pen one device pixel wide.
  pen.setWidth(qMax(0, APenWidth));
  pen.setJoinStyle(Qt::MiterJoin);
  FPainter.setPen(pen);
}
