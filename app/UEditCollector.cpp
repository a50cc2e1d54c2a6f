#include "app/UEditCollector.h"

#include "core/platform/Errors.h"
#include "core/platform/GeneralError.h"
#include "core/platform/IniFile.h"
#include "widgets/QZ_CentreOnScreen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString CollectorValue = QStringLiteral("1");
const QString TitleSuffix = QStringLiteral(" Collections");

constexpr int ClientWidth = 215;
constexpr int ClientHeight = 505;
constexpr int MaxClientWidth = 640;
// Window-system title bars differ; their text is measured in a bold, a
// little larger copy of the program's font, and the icon and the buttons get
// this room.
constexpr int TitleBarExtra = 90;

QFontMetrics TitleMetrics() {
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.1);
  return QFontMetrics(font);
}

// The character's name and " Collections"; a name too long for the widest
// window is cut at its end with an ellipsis, so the title always reads.
QString CollectorTitle(const QString& ACharacter) {
  const QFontMetrics metrics = TitleMetrics();
  const int room = MaxClientWidth - TitleBarExtra - metrics.horizontalAdvance(TitleSuffix);
  return metrics.elidedText(ACharacter, Qt::ElideRight, room) + TitleSuffix;
}

int ClientWidthForTitle(const QString& ATitle) {
  return std::clamp(TitleMetrics().horizontalAdvance(ATitle) + TitleBarExtra, ClientWidth, MaxClientWidth);
}

}  // namespace

bool IsStorableCollectorName(const QString& AName) {
  if (AName.isEmpty() || AName != AName.trimmed()) return false;
  if (AName.startsWith(QLatin1Char('[')) || AName.startsWith(QLatin1Char(';'))) return false;
  for (const QChar c : AName) {
    if (c == QLatin1Char('=') || c.unicode() < 32) return false;
  }
  return true;
}

TFEditCollector::TFEditCollector(QObject* AOwner, QWidget* AParent)
    : TDialogedForm(AOwner, AParent), clbCollections(new QListWidget(this)), Panel1(new QWidget(this)) {
  SetFixedClientSize(ClientWidth, ClientHeight);

  clbCollections->setObjectName(QStringLiteral("clbCollections"));
  clbCollections->setFont(BoldListFont());
  QPalette palette = clbCollections->palette();
  palette.setColor(QPalette::Text, QColor(128, 0, 0));
  clbCollections->setPalette(palette);

  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(41);
  btnCancel =
      MakePanelButton(Panel1, QStringLiteral("btnCancel"), QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton, 8);
  bynSave = MakePanelButton(Panel1, QStringLiteral("bynSave"), QStringLiteral("Save"), QStyle::SP_DialogOkButton,
                            ClientWidth - 8 - 75);
  bynSave->setDefault(true);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bynSave, &QPushButton::clicked, this, &TFEditCollector::bynSaveClick);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(clbCollections);
  layout->addWidget(Panel1);
}

void TFEditCollector::FormShow() {
  // The window is made as wide as its title needs, so the window system
  // never cuts the character's name.
  const QString title = CollectorTitle(FCharacter);
  setWindowTitle(title);
  const int width = ClientWidthForTitle(title);
  SetFixedClientSize(width, ClientHeight);
  bynSave->move(width - 8 - 75, bynSave->y());
  CentreOnItsScreen(*this);
  clbCollections->clear();
  const TIniFile ini(FCollectionsFile);
  // One reading of the file, however many sections it holds.
  for (const TIniSection& section : ini.ReadAllSections()) {
    auto* item = new QListWidgetItem(section.Name, clbCollections);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(section.Keys.contains(FCharacter, Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
  }
}

void TFEditCollector::bynSaveClick() {
  SaveCollections();
  accept();
}

// Stops at the first change that cannot be written; the changes before it
// stay written.
void TFEditCollector::SaveCollections() {
  if (!IsStorableCollectorName(FCharacter)) {
    ShowGeneralError(QStringLiteral("The name \"%1\" cannot be stored in the collections file.").arg(FCharacter));
    return;
  }
  TIniFile ini(FCollectionsFile);
  try {
    for (int i = 0; i < clbCollections->count(); ++i) {
      const QListWidgetItem* item = clbCollections->item(i);
      if (item->checkState() == Qt::Checked) {
        ini.WriteString(item->text(), FCharacter, CollectorValue);
      } else {
        ini.DeleteKey(item->text(), FCharacter);
      }
    }
  } catch (const EError& error) {
    ReportWriteFailure(FCollectionsFile, error);
  }
}
