#pragma once

#include "core/platform/TextFile.h"
#include "writers/gdc/GdcWriter.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

// A temporary save folder laid out as the game does: main/_<Name>/player.gdc
// and the shared stash files beside main.
class TTestSaveFolder {
public:
  QString Path() const { return FDir.path() + QLatin1Char('/'); }
  QString CharacterFile(const QString& AFolder) const { return Path() + "main/_" + AFolder + "/player.gdc"; }

  // AName's save in main/_<AFolder> (main/_<AName> when AFolder is empty).
  // File times are coarse (a few milliseconds): a test that must see a write
  // made right after another changes the file's size too, e.g. by the name.
  void WriteCharacter(const QString& AName, std::uint32_t ALevel = 50, const QString& AFolder = QString()) const {
    const QString folder = AFolder.isEmpty() ? AName : AFolder;
    TGdcSave save;
    save.Name = AName;
    save.Level = ALevel;
    save.StatsLevel = ALevel;
    QDir().mkpath(Path() + "main/_" + folder);
    WriteGdcFile(CharacterFile(folder), save);
  }
  void RemoveCharacter(const QString& AName) const { QDir(Path() + "main/_" + AName).removeRecursively(); }
  void WriteStash(const QString& AFileName, const QByteArray& ABytes) const {
    WriteFileBytesAtomic(Path() + AFileName, ABytes);
  }

private:
  QTemporaryDir FDir;
};

// Every file below a folder with its bytes and modification time, to show
// that nothing in it was written.
inline QMap<QString, QPair<QByteArray, qint64>> FolderSnapshot(const QString& AFolder) {
  QMap<QString, QPair<QByteArray, qint64>> files;
  QDirIterator it(AFolder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    QFile file(info.filePath());
    QByteArray bytes;
    if (info.isFile() && file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    files.insert(info.filePath(), {bytes, info.lastModified().toMSecsSinceEpoch()});
  }
  return files;
}
