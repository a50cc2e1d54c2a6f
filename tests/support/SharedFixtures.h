#pragma once

// The real files of the shared fixtures (QUILLMARK_SHARED_DIR/fixtures):
// saves and stashes written by the game and game files. A checkout may lack
// them; the tests that use them skip then.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include <optional>

// The shared fixture folder of the given name, such as "game-files".
inline QString SharedFixtureFolder(const char* name) {
  return QStringLiteral(QUILLMARK_SHARED_DIR "/fixtures/") + QString::fromLatin1(name);
}

inline QString RealSavesFolder() { return SharedFixtureFolder("real-saves"); }

// The file names of the real saves (*.gdc); none when the fixtures are absent.
inline QStringList RealSaveFiles() { return QDir(RealSavesFolder()).entryList({QStringLiteral("*.gdc")}, QDir::Files); }

// Copies a real save into a character folder of its own,
// <mainPath>/_<file base name>/player.gdc; false when the copy fails.
inline bool CopyRealSave(const QString& file, const QString& mainPath) {
  const QString folder = mainPath + QStringLiteral("/_") + QFileInfo(file).completeBaseName();
  QDir().mkpath(folder);
  return QFile::copy(QDir(RealSavesFolder()).filePath(file), folder + QStringLiteral("/player.gdc"));
}

// The JSON document in a file; none when the file cannot be opened. A file
// that does not parse gives a null document.
inline std::optional<QJsonDocument> ReadJsonFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QJsonDocument::fromJson(file.readAll());
}
