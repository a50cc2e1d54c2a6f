/*
 * Stands in for a printer by appending a TPrintRecord for each job, page and drawing call, tagged
 * with the page current at the call. BeginJob, NewPage, EndJob and AbortJob keep FJobOpen and
 * FPage in step, and drawing calls outside an open job leave no record. Text sizes come either
 * from fixed metrics or from a 1×1 image set to the geometry's resolution, so real fonts measure
 * as they would on the printer. The query methods filter the log after the fact.
 */
#include "widgets/QZ_RecordingPrintBackend.h"

#include <QFontMetrics>
#include <QPrinter>
#include <algorithm>

namespace {

// 300 dpi divided by 0.0254 metres per inch is 11811.02…, which rounds to 11811 dots per metre.
int DotsPerMeter(int ADpi) { return qRound(ADpi / 0.0254); }

}  // namespace

TPrintPageGeometry TRecordingPrintBackend::DefaultGeometry() {
  TPrintPageGeometry geometry;
  geometry.DpiX = 300;
  geometry.DpiY = 300;
  geometry.PageSize = QSize(2550, 3300);
  // 2550 × 3300 is 8.5 × 11 inches at 300 dpi, and this area leaves borders of 30 left, 45 top, 40
  // right and 55 bottom.
  geometry.Printable = QRect(30, 45, 2480, 3200);
  return geometry;
}

TRecordingPrintBackend::TRecordingPrintBackend(const TPrintPageGeometry& AGeometry)
    : FMetricsDevice(1, 1, QImage::Format_RGB32) {
  SetGeometry(AGeometry);
}

void TRecordingPrintBackend::SetGeometry(const TPrintPageGeometry& AGeometry) {
  FGeometry = AGeometry;
  // A resolution below 1 is raised to 1 before conversion.
  FMetricsDevice.setDotsPerMeterX(DotsPerMeter(qMax(1, FGeometry.DpiX)));
  FMetricsDevice.setDotsPerMeterY(DotsPerMeter(qMax(1, FGeometry.DpiY)));
}

TRecordingPrintBackend::~TRecordingPrintBackend() = default;

void TRecordingPrintBackend::UseFixedMetrics(int AHeight, int AExternalLeading, int ACharWidth) {
  // Once set, fixed metrics stay in force, since nothing here clears FFixedMetrics.
  FFixedMetrics = TFixedMetrics{AHeight, AExternalLeading, ACharWidth};
}

std::vector<TPrintRecord> TRecordingPrintBackend::RecordsOf(TPrintRecord::TKind AKind) const {
  std::vector<TPrintRecord> result;
  std::copy_if(FRecords.begin(), FRecords.end(), std::back_inserter(result),
               [AKind](const TPrintRecord& record) { return record.Kind == AKind; });
  return result;
}

std::vector<TPrintRecord> TRecordingPrintBackend::TextsOnPage(int APage) const {
  std::vector<TPrintRecord> result;
  std::copy_if(FRecords.begin(), FRecords.end(), std::back_inserter(result), [APage](const TPrintRecord& record) {
    return record.Kind == TPrintRecord::rkText && record.Page == APage;
  });
  return result;
}

int TRecordingPrintBackend::PagesPrinted() const {
  int pages = 0;
  for (const TPrintRecord& record : FRecords) {
    // Each begin-job and new-page record counts as one page, so two one-page jobs give 2, and
    // records removed by Clear no longer count.
    if (record.Kind == TPrintRecord::rkBeginJob || record.Kind == TPrintRecord::rkNewPage) ++pages;
  }
  return pages;
}

void TRecordingPrintBackend::BeginJob(const QString& ATitle) {
  if (FJobOpen) throw EPrinterError(QStringLiteral("Printing in progress"));
  // A refused job leaves the backend closed and adds no record.
  if (FRefuseJobs) throw EPrinterError(QStringLiteral("Unable to start printing: the job was refused"));
  FJobOpen = true;
  // FPage restarts at 1 for each job while earlier records stay, so page numbers repeat across
  // jobs.
  FPage = 1;
  Add(TPrintRecord::rkBeginJob).Text = ATitle;
}

void TRecordingPrintBackend::NewPage() {
  if (!FJobOpen || FRefuseNewPages) throw EPrinterError(QStringLiteral("Unable to start a new page on the printer"));
  ++FPage;
  Add(TPrintRecord::rkNewPage);
}

void TRecordingPrintBackend::EndJob() {
  // Ending or aborting without an open job adds no record, so a second close is harmless.
  if (!FJobOpen) return;
  Add(TPrintRecord::rkEndJob);
  FJobOpen = false;
}

void TRecordingPrintBackend::AbortJob() {
  if (!FJobOpen) return;
  Add(TPrintRecord::rkAbortJob);
  FJobOpen = false;
}

TPrintFontMetrics TRecordingPrintBackend::FontMetrics() const {
  if (FFixedMetrics) return {FFixedMetrics->Height, FFixedMetrics->ExternalLeading};
  const QFontMetrics metrics(FFont, &FMetricsDevice);
  return {metrics.ascent() + metrics.descent(), metrics.leading()};
}

int TRecordingPrintBackend::TextWidth(const QString& AText) const {
  // The fixed width applies per UTF-16 unit, so "abc" with CharWidth 10 is 30 wide.
  if (FFixedMetrics) return int(AText.size()) * FFixedMetrics->CharWidth;
  return QFontMetrics(FFont, &FMetricsDevice).horizontalAdvance(AText);
}

void TRecordingPrintBackend::DrawText(const QPoint& ATopLeft, const QString& AText, const QColor& ABackground) {
  if (!FJobOpen) return;
  TPrintRecord& record = Add(TPrintRecord::rkText);
  record.Text = AText;
  // The height is ascent plus descent, without leading, as FontMetrics reports it.
  record.Rect = QRect(ATopLeft, QSize(TextWidth(AText), FontMetrics().Height));
  record.Font = FFont;
  record.Fill = ABackground;
}

void TRecordingPrintBackend::DrawRectangle(const QRect& ARect, int APenWidth, const QColor& AFill, int ACornerEllipse) {
  if (!FJobOpen) return;
  TPrintRecord& record = Add(TPrintRecord::rkRectangle);
  record.Rect = ARect;
  record.PenWidth = APenWidth;
  record.Fill = AFill;
  record.CornerEllipse = ACornerEllipse;
}

void TRecordingPrintBackend::DrawLine(const QPoint& AFrom, const QPoint& ATo, int APenWidth) {
  if (!FJobOpen) return;
  TPrintRecord& record = Add(TPrintRecord::rkLine);
  record.From = AFrom;
  record.To = ATo;
  record.PenWidth = APenWidth;
}

void TRecordingPrintBackend::DrawImage(const QRect& ATarget, const QImage& AImage) {
  if (!FJobOpen) return;
  TPrintRecord& record = Add(TPrintRecord::rkImage);
  record.Rect = ATarget;
  // Only the picture's size is kept, not its pixels.
  record.ImageSize = AImage.size();
}

QPrinter& TRecordingPrintBackend::SetupPrinter() {
  if (!FSetupPrinter) {
    // Made on first request and set to PDF output, so no system printer is needed.
    FSetupPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    FSetupPrinter->setOutputFormat(QPrinter::PdfFormat);
  }
  return *FSetupPrinter;
}

TPrintRecord& TRecordingPrintBackend::Add(TPrintRecord::TKind AKind) {
  // The returned reference is valid only until the next Add, since a later emplace_back may
  // reallocate FRecords.
  TPrintRecord& record = FRecords.emplace_back();
  record.Kind = AKind;
  record.Page = FPage;
  return record;
}
