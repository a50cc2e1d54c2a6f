#pragma once

#include <QWidget>
#include <vector>

// A bar of fixed height whose controls sit at design positions: each keeps
// its distance to the left edge, to the right edge (measured in the design
// width), or to both, stretching with the bar.
//
// When the bar is too narrow for the design positions, the controls stand in
// their design order without overlapping: buttons give up width down to what
// their captions need, the stretching control takes what is left (at least
// a small minimum while there is room), and the gaps close up to 4 pixels.
class TButtonBar : public QWidget {
public:
  enum TAnchor { akLeft, akRight, akLeftRight };

  TButtonBar(int ADesignWidth, int AHeight, QWidget* AParent = nullptr);

  // Places AControl at ALeft in the design width, AWidth wide; its top and
  // height are ATop and AHeight. The bar becomes its parent.
  void Place(QWidget* AControl, int ALeft, int AWidth, TAnchor AAnchor, int ATop, int AHeight);

  // The narrowest bar in which the controls need not overlap.
  int MinimumArrangedWidth() const;

protected:
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  struct TPlacement {
    QWidget* Control;
    int Left;
    int Width;
    TAnchor Anchor;
    int Top;
    int Height;
  };

  void Arrange();
  bool DesignFits() const;
  void ArrangeDesign();
  void ArrangeCompressed();
  int NarrowestWidth(const TPlacement& APlacement) const;
  static int CompressedGap(const TPlacement& ALeft, const TPlacement& ARight);
  std::vector<TPlacement> InDesignOrder() const;

  int FDesignWidth;
  std::vector<TPlacement> FPlacements;
};
