#pragma once

// PDF files for print tests: a printer that writes one, and poppler's tools
// (pdfinfo, pdftotext, ...) that read it back.

#include "RunTool.h"

#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <memory>

// The first of the tools that is not installed; empty when all are.
inline QString MissingTool(const QStringList& ATools) {
  for (const QString& tool : ATools) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) return tool;
  }
  return {};
}

// A high-resolution A4 printer writing the PDF file APdf.
inline std::unique_ptr<QPrinter> PdfPrinter(const QString& APdf) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(APdf);
  printer->setPageSize(QPageSize(QPageSize::A4));
  return printer;
}

// The number of pages of the PDF file, as pdfinfo tells it.
inline int PdfPageCount(const QString& APdf) {
  const QString info = RunTool(QStringLiteral("pdfinfo"), {APdf});
  return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

// One page of the PDF file through pdftotext, with its options (such as
// -layout or -bbox) before the page range.
inline QString PdfPageText(const QString& APdf, int APage, const QStringList& AOptions = {}) {
  const QString page = QString::number(APage);
  return RunTool(QStringLiteral("pdftotext"), AOptions + QStringList{QStringLiteral("-f"), page, QStringLiteral("-l"),
                                                                     page, APdf, QStringLiteral("-")});
}
