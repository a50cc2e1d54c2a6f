/*
 * Implements a scroll area whose vertical scroll value is a row index and whose horizontal scroll
 * value is a pixel offset into an owner-set scroll width. Each setter clamps its input, lets
 * UpdateScrollRange re-derive both ranges from row count, row height, scroll width and viewport
 * size, and requests a repaint. paintEvent walks the visible rows and columns and hands each cell,
 * clipped, to the client. Every mouse, key, focus and context-menu event is forwarded to the
 * client unchanged, so the grid itself never moves the current row on input.
 */
#include "widgets/QZ_ListRowGrid.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

TListRowGrid::TListRowGrid(TListRowGridClient& AClient, QWidget* AParent)
    : QAbstractScrollArea(AParent), FClient(AClient) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  horizontalScrollBar()->setSingleStep(20);
  // Every change of the sideways scroll value, by the bar or by code, is re-emitted as
  // HorizontallyScrolled.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TListRowGrid::HorizontallyScrolled);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  verticalScrollBar()->setTracking(true);  // the rows follow the thumb while it is dragged
  // One step is one row, because the vertical value counts rows, not pixels.
  verticalScrollBar()->setSingleStep(1);
  viewport()->setMouseTracking(true);
  // The client paints every pixel of the viewport.
  viewport()->setAutoFillBackground(false);
  // Qt skips clearing the viewport before painting, so paintEvent must fill the dirty rectangle
  // itself first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The viewport may not have its final size yet; resizeEvent recomputes the ranges once it has.
  UpdateScrollRange();
}

void TListRowGrid::SetColCount(int ACount) {
  // A negative count leaves no columns; added columns get width 1.
  FColWidths.resize(std::size_t(std::max(ACount, 0)), 1);
  viewport()->update();
}

int TListRowGrid::ColWidth(int ACol) const {
  if (ACol < 0 || ACol >= ColCount()) return 0;
  return FColWidths[std::size_t(ACol)];
}

void TListRowGrid::SetColWidth(int ACol, int AWidth) {
  if (ACol < 0 || ACol >= ColCount()) return;
  // Negative widths are stored as 0, and paintEvent skips such empty cells.
  FColWidths[std::size_t(ACol)] = std::max(AWidth, 0);
  viewport()->update();
}

void TListRowGrid::SetRowHeight(int AHeight) {
  FRowHeight = std::max(AHeight, 1);
  UpdateScrollRange();
  viewport()->update();
}

void TListRowGrid::SetRowCount(int ACount) {
  FRowCount = std::max(ACount, 1);
  // Keeps the current row inside the rows: with row 9 of 10, SetRowCount(5) makes it row 4.
  if (FRow >= FRowCount) FRow = FRowCount - 1;
  UpdateScrollRange();
  viewport()->update();
}

void TListRowGrid::SetRow(int ARow) {
  // Out-of-range rows are clamped to the first or last row, and an unchanged row causes no
  // repaint.
  const int row = std::clamp(ARow, 0, FRowCount - 1);
  if (row == FRow) return;
  FRow = row;
  viewport()->update();
}

int TListRowGrid::TopRow() const { return verticalScrollBar()->value(); }

// The scroll bar clamps the value to its range, so a row past the end shows the last full page.
void TListRowGrid::SetTopRow(int ARow) { verticalScrollBar()->setValue(ARow); }

// Integer division leaves out a partly visible bottom row: a 100-pixel viewport with 15-pixel rows
// shows 6.
int TListRowGrid::VisibleRowCount() const { return viewport()->height() / FRowHeight; }

void TListRowGrid::MakeRowVisible(int ARow) {
  // At least 1, so a viewport shorter than a row still scrolls to the row.
  const int visible = std::max(VisibleRowCount(), 1);
  if (ARow < TopRow()) {
    SetTopRow(ARow);
  } else if (ARow >= TopRow() + visible) {
    // Makes ARow the last visible row: with 6 visible and top 10, row 20 sets top 15.
    SetTopRow(ARow - visible + 1);
  }
}

void TListRowGrid::SetScrollWidth(int AWidth) {
  const int width = std::max(AWidth, 0);
  if (width == FScrollWidth) return;
  FScrollWidth = width;
  UpdateScrollRange();
  viewport()->update();
}

int TListRowGrid::LeftOffset() const { return horizontalScrollBar()->value(); }

void TListRowGrid::SetCellPainting(bool AOn) {
  FCellPainting = AOn;
  viewport()->update();
}

int TListRowGrid::RowAt(int AY) const {
  if (AY < 0) return -1;
  // Rows counted from TopRow; a y past the last row yields an index at or above FRowCount and so
  // -1.
  const int row = TopRow() + AY / FRowHeight;
  return row < FRowCount ? row : -1;
}

QRect TListRowGrid::CellRect(int ACol, int ARow) const {
  // Sums the widths of earlier columns, minus the scroll offset: widths 50 and 80 with offset 30
  // put column 2 at x 100. Rows above TopRow get a negative y; an out-of-range column gets width
  // 0.
  int left = -LeftOffset();
  for (int col = 0; col < ACol && col < ColCount(); ++col) left += FColWidths[std::size_t(col)];
  return QRect(left, (ARow - TopRow()) * FRowHeight, ColWidth(ACol), FRowHeight);
}

int TListRowGrid::NavigationTarget(int AKey) const {
  const int last = FRowCount - 1;
  // A page is the fully visible row count, at least 1; results are clamped to the first and last
  // row.
  const int page = std::max(VisibleRowCount(), 1);
  switch (AKey) {
    case Qt::Key_Up:
      return std::max(FRow - 1, 0);
    case Qt::Key_Down:
      return std::min(FRow + 1, last);
    case Qt::Key_PageUp:
      return std::max(FRow - page, 0);
    case Qt::Key_PageDown:
      return std::min(FRow + page, last);
    case Qt::Key_Home:
      return 0;
    case Qt::Key_End:
      return last;
    default:
      return -1;
  }
}

void TListRowGrid::UpdateScrollRange() {
  const int visible = VisibleRowCount();
  QScrollBar* bar = verticalScrollBar();
  // The top row can go up to the point where the last row is at the bottom: 50 rows with 6 visible
  // give 0 to 44.
  bar->setRange(0, std::max(FRowCount - visible, 0));
  bar->setPageStep(std::max(visible, 1));
  QScrollBar* sideways = horizontalScrollBar();
  // Sideways range in pixels: how far the scroll width exceeds the viewport, or 0 when it fits.
  sideways->setRange(0, std::max(FScrollWidth - viewport()->width(), 0));
  sideways->setPageStep(std::max(viewport()->width(), 1));
}

void TListRowGrid::paintEvent(QPaintEvent* AEvent) {
  QPainter canvas(viewport());
  canvas.fillRect(AEvent->rect(), FClient.GridBackground());
  // With cell painting off, only the background is drawn.
  if (!FCellPainting) return;
  const int width = viewport()->width();
  const int height = viewport()->height();
  const int top = TopRow();
  for (int row = top; row < FRowCount; ++row) {
    const int y = (row - top) * FRowHeight;
    // Stops at the first row starting below the viewport; a partly visible last row is still
    // painted.
    if (y >= height) break;
    int x = -LeftOffset();
    for (int col = 0; col < ColCount() && x < width; ++col) {
      const QRect cell(x, y, FColWidths[std::size_t(col)], FRowHeight);
      // x advances before the skip, so skipped cells still shift the cells after them.
      x += cell.width();
      if (cell.isEmpty() || !cell.intersects(AEvent->rect())) continue;
      TGridDrawState state = 0;
      if (row == FRow) {
        state |= gdSelected | gdRowSelected;
        // Only column 0 of the current row gets gdFocused, and only while the grid has the focus.
        if (col == 0 && hasFocus()) state |= gdFocused;
      }
      // The clip and the save and restore keep each client drawing, and any painter state it
      // changes, inside its own cell.
      canvas.save();
      canvas.setClipRect(cell);
      FClient.GridDrawCell(canvas, col, row, cell, state);
      canvas.restore();
    }
  }
}

void TListRowGrid::resizeEvent(QResizeEvent* AEvent) {
  QAbstractScrollArea::resizeEvent(AEvent);
  // A new size changes the visible row count and the viewport width, both of which feed the
  // ranges.
  UpdateScrollRange();
}

// The deltas are ignored: positions are recomputed from the scroll bar values, so the whole
// viewport is repainted.
void TListRowGrid::scrollContentsBy(int /*ADx*/, int /*ADy*/) { viewport()->update(); }

void TListRowGrid::mousePressEvent(QMouseEvent* AEvent) { FClient.GridMousePress(*AEvent, false); }

void TListRowGrid::mouseDoubleClickEvent(QMouseEvent* AEvent) { FClient.GridMousePress(*AEvent, true); }

void TListRowGrid::mouseReleaseEvent(QMouseEvent* AEvent) { FClient.GridMouseRelease(*AEvent); }

void TListRowGrid::mouseMoveEvent(QMouseEvent* AEvent) { FClient.GridMouseMove(*AEvent); }

void TListRowGrid::keyPressEvent(QKeyEvent* AEvent) { FClient.GridKeyPress(*AEvent); }

void TListRowGrid::keyReleaseEvent(QKeyEvent* AEvent) { FClient.GridKeyRelease(*AEvent); }

void TListRowGrid::focusInEvent(QFocusEvent* AEvent) {
  QAbstractScrollArea::focusInEvent(AEvent);
  // Repaint, because the gdFocused bit depends on hasFocus.
  viewport()->update();
  FClient.GridFocusIn(AEvent->reason());
}

void TListRowGrid::focusOutEvent(QFocusEvent* AEvent) {
  QAbstractScrollArea::focusOutEvent(AEvent);
  viewport()->update();
  FClient.GridFocusOut(AEvent->reason());
}

void TListRowGrid::contextMenuEvent(QContextMenuEvent* AEvent) { FClient.GridContextMenu(*AEvent); }
