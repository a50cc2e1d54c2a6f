/*
 * Paints the label's text itself, with the middle elided to fit the present width, in place of
 * QLabel's own painting. Its minimum width is zero, so layouts can shrink it freely. Unless an
 * explicit tooltip is set, hovering shows the whole text.
 */
#include "widgets/QZ_ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

TElidedLabel::TElidedLabel(QWidget* AParent) : QLabel(AParent) {
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setTextFormat(Qt::PlainText);
}

QString TElidedLabel::ShownText() const {
  // The width available for text is the contents width less the margin on both sides, matching the
  // area that paintEvent draws into.
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width() - 2 * margin());
}

// A width of 0 lets a layout shrink the label below its text width, while the height stays that of
// one line.
QSize TElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void TElidedLabel::paintEvent(QPaintEvent* /*AEvent*/) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), ShownText(), foregroundRole());
}

bool TElidedLabel::event(QEvent* AEvent) {
  // Applies only when no tooltip was set explicitly. Returning true consumes the event, and with
  // empty text any tip already shown is hidden.
  if (AEvent->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    const auto* help = static_cast<QHelpEvent*>(AEvent);
    if (text().isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text(), this);
    }
    return true;
  }
  return QLabel::event(AEvent);
}
