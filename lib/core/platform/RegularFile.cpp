/*
 * Reads a whole regular file into memory through a POSIX descriptor. TFileDescriptor owns the
 * descriptor so that every exit, by return or by exception, closes it. ReadFileBytes opens the
 * path, checks the opened handle with fstat, rejects a file whose reported size is already over
 * the limit, and then reads in a loop into a buffer that starts at the reported size plus one and
 * doubles as needed. The bytes actually read, not the reported size, make the final too-large
 * decision.
 */
#include "core/platform/RegularFile.h"

#include "core/platform/Errors.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Closes the descriptor when the read is over, however it ends.
class TFileDescriptor {
public:
  explicit TFileDescriptor(int descriptor) : FDescriptor(descriptor) {}
  ~TFileDescriptor() {
    if (FDescriptor >= 0) ::close(FDescriptor);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return FDescriptor; }

private:
  int FDescriptor;
};

}  // namespace

QByteArray ReadFileBytes(const QString& AFileName, qint64 AMaxSize, const QString& ATooLargeMessage) {
  // Both size checks raise the same error, so it is built in one place and only when it is thrown.
  const auto tooLarge = [&] {
    return EFileError(ATooLargeMessage.isEmpty() ? QStringLiteral("File too large (over %1 bytes)").arg(AMaxSize)
                                                 : ATooLargeMessage);
  };
  const QByteArray path = QFile::encodeName(AFileName);
  // O_CLOEXEC keeps the descriptor out of child processes, and O_NOCTTY stops a terminal from
  // becoming the controlling terminal.
  const TFileDescriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) throw SystemFileError(errno);
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) throw SystemFileError(errno);
  if (!S_ISREG(status.st_mode)) throw EFileError(QStringLiteral("Not a regular file"));
  const qint64 size = status.st_size;
  if (AMaxSize >= 0 && size > AMaxSize) throw tooLarge();

  // One byte past the expected size tells a file that grew meanwhile.
  const qint64 limit = AMaxSize >= 0 ? AMaxSize + 1 : -1;
  // The extra byte lets a file of the reported size end with a zero-length read and no regrowth:
  // size 10 with AMaxSize 100 gives limit 101 and an 11-byte buffer, and the reads return 10 and
  // then 0.
  QByteArray bytes(static_cast<qsizetype>(limit >= 0 ? std::min(size + 1, limit) : size + 1), Qt::Uninitialized);
  qsizetype filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // Reaching limit means at least AMaxSize + 1 bytes were read, which the check after the loop
      // reports as too large.
      if (limit >= 0 && filled >= limit) break;
      // The 4096 floor covers files that report size 0 but still hold bytes.
      const qsizetype grown = std::max<qsizetype>(bytes.size() * 2, 4096);
      bytes.resize(limit >= 0 ? static_cast<qsizetype>(std::min<qint64>(grown, limit)) : grown);
    }
    const ssize_t got = ::read(file.Get(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw SystemFileError(errno);
    }
    // A read of zero bytes is the end of the file.
    if (got == 0) break;
    filled += got;
  }
  bytes.truncate(filled);
  if (AMaxSize >= 0 && filled > AMaxSize) throw tooLarge();
  return bytes;
}
