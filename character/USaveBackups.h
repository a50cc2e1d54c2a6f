#pragma once

// Copies of the game's saves, kept in the program's own data folder:
//
//   Backups/<character folder>/<time stamp>/player.gdc   e.g. Backups/_Ann/20261213T143205Z/player.gdc
//   Backups/stash/<time stamp>/transfer.gst              (and transfer.gsh)
//
// The time stamp is the UTC time of the copy. A file is copied when it is new
// or its bytes differ from its newest copy; the newest copies of each file are
// kept up to a limit and older ones removed. Every copy is written atomically,
// so a copy is whole or absent. The save folder is only ever read.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// One kept copy of a save file.
struct TBackupCopy {
  QString File;    // the copy's path
  QDateTime Time;  // UTC, from its folder's name
  qint64 Size = 0;
};

// What one backup run did.
struct TBackupRunResult {
  int Copied = 0;
  // Copies that could not be written or old copies that could not be
  // removed, one line each: the file and the system's reason.
  QStringList Problems;
};

class TSaveBackups {
public:
  static constexpr int DefaultCopiesKept = 20;
  // The set that holds the shared stash files.
  static const QString StashSet;

  // ABackupsFolder: the folder that holds one folder per character folder and
  // "stash"; ACopiesKept below 1 keeps none and makes no copies.
  explicit TSaveBackups(QString ABackupsFolder, int ACopiesKept = DefaultCopiesKept);

  // "Backups" beside the Notes folder (ANotesPath with or without a trailing
  // separator), with a trailing separator.
  static QString FolderBesideNotes(const QString& ANotesPath);

  const QString& Folder() const { return FFolder; }
  int CopiesKept() const { return FCopiesKept; }

  // Copies every character save (main/_*/player.gdc) and shared stash file of
  // ASaveFolder that is new or changed since its newest copy, then removes
  // the copies beyond the limit. A file that cannot be copied is listed in
  // the result's problems and the others are copied all the same; a save
  // that cannot be read is left for the next run. ANow: the time of the copies.
  TBackupRunResult BackUp(const QString& ASaveFolder, const QDateTime& ANow = QDateTime::currentDateTimeUtc());

  // The sets that hold copies: character folder names and possibly StashSet.
  QStringList Sets() const;
  // The copies of AFileName in ASet, newest first.
  std::vector<TBackupCopy> Copies(const QString& ASet, const QString& AFileName = CharacterFileName()) const;
  // Bytes used by all copies, or by the copies of one set.
  qint64 DiskUse() const;
  qint64 DiskUse(const QString& ASet) const;

  static QString CharacterFileName();
  static QString TimeStampText(const QDateTime& ATime);

private:
  struct TSourceStamp {
    qint64 Size = -1;
    qint64 Modified = 0;
    qint64 Changed = 0;
    bool operator==(const TSourceStamp&) const = default;
  };

  void BackUpFile(const QString& ASource, const QString& ASet, const QString& AFileName, const QDateTime& ANow,
                  TBackupRunResult& AResult);
  void Prune(const QString& ASet, const QString& AFileName, TBackupRunResult& AResult) const;
  QString NewCopyPath(const QString& ASet, const QString& AFileName, const QDateTime& ANow) const;

  QString FFolder;
  int FCopiesKept;
  // The state of each source file when it was last found copied, so an
  // unchanged file is not read again.
  QHash<QString, TSourceStamp> FCopied;
};

// Exports a copy of a character save for putting back by hand: creates the
// folder "_" + ACharacter in ATargetFolder and writes the copy there as
// player.gdc; returns the file written. ACharacter is a name read from a save:
// it is mapped by NameToFileName, so the folder always lies directly in
// ATargetFolder. Raises EError when the target lies in the save folder
// ASaveFolder (that folder is never written to), when the subfolder exists
// already, or when a file cannot be read or written.
QString ExportCharacterCopy(const TBackupCopy& ACopy, const QString& ATargetFolder, const QString& ACharacter,
                            const QString& ASaveFolder);
// Exports a copy of a shared stash file the same way: writes it as
// AFileName ("transfer.gst" or "transfer.gsh", never a path) directly into
// ATargetFolder. Raises EError as ExportCharacterCopy does, and when the
// file exists already there.
QString ExportStashCopy(const TBackupCopy& ACopy, const QString& ATargetFolder, const QString& AFileName,
                        const QString& ASaveFolder);
