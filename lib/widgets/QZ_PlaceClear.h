#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of AFrameSize (frame included) goes so that it covers
// nothing of AAvoid and stays inside AScreen: at APreferred when that is
// clear, else below AAvoid, above it, to its right or to its left, each
// kept inside the screen, with AGap pixels between. When no place is clear
// (a screen too small), APreferred moved inside the screen.
QPoint PlaceClearOf(const QSize& AFrameSize, const QPoint& APreferred, const QRect& AAvoid, const QRect& AScreen,
                    int AGap = 8);

// The outer size a top-level window has, or will have once a window manager
// has framed it: before its first showing the frame is not known yet, so a
// title bar and border of the usual size are allowed for.
QSize ExpectedFrameSize(const QWidget& AWindow);

// Moves the window off AAvoid (global coordinates) on its screen; a window
// that covers none of it stays where it is.
void MoveClearOf(QWidget& AWindow, const QRect& AAvoid);
