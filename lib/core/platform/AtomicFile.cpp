#include "core/platform/AtomicFile.h"

#include "core/platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void RaiseSystemError(int AErrorNumber) { throw SystemFileError(AErrorNumber); }

// The process's umask, read without changing it (umask() would change it for
// every thread meanwhile).
mode_t CurrentUmask() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
      if (!line.startsWith("Umask:")) continue;
      bool ok = false;
      const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
      if (ok) return static_cast<mode_t>(mask);
    }
  }
  return 022;
}

// The mode the new file gets: the old file's bits, or what the umask allows.
mode_t ModeFor(const QByteArray& ATarget) {
  struct stat old {};
  if (::stat(ATarget.constData(), &old) == 0) return old.st_mode & 07777;
  static const mode_t umaskBits = CurrentUmask();
  return 0666 & ~umaskBits;
}

// The temporary file: removed again unless it has been renamed over the target.
class TTemporaryFile {
public:
  explicit TTemporaryFile(const QByteArray& ATarget) : FName(ATarget + ".XXXXXX") {
    FHandle = ::mkostemp(FName.data(), O_CLOEXEC);
    if (FHandle < 0) RaiseSystemError(errno);
  }
  ~TTemporaryFile() {
    if (FHandle >= 0) ::close(FHandle);
    if (!FRenamed) ::unlink(FName.constData());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  void WriteAll(const QByteArray& ABytes) {
    const char* data = ABytes.constData();
    qsizetype left = ABytes.size();
    while (left > 0) {
      const ssize_t written = ::write(FHandle, data, static_cast<size_t>(left));
      if (written < 0) {
        if (errno == EINTR) continue;
        RaiseSystemError(errno);
      }
      // A write that takes nothing would loop forever; the system calls it a full disk.
      if (written == 0) RaiseSystemError(ENOSPC);
      data += written;
      left -= written;
    }
  }

  void SetMode(mode_t AMode) {
    if (::fchmod(FHandle, AMode) != 0) RaiseSystemError(errno);
  }

  void Sync() {
    if (::fsync(FHandle) != 0) RaiseSystemError(errno);
  }

  // Some file systems report a failed write only when the file is closed.
  void Close() {
    const int handle = FHandle;
    FHandle = -1;
    if (::close(handle) != 0 && errno != EINTR) RaiseSystemError(errno);
  }

  void RenameOver(const QByteArray& ATarget) {
    if (::rename(FName.constData(), ATarget.constData()) != 0) RaiseSystemError(errno);
    FRenamed = true;
  }

private:
  QByteArray FName;
  int FHandle = -1;
  bool FRenamed = false;
};

// Puts the rename itself on disk; a failure here leaves a whole file either
// way, so it is not reported.
void SyncFolderOf(const QByteArray& ATarget) {
  const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(ATarget)).absolutePath());
  const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

}  // namespace

void WriteFileBytesAtomic(const QString& fileName, const QByteArray& bytes) {
  if (fileName.isEmpty()) throw EFileError(QStringLiteral("No file name"));
  // A symbolic link keeps pointing at the file it names, which gets the bytes.
  const QFileInfo info(fileName);
  const QByteArray target = QFile::encodeName(info.isSymLink() ? info.symLinkTarget() : fileName);
  // A folder standing in the way is refused before anything is written.
  struct stat existing {};
  if (::stat(target.constData(), &existing) == 0 && S_ISDIR(existing.st_mode)) RaiseSystemError(EISDIR);
  TTemporaryFile file(target);
  file.WriteAll(bytes);
  file.SetMode(ModeFor(target));
  file.Sync();
  file.Close();
  file.RenameOver(target);
  SyncFolderOf(target);
}

bool IsLeftoverReplacementFile(const QString& fileName, const QStringList& AExtensions) {
  static const QRegularExpression pattern(QStringLiteral("^.+\\.([A-Za-z]+)\\.[A-Za-z0-9]{6}$"));
  const QRegularExpressionMatch match = pattern.match(fileName);
  return match.hasMatch() && AExtensions.contains(match.captured(1), Qt::CaseInsensitive);
}

int RemoveLeftoverReplacementFiles(const QString& AFolder, const QStringList& AExtensions) {
  int removed = 0;
  const QDir folder(AFolder);
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (IsLeftoverReplacementFile(name, AExtensions) && QFile::remove(folder.filePath(name))) ++removed;
  }
  return removed;
}
