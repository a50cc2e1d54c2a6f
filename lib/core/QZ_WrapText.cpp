#include "core/QZ_WrapText.h"

#include <algorithm>

namespace {

bool IsBreakSpace(QChar AChar) { return AChar == u' ' || AChar == u'\t'; }

// The longest start of AText, at least one character (a whole surrogate
// pair), whose width fits.
qsizetype FittingPrefix(const QString& AText, int AWidth, const std::function<int(const QString&)>& AMeasure) {
  qsizetype low = 1;
  qsizetype high = AText.size();
  while (low < high) {
    const qsizetype middle = (low + high + 1) / 2;
    if (AMeasure(AText.left(middle)) <= AWidth) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  if (low < AText.size() && AText[low - 1].isHighSurrogate() && AText[low].isLowSurrogate()) {
    low = low > 1 ? low - 1 : 2;
  }
  return low;
}

}  // namespace

QStringList WrapText(const QString& AText, int AWidth, const std::function<int(const QString&)>& AMeasure) {
  QStringList pieces;
  QString rest = AText;
  while (AMeasure(rest) > AWidth) {
    const qsizetype fits = FittingPrefix(rest, AWidth, AMeasure);
    // The last space inside the part that fits (or right after it) ends the piece.
    qsizetype breakAt = -1;
    for (qsizetype i = std::min(fits, rest.size() - 1); i > 0; --i) {
      if (IsBreakSpace(rest[i]) && !IsBreakSpace(rest[i - 1])) {
        breakAt = i;
        break;
      }
    }
    qsizetype next = 0;
    if (breakAt > 0) {
      pieces.append(rest.left(breakAt));
      next = breakAt;
      while (next < rest.size() && IsBreakSpace(rest[next])) ++next;
    } else {
      pieces.append(rest.left(fits));
      next = fits;
    }
    rest = rest.mid(next);
    if (rest.isEmpty()) return pieces;
  }
  pieces.append(rest);
  return pieces;
}
