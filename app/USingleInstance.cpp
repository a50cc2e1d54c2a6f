#include "app/USingleInstance.h"

#include <QDir>

TSingleInstance::TSingleInstance(const QString& ANotesPath)
    : FNotesPath(ANotesPath),
      FLockFileName(QDir(ANotesPath).filePath(QStringLiteral(".quillmark.lock"))),
      FLock(FLockFileName) {
  // A lock is never taken from a copy that is still running, however old.
  FLock.setStaleLockTime(0);
}

bool TSingleInstance::Acquire() {
  QDir().mkpath(FNotesPath);
  // tryLock takes over the lock of a copy on this computer whose process is gone.
  return FLock.tryLock(0);
}

QString TSingleInstance::AlreadyRunningMessage() const {
  return QStringLiteral(
             "Grim Dawn Characters is already running with the notes in\r\n%1\r\n\r\n"
             "Switch to its window; a second copy would write over its notes.")
      .arg(QDir::toNativeSeparators(FNotesPath));
}
