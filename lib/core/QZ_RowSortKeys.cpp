/*
 * Builds one sort key per grid cell and compares two keys for four kinds of sort: plain text,
 * numeric, combined primary-plus-secondary, and ranked by a rule's list of values. The Make*Key
 * functions fill only the TRowSortKey fields their kind reads, and CompareSortKeys picks the
 * matching comparison, returning -1, 0 or 1. A combined key holds its padding as a count of spaces
 * rather than a built string; TKeyCursor walks Head, spaces and Tail as runs, and CompareCombined
 * compares two keys chunk by chunk.
 */
#include "core/QZ_RowSortKeys.h"

#include "core/QZ_WinMisc.h"
#include "core/platform/TextCompare.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

int CompareUnits(QStringView a, QStringView b) { return Sign(a.compare(b, Qt::CaseSensitive)); }

// A combined key read as a sequence of runs: Head, then Padding spaces, then
// Tail. Comparing run against run keeps space runs O(1).
class TKeyCursor {
public:
  explicit TKeyCursor(const TRowSortKey& key) : FKey(key) { SkipEmptyRuns(); }

  // Run 0 is Head, 1 the padding spaces, 2 Tail; past 2 the key is used up.
  bool AtEnd() const { return FRun > 2; }
  bool InSpaces() const { return FRun == 1; }
  qsizetype Remaining() const { return RunLength() - FOffset; }
  // The next n code units of a text run.
  QStringView Text(qsizetype n) const { return QStringView(FRun == 0 ? FKey.Head : FKey.Tail).mid(FOffset, n); }
  void Advance(qsizetype n) {
    FOffset += n;
    SkipEmptyRuns();
  }

private:
  qsizetype RunLength() const {
    switch (FRun) {
      case 0:
        return FKey.Head.size();
      case 1:
        return FKey.Padding;
      default:
        return FKey.Tail.size();
    }
  }
  void SkipEmptyRuns() {
    while (FRun <= 2 && FOffset >= RunLength()) {
      ++FRun;
      FOffset = 0;
    }
  }

  const TRowSortKey& FKey;
  int FRun = 0;
  qsizetype FOffset = 0;
};

// Orders text against an equal-length run of spaces from the text's side: the first non-space unit
// decides, so a tab gives -1 and "a" gives 1.
int CompareWithSpaces(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() != u' ') return c.unicode() < u' ' ? -1 : 1;
  }
  return 0;
}

int CompareCombined(const TRowSortKey& a, const TRowSortKey& b) {
  TKeyCursor x(a);
  TKeyCursor y(b);
  while (!x.AtEnd() && !y.AtEnd()) {
    // Each step takes the shorter remainder so both chunks lie within one run; e.g. Head "ab" with
    // padding 3 against Head "abcde": "ab" equals "ab", then spaces meet "cde", and 'c' above ' '
    // puts the padded key first.
    const qsizetype n = std::min(x.Remaining(), y.Remaining());
    int order = 0;
    if (x.InSpaces() && y.InSpaces()) {
      order = 0;
    } else if (x.InSpaces()) {
      order = -CompareWithSpaces(y.Text(n));
    } else if (y.InSpaces()) {
      order = CompareWithSpaces(x.Text(n));
    } else {
      order = CompareUnits(x.Text(n), y.Text(n));
    }
    if (order != 0) return order;
    x.Advance(n);
    y.Advance(n);
  }
  // When one key runs out first it sorts first; equal only when both end together.
  return int(!x.AtEnd()) - int(!y.AtEnd());
}

bool IsNumberType(TDelimtedStringGridDataType type) { return type != dsgString; }

}  // namespace

double CellNumber(const QString& ACell) {
  const long double value = SA_Locale::StrToFloatDef(TrimControl(ACell), 0);
  // Out-of-range long double values become infinities instead of overflowing the conversion to
  // double.
  if (value > DBL_MAX) return std::numeric_limits<double>::infinity();
  if (value < -DBL_MAX) return -std::numeric_limits<double>::infinity();
  return double(value);
}

QString CombinedKeyNumber(double AValue) {
  return SA_Locale::FormatFloat(QStringLiteral("000000000000000.00000000"), AValue);
}

TRowSortKey MakeTextKey(const QString& ACell) {
  TRowSortKey key;
  key.Head = ACell;
  return key;
}

TRowSortKey MakeNumericKey(const QString& ACell) {
  TRowSortKey key;
  key.Number = CellNumber(ACell);
  return key;
}

TRowSortKey MakeRankedKey(const QString& ACell, const TColumnSortRule& ARule) {
  TRowSortKey key;
  const QString trimmed = TrimControl(ACell);
  // A cell matching no listed value gets rank Order.size(), after every listed value; matching
  // ignores case and surrounding control characters.
  qsizetype rank = ARule.Order.size();
  for (qsizetype index = 0; index < ARule.Order.size(); ++index) {
    if (trimmed.compare(ARule.Order[index], Qt::CaseInsensitive) == 0) {
      rank = index;
      break;
    }
  }
  key.Number = double(rank);
  // Equal ranks are ordered by Head, case-folded when the rule ignores case; Tail, the raw cell,
  // then separates cells that fold alike, such as "Abc" and "abc".
  key.Head = ARule.IgnoreCase ? ACell.toCaseFolded() : ACell;
  key.Tail = ACell;
  return key;
}

TRowSortKey MakeCombinedKey(const QString& APrimaryCell, TDelimtedStringGridDataType APrimaryType,
                            qsizetype APrimaryWidth, const QString& ASecondaryCell,
                            TDelimtedStringGridDataType ASecondaryType) {
  TRowSortKey key;
  if (IsNumberType(APrimaryType)) {
    key.Head = CombinedKeyNumber(CellNumber(APrimaryCell));
  } else {
    key.Head = APrimaryCell;
    // Pads a shorter primary cell to the column width so secondary parts line up; a wider cell
    // gets no padding.
    key.Padding = std::max<qsizetype>(0, APrimaryWidth - APrimaryCell.size());
  }
  key.Tail = IsNumberType(ASecondaryType) ? CombinedKeyNumber(CellNumber(ASecondaryCell)) : ASecondaryCell;
  return key;
}

int CompareSortKeys(TSortKeyKind AKind, const TRowSortKey& A, const TRowSortKey& B) {
  switch (AKind) {
    case TSortKeyKind::Text:
      return CompareUnits(A.Head, B.Head);
    case TSortKeyKind::Numeric:
      return (A.Number > B.Number) - (A.Number < B.Number);
    case TSortKeyKind::Combined:
      return CompareCombined(A, B);
    case TSortKeyKind::Ranked:
      if (A.Number != B.Number) return A.Number < B.Number ? -1 : 1;
      if (const int order = CompareUnits(A.Head, B.Head); order != 0) return order;
      return CompareUnits(A.Tail, B.Tail);
  }
  return 0;
}
