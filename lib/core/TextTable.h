#pragma once

// Tables as text: cells kept on one line, fields quoted for CSV, and rows of
// cells padded into columns for a terminal.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The text with each CR and LF made a blank, so that it stays on its line.
QString OnOneLine(QString AText);
// The same, with each tab made a blank too (for tab-separated text).
QString OnOneLineWithoutTabs(QString AText);

// The field as a CSV file holds it (RFC 4180): as it is, or in double quotes
// with its quotes doubled when it holds a comma, a quote or a line break.
QString CsvField(const QString& AField);

// Each row's cells padded to their column's widest cell, two blanks apart,
// without trailing blanks; the cells of columns ARightAligned names are
// aligned to the right.
QStringList AlignedTableLines(const std::vector<QStringList>& ARows,
                              const std::function<bool(qsizetype AColumn)>& ARightAligned);
