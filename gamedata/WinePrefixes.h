#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The places of games run through Wine outside Steam: plain Wine prefixes,
// the prefixes of the Lutris and Heroic launchers (GOG installs), and the
// game folders the Heroic launcher lists. Works on the folders it is given
// only, so tests build fake home folders. Launcher files are read as
// ReadLauncherFile reads them, and a file that does not parse lists nothing.

// The prefixes a Linux home folder may hold, each once and only when it has a
// "drive_c": "~/.wine"; every folder of "~/Games" (Lutris' default) and of
// "~/Games/Heroic/Prefixes" (and its "default"); the "prefix:" of each Lutris
// game ("~/.config/lutris/games/*.yml", "~/.local/share/lutris/games/*.yml");
// the "winePrefix" of each Heroic game ("GamesConfig/*.json" in Heroic's
// configuration folder, native or Flatpak).
QStringList WinePrefixesOfHome(const QString& home);

// The game folders Heroic lists as installed ("install_path" in
// "gog_store/installed.json"), then "~/Games/Heroic/Grim Dawn" and
// "~/GOG Games/Grim Dawn"; only those that exist.
QStringList LauncherGameFolders(const QString& home);

// The prefix a path lies in: the part before its "/drive_c" folder; empty
// when it lies in none. Text only.
QString WinePrefixOfPath(const QString& path);

// The first folder named "Grim Dawn" (in any letter case) below the prefix's
// "drive_c" that AIsGame accepts, searching breadth first, up to five folders
// deep, leaving out "windows" and stopping at the first one; the search looks
// at a bounded number of folders. Empty when there is none.
QString GameFolderInPrefix(const QString& prefix, const std::function<bool(const QString&)>& AIsGame);

// "drive_c/users/<user>/Documents/My Games/Grim Dawn/save" (and the older
// "My Documents") of every user of the prefix that has one.
QStringList SaveFoldersInPrefix(const QString& prefix);
