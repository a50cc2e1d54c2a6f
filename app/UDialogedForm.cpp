/*
 * A fixed-size base dialog with a title bar and only a close box. It centres itself on its screen
 * each time the program shows it, then calls FormShow so the subclass can fill itself. When given
 * an owner other than its parent, it is deleted together with that owner. Helpers build panel
 * buttons on one fixed row, give a bold list font, and report a failed file write.
 */
#include "app/UDialogedForm.h"

#include "core/platform/Errors.h"
#include "core/platform/GeneralError.h"
#include "widgets/QZ_CentreOnScreen.h"

#include <QPushButton>
#include <QShowEvent>

TDialogedForm::TDialogedForm(QObject* AOwner, QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
  setSizeGripEnabled(false);
  // The parent already frees its children; a separate owner frees us with itself.
  if (AOwner != nullptr && AOwner != AParent) {
    // The lambda's context is this, so the connection ends if the dialog is deleted first.
    connect(AOwner, &QObject::destroyed, this, [this] { delete this; });
  }
}

void TDialogedForm::SetFixedClientSize(int AWidth, int AHeight) { setFixedSize(AWidth, AHeight); }

void TDialogedForm::SetWindowWidth(int AWidth) {
  // The frame's extra width is subtracted so that AWidth is the outer width. For example, a
  // 230-pixel frame around a 215-pixel client gives 15, so SetWindowWidth(300) makes the client
  // 285 wide.
  const int frameExtra = frameGeometry().width() - width();
  setFixedSize(AWidth - frameExtra, height());
  CentreOnItsScreen(*this);
}

void TDialogedForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Skipping this keeps a window that is un-minimised from being moved back to the centre and
  // refilled by FormShow.
  if (event->spontaneous()) return;  // restored by the window system, not shown by us
  CentreOnItsScreen(*this);
  FormShow();
}

QPushButton* TDialogedForm::MakePanelButton(QWidget* APanel, const QString& AName, const QString& ACaption,
                                            QStyle::StandardPixmap AGlyph, int ALeft) {
  auto* button = new QPushButton(APanel->style()->standardIcon(AGlyph), ACaption, APanel);
  button->setObjectName(AName);
  // Every panel button sits 8 pixels down and is 75×25; only its left edge varies.
  button->setGeometry(ALeft, 8, 75, 25);
  return button;
}

QFont TDialogedForm::BoldListFont() {
  QFont font(QStringLiteral("Tahoma"), 10);
  font.setBold(true);
  return font;
}

void TDialogedForm::ReportWriteFailure(const QString& AFileName, const EError& AError) {
  ShowGeneralError(QStringLiteral("Cannot write file \"%1\". %2").arg(AFileName, AError.Message()));
}
