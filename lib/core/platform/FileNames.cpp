/*
 * Path helpers and a mapping from any name to one file name. NameToFileName percent-encodes
 * characters that could leave the folder or trouble the file system; if the UTF-8 form then
 * exceeds 200 bytes, it is cut down and given a hash of the original name.
 */
#include "core/platform/FileNames.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

// Longest encoded name in UTF-8 bytes: leaves room for an extension and the
// temporary suffix of an atomic write within a 255-byte file name.
constexpr qsizetype kMaxNameBytes = 200;

bool MustEncode(char16_t c) {
  if (c < 0x20 || c == 0x7F || c == '%' || c == '/' || c == '\\') return true;
#ifdef Q_OS_WIN
  if (c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*') return true;
#endif
  return false;
}

QString Encoded(char16_t c) {
  // Codes up to 0xFF give two hex digits, higher ones four; for example '%' becomes "%25".
  return QLatin1Char('%') + QStringLiteral("%1").arg(uint(c), c > 0xFF ? 4 : 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QChar PathDelimiter() { return QDir::separator(); }

QString IncludeTrailingPathDelimiter(const QString& path) {
  // A '/' ending is accepted too, since Qt uses '/' on every platform.
  if (path.endsWith(QLatin1Char('/')) || path.endsWith(PathDelimiter())) return path;
  return path + PathDelimiter();
}

qsizetype IndexOfPathSegments(const QString& APath, const QString& AMarker, qsizetype AFrom) {
  qsizetype at = APath.indexOf(AMarker, AFrom, Qt::CaseInsensitive);
  while (at >= 0) {
    const qsizetype end = at + AMarker.size();
    // For example, marker "/data" in "/x/database" is rejected because 'b' follows; the search
    // resumes one character later.
    if (end == APath.size() || APath[end] == QLatin1Char('/')) return at;
    at = APath.indexOf(AMarker, at + 1, Qt::CaseInsensitive);
  }
  return -1;
}

QString NameToFileName(const QString& name) {
  // Because '%' itself is always encoded, these outputs cannot collide with the encoding of any
  // other name.
  if (name.isEmpty()) return QStringLiteral("%00");
  if (name == QLatin1String(".")) return QStringLiteral("%2E");
  if (name == QLatin1String("..")) return QStringLiteral("%2E%2E");
  QString result;
  result.reserve(name.size());
  for (QChar c : name) {
    if (MustEncode(c.unicode())) {
      result += Encoded(c.unicode());
    } else {
      result += c;
    }
  }
  if (result.toUtf8().size() <= kMaxNameBytes) return result;
  // The hash is of the original name, so names that share a shortened start still get different
  // files.
  const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  while (result.toUtf8().size() > kMaxNameBytes - 13) result.chop(1);
  // Chopping may split a surrogate pair; a lone high surrogate left at the end is dropped as well.
  if (!result.isEmpty() && result.back().isHighSurrogate()) result.chop(1);
  return result + QLatin1Char('~') + QString::fromLatin1(hash);
}
