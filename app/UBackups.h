#pragma once

#include "character/USaveBackups.h"

#include <QDialog>
#include <QString>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The "Backups" window: the kept copies of one character's save (or of a
// shared stash file), newest first, with the time of each copy, the
// character's level in it and the file's size; the disk space the copies
// take; and "Export…", which writes a chosen copy as "_<Name>/player.gdc" (or
// as "transfer.gst" / "transfer.gsh") into a folder the user picks, ready to
// be put back into the save folder by hand. It never writes into the save
// folder.
class TFBackups : public QDialog {
  Q_OBJECT

public:
  // ABackupsFolder: the Backups folder; ASaveFolder: the game's save folder
  // (never written to); ACharacter: the character shown first (its name).
  TFBackups(const QString& ABackupsFolder, const QString& ASaveFolder, const QString& ACharacter, QWidget* AParent);

  // The character folder whose copies are listed ("_Ann"), or the stash set.
  QString ShownSet() const;
  // The file of the set whose copies are listed ("player.gdc", "transfer.gst").
  QString ShownFile() const;
  void ShowSet(const QString& ASet, const QString& AFile = TSaveBackups::CharacterFileName());
  // The captions of the choice of copies, in order.
  QStringList SetCaptions() const;
  // The copies as listed, newest first.
  const std::vector<TBackupCopy>& ListedCopies() const { return FCopies; }
  void SelectCopy(int AIndex);

  // "Export…": asks for a folder and writes the selected copy there.
  void btnExportClick();

  QTreeWidget* CopyList() const { return lvCopies; }
  QLabel* DiskUseLabel() const { return lbDiskUse; }

private:
  void FillCopies();
  void ShowDiskUse();
  bool ShowsStash() const;

  TSaveBackups FBackups;
  QString FSaveFolder;
  std::vector<TBackupCopy> FCopies;
  QComboBox* cbCharacter;
  QTreeWidget* lvCopies;
  QLabel* lbDiskUse;
  QPushButton* btnExport;
  QPushButton* btnClose;
};

// A byte count as the window shows it: "812 bytes", "30.5 KB", "4.1 MB".
QString DiskSizeText(qint64 ABytes);
