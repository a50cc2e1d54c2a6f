/*
 * Finds prefixes and game installs under a home folder. Candidate prefixes come from fixed folders
 * and from launcher files: YAML game files and JSON configs, read through the size-limited
 * launcher reader. A prefix is kept only if it holds a "drive_c" folder, and duplicates are
 * dropped after path cleaning. A chosen prefix's "drive_c" can then be searched breadth-first for
 * the game's folder, and its users' documents folders listed for save folders.
 */
#include "gamedata/WinePrefixes.h"

#include "core/platform/FileNames.h"
#include "core/platform/TextCompare.h"
#include "gamedata/LauncherFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <deque>
#include <utility>

namespace {

const QString DriveC = QStringLiteral("drive_c");
const QString GameFolderName = QStringLiteral("Grim Dawn");
// These limits bound the work done on deep or looping folder trees and on deeply nested JSON.
constexpr int MaxSearchDepth = 5;
constexpr int MaxSearchedFolders = 4000;
constexpr int MaxJsonDepth = 32;

QStringList SubFolders(const QString& folder) {
  QStringList folders;
  const QDir dir(folder);
  // Entries are sorted by name, so the results come in a stable order.
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    folders << dir.filePath(name);
  }
  return folders;
}

void AddIfFolder(QStringList& folders, const QString& folder) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  // Cleaning before the duplicate check makes "a/b/" and "a/b" count once.
  const QString clean = QDir::cleanPath(folder);
  if (!folders.contains(clean)) folders << clean;
}

void AddIfPrefix(QStringList& prefixes, const QString& folder) {
  // A folder counts as a prefix only when it has a "drive_c" subfolder.
  if (!folder.isEmpty() && QFileInfo(folder + QLatin1Char('/') + DriveC).isDir()) AddIfFolder(prefixes, folder);
}

// "~/x" in a launcher's file means the home folder's "x"; a path that is not
// absolute means nothing (it would depend on the program's working folder).
QString WithHome(QString path, const QString& home) {
  path = path.trimmed();
  // "~/Games/x" becomes home + "/Games/x"; "~user" is not expanded, stays relative and is dropped.
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) path = home + path.mid(1);
  return QDir::isAbsolutePath(path) ? path : QString();
}

QStringList FilesIn(const QString& folder, const QString& pattern) {
  QStringList files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name)) files << dir.filePath(name);
  return files;
}

// Every text value of `key` anywhere in a JSON document.
void CollectJsonValues(const QJsonValue& value, const QString& key, QStringList& found, int depth = 0) {
  // The depth cap ends the recursion on deeply nested documents.
  if (depth > MaxJsonDepth) return;
  if (value.isObject()) {
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      // Keys are matched at every level, and each value is searched further as well.
      if (it.key() == key && it.value().isString()) found << it.value().toString();
      CollectJsonValues(it.value(), key, found, depth + 1);
    }
  } else if (value.isArray()) {
    for (const QJsonValue& item : value.toArray()) CollectJsonValues(item, key, found, depth + 1);
  }
}

QStringList JsonValues(const QString& fileName, const QString& key) {
  // An unreadable or invalid file gives a null document, whose empty object yields no values.
  const QJsonDocument document = QJsonDocument::fromJson(ReadLauncherFile(fileName));
  QStringList found;
  CollectJsonValues(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), key, found);
  return found;
}

// The "prefix:" of a Lutris game file (a YAML text; the key may be indented).
QStringList LutrisPrefixes(const QString& fileName) {
  QStringList prefixes;
  for (const QByteArray& rawLine : ReadLauncherFile(fileName).split('\n')) {
    const QString line = QString::fromUtf8(rawLine).trimmed();
    if (!line.startsWith(QLatin1String("prefix:"))) continue;
    // Skips the 7 characters of "prefix:"; a value wrapped in matching quotes, as in "prefix:
    // '~/pfx'", loses them.
    QString value = line.mid(7).trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
      value = value.mid(1, value.size() - 2);
    }
    prefixes << value;
  }
  return prefixes;
}

QStringList HeroicConfigFolders(const QString& home) {
  return {home + QStringLiteral("/.config/heroic"),
          home + QStringLiteral("/.var/app/com.heroicgameslauncher.hgl/config/heroic")};
}

}  // namespace

QStringList WinePrefixesOfHome(const QString& home) {
  QStringList prefixes;
  AddIfPrefix(prefixes, home + QStringLiteral("/.wine"));
  for (const QString& parent : {home + QStringLiteral("/Games"), home + QStringLiteral("/Games/Heroic/Prefixes"),
                                home + QStringLiteral("/Games/Heroic/Prefixes/default")}) {
    // Each subfolder of these parents is tested as a prefix.
    for (const QString& folder : SubFolders(parent)) AddIfPrefix(prefixes, folder);
  }
  for (const QString& games :
       {home + QStringLiteral("/.config/lutris/games"), home + QStringLiteral("/.local/share/lutris/games")}) {
    for (const QString& file : FilesIn(games, QStringLiteral("*.yml"))) {
      // A relative path comes back empty from WithHome and is ignored by AddIfPrefix.
      for (const QString& prefix : LutrisPrefixes(file)) AddIfPrefix(prefixes, WithHome(prefix, home));
    }
  }
  for (const QString& heroic : HeroicConfigFolders(home)) {
    for (const QString& file : FilesIn(heroic + QStringLiteral("/GamesConfig"), QStringLiteral("*.json"))) {
      for (const QString& prefix : JsonValues(file, QStringLiteral("winePrefix"))) {
        AddIfPrefix(prefixes, WithHome(prefix, home));
      }
    }
  }
  return prefixes;
}

QStringList LauncherGameFolders(const QString& home) {
  QStringList folders;
  for (const QString& heroic : HeroicConfigFolders(home)) {
    for (const QString& folder :
         JsonValues(heroic + QStringLiteral("/gog_store/installed.json"), QStringLiteral("install_path"))) {
      AddIfFolder(folders, WithHome(folder, home));
    }
  }
  // The fixed install folders come after the folders the launchers report.
  AddIfFolder(folders, home + QStringLiteral("/Games/Heroic/") + GameFolderName);
  AddIfFolder(folders, home + QStringLiteral("/GOG Games/") + GameFolderName);
  return folders;
}

QString WinePrefixOfPath(const QString& path) {
  const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
  // A "drive_c" at the very start has no prefix before it.
  const qsizetype at = IndexOfPathSegments(clean, QLatin1Char('/') + DriveC, 1);
  // A match at index 0 is rejected by at > 0; otherwise the path before "/drive_c" is the prefix.
  return at > 0 ? clean.left(at) : QString();
}

QString GameFolderInPrefix(const QString& prefix, const std::function<bool(const QString&)>& AIsGame) {
  // Each queued folder carries its depth below "drive_c", which is depth 0.
  std::deque<std::pair<QString, int>> queue{{prefix + QLatin1Char('/') + DriveC, 0}};
  int searched = 0;
  // The folder count stops the search even if folders are still queued.
  while (!queue.empty() && searched < MaxSearchedFolders) {
    const auto [folder, depth] = queue.front();
    queue.pop_front();
    ++searched;
    for (const QString& child : SubFolders(folder)) {
      const QString name = QFileInfo(child).fileName();
      // The top-level "windows" folder is skipped, ignoring ASCII case.
      if (depth == 0 && SameTextAscii(name, QStringLiteral("windows"))) continue;
      // A folder that has the game's name but is rejected by AIsGame is still searched further.
      if (SameTextAscii(name, GameFolderName) && AIsGame(child)) return child;
      // Links are not followed: a prefix links its drive letters and user
      // folders to the whole home folder.
      if (depth + 1 < MaxSearchDepth && !QFileInfo(child).isSymLink()) queue.emplace_back(child, depth + 1);
    }
  }
  return QString();
}

QStringList SaveFoldersInPrefix(const QString& prefix) {
  QStringList folders;
  // Each user folder is tried with both "Documents" and "My Documents".
  for (const QString& user : SubFolders(prefix + QLatin1Char('/') + DriveC + QStringLiteral("/users"))) {
    for (const char* documents : {"/Documents", "/My Documents"}) {
      AddIfFolder(folders, user + QLatin1String(documents) + QStringLiteral("/My Games/Grim Dawn/save"));
    }
  }
  return folders;
}
