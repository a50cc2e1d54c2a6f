/*
 * Stores pixmaps numbered from zero in the order they are added. Add forces each one to the list's
 * width and height, ignoring aspect ratio, so a 32x16 image added to a 16x16 list is squashed.
 */
#include "widgets/QZ_ImageList.h"

#include "core/platform/Errors.h"

#include <QPainter>

TImageList::TImageList(int AWidth, int AHeight, QObject* AParent)
    : QObject(AParent), FWidth(AWidth), FHeight(AHeight) {}

int TImageList::Add(const QPixmap& AImage) {
  if (AImage.size() == QSize(FWidth, FHeight)) {
    FImages.push_back(AImage);
  } else {
    FImages.push_back(AImage.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  return Count() - 1;
}

const QPixmap& TImageList::Image(int AIndex) const {
  // Unlike Draw, a bad number throws here, because there is no pixmap to return a reference to.
  if (AIndex < 0 || AIndex >= Count()) throw EListError(ListIndexErrorMessage(AIndex));
  return FImages[std::size_t(AIndex)];
}

void TImageList::Draw(QPainter& ACanvas, int AX, int AY, int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return;
  ACanvas.drawPixmap(AX, AY, FImages[std::size_t(AIndex)]);
}
