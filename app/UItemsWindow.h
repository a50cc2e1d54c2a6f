#pragma once

// The "Items" window: every item of every character and shared stash in one
// sortable table, filtered as the player types.

#include "character/UItemRows.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TItemLookup;

// The rows behind the table: all rows in the order of the sorted column, and
// the ones the search lets through.
class TItemTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit TItemTableModel(QObject* AParent = nullptr);

  // Takes the rows in the order of the column sorted last.
  void SetRows(std::vector<TItemRow> ARows);
  void SetSearch(const TItemSearch& ASearch);

  int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
  void sort(int AColumn, Qt::SortOrder AOrder = Qt::AscendingOrder) override;

  const std::vector<TItemRow>& Rows() const { return FRows; }
  // The row shown at table row AViewRow.
  const TItemRow& ShownRow(int AViewRow) const;
  // Positions in Rows() of the rows shown, in table order.
  const std::vector<int>& Shown() const { return FShown; }

private:
  struct TSearchResult {
    TItemSearch Search;
    std::vector<int> Shown;
  };
  static constexpr std::size_t MaxSearchHistory = 16;

  // Orders all rows by the sort column, then filters them again.
  void OrderAndFilter();

  std::vector<TItemRow> FRows;
  std::vector<int> FOrder;
  std::vector<int> FShown;
  // The rows' search texts in FOrder's order.
  TItemSearchTexts FTexts;
  TItemSearch FSearch;
  int FSortColumn = -1;
  Qt::SortOrder FSortOrder = Qt::AscendingOrder;
  // The latest searches and their rows, oldest first.
  std::vector<TSearchResult> FHistory;
};

class TFItems : public QDialog {
  Q_OBJECT

public:
  explicit TFItems(QWidget* AParent = nullptr);

  // Shows the items of AIndex named through ALookup, keeping the search.
  void SetIndex(const TItemIndex& AIndex, const TItemLookup& ALookup);

  // What typing in the search box does.
  void SetSearchText(const QString& AText);
  // Copies the selected rows (tab-separated, with a header line).
  void CopySelection();
  // Writes the shown rows to a CSV file; raises EFileError when it cannot.
  void ExportCsv(const QString& AFileName) const;

  QLineEdit* SearchBox() const { return edSearch; }
  QCheckBox* DuplicatesBox() const { return cbDuplicates; }
  QTableView* Table() const { return tvItems; }
  QLabel* StatusLabel() const { return lbStatus; }
  const TItemTableModel& Model() const { return *FModel; }

signals:
  // A character's row was double-clicked.
  void CharacterChosen(const QString& AName, const QString& AFile);

private:
  void ApplySearch();
  void ShowCount();
  void btnExportClick();
  void RowDoubleClicked(const QModelIndex& AIndex);

  QLineEdit* edSearch;
  QCheckBox* cbDuplicates;
  QTableView* tvItems;
  QLabel* lbStatus;
  QPushButton* btnCopy;
  QPushButton* btnExport;
  QPushButton* btnClose;
  TItemTableModel* FModel;
  // Files of the index that could not be read in full.
  int FProblemCount = 0;
};
