#pragma once

#include <QByteArray>
#include <QString>

// The small files launchers keep (Steam's library list, the game files of
// Lutris and Heroic). Such a file may be damaged or hostile: it is read up to
// a size limit, and one that cannot be read, is not a regular file or is
// larger counts as empty.
inline constexpr qint64 MaxLauncherFileBytes = 1 << 20;

QByteArray ReadLauncherFile(const QString& AFileName);
