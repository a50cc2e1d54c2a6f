#include "app/UButtonBar.h"

#include <QAbstractButton>

#include <algorithm>

namespace {

// The stretching control (the save-path label) keeps at least this much
// while the buttons still have width to give.
constexpr int kStretchMinimum = 80;
// The gap between controls of a closed-up bar, at most.
constexpr int kCompressedGap = 4;
// Around a button's caption and between its glyph and caption.
constexpr int kButtonPadding = 14;
constexpr int kGlyphSpacing = 4;

}  // namespace

TButtonBar::TButtonBar(int ADesignWidth, int AHeight, QWidget* AParent) : QWidget(AParent), FDesignWidth(ADesignWidth) {
  setFixedHeight(AHeight);
}

void TButtonBar::Place(QWidget* AControl, int ALeft, int AWidth, TAnchor AAnchor, int ATop, int AHeight) {
  AControl->setParent(this);
  FPlacements.push_back({AControl, ALeft, AWidth, AAnchor, ATop, AHeight});
  Arrange();
}

void TButtonBar::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  Arrange();
}

void TButtonBar::Arrange() {
  if (DesignFits()) {
    ArrangeDesign();
  } else {
    ArrangeCompressed();
  }
}

std::vector<TButtonBar::TPlacement> TButtonBar::InDesignOrder() const {
  std::vector<TPlacement> ordered = FPlacements;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TPlacement& A, const TPlacement& B) { return A.Left < B.Left; });
  return ordered;
}

// A button needs its caption and glyph with a small margin, less than the
// roomy size it asks for; a stretching control gives way first.
int TButtonBar::NarrowestWidth(const TPlacement& APlacement) const {
  if (APlacement.Anchor == akLeftRight) return 0;
  int needed = APlacement.Control->sizeHint().width();
  if (const auto* button = qobject_cast<const QAbstractButton*>(APlacement.Control)) {
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + kGlyphSpacing;
    needed = std::min(needed, button->fontMetrics().horizontalAdvance(caption) + glyph + kButtonPadding);
  }
  return std::min(APlacement.Width, needed);
}

// The design positions at this width, checked for overlaps in design order.
bool TButtonBar::DesignFits() const {
  const int shift = width() - FDesignWidth;
  int previousRight = 0;
  for (const TPlacement& placement : InDesignOrder()) {
    int left = placement.Left;
    int controlWidth = placement.Width;
    if (placement.Anchor == akRight) left += shift;
    if (placement.Anchor == akLeftRight) {
      controlWidth += shift;
      if (controlWidth < std::min(kStretchMinimum, placement.Width)) return false;
    }
    if (left < previousRight) return false;
    previousRight = left + controlWidth;
  }
  return true;
}

void TButtonBar::ArrangeDesign() {
  for (const TPlacement& placement : FPlacements) {
    const int rightMargin = FDesignWidth - (placement.Left + placement.Width);
    int left = placement.Left;
    int controlWidth = placement.Width;
    if (placement.Anchor == akRight) left = width() - rightMargin - placement.Width;
    if (placement.Anchor == akLeftRight) controlWidth = std::max(0, width() - rightMargin - placement.Left);
    placement.Control->setGeometry(left, placement.Top, controlWidth, placement.Height);
  }
}

int TButtonBar::CompressedGap(const TPlacement& ALeft, const TPlacement& ARight) {
  return std::clamp(ARight.Left - (ALeft.Left + ALeft.Width), 0, kCompressedGap);
}

int TButtonBar::MinimumArrangedWidth() const {
  const std::vector<TPlacement> ordered = InDesignOrder();
  if (ordered.empty()) return 0;
  int needed = ordered.front().Left + FDesignWidth - (ordered.back().Left + ordered.back().Width);
  for (std::size_t index = 0; index < ordered.size(); ++index) {
    needed += NarrowestWidth(ordered[index]);
    if (index + 1 < ordered.size()) needed += CompressedGap(ordered[index], ordered[index + 1]);
  }
  return needed;
}

// Every button gets the same share t of the width it may give up; the
// stretching control gets what remains. Below the narrowest arrangement the
// controls still do not overlap; the last ones leave the bar on the right.
void TButtonBar::ArrangeCompressed() {
  const std::vector<TPlacement> ordered = InDesignOrder();
  if (ordered.empty()) return;
  int fixedNeed = MinimumArrangedWidth();
  int giveable = 0;
  bool stretches = false;
  for (const TPlacement& placement : ordered) {
    if (placement.Anchor == akLeftRight) {
      stretches = true;
    } else {
      giveable += placement.Width - NarrowestWidth(placement);
    }
  }
  const int stretchShare = stretches ? kStretchMinimum : 0;
  const int spare = width() - fixedNeed - stretchShare;
  const double share = giveable > 0 ? std::clamp(double(spare) / giveable, 0.0, 1.0) : 0.0;
  int used = fixedNeed;
  std::vector<int> widths;
  for (const TPlacement& placement : ordered) {
    const int narrowest = NarrowestWidth(placement);
    const int controlWidth =
        placement.Anchor == akLeftRight ? 0 : narrowest + int(share * (placement.Width - narrowest));
    used += controlWidth - narrowest;
    widths.push_back(controlWidth);
  }
  int x = ordered.front().Left;
  for (std::size_t index = 0; index < ordered.size(); ++index) {
    const TPlacement& placement = ordered[index];
    int controlWidth = widths[index];
    if (placement.Anchor == akLeftRight) controlWidth = std::max(0, width() - used);
    placement.Control->setGeometry(x, placement.Top, controlWidth, placement.Height);
    x += controlWidth;
    if (index + 1 < ordered.size()) x += CompressedGap(placement, ordered[index + 1]);
  }
}
