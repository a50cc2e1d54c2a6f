/*
 * Finds the program's cache folder beside the Notes folder and removes leftover files after a run
 * that was cut short.
 */
#include "app/UDataFolder.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The folder that holds the Notes folder.
QString DataFolder(const QString& ANotesPath) {
  QString notes = QDir::cleanPath(ANotesPath);
  // cleanPath drops a trailing separator first, so "/d/Data/Notes/" gives the parent "/d/Data" and
  // not the Notes folder itself.
  return QFileInfo(notes).path();
}

// Removes "<AFileName>.XXXXXX" beside the file.
int RemoveLeftoversOf(const QString& AFileName) {
  const QFileInfo info(AFileName);
  const QDir folder = info.dir();
  // The escaped file name must be followed by a dot and exactly six letters or digits:
  // "x.ini.a1B2c3" matches, "x.ini.bak" does not.
  const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                   QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  int removed = 0;
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    // Only removals that succeed are counted.
    if (pattern.match(name).hasMatch() && QFile::remove(folder.filePath(name))) ++removed;
  }
  return removed;
}

}  // namespace

QString CacheFolder(const QString& ANotesPath) {
  return IncludeTrailingPathDelimiter(DataFolder(ANotesPath)) + QStringLiteral("Cache") + PathDelimiter();
}

QString ItemNameCacheFile(const QString& ANotesPath) {
  return CacheFolder(ANotesPath) + QStringLiteral("GameItemNames.txt");
}

int RemoveLeftoverTemporaryFiles(const QString& ANotesPath, const QString& AIniFile) {
  const QStringList noteFolderFiles{QStringLiteral("txt"), QStringLiteral("doc"), QStringLiteral("ini")};
  // The total adds the Notes folder, the cache folder and the settings file's own leftovers.
  return RemoveLeftoverReplacementFiles(ANotesPath, noteFolderFiles) +
         RemoveLeftoverReplacementFiles(CacheFolder(ANotesPath), {QStringLiteral("txt")}) + RemoveLeftoversOf(AIniFile);
}

int RemoveLeftoverExchangeFiles(const QString& ANotesPath) {
  const QDir notes(ANotesPath);
  int removed = 0;
  // Hidden and system files are included, so matching files with those attributes are deleted too.
  for (const QString& file : notes.entryList({QStringLiteral("*.inf")}, QDir::Files | QDir::Hidden | QDir::System)) {
    if (QFile::remove(notes.filePath(file))) ++removed;
  }
  return removed;
}
