/*
 * Lists the kept backup copies of each character save and shared stash, and writes a chosen copy
 * into a folder the user picks. Each entry of the choice box carries the two strings {set, file},
 * which ShownSet and ShownFile read back. FillCopies gets that pair's copies from the TSaveBackups
 * object, keeps them in FCopies and shows them row for row in the tree, then refreshes the
 * disk-use text. Export finds the current row in FCopies and passes that copy to the stash or
 * character export helper, showing any EError in an error dialog.
 */
#include "app/UBackups.h"

#include "character/UCharacter.h"
#include "character/USaveFolderWatcher.h"
#include "core/platform/Errors.h"
#include "core/platform/FileNames.h"
#include "widgets/DialogSeam.h"
#include "widgets/QZ_Dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indexes shared by the header setup and every row's setText, so they must follow the order
// of the header labels.
enum TCopyColumn { ccTime = 0, ccLevel = 1, ccSize = 2 };

// The character's level in a copy, or "?" when the copy does not load.
QString LevelOf(const TBackupCopy& ACopy) {
  // Loads the whole character just to read its level; FillCopies calls this once per listed copy,
  // and any EError while loading gives "?".
  try {
    const TCharacter character(ACopy.File);
    return QString::number(character.Header().Level);
  } catch (const EError&) {
    return QStringLiteral("?");
  }
}

// Drops one leading underscore: "_Ann" gives "Ann", and a name without one comes back unchanged.
QString CharacterOfSetName(const QString& ASet) { return ASet.startsWith(QLatin1Char('_')) ? ASet.mid(1) : ASet; }

// "Shared stash (softcore)" for transfer.gst, "(hardcore)" for transfer.gsh.
QString StashCaption(const QString& AFile) {
  // The test ignores case, so "TRANSFER.GSH" is hardcore; any other name counts as softcore.
  return AFile.endsWith(QLatin1String(".gsh"), Qt::CaseInsensitive) ? QStringLiteral("Shared stash (hardcore)")
                                                                    : QStringLiteral("Shared stash (softcore)");
}

}  // namespace

// The steps are powers of 1024, and the C locale always gives a "." decimal point. For example,
// 812 gives "812 bytes", 31232 gives 31232 / 1024 = "30.5 KB", and 4300000 gives "4.1 MB".
QString DiskSizeText(qint64 ABytes) {
  const QLocale c = QLocale::c();
  if (ABytes < 1024) return QStringLiteral("%1 bytes").arg(ABytes);
  if (ABytes < 1024 * 1024) return c.toString(static_cast<double>(ABytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
  return c.toString(static_cast<double>(ABytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

TFBackups::TFBackups(const QString& ABackupsFolder, const QString& ASaveFolder, const QString& ACharacter,
                     QWidget* AParent)
    : QDialog(AParent), FBackups(ABackupsFolder), FSaveFolder(ASaveFolder) {
  setObjectName(QStringLiteral("FBackups"));
  setWindowTitle(QStringLiteral("Backups"));
  resize(560, 480);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* caption = new QLabel(QStringLiteral("Copies &of"), this);
  cbCharacter = new QComboBox(this);
  cbCharacter->setObjectName(QStringLiteral("cbCharacter"));
  // The "&" in the caption makes Alt+O move the focus to the choice box.
  caption->setBuddy(cbCharacter);
  top->addWidget(caption);
  top->addWidget(cbCharacter, 1);
  layout->addLayout(top);

  lvCopies = new QTreeWidget(this);
  lvCopies->setObjectName(QStringLiteral("lvCopies"));
  lvCopies->setRootIsDecorated(false);
  lvCopies->setUniformRowHeights(true);
  lvCopies->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Level"), QStringLiteral("Size")});
  // Only the Time column stretches; with the last section not stretching, Level and Size keep
  // their set widths.
  lvCopies->header()->setSectionResizeMode(ccTime, QHeaderView::Stretch);
  lvCopies->header()->setStretchLastSection(false);
  lvCopies->setColumnWidth(ccLevel, 70);
  lvCopies->setColumnWidth(ccSize, 100);
  layout->addWidget(lvCopies, 1);

  lbDiskUse = new QLabel(this);
  lbDiskUse->setObjectName(QStringLiteral("lbDiskUse"));
  lbDiskUse->setWordWrap(true);
  // Lets the user select and copy the folder path from the text.
  lbDiskUse->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(lbDiskUse);

  auto* buttons = new QHBoxLayout;
  btnExport = new QPushButton(QStringLiteral("Export…"), this);
  btnExport->setObjectName(QStringLiteral("btnExport"));
  btnExport->setToolTip(
      QStringLiteral("Write the selected copy into a folder you choose (a character as _<Name>/player.gdc)"));
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  buttons->addWidget(btnExport);
  buttons->addStretch(1);
  buttons->addWidget(btnClose);
  layout->addLayout(buttons);

  // Only sets whose name starts with "_" are character folders. Each item's data is {set, file},
  // the pair that ShownSet, ShownFile and ShowSet work with.
  const QString characterFile = TSaveBackups::CharacterFileName();
  for (const QString& set : FBackups.Sets()) {
    if (set.startsWith(QLatin1Char('_')))
      cbCharacter->addItem(CharacterOfSetName(set), QStringList{set, characterFile});
  }
  // The shared stashes after the characters.
  for (const QString& file : SharedStashFileNames()) {
    // A stash file gets an entry only when it has at least one copy; character folders are listed
    // whatever they hold.
    if (!FBackups.Copies(TSaveBackups::StashSet, file).empty()) {
      cbCharacter->addItem(StashCaption(file), QStringList{TSaveBackups::StashSet, file});
    }
  }
  // The character's own folder, found by the name the game gives it.
  const QString wanted = QLatin1Char('_') + NameToFileName(ACharacter);
  for (int i = 0; i < cbCharacter->count(); ++i) {
    if (cbCharacter->itemData(i).toStringList().value(0).compare(wanted, Qt::CaseInsensitive) == 0) {
      cbCharacter->setCurrentIndex(i);
      break;
    }
  }
  // Connected only after the first selection is made, so building the box triggers no fill; the
  // explicit FillCopies below does the first one.
  connect(cbCharacter, &QComboBox::currentIndexChanged, this, [this] { FillCopies(); });
  // Keeps Export usable only while a row is selected.
  connect(lvCopies, &QTreeWidget::itemSelectionChanged, this,
          [this] { btnExport->setEnabled(!lvCopies->selectedItems().isEmpty()); });
  connect(btnExport, &QPushButton::clicked, this, &TFBackups::btnExportClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  FillCopies();
}

// When no item is current the data list is empty, and value(0) gives an empty string; FillCopies
// takes that as "no copies".
QString TFBackups::ShownSet() const { return cbCharacter->currentData().toStringList().value(0); }

QString TFBackups::ShownFile() const { return cbCharacter->currentData().toStringList().value(1); }

bool TFBackups::ShowsStash() const { return ShownSet() == TSaveBackups::StashSet; }

// findData compares the whole pair, so the set and the file must both match; an unknown pair
// leaves the choice as it is.
void TFBackups::ShowSet(const QString& ASet, const QString& AFile) {
  const int index = cbCharacter->findData(QStringList{ASet, AFile});
  if (index >= 0) cbCharacter->setCurrentIndex(index);
}

QStringList TFBackups::SetCaptions() const {
  QStringList captions;
  for (int i = 0; i < cbCharacter->count(); ++i) captions << cbCharacter->itemText(i);
  return captions;
}

void TFBackups::SelectCopy(int AIndex) {
  // Indexes out of range are ignored, so SelectCopy(0) on an empty list does nothing.
  if (AIndex >= 0 && AIndex < lvCopies->topLevelItemCount()) lvCopies->setCurrentItem(lvCopies->topLevelItem(AIndex));
}

void TFBackups::FillCopies() {
  lvCopies->clear();
  // FCopies keeps the same order as the tree rows, because btnExportClick picks a copy by its row
  // index.
  FCopies = ShownSet().isEmpty() ? std::vector<TBackupCopy>() : FBackups.Copies(ShownSet(), ShownFile());
  for (const TBackupCopy& copy : FCopies) {
    auto* item = new QTreeWidgetItem(lvCopies);
    item->setText(ccTime, copy.Time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // A stash has no level.
    if (!ShowsStash()) item->setText(ccLevel, LevelOf(copy));
    item->setText(ccSize, DiskSizeText(copy.Size));
    item->setTextAlignment(ccLevel, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(ccSize, Qt::AlignRight | Qt::AlignVCenter);
  }
  SelectCopy(0);
  // Set here as well as in the selection handler, so an empty list always leaves Export disabled.
  btnExport->setEnabled(!FCopies.empty());
  ShowDiskUse();
}

void TFBackups::ShowDiskUse() {
  QString text;
  // An empty choice box means no set was found, so the text only names the folder where copies
  // will be made.
  if (cbCharacter->count() == 0) {
    text = QStringLiteral("No backups yet. Copies are made in %1 whenever the list is read.")
               .arg(QDir::toNativeSeparators(QDir::cleanPath(FBackups.Folder())));
  } else {
    qint64 shown = 0;
    for (const TBackupCopy& copy : FCopies) shown += copy.Size;
    // Only exactly one copy takes "copy ... uses"; zero and more take "copies ... use", as in "2
    // copies of Ann use 61.0 KB."
    const bool one = FCopies.size() == 1;
    text =
        QStringLiteral("%1 %2 of %3 %4 %5. All backups in %6 use %7.")
            .arg(QString::number(FCopies.size()), one ? QStringLiteral("copy") : QStringLiteral("copies"),
                 cbCharacter->currentText(), one ? QStringLiteral("uses") : QStringLiteral("use"), DiskSizeText(shown),
                 QDir::toNativeSeparators(QDir::cleanPath(FBackups.Folder())), DiskSizeText(FBackups.DiskUse()));
  }
  lbDiskUse->setText(text);
}

void TFBackups::btnExportClick() {
  QTreeWidgetItem* current = lvCopies->currentItem();
  // The row of the current item indexes FCopies; no current item, or a row beyond FCopies, ends
  // the export without a dialog.
  const int index = current == nullptr ? -1 : lvCopies->indexOfTopLevelItem(current);
  if (index < 0 || index >= static_cast<int>(FCopies.size())) return;
  QFileDialog picker(this, QStringLiteral("Export the Backup to a Folder"));
  picker.setObjectName(QStringLiteral("ExportFolderPicker"));
  picker.setFileMode(QFileDialog::Directory);
  picker.setOption(QFileDialog::ShowDirsOnly, true);
  picker.setDirectory(QDir::homePath());
  // Nothing is written when the picker is cancelled or returns no folder.
  if (DialogSeam::Exec(picker) != QDialog::Accepted || picker.selectedFiles().isEmpty()) return;
  const QString folder = picker.selectedFiles().first();
  const TBackupCopy& copy = FCopies[static_cast<std::size_t>(index)];
  try {
    // A stash copy is restored as a single file, so the message names that file; a character copy
    // is restored as its folder, so the message names the folder holding the written file, such as
    // "_Ann".
    if (ShowsStash()) {
      const QString file = ExportStashCopy(copy, folder, ShownFile(), FSaveFolder);
      Dialog::Information(QStringLiteral("The copy was written to\r\n%1\r\n\r\n"
                                         "To put it back, close Grim Dawn, then copy %2 into the save folder, "
                                         "replacing the file of that name there.")
                              .arg(QDir::toNativeSeparators(file), QFileInfo(file).fileName()),
                          false, this);
      return;
    }
    // The character export gets the name without its underscore, for example "Ann" for the set
    // "_Ann".
    const QString file = ExportCharacterCopy(copy, folder, CharacterOfSetName(ShownSet()), FSaveFolder);
    Dialog::Information(QStringLiteral("The copy was written to\r\n%1\r\n\r\n"
                                       "To put it back, close Grim Dawn, then copy the folder %2 into the "
                                       "\"main\" folder of the save folder, replacing the character's folder.")
                            .arg(QDir::toNativeSeparators(file), QFileInfo(file).dir().dirName()),
                        false, this);
  } catch (const EError& error) {
    // Any EError from either export is shown here, and the window stays open.
    Dialog::Error(error.Message(), true, this);
  }
}
