/*
 * Turns cells into text for output: line breaks (and, for tab-separated text, tabs) become blanks,
 * CSV fields are quoted only when they need it, and rows are padded into columns.
 * AlignedTableLines makes two passes, first finding each column's widest cell across all rows,
 * then padding every cell to that width.
 */
#include "core/TextTable.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The text is taken by value and changed one character for one, so its length stays the same.
QString WithBlanksFor(QString text, std::initializer_list<QChar> breaks) {
  for (QChar& c : text) {
    if (std::find(breaks.begin(), breaks.end(), c) != breaks.end()) c = QLatin1Char(' ');
  }
  return text;
}

}  // namespace

QString OnOneLine(QString AText) { return WithBlanksFor(std::move(AText), {u'\r', u'\n'}); }

QString OnOneLineWithoutTabs(QString AText) { return WithBlanksFor(std::move(AText), {u'\t', u'\r', u'\n'}); }

QString CsvField(const QString& AField) {
  // Any comma, quote, LF or CR forces quoting; for example a"b becomes "a""b".
  if (!AField.contains(QLatin1Char(',')) && !AField.contains(QLatin1Char('"')) && !AField.contains(QLatin1Char('\n')) &&
      !AField.contains(QLatin1Char('\r'))) {
    return AField;
  }
  QString quoted = AField;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList AlignedTableLines(const std::vector<QStringList>& ARows,
                              const std::function<bool(qsizetype AColumn)>& ARightAligned) {
  std::vector<qsizetype> widths;
  for (const QStringList& cells : ARows) {
    // Rows may differ in length: widths grows to the longest row with new columns at 0, and a
    // shorter row simply ends early.
    if (widths.size() < static_cast<std::size_t>(cells.size())) widths.resize(static_cast<std::size_t>(cells.size()));
    for (qsizetype c = 0; c < cells.size(); ++c) {
      widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], cells[c].size());
    }
  }
  QStringList lines;
  for (const QStringList& cells : ARows) {
    QString text;
    for (qsizetype c = 0; c < cells.size(); ++c) {
      if (c > 0) text += QLatin1String("  ");
      const auto width = static_cast<int>(widths[static_cast<std::size_t>(c)]);
      text += ARightAligned(c) ? cells[c].rightJustified(width) : cells[c].leftJustified(width);
    }
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    lines << text;
  }
  return lines;
}
