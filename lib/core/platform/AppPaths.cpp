/*
 * The platform's shared writable data folder, ending in one path separator.
 */
#include "core/platform/AppPaths.h"

#include "core/platform/FileNames.h"

#include <QStandardPaths>

QString ApplicationDataFolder() {
  return IncludeTrailingPathDelimiter(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}
