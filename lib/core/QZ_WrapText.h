#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Breaks one line of text into pieces no wider than AWidth as measured by
// AMeasure, for output that cannot scroll sideways (a printed page).
//
// Breaks fall after the spaces between words; the spaces at a break are
// dropped. A word wider than AWidth on its own is broken between
// characters (never inside a surrogate pair). An empty line gives one empty
// piece; joining the pieces with the dropped spaces gives the line back.
QStringList WrapText(const QString& AText, int AWidth, const std::function<int(const QString&)>& AMeasure);
