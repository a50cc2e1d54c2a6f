/*
 * Keeps the rows as texts in FItems and derives from them a row-major cell table, one cell per
 * column, which every change of FItems rebuilds through ItemsChanged. Per-row marks, the
 * multi-selection set and the current row are kept in step with that table. A sort computes one
 * key per row, quicksorts the rows, moving the texts, cells, marks and keys together, and then
 * rebuilds the multi-selection from the marks. Column formats are read once by Loaded, and every
 * visible change is reported through the protected view hooks.
 */
#include "core/QZ_DelimitedListModel.h"

#include "core/QZ_WinMisc.h"
#include "core/platform/Errors.h"
#include "core/platform/TextCompare.h"

#include <algorithm>
#include <utility>

namespace {

// Cell returns a reference, so a cell outside the table needs a long-lived empty text to point to.
const QString kEmpty;

// The part of a text between p and q with codes 32 and below cut from both ends.
void TrimBounds(const QString& text, qsizetype& from, qsizetype& to) {
  while (from < to && text.at(from).unicode() <= 32) ++from;
  while (to > from && text.at(to - 1).unicode() <= 32) --to;
}

}  // namespace

// Keeps a sort's surroundings sound even when an exchange raises: the change
// notification is attached again and the cursor restored.
class TDelimitedListModel::TSortScope {
public:
  // The row list's change handler is removed for the length of the sort, so the exchanges made
  // while sorting do not run ItemsChanged, which would rebuild the cells and reset the sort state
  // halfway through.
  explicit TSortScope(TDelimitedListModel& model) : FModel(model) {
    FModel.BeginWaitCursor();
    FModel.ProcessPendingMessages();
    FModel.DetachItemsChange();
  }
  // This also runs while an exception unwinds, so the handler comes back and the wait cursor ends
  // even after a failed exchange. Clearing the keys frees them once the sort is over.
  ~TSortScope() {
    FModel.AttachItemsChange();
    FModel.FSortKeys.clear();
    FModel.EndWaitCursor();
  }
  TSortScope(const TSortScope&) = delete;
  TSortScope& operator=(const TSortScope&) = delete;

private:
  TDelimitedListModel& FModel;
};

// FFontName and FFontSize are declared before FDefaultFormat, so they already hold "Tahoma" and 8
// when the default format is built from them.
TDelimitedListModel::TDelimitedListModel() : FDefaultFormat(FFontName, FFontSize) { AttachItemsChange(); }

// The row list outlives this body, and its handler captures this, so the handler is removed before
// the model is torn down.
TDelimitedListModel::~TDelimitedListModel() { DetachItemsChange(); }

void TDelimitedListModel::AttachItemsChange() {
  FItems.SetOnChange([this] { ItemsChanged(); });
}

void TDelimitedListModel::DetachItemsChange() { FItems.SetOnChange(nullptr); }

// ---------------------------------------------------------------- settings

void TDelimitedListModel::SetFontName(const QString& AName) {
  // Only the default format follows the new font; column formats that Loaded has already read keep
  // the font they got then.
  FFontName = AName;
  FDefaultFormat.FontName = AName;
}

void TDelimitedListModel::SetFontSize(std::int32_t ASize) {
  FFontSize = ASize;
  FDefaultFormat.FontSize = ASize;
}

void TDelimitedListModel::SetAllowSorting(bool AAllow) {
  FAllowSorting = AAllow;
  // Before Loaded the setting is only stored, because Loaded hooks the header itself.
  if (FLoaded) HookHeaderEvents();
}

void TDelimitedListModel::SetResizableColumns(bool AResizable) {
  FResizableColumns = AResizable;
  for (THeaderSection& section : FHeaders) {
    // A fixed column is pinned at its present width, for example a width of 120 gives a minimum
    // and a maximum of 120.
    section.MinWidth = AResizable ? 0 : section.Width;
    section.MaxWidth = AResizable ? 10000 : section.Width;
  }
  HeaderSectionsChanged();
}

// ---------------------------------------------------------------- header sections

const TDelimitedListModel::THeaderSection& TDelimitedListModel::HeaderSection(int AIndex) const {
  // Throws EListError for a bad index, which is why the setters below call it before touching
  // FHeaders.
  if (AIndex < 0 || AIndex >= ColCount()) throw EListError(ListIndexErrorMessage(AIndex));
  return FHeaders[std::size_t(AIndex)];
}

int TDelimitedListModel::AddHeaderSection(const THeaderSection& ASection) {
  FHeaders.push_back(ASection);
  HeaderSectionsChanged();
  return ColCount() - 1;
}

void TDelimitedListModel::SetHeaderSection(int AIndex, const THeaderSection& ASection) {
  HeaderSection(AIndex);  // index check
  FHeaders[std::size_t(AIndex)] = ASection;
  HeaderSectionsChanged();
}

void TDelimitedListModel::DeleteHeaderSection(int AIndex) {
  HeaderSection(AIndex);  // index check
  FHeaders.erase(FHeaders.begin() + AIndex);
  HeaderSectionsChanged();
}

void TDelimitedListModel::ClearHeaderSections() {
  FHeaders.clear();
  HeaderSectionsChanged();
}

// ---------------------------------------------------------------- lifecycle

void TDelimitedListModel::Loaded() {
  if (FLoaded) return;
  FLoaded = true;
  // The table's column count is fixed here; with no sections the table still has one column, so
  // every row keeps its whole text in column 0.
  FCellColumns = std::max(ColCount(), 1);
  LoadColumnFormats();
  HookHeaderEvents();
  ItemsChanged();
}

void TDelimitedListModel::LoadColumnFormats() {
  const QStringList lines = SplitLines(FColumnFormatEditor);
  FColumnFormats.clear();
  FColumnFormats.reserve(FHeaders.size());
  for (int column = 0; column < ColCount(); ++column) {
    TColumnFormats format(FFontName, FFontSize);
    // Format lines past the last column are ignored, and columns without a line keep the control's
    // font, black, text type and no pattern.
    if (column < lines.size()) ReadColumnFormatLine(lines[column], format);
    FColumnFormats.push_back(std::move(format));
  }
}

// ---------------------------------------------------------------- rows and cells

void TDelimitedListModel::SetItems(const TStringList& AItems) { FItems.Assign(AItems); }

void TDelimitedListModel::ItemsChanged() {
  // A change of the rows may have changed their order, so the sorted column is reset to -1. The
  // current row is then clamped, so with 5 rows a current row of 7 becomes 4, and an empty list
  // gives 0.
  RebuildCellTable();
  if (FSortedColumn != -1) {
    FSortedColumn = -1;
    FSortDescending = false;
    SortStateChanged();
  }
  const int lastRow = std::max(RowCount() - 1, 0);
  if (FCurrentRow > lastRow) {
    FCurrentRow = lastRow;
    CurrentRowChanged();
  }
  CellTableChanged();
}

void TDelimitedListModel::RebuildCellTable() {
  FCellRows = FItems.Count();
  // The cells are not cleared here because SplitRow overwrites every cell. FMarks keeps its marks
  // at their positions, new positions get 0 and positions past the end are dropped.
  FCells.resize(std::size_t(FCellRows) * std::size_t(FCellColumns));
  FMarks.resize(std::size_t(FCellRows), 0);
  for (int row = 0; row < FCellRows; ++row) SplitRow(FItems.Strings(row), row);
}

void TDelimitedListModel::SplitRow(const QString& AText, int ARow) {
  // Once no delimiter is left, every later column gets an empty cell. Fields past the last column
  // are not stored: with two columns, "a;b;c" gives "a" and "b".
  qsizetype position = 0;
  bool more = true;
  for (int column = 0; column < FCellColumns; ++column) {
    qsizetype from = position;
    qsizetype to = position;
    if (more) {
      const qsizetype delimiter = AText.indexOf(FDelimiter, position);
      to = delimiter < 0 ? AText.size() : delimiter;
      more = delimiter >= 0;
      position = to + 1;
    }
    if (FTrimStrings) TrimBounds(AText, from, to);
    GetColumnFormat(column).GrowWidth(to - from);
    QString& cell = CellRef(ARow, column);
    // This holds only when the first field spans the whole row, meaning no delimiter was found and
    // nothing was trimmed.
    if (from == 0 && to == AText.size()) {
      cell = AText;  // shares the row's text
    } else {
      cell = AText.mid(from, to - from);
    }
    if (!FDelimiterStandIn.isNull() && cell.contains(FDelimiterStandIn)) cell.replace(FDelimiterStandIn, FDelimiter);
  }
}

const QString& TDelimitedListModel::Cell(int ARow, int ACol) const {
  // Bounds are checked against the cell table, which inside an update bracket may hold fewer or
  // more rows than FItems.
  if (ARow < 0 || ARow >= FCellRows || ACol < 0 || ACol >= FCellColumns) return kEmpty;
  return FCells[std::size_t(ARow) * FCellColumns + ACol];
}

QString TDelimitedListModel::FieldText(int ARow, int ACol, TFieldConversion AConversion) const {
  // Rows are checked against FItems and columns against the header sections; anything these allow
  // but the table lacks is still "" through Cell.
  if (ARow < 0 || ARow >= RowCount() || ACol < 0 || ACol >= ColCount()) return QString();
  const QString& cell = Cell(ARow, ACol);
  const TColumnFormats& format = GetColumnFormat(ACol);
  // A column has one data type, so at most one of these formatting branches applies.
  if (AConversion.FormatDates && format.DataType == dsgDateTime) {
    return FormatDateCell(cell, format.FormatString);
  }
  if (AConversion.FormatNumbers && format.DataType == dsgNumeric) {
    return FormatNumberCell(cell, format.FormatString);
  }
  return AConversion.Trim ? TrimControl(cell) : cell;
}

QString TDelimitedListModel::GetField(int AItemIndex, int AFieldIndex) const {
  // Only negative rows raise; a row at or past the end gives "" through FieldText.
  if (AItemIndex < 0) throw EListError(ListIndexErrorMessage(AItemIndex));
  return FieldText(AItemIndex, AFieldIndex, kFieldAsSearched);
}

QString TDelimitedListModel::GetField(const QString& AItem, int AFieldIndex) const {
  // When no row matches, IndexOf's -1 reaches the negative-row check and raises there.
  return GetField(FItems.IndexOf(AItem), AFieldIndex);
}

QString TDelimitedListModel::GetRawField(int AItemIndex, int AFieldIndex) const {
  return Cell(AItemIndex, AFieldIndex);
}

void TDelimitedListModel::SetField(const QString& AData, int AItemIndex, int AFieldIndex) {
  // The row is read before the column is checked, so a missing row raises even when the column is
  // out of range.
  QString row = FItems.Strings(AItemIndex);
  const int columns = ColCount();
  if (AFieldIndex < 0 || AFieldIndex >= columns) return;

  const qsizetype delimiters = row.count(FDelimiter);
  // Padding makes every column addressable; with 4 columns, "a;b" becomes "a;b;;".
  if (delimiters < columns - 1) row.append(QString(columns - 1 - delimiters, FDelimiter));
  const qsizetype first = row.indexOf(FDelimiter);
  QString result;
  if (first < 0) {
    // There is no delimiter only with one column and none in the row, so the whole row is
    // replaced.
    result = AData;
  } else if (AFieldIndex == 0) {
    result = AData + row.mid(first);
  } else {
    // For "a;b;c" and field 2: first is 1, the loop moves start to 3, next is -1, and the result
    // is "a;b;" + AData.
    qsizetype start = first;  // the AFieldIndex-th delimiter
    for (int k = 1; k < AFieldIndex; ++k) start = row.indexOf(FDelimiter, start + 1);
    const qsizetype next = row.indexOf(FDelimiter, start + 1);
    result = row.left(start + 1) + AData + (next < 0 ? QString() : row.mid(next));
  }
  // Writing the row runs the change handler, which re-splits all rows.
  FItems.Put(AItemIndex, result);
}

int TDelimitedListModel::IndexOfField(const QString& AString, int AFieldIndex) const {
  for (int row = 0; row < RowCount(); ++row) {
    // Each row is compared under GetField's conversion, so the check is linear, trimmed and
    // date-formatted.
    if (SameTextAscii(GetField(row, AFieldIndex), AString)) return row;
  }
  return -1;
}

int TDelimitedListModel::FindFieldIdx(const QString& AString, int AFieldIndex) const {
  // Bisection finds a match only if the column is already ascending under this same comparison;
  // with duplicates it returns whichever equal row it meets first, not necessarily the first one.
  // A date column is compared as its date text.
  const QString key = UpperAscii(TrimControl(AString));
  const TColumnFormats& format = GetColumnFormat(AFieldIndex);
  int lo = 0;
  int hi = RowCount() - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    QString cell = UpperAscii(TrimControl(Cell(mid, AFieldIndex)));
    if (format.DataType == dsgDateTime) cell = FormatDateCell(cell, format.FormatString);
    const int order = key.compare(cell, Qt::CaseSensitive);
    if (order < 0) {
      hi = mid - 1;
    } else if (order > 0) {
      lo = mid + 1;
    } else {
      return mid;
    }
  }
  return -1;
}

// ---------------------------------------------------------------- column formats

TColumnFormats& TDelimitedListModel::GetColumnFormat(int AIndex) {
  // Before Loaded there are no column formats, so every column, including the widths SplitRow
  // grows, uses the default format.
  if (AIndex < 0 || AIndex >= ColumnFormatCount()) return FDefaultFormat;
  return FColumnFormats[std::size_t(AIndex)];
}

const TColumnFormats& TDelimitedListModel::GetColumnFormat(int AIndex) const {
  if (AIndex < 0 || AIndex >= ColumnFormatCount()) return FDefaultFormat;
  return FColumnFormats[std::size_t(AIndex)];
}

QString TDelimitedListModel::FormatDateCell(const QString& AText, const QString& AFormat) {
  const QString pattern = AFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : AFormat;
  const double value = CellNumber(AText);
  // The negated test also treats NaN as having no date.
  if (!(value > 0)) return QString();
  try {
    return SA_Locale::FormatDateTime(pattern, value);
  } catch (const EConvertError&) {
    return QString();  // beyond the year 9999: no date to show
  }
}

QString TDelimitedListModel::FormatNumberCell(const QString& AText, const QString& AFormat) {
  const QString pattern = AFormat.isEmpty() ? QStringLiteral(",0.00") : AFormat;
  return SA_Locale::FormatFloat(pattern, CellNumber(AText));
}

// ---------------------------------------------------------------- current row

int TDelimitedListModel::ItemIndex() const { return RowCount() == 0 ? -1 : FCurrentRow; }

// With TopRow 10 and VisibleRowCount 20, rows 10-29 are visible, so asking for row 35 scrolls it
// to the top.
void TDelimitedListModel::SetItemIndex(int AIndex) {
  if (RowCount() == 0 || AIndex < 0 || AIndex >= RowCount()) return;
  if (AIndex < TopRow() || AIndex >= TopRow() + VisibleRowCount()) ScrollToTopRow(AIndex);
  FCurrentRow = AIndex;
  CurrentRowChanged();
  if (FMultiSelect) {
    ClearMultiSelection();
    AddToMultiSelection(AIndex);
  }
  RepaintRows();
}

void TDelimitedListModel::MoveCurrentRow(int ARow) {
  // This changes only the stored row: no hook runs, nothing repaints and the selection stays.
  if (ARow >= 0 && ARow < RowCount()) FCurrentRow = ARow;
}

void TDelimitedListModel::Clear() {
  std::fill(FMarks.begin(), FMarks.end(), 0u);
  ClearMultiSelection();
  FItems.Clear();
  // When the list was not inside an update bracket, ItemsChanged has already moved the current row
  // to 0; this check avoids a second notification.
  if (FCurrentRow != 0) {
    FCurrentRow = 0;
    CurrentRowChanged();
  }
  RepaintRows();
}

// ---------------------------------------------------------------- marks

void TDelimitedListModel::CheckRow(int ARow) const {
  if (ARow < 0 || ARow >= RowCount()) throw EListError(ListIndexErrorMessage(ARow));
}

std::uint32_t TDelimitedListModel::RowMark(int ARow) const {
  // Marks can lag behind the rows, so any position without a mark reads as 0.
  if (ARow < 0 || std::size_t(ARow) >= FMarks.size()) return 0;
  return FMarks[std::size_t(ARow)];
}

void TDelimitedListModel::SetRowMark(int ARow, std::uint32_t AMark) {
  CheckRow(ARow);
  // CheckRow has accepted the row, but FMarks can still be shorter when rows were added and no
  // rebuild has run yet.
  if (std::size_t(ARow) >= FMarks.size()) FMarks.resize(std::size_t(ARow) + 1, 0);
  FMarks[std::size_t(ARow)] = AMark;
}

int TDelimitedListModel::GetIndicatorImageIndex(int ARow) const {
  const std::uint32_t mark = RowMark(ARow);
  // A mark of 0x00070003 gives image 7; bit 0 does not affect the result.
  return (mark & kMarkIndicator) != 0 ? int(mark >> 16) : -1;
}

void TDelimitedListModel::SetIndicatorImageIndex(int ARow, int AImageIndex) {
  const std::uint32_t image = std::uint32_t(AImageIndex) & 0xFFFFu;
  // The lower 16 bits are kept, so the multi-selected bit survives a change of image.
  SetRowMark(ARow, (RowMark(ARow) & 0xFFFFu) | (image << 16) | kMarkIndicator);
  RepaintRows();
}

void TDelimitedListModel::ClearIndicatorImageIndex(int ARow) {
  SetRowMark(ARow, RowMark(ARow) & ~kMarkIndicator);
  RepaintRows();
}

// ---------------------------------------------------------------- multi-selection

void TDelimitedListModel::AddToMultiSelection(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return;
  SetRowMark(ARow, RowMark(ARow) | kMarkMultiSelected);
  // The mark bit and the set are changed together so that painting and SelectedRows agree.
  FMultiSelection.insert(ARow);
}

void TDelimitedListModel::RemoveFromMultiSelection(int ARow) {
  // Rows past the end are still removed from the set, though they no longer have a mark to clear.
  if (ARow >= 0 && std::size_t(ARow) < FMarks.size()) FMarks[std::size_t(ARow)] &= ~kMarkMultiSelected;
  FMultiSelection.erase(ARow);
}

void TDelimitedListModel::ClearMultiSelection() {
  for (const int row : FMultiSelection) {
    if (std::size_t(row) < FMarks.size()) FMarks[std::size_t(row)] &= ~kMarkMultiSelected;
  }
  FMultiSelection.clear();
}

TDelimitedListModel::TSelectedRows TDelimitedListModel::SelectedRows() const {
  TSelectedRows selected;
  if (FMultiSelect) {
    for (const int row : FMultiSelection) {
      // The set can hold positions that rows no longer reach once rows were removed, and these are
      // skipped.
      if (row < RowCount()) selected.RowIndex.push_back(row);
    }
  } else if (RowCount() > 0) {
    selected.RowIndex.push_back(ItemIndex());
  }
  selected.Count = int(selected.RowIndex.size());
  return selected;
}

// Marks move with their rows in a sort; the list of selected rows follows
// them, so the rows painted selected and the rows reported selected agree.
void TDelimitedListModel::SyncMultiSelectionWithMarks() {
  FMultiSelection.clear();
  for (std::size_t row = 0; row < FMarks.size(); ++row) {
    if ((FMarks[row] & kMarkMultiSelected) != 0) FMultiSelection.insert(int(row));
  }
}

// ---------------------------------------------------------------- sorting

void TDelimitedListModel::Sort(int AColumn, bool ADescending) {
  // The column is recorded even when it is out of range, so SortColumn reports the last request.
  FSortColumn = AColumn;
  if (AColumn >= 0 && AColumn < ColCount()) {
    FSortDescending = ADescending;
    DoSort();
  }
}

void TDelimitedListModel::HeaderSectionClick(int ASectionIndex) {
  try {
    bool handled = false;
    if (FOnHeaderClick) FOnHeaderClick(this, ASectionIndex, handled);
    // Descending only on a repeat click of the column that stands sorted ascending: clicking
    // column 2 three times sorts it ascending, descending, then ascending again; a new column
    // always starts ascending.
    if (!handled && FAllowSorting) Sort(ASectionIndex, ASectionIndex == FSortedColumn && !FSortDescending);
  } catch (...) {
    // The grid gets the focus before the exception goes on.
    FocusGrid();
    throw;
  }
  FocusGrid();
}

void TDelimitedListModel::DoSort() {
  // BeforeSort runs even for an empty list, which then returns without AfterSort and with its sort
  // state unchanged.
  if (FBeforeSort) FBeforeSort(this);
  if (RowCount() == 0) return;
  {
    TSortScope scope(*this);
    // Inside an update bracket the cells may lag behind the rows: catch up
    // first, so rows and cells are exchanged as pairs.
    if (FItems.UpdateCount() > 0 || FCellRows != FItems.Count()) RebuildCellTable();
    // The kind is chosen once, so every key of this sort is of one kind and CompareSortKeys
    // compares like with like.
    FSortKind = ChooseSortKey();
    FSortKeys.clear();
    FSortKeys.reserve(std::size_t(FCellRows));
    // Each key is built once per row, before anything moves; ExchangeRows keeps FSortKeys[i] as
    // the key of row i.
    for (int row = 0; row < FCellRows; ++row) FSortKeys.push_back(MakeSortKey(row, FSortKind));
    if (FCellRows > 0) QuickSortRows(0, FCellRows - 1);
  }
  // This runs after the scope has restored the change handler. Since the exchanges did not reset
  // the sort state, the sorted column set next stays valid.
  SyncMultiSelectionWithMarks();
  FSortedColumn = FSortColumn;
  SortStateChanged();
  // The rows moved under an unchanged current row: what is painted must follow
  // at once, whether or not anything else asks for a repaint.
  RepaintRows();
  if (FAfterSort) FAfterSort(this);
}

void TDelimitedListModel::SetColumnSortRule(int AColumn, const TColumnSortRule& ARule) {
  if (AColumn < 0) return;
  // Columns skipped when growing the vector get default-constructed rules.
  if (std::size_t(AColumn) >= FColumnSortRules.size()) FColumnSortRules.resize(std::size_t(AColumn) + 1);
  FColumnSortRules[std::size_t(AColumn)] = ARule;
}

const TColumnSortRule& TDelimitedListModel::ColumnSortRule(int AColumn) const {
  // This rule is returned by reference, so it must outlive the call.
  static const TColumnSortRule plain;
  if (AColumn < 0 || std::size_t(AColumn) >= FColumnSortRules.size()) return plain;
  return FColumnSortRules[std::size_t(AColumn)];
}

TSortKeyKind TDelimitedListModel::ChooseSortKey() const {
  // A usable secondary column overrides both the data type and the rule of the primary column.
  const bool secondaryValid =
      FSecondarySortColumn >= 0 && FSecondarySortColumn < FCellColumns && FSecondarySortColumn != FSortColumn;
  if (secondaryValid) return TSortKeyKind::Combined;
  // Date and number columns both sort by numeric keys.
  if (GetColumnFormat(FSortColumn).DataType != dsgString) return TSortKeyKind::Numeric;
  return ColumnSortRule(FSortColumn).IsPlain() ? TSortKeyKind::Text : TSortKeyKind::Ranked;
}

TRowSortKey TDelimitedListModel::MakeSortKey(int ARow, TSortKeyKind AKind) const {
  const QString& cell = Cell(ARow, FSortColumn);
  switch (AKind) {
    case TSortKeyKind::Text:
      return MakeTextKey(cell);
    case TSortKeyKind::Numeric:
      return MakeNumericKey(cell);
    case TSortKeyKind::Ranked:
      return MakeRankedKey(cell, ColumnSortRule(FSortColumn));
    case TSortKeyKind::Combined:
      break;
  }
  const TColumnFormats& primary = GetColumnFormat(FSortColumn);
  return MakeCombinedKey(cell, primary.DataType, primary.Width(), Cell(ARow, FSecondarySortColumn),
                         GetColumnFormat(FSecondarySortColumn).DataType);
}

bool TDelimitedListModel::SortKeyLess(const TRowSortKey& A, const TRowSortKey& B) const {
  // For descending order the arguments are swapped rather than the result negated, so equal keys
  // stay "not less" both ways.
  return FSortDescending ? CompareSortKeys(FSortKind, B, A) < 0 : CompareSortKeys(FSortKind, A, B) < 0;
}

// Quicksort around the key of the middle row, exchanging rows, cells, marks
// and objects together. The smaller part is sorted by recursion and the
// larger one by the loop, which keeps the stack shallow; the two parts are
// disjoint, so the order of work does not change the result.
void TDelimitedListModel::QuickSortRows(int ALo, int AHi) {
  while (ALo < AHi) {
    // The pivot is copied because the exchanges move keys within FSortKeys.
    const TRowSortKey pivot = FSortKeys[std::size_t(ALo + (AHi - ALo) / 2)];
    int i = ALo;
    int j = AHi;
    do {
      while (SortKeyLess(FSortKeys[std::size_t(i)], pivot)) ++i;
      while (SortKeyLess(pivot, FSortKeys[std::size_t(j)])) --j;
      // Keys equal to the pivot stop both scans and are exchanged, which keeps i and j inside
      // ALo..AHi without bound checks.
      if (i <= j) {
        ExchangeRows(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    // The part between j and i holds only keys equal to the pivot and is already in place.
    if (j - ALo < AHi - i) {
      if (ALo < j) QuickSortRows(ALo, j);
      ALo = i;
    } else {
      if (i < AHi) QuickSortRows(i, AHi);
      AHi = j;
    }
  }
}

void TDelimitedListModel::ExchangeRows(int I, int J) {
  FItems.Exchange(I, J);  // first: it raises before anything moved
  for (int column = 0; column < FCellColumns; ++column) {
    // Every column of the two rows moves, so the cells stay aligned with their texts.
    std::swap(CellRef(I, column), CellRef(J, column));
  }
  std::swap(FMarks[std::size_t(I)], FMarks[std::size_t(J)]);
  std::swap(FSortKeys[std::size_t(I)], FSortKeys[std::size_t(J)]);
}
