#pragma once

// Reading the Items window's table and double-clicking its rows in tests.

#include "app/UItemsWindow.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>
#include <QTest>

// The texts of one column as the table shows them, top to bottom.
inline QStringList ItemsColumn(const TFItems& AWindow, int AColumn) {
  QStringList texts;
  const QAbstractItemModel* model = AWindow.Table()->model();
  for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, AColumn).data().toString();
  return texts;
}

// Clicks a row's name cell, then double-clicks it, as the player does.
inline void DoubleClickItemRow(const TFItems& AWindow, int ARow) {
  QTableView* table = AWindow.Table();
  const QRect cell = table->visualRect(table->model()->index(ARow, icName));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}
