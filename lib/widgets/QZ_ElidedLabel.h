#pragma once

#include <QLabel>

// A one-line label whose text, when it does not fit, loses its middle to an
// ellipsis ("…"), so both ends of a path stay readable. The whole text shows
// as the label's tooltip. text() is always the whole text.
class TElidedLabel : public QLabel {
  Q_OBJECT

public:
  explicit TElidedLabel(QWidget* AParent = nullptr);

  // The text as painted in the label's present width.
  QString ShownText() const;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  bool event(QEvent* AEvent) override;
};
