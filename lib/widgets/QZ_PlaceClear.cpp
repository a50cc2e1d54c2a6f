/*
 * Finds and applies a position that keeps a top-level window's frame off a given rectangle.
 * PlaceClearOf tries five candidate positions in order, each pushed inside the screen, and takes
 * the first whose frame misses the avoided rectangle grown by the gap. MoveClearOf picks a screen,
 * estimates the frame with ExpectedFrameSize, and moves the window only when the position differs.
 */
#include "widgets/QZ_PlaceClear.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

namespace {

// A title bar and borders as window managers commonly draw them.
constexpr int kAssumedTitleHeight = 32;
constexpr int kAssumedBorder = 4;

QPoint InsideScreen(const QPoint& ATopLeft, const QSize& ASize, const QRect& AScreen) {
  // When the window is wider than the screen, max wins and its left edge sits on the screen's
  // left; screen 0 to 1919, width 400, x 1700 gives 1520.
  const int x = std::max(AScreen.left(), std::min(ATopLeft.x(), AScreen.right() + 1 - ASize.width()));
  const int y = std::max(AScreen.top(), std::min(ATopLeft.y(), AScreen.bottom() + 1 - ASize.height()));
  return {x, y};
}

}  // namespace

QPoint PlaceClearOf(const QSize& AFrameSize, const QPoint& APreferred, const QRect& AAvoid, const QRect& AScreen,
                    int AGap) {
  // Candidates are tested against the rectangle grown by the gap, so one closer than AGap is
  // rejected.
  const QRect avoid = AAvoid.adjusted(-AGap, -AGap, AGap, AGap);
  const std::array<QPoint, 5> candidates = {
      APreferred,
      QPoint(APreferred.x(), AAvoid.bottom() + 1 + AGap),
      QPoint(APreferred.x(), AAvoid.top() - AGap - AFrameSize.height()),
      QPoint(AAvoid.right() + 1 + AGap, APreferred.y()),
      QPoint(AAvoid.left() - AGap - AFrameSize.width(), APreferred.y()),
  };
  for (const QPoint& candidate : candidates) {
    const QPoint placed = InsideScreen(candidate, AFrameSize, AScreen);
    if (!QRect(placed, AFrameSize).intersects(avoid)) return placed;
  }
  return InsideScreen(APreferred, AFrameSize, AScreen);
}

QSize ExpectedFrameSize(const QWidget& AWindow) {
  const QSize frame = AWindow.frameGeometry().size();
  // A frame equal to the client size means no decoration is known yet, so assumed borders are
  // added: 800x600 becomes 808x636.
  if (AWindow.isVisible() && frame != AWindow.size()) return frame;
  return AWindow.size() + QSize(2 * kAssumedBorder, kAssumedTitleHeight + kAssumedBorder);
}

void MoveClearOf(QWidget& AWindow, const QRect& AAvoid) {
  const QScreen* screen = QGuiApplication::screenAt(AAvoid.center());
  // Falls back to the window's own screen, then the primary screen; with none, the window is left
  // alone.
  if (screen == nullptr) screen = AWindow.screen() != nullptr ? AWindow.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QPoint current = AWindow.frameGeometry().topLeft();
  const QPoint placed = PlaceClearOf(ExpectedFrameSize(AWindow), current, AAvoid, screen->availableGeometry());
  if (placed != current) AWindow.move(placed);
}
