#pragma once

#include <QLockFile>
#include <QString>

// One running copy of the program per Notes folder, so that two copies never
// write over each other's notes and settings.
//
// The lock is a file in the Notes folder (QLockFile) holding the running
// copy's process id; it is removed when the copy ends. The lock of a copy
// that crashed (its process gone) is taken over.
class TSingleInstance {
public:
  explicit TSingleInstance(const QString& ANotesPath);

  // Takes the lock; false when another running copy holds it.
  bool Acquire();
  QString LockFileName() const { return FLockFileName; }
  // What the second copy tells the user before it ends.
  QString AlreadyRunningMessage() const;

private:
  QString FNotesPath;
  QString FLockFileName;
  QLockFile FLock;
};
