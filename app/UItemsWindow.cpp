/*
 * A table model and a dialog for browsing item rows. TItemTableModel holds every row in FRows and
 * FOrder, their positions sorted by the chosen column. FShown holds the positions that pass the
 * current search, in table order, so table row n is FRows[FShown[n]]. New rows or a new sort
 * rebuild the order, the search texts and the filter, and forget the search history. Searches
 * reuse earlier results. TFItems turns the search box and the duplicates box into searches and
 * keeps the count label current. Copy, export and double-click all reach rows through FShown.
 */
#include "app/UItemsWindow.h"

#include "core/platform/Errors.h"
#include "core/platform/TextFile.h"
#include "widgets/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

// ---------------------------------------------------------------- model

TItemTableModel::TItemTableModel(QObject* AParent) : QAbstractTableModel(AParent) {}

// The reset tells views to drop their indexes into the old vector. The last sort column and the
// current search both carry over to the new rows.
void TItemTableModel::SetRows(std::vector<TItemRow> ARows) {
  beginResetModel();
  FRows = std::move(ARows);
  OrderAndFilter();
  endResetModel();
}

void TItemTableModel::OrderAndFilter() {
  FOrder.resize(FRows.size());
  // FOrder starts as 0..n-1, the rows as given; with no sort column (-1) it stays that way.
  std::iota(FOrder.begin(), FOrder.end(), 0);
  if (FSortColumn >= 0) {
    auto key = [&](int row) -> const TItemRow& { return FRows[static_cast<std::size_t>(row)]; };
    auto less = [&](int a, int b) {
      // Stack compares as a number and every other column compares by its text, ignoring case; as
      // text, "10" would sort before "9".
      if (FSortColumn == icStack) return key(a).Stack < key(b).Stack;
      return ItemCellText(key(a), FSortColumn).compare(ItemCellText(key(b), FSortColumn), Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(FOrder.begin(), FOrder.end(), less);
    // The descending order is the ascending stable result reversed, so equal rows come out in
    // reverse of their given order.
    if (FSortOrder == Qt::DescendingOrder) std::reverse(FOrder.begin(), FOrder.end());
  }
  FTexts = TItemSearchTexts(FRows, FOrder);
  FShown = FTexts.FilterAll(FSearch);
  // The stored results list rows in the old order, or rows of the old vector, so they cannot be
  // reused.
  FHistory.clear();
}

// The rows of a search seen since the rows or their order last changed are
// taken as they were; otherwise the search starts from the rows of the
// narrowest earlier search it narrows (one more letter typed starts from the
// rows shown now), and only a new search of all rows reads every row.
void TItemTableModel::SetSearch(const TItemSearch& ASearch) {
  FSearch = ASearch;
  // Starts from all rows and moves to the smallest earlier result that this search narrows. For
  // example, if "s" showed 300 rows and "sw" showed 40, a search "swo" that narrows both filters
  // only the 40.
  const std::vector<int>* from = &FOrder;
  const std::vector<int>* found = nullptr;
  for (const TSearchResult& earlier : FHistory) {
    if (earlier.Search == ASearch) found = &earlier.Shown;
    if (ASearch.Narrows(earlier.Search) && earlier.Shown.size() < from->size()) from = &earlier.Shown;
  }
  beginResetModel();
  if (found != nullptr) {
    // An identical earlier search is taken as it was, with no filtering.
    FShown = *found;
  } else {
    FShown = from == &FOrder ? FTexts.FilterAll(FSearch) : FTexts.FilterSome(*from, FSearch);
  }
  endResetModel();
  if (found == nullptr) {
    // The history keeps at most 16 entries and drops the oldest. A reused result is not added
    // again.
    if (FHistory.size() >= MaxSearchHistory) FHistory.erase(FHistory.begin());
    FHistory.push_back({ASearch, FShown});
  }
}

int TItemTableModel::rowCount(const QModelIndex& AParent) const {
  // A flat table: a valid parent has no children.
  return AParent.isValid() ? 0 : static_cast<int>(FShown.size());
}

int TItemTableModel::columnCount(const QModelIndex& AParent) const { return AParent.isValid() ? 0 : ItemColumnCount; }

const TItemRow& TItemTableModel::ShownRow(int AViewRow) const {
  // at() throws for a view row outside FShown.
  return FRows[static_cast<std::size_t>(FShown.at(static_cast<std::size_t>(AViewRow)))];
}

QVariant TItemTableModel::data(const QModelIndex& AIndex, int ARole) const {
  // The range check comes first, so a stale index yields an empty value instead of the throw from
  // ShownRow.
  if (!AIndex.isValid() || AIndex.row() >= rowCount()) return {};
  const TItemRow& row = ShownRow(AIndex.row());
  switch (ARole) {
    case Qt::DisplayRole:
      return ItemCellText(row, AIndex.column());
    case Qt::ToolTipRole: {
      // The tooltip shows the base, prefix and suffix paths one per line, leaving out an empty
      // prefix or suffix.
      QStringList paths{row.Base};
      if (!row.Prefix.isEmpty()) paths << row.Prefix;
      if (!row.Suffix.isEmpty()) paths << row.Suffix;
      return paths.join(QLatin1Char('\n'));
    }
    case Qt::TextAlignmentRole:
      if (AIndex.column() == icStack) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant TItemTableModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole) return {};
  return ItemColumnTitle(ASection);
}

// Sorts all rows once by the column; the search, and rows set later, keep
// that order.
void TItemTableModel::sort(int AColumn, Qt::SortOrder AOrder) {
  // A column outside 0..ItemColumnCount-1 leaves the order and the view untouched.
  if (AColumn < 0 || AColumn >= ItemColumnCount) return;
  FSortColumn = AColumn;
  FSortOrder = AOrder;
  // Reported as a layout change, since the rows stay the same and only their order and filter
  // change.
  emit layoutAboutToBeChanged();
  OrderAndFilter();
  emit layoutChanged();
}

// ---------------------------------------------------------------- window

TFItems::TFItems(QWidget* AParent) : QDialog(AParent) {
  setObjectName(QStringLiteral("FItems"));
  setWindowTitle(QStringLiteral("Items"));
  resize(1200, 640);

  edSearch = new QLineEdit(this);
  edSearch->setObjectName(QStringLiteral("edSearch"));
  edSearch->setPlaceholderText(QStringLiteral("Search items (every word, in the name or record path)"));
  edSearch->setClearButtonEnabled(true);
  cbDuplicates = new QCheckBox(QStringLiteral("&Duplicates only"), this);
  cbDuplicates->setObjectName(QStringLiteral("cbDuplicates"));
  cbDuplicates->setToolTip(QStringLiteral("Only items held two or more times (same base record, prefix and suffix)"));

  FModel = new TItemTableModel(this);
  tvItems = new QTableView(this);
  tvItems->setObjectName(QStringLiteral("tvItems"));
  tvItems->setModel(FModel);
  tvItems->setSortingEnabled(true);
  // This calls the model's sort, so the name column is set as the sort column before any rows
  // arrive; SetRows then keeps that order.
  tvItems->sortByColumn(icName, Qt::AscendingOrder);
  tvItems->setSelectionBehavior(QAbstractItemView::SelectRows);
  tvItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tvItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvItems->setAlternatingRowColors(true);
  tvItems->setWordWrap(false);
  // Record paths differ at their end: keep both ends in sight.
  tvItems->setTextElideMode(Qt::ElideMiddle);
  tvItems->verticalHeader()->setVisible(false);
  tvItems->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  QHeaderView* header = tvItems->horizontalHeader();
  header->setStretchLastSection(true);
  // One width per column; the last column also stretches to fill the table.
  const int widths[ItemColumnCount] = {340, 340, 130, 160, 80, 50};
  for (int column = 0; column < ItemColumnCount; ++column) tvItems->setColumnWidth(column, widths[column]);

  lbStatus = new QLabel(this);
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  btnCopy = new QPushButton(QStringLiteral("&Copy"), this);
  btnCopy->setObjectName(QStringLiteral("btnCopy"));
  btnCopy->setToolTip(QStringLiteral("Copy the selected rows, tab-separated (Ctrl+C)"));
  btnExport = new QPushButton(QStringLiteral("&Export CSV..."), this);
  btnExport->setObjectName(QStringLiteral("btnExport"));
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("&Search:"), this));
  // The label is the layout's first item; as the search box's buddy, Alt+S puts the focus in the
  // search box.
  static_cast<QLabel*>(top->itemAt(0)->widget())->setBuddy(edSearch);
  top->addWidget(edSearch, 1);
  top->addWidget(cbDuplicates);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lbStatus, 1);
  bottom->addWidget(btnCopy);
  bottom->addWidget(btnExport);
  bottom->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(tvItems, 1);
  layout->addLayout(bottom);

  // Both widgets trigger one search built from their two current values.
  connect(edSearch, &QLineEdit::textChanged, this, [this] { ApplySearch(); });
  connect(cbDuplicates, &QCheckBox::toggled, this, [this] { ApplySearch(); });
  connect(tvItems, &QTableView::doubleClicked, this, &TFItems::RowDoubleClicked);
  connect(btnCopy, &QPushButton::clicked, this, &TFItems::CopySelection);
  connect(btnExport, &QPushButton::clicked, this, &TFItems::btnExportClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
  auto* copy = new QShortcut(QKeySequence::Copy, tvItems);
  // The shortcut is limited to the table, so Ctrl+C in the search box still copies its text.
  copy->setContext(Qt::WidgetShortcut);
  connect(copy, &QShortcut::activated, this, &TFItems::CopySelection);
  ShowCount();
}

void TFItems::SetIndex(const TItemIndex& AIndex, const TItemLookup& ALookup) {
  FModel->SetRows(MakeItemRows(AIndex, ALookup));
  QStringList problems;
  for (const TItemProblem& problem : AIndex.Problems())
    problems << problem.File + QStringLiteral(": ") + problem.Message;
  // One problem entry is counted per line; the status label reports this count as files not read
  // in full.
  FProblemCount = static_cast<int>(problems.size());
  lbStatus->setToolTip(problems.join(QLatin1Char('\n')));
  ShowCount();
}

void TFItems::SetSearchText(const QString& AText) {
  // Setting unchanged text emits no textChanged, so the search is applied directly; either way the
  // search runs.
  if (edSearch->text() == AText) {
    ApplySearch();
  } else {
    edSearch->setText(AText);
  }
}

void TFItems::ApplySearch() {
  FModel->SetSearch(TItemSearch(edSearch->text(), cbDuplicates->isChecked()));
  ShowCount();
}

void TFItems::ShowCount() {
  // Uses the default locale, so 12345 shows as "12,345" with English grouping.
  const QLocale locale;
  QString text = QStringLiteral("%1 of %2 items")
                     .arg(locale.toString(static_cast<qlonglong>(FModel->Shown().size())),
                          locale.toString(static_cast<qlonglong>(FModel->Rows().size())));
  if (FProblemCount > 0) text += QStringLiteral(" - %1 file(s) could not be read in full").arg(FProblemCount);
  lbStatus->setText(text);
}

void TFItems::CopySelection() {
  // In table order, whatever order the rows were selected in.
  std::vector<int> viewRows;
  // selectedRows gives one index per fully selected row, in selection order, which is why the rows
  // are sorted next.
  for (const QModelIndex& index : tvItems->selectionModel()->selectedRows()) viewRows.push_back(index.row());
  if (viewRows.empty()) return;
  std::sort(viewRows.begin(), viewRows.end());
  std::vector<int> rows;
  rows.reserve(viewRows.size());
  // Table rows are mapped through FShown to positions in Rows().
  for (const int viewRow : viewRows) rows.push_back(FModel->Shown().at(static_cast<std::size_t>(viewRow)));
  QApplication::clipboard()->setText(ItemRowsTabText(FModel->Rows(), rows));
}

void TFItems::ExportCsv(const QString& AFileName) const {
  // Exports only the shown rows, in table order. An EError from the write reaches the caller.
  WriteFileBytesAtomic(AFileName, ItemRowsCsv(FModel->Rows(), FModel->Shown()).toUtf8());
}

void TFItems::btnExportClick() {
  QFileDialog picker(this, QStringLiteral("Export Items"));
  picker.setObjectName(QStringLiteral("ExportPicker"));
  picker.setAcceptMode(QFileDialog::AcceptSave);
  picker.setNameFilter(QStringLiteral("CSV files (*.csv)"));
  picker.setDefaultSuffix(QStringLiteral("csv"));
  picker.selectFile(QStringLiteral("items.csv"));
  // Nothing is written when the picker is cancelled or returns no file.
  if (DialogSeam::Exec(picker) != QDialog::Accepted || picker.selectedFiles().isEmpty()) return;
  const QString file = picker.selectedFiles().first();
  try {
    ExportCsv(file);
  } catch (const EError& error) {
    // The message replaces the count until the next search or index update calls ShowCount.
    lbStatus->setText(QStringLiteral("Could not write %1: %2").arg(file, error.Message()));
  }
}

void TFItems::RowDoubleClicked(const QModelIndex& AIndex) {
  if (!AIndex.isValid()) return;
  const TItemRow& row = FModel->ShownRow(AIndex.row());
  // Only character rows emit; a double-click on any other row does nothing.
  if (row.IsCharacter) emit CharacterChosen(row.Owner, row.OwnerFile);
}
