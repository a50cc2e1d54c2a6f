#pragma once

// Helpers of the character gathering tests: save folders made by the save
// writer, and clean-up of finished workers.

#include "../save/SaveTestSupport.h"

#include "FinishedWorkers.h"
#include "core/platform/TextFile.h"
#include "writers/gdc/GdcWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// A temporary folder holding a save directory "save".
class TGatherFolders {
public:
  TGatherFolders() { QDir(FRoot.path()).mkpath(QStringLiteral("save/main")); }

  QString Root() const { return FRoot.path(); }
  QString MainPath() const { return FRoot.filePath(QStringLiteral("save/main")); }
  // The save folder, which holds main/.
  QString SavePath() const { return FRoot.filePath(QStringLiteral("save")); }

  // Writes a save as main/<AFolder>/player.gdc; returns its path.
  QString AddSave(const QString& AFolder, const TGdcSave& ASave) const {
    return AddSaveBytes(AFolder, WriteGdc(ASave));
  }
  QString AddSaveBytes(const QString& AFolder, const QByteArray& ABytes) const {
    const QString path = QDir(MainPath()).filePath(AFolder + QStringLiteral("/player.gdc"));
    QDir().mkpath(QFileInfo(path).path());
    WriteFileBytesAtomic(path, ABytes);
    return path;
  }

private:
  QTemporaryDir FRoot;
};

// A save of the given name with nothing equipped.
inline TGdcSave NamedSave(const QString& AName) {
  TGdcSave save;
  save.Name = AName;
  return save;
}
