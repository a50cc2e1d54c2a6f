/*
 * Corrects a picked save folder that is one level off by checking on disk for a "main" subfolder,
 * and builds the status notice for a save folder with no characters. ChooseSaveFolder cleans the
 * path, then tries these in order: the folder itself, its parent when it is itself named "main",
 * and its "save" child.
 */
#include "character/USaveFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString MainFolderName = QStringLiteral("main");

bool HoldsMain(const QString& folder) { return QFileInfo(folder + QLatin1Char('/') + MainFolderName).isDir(); }

TSaveFolderChoice UseInstead(const QString& folder) {
  return {QDir::toNativeSeparators(folder),
          QStringLiteral("Using %1, the folder that holds \"main\"").arg(QDir::toNativeSeparators(folder))};
}

}  // namespace

TSaveFolderChoice ChooseSaveFolder(const QString& APicked) {
  const QString picked = QDir::cleanPath(QDir::fromNativeSeparators(APicked));
  // An empty path, or a folder that already holds "main", returns the caller's text unchanged with
  // an empty notice, so no status message appears.
  if (picked.isEmpty() || HoldsMain(picked)) return {APicked, QString()};
  const QFileInfo info(picked);
  // Example: picking C:/x/save/main gives the file name "main", so its parent C:/x/save is used.
  if (info.fileName() == MainFolderName && info.isDir()) return UseInstead(info.path());
  const QString below = picked + QStringLiteral("/save");
  if (HoldsMain(below)) return UseInstead(below);
  return {APicked, QString()};
}

QString NoCharactersNotice(const QString& ASaveFolder) {
  return QStringLiteral("No characters found in ") + QDir::toNativeSeparators(QDir::cleanPath(ASaveFolder));
}
