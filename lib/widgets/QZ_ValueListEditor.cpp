/*
 * Shows key/value rows in a two-column table and applies the key rules to what the user types.
 * Program changes go through SetItemText or InsertBlankRow, which raise FProgramChange so that
 * CellChanged ignores the itemChanged signals they cause. User edits reach CellChanged, which
 * turns line breaks into blanks and hands key cells to AcceptKey. Each key cell keeps its last
 * accepted text under AcceptedKeyRole; a refused key is put back from it, and the refusal is shown
 * later through a queued call. Insert, Ctrl+Delete and the context menu share the two row actions.
 */
#include "widgets/QZ_ValueListEditor.h"

#include "core/platform/GeneralError.h"
#include "core/platform/TextCompare.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

namespace {

// The text a key cell had when it was last accepted, to put back a refused edit.
constexpr int AcceptedKeyRole = Qt::UserRole;

// "\r\n" goes first so a Windows line break becomes one blank, not two: "a\r\nb" gives "a b".
QString WithoutLineBreaks(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

}  // namespace

TValueListEditor::TValueListEditor(QWidget* AParent)
    : QTableWidget(0, 2, AParent),
      FAddRowAction(new QAction(QStringLiteral("Add Row"), this)),
      FDeleteRowAction(new QAction(QStringLiteral("Delete Row"), this)) {
  verticalHeader()->hide();
  // Row height follows the font: six pixels more than its line height.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSectionsClickable(false);
  setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
  setTabKeyNavigation(true);

  FAddRowAction->setShortcut(QKeySequence(Qt::Key_Insert));
  FDeleteRowAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  connect(FAddRowAction, &QAction::triggered, this, &TValueListEditor::AddRowBelowCurrent);
  connect(FDeleteRowAction, &QAction::triggered, this, &TValueListEditor::DeleteCurrentRow);
  // itemChanged also fires for the program's own changes; CellChanged filters those out through
  // FProgramChange.
  connect(this, &QTableWidget::itemChanged, this, &TValueListEditor::CellChanged);
}

void TValueListEditor::SetTitles(const QString& AKeyTitle, const QString& AValueTitle) {
  setHorizontalHeaderLabels({AKeyTitle, AValueTitle});
  SetTitlesVisible(true);
}

void TValueListEditor::SetTitlesVisible(bool AVisible) { horizontalHeader()->setVisible(AVisible); }

void TValueListEditor::SetReadOnly(bool AReadOnly) {
  FReadOnly = AReadOnly;
  // Read-only only removes the edit triggers; keyPressEvent and contextMenuEvent check FReadOnly
  // themselves.
  setEditTriggers(AReadOnly ? NoEditTriggers : DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
}

QString TValueListEditor::Key(int ARow) const {
  const QTableWidgetItem* cell = item(ARow, KeyColumn);
  return cell != nullptr ? cell->text() : QString();
}

QString TValueListEditor::Value(int ARow) const {
  const QTableWidgetItem* cell = item(ARow, ValueColumn);
  return cell != nullptr ? cell->text() : QString();
}

void TValueListEditor::SetValue(int ARow, const QString& AValue) {
  // A row past the end has no cell, so the call does nothing.
  if (QTableWidgetItem* cell = item(ARow, ValueColumn)) SetItemText(cell, AValue);
}

int TValueListEditor::FindRow(const QString& AKey) const {
  for (int row = 0; row < rowCount(); ++row) {
    // The first match wins, so with unique keys off a later row with an equal key is never found.
    if (CompareTextLocale(Key(row), AKey) == 0) return row;
  }
  return -1;
}

int TValueListEditor::AppendRow(const QString& AKey, const QString& AValue) {
  const int row = rowCount();
  InsertBlankRow(row);
  SetItemText(item(row, KeyColumn), AKey);
  SetItemText(item(row, ValueColumn), AValue);
  return row;
}

void TValueListEditor::InsertBlankRow(int ARow) {
  // Clamped: -5 inserts at the top, and 99 in a 3-row grid appends at row 3.
  const int row = std::clamp(ARow, 0, rowCount());
  // Keeps CellChanged from treating the new empty cells as user edits; a counter rather than a
  // flag lets guarded sections nest.
  ++FProgramChange;
  insertRow(row);
  auto* key = new QTableWidgetItem;
  // A new key cell starts with the empty text as its accepted key, which is what a refused first
  // entry falls back to.
  key->setData(AcceptedKeyRole, QString());
  setItem(row, KeyColumn, key);
  setItem(row, ValueColumn, new QTableWidgetItem);
  --FProgramChange;
}

void TValueListEditor::DeleteRow(int ARow) {
  if (ARow >= 0 && ARow < rowCount()) removeRow(ARow);
}

void TValueListEditor::ClearRows() { setRowCount(0); }

void TValueListEditor::CommitPendingEdit() {
  // There is nothing to commit unless a cell editor is open.
  if (state() != EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    // commitData writes the typed text to the item, which raises itemChanged, so the key rules run
    // before the editor closes.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

QStringList TValueListEditor::Strings() const {
  QStringList lines;
  for (int row = 0; row < rowCount(); ++row) lines.append(Key(row) + QLatin1Char('=') + Value(row));
  return lines;
}

void TValueListEditor::SetStrings(const QStringList& ALines) {
  ClearRows();
  for (const QString& line : ALines) {
    // Split at the first "=": "a=b=c" gives key "a" and value "b=c"; "plain" gives key "plain"
    // with an empty value.
    const qsizetype at = line.indexOf(QLatin1Char('='));
    AppendRow(at < 0 ? line : line.left(at), at < 0 ? QString() : line.mid(at + 1));
  }
}

void TValueListEditor::keyPressEvent(QKeyEvent* event) {
  // While a cell editor is open these keys go to the editor and keep their usual meaning there.
  if (!FReadOnly && state() != EditingState) {
    const bool plain = event->modifiers() == Qt::NoModifier;
    if (event->key() == Qt::Key_Insert && plain) {
      AddRowBelowCurrent();
      return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
      DeleteCurrentRow();
      return;
    }
    const int last = rowCount() - 1;
    // Down on the last row adds a row only when that row is not blank, so repeated presses never
    // stack blank rows. With no rows, last and currentRow are both -1, and the first row is added.
    if (event->key() == Qt::Key_Down && plain && currentRow() == last && (last < 0 || !RowIsBlank(last))) {
      InsertBlankRow(last + 1);
      setCurrentCell(last + 1, KeyColumn);
      return;
    }
  }
  QTableWidget::keyPressEvent(event);
}

void TValueListEditor::contextMenuEvent(QContextMenuEvent* event) {
  if (FReadOnly) return;
  // Delete is disabled when no row is current; Add always works and appends when no row is
  // current.
  FDeleteRowAction->setEnabled(currentRow() >= 0);
  QMenu menu(this);
  menu.addAction(FAddRowAction);
  menu.addAction(FDeleteRowAction);
  menu.exec(event->globalPos());
}

void TValueListEditor::CellChanged(QTableWidgetItem* AItem) {
  // Changes made by this class itself are left as they are.
  if (FProgramChange > 0) return;
  const QString text = WithoutLineBreaks(AItem->text());
  // Goes through SetItemText so the stripped text does not come back into this handler.
  if (text != AItem->text()) SetItemText(AItem, text);
  if (AItem->column() == KeyColumn) AcceptKey(AItem);
}

void TValueListEditor::AcceptKey(QTableWidgetItem* AItem) {
  const QString accepted = AItem->data(AcceptedKeyRole).toString();
  // An unchanged key needs no check; this includes text that SetItemText has just stored as
  // accepted.
  if (AItem->text() == accepted) return;
  const QString refusal = KeyRefusal(AItem->row(), AItem->text());
  if (refusal.isEmpty()) {
    // Records the new text as the accepted key.
    SetItemText(AItem, AItem->text());
    return;
  }
  // The refused text gives way to the last accepted key.
  SetItemText(AItem, accepted);
  // Reported once the edit has finished, so a message box never opens
  // while the cell editor is still committing.
  QMetaObject::invokeMethod(
      this, [refusal] { ShowGeneralError(refusal); }, Qt::QueuedConnection);
}

QString TValueListEditor::KeyRefusal(int ARow, const QString& AKey) const {
  if (AKey.contains(QLatin1Char('='))) return QStringLiteral("A key may not contain \"=\": %1").arg(AKey);
  // Empty keys never clash, so several rows may have a blank key.
  if (!FUniqueKeys || AKey.isEmpty()) return {};
  for (int row = 0; row < rowCount(); ++row) {
    // The row being edited is skipped, so only other rows can clash with it.
    if (row != ARow && CompareTextLocale(Key(row), AKey) == 0) {
      return QStringLiteral("A row with the key \"%1\" already exists.").arg(AKey);
    }
  }
  return {};
}

void TValueListEditor::SetItemText(QTableWidgetItem* AItem, const QString& AText) {
  ++FProgramChange;
  AItem->setText(AText);
  // Key cells remember this text as accepted, so keys set by the program skip the checks and
  // become what a refused edit restores.
  if (AItem->column() == KeyColumn) AItem->setData(AcceptedKeyRole, AText);
  --FProgramChange;
}

void TValueListEditor::AddRowBelowCurrent() {
  // With no current row the new row goes at the end.
  const int row = currentRow() < 0 ? rowCount() : currentRow() + 1;
  InsertBlankRow(row);
  setCurrentCell(row, KeyColumn);
}

void TValueListEditor::DeleteCurrentRow() { DeleteRow(currentRow()); }

bool TValueListEditor::RowIsBlank(int ARow) const { return Key(ARow).isEmpty() && Value(ARow).isEmpty(); }
