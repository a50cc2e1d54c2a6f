/*
 * A non-modal Find box holding the search text, the whole-word and match-case choices and the
 * direction. Execute shows and raises the box, then focuses the search field and selects its text,
 * so typing replaces the previous search. Find Next is enabled only while the search field is not
 * empty. This is kept by the textChanged connection and one call at the end of the constructor.
 * Cancel only hides the box, so the text and choices are still there at the next Execute. Find
 * Next clicks go to FindNext.
 */
#include "widgets/QZ_FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget* AParent)
    : QDialog(AParent),
      FFindTextEdit(new QLineEdit(this)),
      FWholeWordBox(new QCheckBox(QStringLiteral("Match &whole word only"), this)),
      FMatchCaseBox(new QCheckBox(QStringLiteral("Match &case"), this)),
      FDirectionBox(new QGroupBox(QStringLiteral("Direction"), this)),
      FUpButton(new QRadioButton(QStringLiteral("&Up"), FDirectionBox)),
      FDownButton(new QRadioButton(QStringLiteral("&Down"), FDirectionBox)),
      FFindNextButton(new QPushButton(QStringLiteral("&Find Next"), this)),
      FCancelButton(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(QStringLiteral("Find"));
  setModal(false);

  auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
  findLabel->setBuddy(FFindTextEdit);

  auto* directionLayout = new QHBoxLayout(FDirectionBox);
  directionLayout->addWidget(FUpButton);
  directionLayout->addWidget(FDownButton);
  // Down is the starting direction. The two radio buttons share the group box as their parent, so
  // they are mutually exclusive.
  FDownButton->setChecked(true);

  auto* choices = new QVBoxLayout;
  choices->addWidget(FWholeWordBox);
  choices->addWidget(FMatchCaseBox);
  choices->addStretch();

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(FFindNextButton);
  buttons->addWidget(FCancelButton);
  buttons->addStretch();

  auto* layout = new QGridLayout(this);
  layout->addWidget(findLabel, 0, 0);
  layout->addWidget(FFindTextEdit, 0, 1, 1, 2);
  layout->addLayout(choices, 1, 0, 1, 2);
  layout->addWidget(FDirectionBox, 1, 2);
  // The button column spans both grid rows in column 3.
  layout->addLayout(buttons, 0, 3, 2, 1);

  // As default button, Find Next is pressed by Enter in the search field. Cancel is not
  // auto-default, so it does not take over Enter when it has focus.
  FFindNextButton->setDefault(true);
  FFindNextButton->setAutoDefault(true);
  FCancelButton->setAutoDefault(false);
  connect(FFindTextEdit, &QLineEdit::textChanged, this, &TFindDialog::UpdateFindNextButton);
  connect(FFindNextButton, &QPushButton::clicked, this, &TFindDialog::FindNext);
  connect(FCancelButton, &QPushButton::clicked, this, &TFindDialog::CloseDialog);
  UpdateFindNextButton();
}

QString TFindDialog::FindText() const { return FFindTextEdit->text(); }

void TFindDialog::SetFindText(const QString& AText) { FFindTextEdit->setText(AText); }

bool TFindDialog::Down() const { return FDownButton->isChecked(); }

// Checking one radio button unchecks the other, so no explicit uncheck is needed.
void TFindDialog::SetDown(bool ADown) { (ADown ? FDownButton : FUpButton)->setChecked(true); }

bool TFindDialog::MatchCase() const { return FMatchCaseBox->isChecked(); }

void TFindDialog::SetMatchCase(bool AMatchCase) { FMatchCaseBox->setChecked(AMatchCase); }

bool TFindDialog::WholeWord() const { return FWholeWordBox->isChecked(); }

void TFindDialog::SetWholeWord(bool AWholeWord) { FWholeWordBox->setChecked(AWholeWord); }

// Only hides the check box; its checked state stays as it was and MatchCase still reports it.
void TFindDialog::SetMatchCaseHidden(bool AHidden) {
  FMatchCaseHidden = AHidden;
  FMatchCaseBox->setHidden(AHidden);
}

void TFindDialog::SetWholeWordHidden(bool AHidden) {
  FWholeWordHidden = AHidden;
  FWholeWordBox->setHidden(AHidden);
}

void TFindDialog::Execute() {
  // The box is non-modal, so show returns at once and the editor stays usable.
  show();
  raise();
  activateWindow();
  FFindTextEdit->setFocus(Qt::OtherFocusReason);
  FFindTextEdit->selectAll();
}

// Hiding keeps the widgets and their values for the next showing.
void TFindDialog::CloseDialog() { hide(); }

// For example, clearing the search field emits textChanged with empty text, and Find Next becomes
// disabled.
void TFindDialog::UpdateFindNextButton() { FFindNextButton->setEnabled(!FFindTextEdit->text().isEmpty()); }
