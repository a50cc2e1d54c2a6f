#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

// A small file system (tmpfs) mounted on a temporary folder, for tests of
// what the program does when the disk is full. Mounting needs root (as in
// CI); Mounted() is false elsewhere and the test skips, saying why.
class TSmallDisk {
public:
  // Mounted on a new temporary folder.
  explicit TSmallDisk(int AKilobytes = 64) {
    if (FDir.isValid()) Mount(FDir.path(), AKilobytes);
  }
  // Mounted over an existing folder, whose files it hides until it is unmounted.
  explicit TSmallDisk(const QString& AFolder, int AKilobytes = 64) { Mount(AFolder, AKilobytes); }
  ~TSmallDisk() {
    if (FMounted) ::umount2(QFile::encodeName(FPath).constData(), MNT_DETACH);
  }
  TSmallDisk(const TSmallDisk&) = delete;
  TSmallDisk& operator=(const TSmallDisk&) = delete;

  bool Mounted() const { return FMounted; }
  QString Path() const { return FPath; }
  QString FilePath(const QString& ARelative) const { return QDir(FPath).filePath(ARelative); }

  // Fills what is left of the disk with one file, so the next write of even
  // one byte fails with "No space left on device".
  void Fill() const {
    const int handle = ::open(QFile::encodeName(FilePath(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (handle < 0) return;
    const QByteArray block(4096, 'f');
    while (::write(handle, block.constData(), block.size()) > 0) {
    }
    // The last partial page: fill it byte by byte.
    while (::write(handle, "f", 1) > 0) {
    }
    ::close(handle);
  }

private:
  void Mount(const QString& AFolder, int AKilobytes) {
    FPath = AFolder;
    const QByteArray options = "size=" + QByteArray::number(AKilobytes) + "k";
    FMounted = ::mount("tmpfs", QFile::encodeName(AFolder).constData(), "tmpfs", 0, options.constData()) == 0;
  }

  QTemporaryDir FDir;
  QString FPath;
  bool FMounted = false;
};

// The system's reason for a full disk, in the language of the running locale.
inline QString NoSpaceLeftReason() { return QString::fromLocal8Bit(std::strerror(ENOSPC)); }

#define SKIP_UNLESS_MOUNTED(disk) \
  if (!(disk).Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root; the full-disk case is not run"
