/*
 * Builds the fixed-size correction dialog from a caller's layout, fills it word by word through
 * Offer and reads the chosen text back through Replacement; the buttons end it with TAnswer codes
 * through done. It is centred when built, and KeepClearOf re-centres it before moving it clear of
 * the word through MoveClearOf. The free helpers work on the corrected QPlainTextEdit:
 * SelectTextRange marks a word, SelectionRectOnScreen gives the global rectangle KeepClearOf
 * takes, and ReplaceSelectedText writes the replacement, while TSelectionShownScope keeps the
 * selection highlighted as the dialog holds the focus.
 */
#include "widgets/QZ_CorrectionDialog.h"

#include "widgets/QZ_PlaceClear.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <algorithm>

namespace {

// The frame on each side of a fixed dialog window, counted in its outer width.
constexpr int kDialogFrame = 3;
constexpr int kBoxLeft = 8;
constexpr int kEditTop = 8;
constexpr int kListTop = 32;
constexpr int kButtonHeight = 25;

// Only the Base role changes; every other role keeps the widget's current palette.
void StyleBox(QWidget* ABox, const QFont& AFont, const QColor& AColor) {
  ABox->setFont(AFont);
  QPalette palette = ABox->palette();
  palette.setColor(QPalette::Base, AColor);
  ABox->setPalette(palette);
}

}  // namespace

TCorrectionDialog::TCorrectionDialog(const TLayout& ALayout, const QFont& AFont, const QColor& AColor, QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      FEbox(new QLineEdit(this)),
      FLbox(new QListWidget(this)),
      FCancelBtn(new QPushButton(QStringLiteral("Ignore"), this)),
      FChangeBtn(new QPushButton(QStringLiteral("Change"), this)) {
  setWindowTitle(QStringLiteral("Spell Check"));
  // The layout's Width is the outer width, so one frame per side comes off: a Width of 300 gives a
  // client width of 294.
  setFixedSize(ALayout.Width - 2 * kDialogFrame, ALayout.ClientHeight);

  FEbox->setObjectName(QStringLiteral("edWord"));
  FEbox->setGeometry(kBoxLeft, kEditTop, ALayout.BoxWidth, FEbox->sizeHint().height());
  StyleBox(FEbox, AFont, AColor);

  FLbox->setObjectName(QStringLiteral("lbSuggestions"));
  FLbox->setGeometry(kBoxLeft, kListTop, ALayout.BoxWidth, ALayout.ListHeight);
  StyleBox(FLbox, AFont, AColor);
  connect(FLbox, &QListWidget::itemClicked, this, &TCorrectionDialog::SuggestionClick);
  connect(FLbox, &QListWidget::itemDoubleClicked, this, &TCorrectionDialog::SuggestionClick);
  // Selection changes made with the keyboard also copy the item; SuggestionClick reads the current
  // selection, so several signals for one click only set the same text again.
  connect(FLbox, &QListWidget::itemSelectionChanged, this, &TCorrectionDialog::SuggestionClick);

  FCancelBtn->setObjectName(QStringLiteral("btnIgnore"));
  FCancelBtn->setGeometry(ALayout.IgnoreLeft, ALayout.ButtonTop, ALayout.ButtonWidth, kButtonHeight);
  // Without auto-default a focused Ignore button does not become the default, so Enter stays with
  // Change.
  FCancelBtn->setAutoDefault(false);
  connect(FCancelBtn, &QPushButton::clicked, this, [this] { done(anIgnore); });

  FChangeBtn->setObjectName(QStringLiteral("btnChange"));
  FChangeBtn->setGeometry(ALayout.ChangeLeft, ALayout.ButtonTop, ALayout.ButtonWidth, kButtonHeight);
  FChangeBtn->setDefault(true);
  connect(FChangeBtn, &QPushButton::clicked, this, [this] { done(anChange); });

  if (ALayout.AddLeft >= 0) {
    FAddBtn = new QPushButton(QStringLiteral("Add to Custom"), this);
    FAddBtn->setObjectName(QStringLiteral("btnAddToCustom"));
    // As wide as its caption needs at the platform's font, the window
    // widened to match.
    const int addWidth = std::max(ALayout.AddWidth, FAddBtn->sizeHint().width());
    FAddBtn->setGeometry(ALayout.AddLeft, ALayout.ButtonTop, addWidth, kButtonHeight);
    // The right margin mirrors the left: AddLeft 200 and a button 110 wide need 318 pixels, so a
    // window 294 wide grows to 318.
    const int neededWidth = ALayout.AddLeft + addWidth + kBoxLeft;
    if (neededWidth > width()) setFixedSize(neededWidth, ALayout.ClientHeight);
    FAddBtn->setAutoDefault(false);
    connect(FAddBtn, &QPushButton::clicked, this, &TCorrectionDialog::AddToCustomClicked);
  }
  // Centring comes after any widening, so the final size is the one centred.
  CentreOnScreen();
}

void TCorrectionDialog::Offer(const QString& AWord, const QStringList& ASuggestions) {
  // Blocking keeps the refilling and the row-0 selection from running SuggestionClick on the edit
  // box.
  FLbox->blockSignals(true);
  FLbox->clear();
  FLbox->addItems(ASuggestions);
  // The first suggestion is shown selected; the edit box keeps the word
  // until the user picks one.
  if (FLbox->count() > 0) FLbox->setCurrentRow(0);
  FLbox->scrollToTop();
  FLbox->blockSignals(false);
  FEbox->setText(AWord);
  FEbox->setFocus();
}

QString TCorrectionDialog::Replacement() const { return FEbox->text(); }

void TCorrectionDialog::keyPressEvent(QKeyEvent* AEvent) {
  // Only an unmodified Esc is taken; clicking Ignore runs the same done(anIgnore) as the mouse
  // would.
  if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
    FCancelBtn->click();
    return;
  }
  QDialog::keyPressEvent(AEvent);
}

void TCorrectionDialog::SuggestionClick() {
  const QList<QListWidgetItem*> selected = FLbox->selectedItems();
  // With nothing selected the edit box keeps its text.
  if (!selected.isEmpty()) FEbox->setText(selected.first()->text());
}

void TCorrectionDialog::KeepClearOf(const QRect& AWordRect) {
  CentreOnScreen();
  // An invalid rectangle, such as the null one SelectionRectOnScreen gives for a hidden control,
  // leaves the dialog centred.
  if (!AWordRect.isValid()) return;
  MoveClearOf(*this, AWordRect);
}

void TCorrectionDialog::CentreOnScreen() {
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  // With no screen at all the window stays where it is.
  if (!screen) return;
  QRect frame(QPoint(0, 0), ExpectedFrameSize(*this));
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

TSelectionShownScope::TSelectionShownScope(QPlainTextEdit* AControl)
    : FControl(AControl),
      FPalette(AControl ? AControl->palette() : QPalette()),
      FOwnPalette(AControl && AControl->testAttribute(Qt::WA_SetPalette)) {
  if (!FControl) return;
  QPalette shown = FPalette;
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    // Copying the active highlight into the inactive group keeps the selection looking focused
    // while the dialog has the focus.
    shown.setBrush(QPalette::Inactive, role, FPalette.brush(QPalette::Active, role));
  }
  FControl->setPalette(shown);
}

TSelectionShownScope::~TSelectionShownScope() {
  // QPointer turns null if the control was destroyed meanwhile, so a deleted control is left
  // alone.
  if (FControl) FControl->setPalette(FOwnPalette ? FPalette : QPalette());
}

void SelectTextRange(QPlainTextEdit* AControl, qsizetype AStart, qsizetype ALength) {
  // characterCount includes the closing paragraph separator: for "abc" it is 4, last is 3, and
  // AStart 2 with ALength 5 selects positions 2 to 3.
  const int last = AControl->document()->characterCount() - 1;
  QTextCursor cursor(AControl->document());
  cursor.setPosition(int(std::clamp<qsizetype>(AStart, 0, last)));
  cursor.setPosition(int(std::clamp<qsizetype>(AStart + ALength, 0, last)), QTextCursor::KeepAnchor);
  AControl->setTextCursor(cursor);
  AControl->ensureCursorVisible();
}

QRect SelectionRectOnScreen(QPlainTextEdit* AControl) {
  if (!AControl->isVisible()) return {};
  const QTextCursor selection = AControl->textCursor();
  QTextCursor start = selection;
  start.setPosition(selection.selectionStart());
  QTextCursor end = selection;
  end.setPosition(selection.selectionEnd());
  // The union of the cursor rectangles at both ends spans every line from the first to the last.
  const QRect local = AControl->cursorRect(start).united(AControl->cursorRect(end));
  // cursorRect is in viewport coordinates, hence the mapping through the viewport.
  return QRect(AControl->viewport()->mapToGlobal(local.topLeft()), local.size());
}

void ReplaceSelectedText(QPlainTextEdit* AControl, const QString& AText) {
  QTextCursor cursor = AControl->textCursor();
  // insertText replaces the selection; setting the cursor back leaves it after the inserted text.
  cursor.insertText(AText);
  AControl->setTextCursor(cursor);
}
