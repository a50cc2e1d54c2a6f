#pragma once

// A game installation for the main window tests that read item names from
// the player's game.

#include "writers/gamedata/GameInstallation.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

// The game folder of a native Steam, relative to the home folder.
inline const QString SteamGame = QStringLiteral(".local/share/Steam/steamapps/common/Grim Dawn");

// Writes the writer's small installation in AFolder; returns the folder as
// the window names it.
inline QString WriteGame(const QString& AFolder) {
  SampleGameInstallation().Write(AFolder);
  return QDir::toNativeSeparators(QFileInfo(AFolder).canonicalFilePath());
}
