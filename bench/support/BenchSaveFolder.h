#pragma once

// Writing the generated characters of a benchmark into a save folder.

#include "writers/gdc/GdcWriter.h"

#include <QDir>
#include <QString>

// Writes ASave as <ASaveDir>/main/_<AFolder>/player.gdc, making the folder;
// returns the file's path.
inline QString WriteCharacterSave(const QString& ASaveDir, const QString& AFolder, const TGdcSave& ASave) {
  const QString folder = QDir(ASaveDir).filePath(QStringLiteral("main/_") + AFolder);
  QDir().mkpath(folder);
  const QString file = folder + QStringLiteral("/player.gdc");
  WriteGdcFile(file, ASave);
  return file;
}
