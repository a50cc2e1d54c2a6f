/*
 * Turns a set of search places into candidate game and save folders. SteamRoots keeps the roots
 * that exist, and SteamLibraries adds what each root's library list names. FindGameFolder and
 * SaveFolders walk these together with the Wine-prefix helpers: the first returns the first folder
 * that holds the base database, the second every existing save folder in order. Folders are
 * compared by canonical path, so a folder reached through a link counts once.
 */
#include "gamedata/GameLocations.h"

#include "core/platform/FileNames.h"

#include "gamedata/GameFiles.h"
#include "gamedata/SteamLibraryFolders.h"
#include "gamedata/WinePrefixes.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SteamApps = QStringLiteral("steamapps");
const QString ProtonPrefixMarker =
    QStringLiteral("/steamapps/compatdata/") + QLatin1String(GameSteamAppId) + QStringLiteral("/pfx");
const QString SaveBelowDocuments = QStringLiteral("My Games/Grim Dawn/save");

// Adds the folder, when it exists, by its canonical path unless it is there already.
void AddExistingFolder(QStringList& folders, const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir()) return;
  // Canonical paths resolve links and "..", so two spellings of one folder are added once. A path
  // that canonicalFilePath cannot resolve yields an empty string and is skipped.
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty() && !folders.contains(canonical)) folders.append(canonical);
}

QString InSteamApps(const QString& library, const QString& relativePath) {
  return library + QLatin1Char('/') + SteamApps + QLatin1Char('/') + relativePath;
}

}  // namespace

TGameSearchPlaces UsualGameSearchPlaces(TGamePlatform platform, const QString& home) {
  // The home folder is cleaned so the paths appended below have exactly one separator, e.g.
  // "/home/u/" becomes "/home/u".
  TGameSearchPlaces places{platform, QDir::cleanPath(home), {}};
  if (platform == TGamePlatform::Windows) {
    places.SteamRoots << QStringLiteral("C:/Program Files (x86)/Steam");
  } else {
    places.SteamRoots << places.Home + QStringLiteral("/.local/share/Steam")
                      << places.Home + QStringLiteral("/.steam/steam")
                      << places.Home + QStringLiteral("/.var/app/com.valvesoftware.Steam/.local/share/Steam");
  }
  return places;
}

TGameSearchPlaces SystemGameSearchPlaces() {
#ifdef Q_OS_WIN
  return UsualGameSearchPlaces(TGamePlatform::Windows, QDir::homePath());
#else
  // Any build other than Windows is searched as Linux.
  return UsualGameSearchPlaces(TGamePlatform::Linux, QDir::homePath());
#endif
}

// For example, "/lib/steamapps/compatdata/<app id>/pfx/drive_c/users" gives
// "/lib/steamapps/common/" followed by the game's folder name. Native separators are turned into
// slashes first.
QString GameFolderOfProtonPath(const QString& path) {
  const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
  const qsizetype at = IndexOfPathSegments(clean, ProtonPrefixMarker);
  if (at < 0) return QString();
  // "steamapps" as the path spells it.
  const QString steamApps = clean.mid(at + 1, SteamApps.size());
  return clean.left(at) + QLatin1Char('/') + steamApps + QStringLiteral("/common/") +
         QLatin1String(GameSteamFolderName);
}

bool IsGameFolder(const QString& folder) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
  // Only the base layer's database is required; the other layers may be absent.
  return !LocateGameFile(folder, QString::fromLatin1(GameLayers()[0].Database)).isEmpty();
}

TGameLocations::TGameLocations(TGameSearchPlaces places) : FPlaces(std::move(places)) {}

QString TGameLocations::FromListed(const QString& path) const {
  QString folder = path;
  // Only Windows paths are rewritten, since on Linux a backslash may be part of a name.
  if (FPlaces.Platform == TGamePlatform::Windows) folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir::cleanPath(folder);
}

QStringList TGameLocations::SteamRoots() const {
  QStringList roots;
  for (const QString& root : FPlaces.SteamRoots) AddExistingFolder(roots, root);
  return roots;
}

QStringList TGameLocations::SteamLibraries() const {
  QStringList libraries;
  for (const QString& root : SteamRoots()) {
    // The root itself comes first. When its list names the root again, the canonical comparison
    // keeps one copy.
    AddExistingFolder(libraries, root);
    const QStringList listed = ReadSteamLibraryFolders(InSteamApps(root, QStringLiteral("libraryfolders.vdf")));
    for (const QString& library : listed) AddExistingFolder(libraries, FromListed(library));
  }
  return libraries;
}

namespace {

QString FirstGameFolder(const QStringList& folders) {
  for (const QString& folder : folders) {
    if (IsGameFolder(folder)) return folder;
  }
  return QString();
}

}  // namespace

QString TGameLocations::FindGameFolder(const QString& saveFolder) const {
  // Searches tied to the save folder come first, so a game beside the saves wins over other
  // libraries. An empty save folder gives no Proton match.
  const QString beside = GameFolderOfProtonPath(saveFolder);
  if (IsGameFolder(beside)) return beside;
  const QString prefix = WinePrefixOfPath(saveFolder);
  if (!prefix.isEmpty()) {
    const QString inPrefix = GameFolderInPrefix(prefix, IsGameFolder);
    if (!inPrefix.isEmpty()) return inPrefix;
  }
  for (const QString& library : SteamLibraries()) {
    const QString folder = InSteamApps(library, QStringLiteral("common/") + QLatin1String(GameSteamFolderName));
    if (IsGameFolder(folder)) return folder;
  }
  // On Windows the search ends after the Steam libraries.
  if (FPlaces.Platform != TGamePlatform::Linux) return QString();
  const QString launched = FirstGameFolder(LauncherGameFolders(FPlaces.Home));
  if (!launched.isEmpty()) return launched;
  for (const QString& winePrefix : WinePrefixesOfHome(FPlaces.Home)) {
    // The save folder's own prefix was searched above.
    if (QDir::cleanPath(winePrefix) == prefix) continue;
    const QString inPrefix = GameFolderInPrefix(winePrefix, IsGameFolder);
    if (!inPrefix.isEmpty()) return inPrefix;
  }
  return QString();
}

QStringList TGameLocations::CloudSaveFolders() const {
  QStringList folders;
  for (const QString& root : SteamRoots()) {
    const QDir userData(root + QStringLiteral("/userdata"));
    // Accounts are listed by name, so the order of cloud folders does not depend on the file
    // system.
    for (const QString& account : userData.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
      AddExistingFolder(folders, userData.filePath(account) + QLatin1Char('/') + QLatin1String(GameSteamAppId) +
                                     QStringLiteral("/remote/save"));
    }
  }
  return folders;
}

QStringList TGameLocations::SaveFolders() const {
  QStringList folders;
  if (FPlaces.Platform == TGamePlatform::Windows) {
    AddExistingFolder(folders, FPlaces.Home + QStringLiteral("/Documents/") + SaveBelowDocuments);
  } else {
    const QString user =
        QStringLiteral("compatdata/") + QLatin1String(GameSteamAppId) + QStringLiteral("/pfx/drive_c/users/steamuser/");
    for (const QString& library : SteamLibraries()) {
      AddExistingFolder(folders, InSteamApps(library, user + QStringLiteral("Documents/") + SaveBelowDocuments));
      AddExistingFolder(folders, InSteamApps(library, user + QStringLiteral("My Documents/") + SaveBelowDocuments));
    }
  }
  // These paths are already canonical, so a plain string check is enough to skip one found before.
  for (const QString& folder : CloudSaveFolders()) {
    if (!folders.contains(folder)) folders.append(folder);
  }
  if (FPlaces.Platform == TGamePlatform::Linux) {
    for (const QString& prefix : WinePrefixesOfHome(FPlaces.Home)) {
      for (const QString& folder : SaveFoldersInPrefix(prefix)) AddExistingFolder(folders, folder);
    }
  }
  return folders;
}

QString TGameLocations::SuggestedSaveFolder() const { return SaveFolders().value(0); }
