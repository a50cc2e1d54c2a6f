/*
 * Reads a launcher file within the size limit; a failed read gives empty bytes.
 */
#include "gamedata/LauncherFile.h"

#include "core/platform/Errors.h"
#include "core/platform/RegularFile.h"

QByteArray ReadLauncherFile(const QString& AFileName) {
  try {
    return ReadFileBytes(AFileName, MaxLauncherFileBytes);
  } catch (const EError&) {
    return QByteArray();
  }
}
