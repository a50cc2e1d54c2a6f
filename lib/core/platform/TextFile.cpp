#include "core/platform/TextFile.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/Errors.h"
#include "core/platform/RegularFile.h"
#include "core/platform/StringList.h"
#include "core/platform/Windows1252.h"

#include <QFile>

namespace {

QString DecodeUtf16(const QByteArray& bytes, qsizetype start, bool bigEndian) {
  const qsizetype units = (bytes.size() - start) / 2;
  QString text(units, Qt::Uninitialized);
  QChar* out = text.data();
  for (qsizetype i = 0; i < units; ++i) {
    const auto b0 = static_cast<unsigned char>(bytes[start + 2 * i]);
    const auto b1 = static_cast<unsigned char>(bytes[start + 2 * i + 1]);
    out[i] = QChar(bigEndian ? char16_t((b0 << 8) | b1) : char16_t((b1 << 8) | b0));
  }
  return text;
}

}  // namespace

QString DecodeText(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xFE")) return DecodeUtf16(bytes, 2, false);
  if (bytes.startsWith("\xFE\xFF")) return DecodeUtf16(bytes, 2, true);
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  return DecodeWindows1252(bytes);
}

QByteArray EncodeText(const QString& text) {
  if (FitsWindows1252(text)) return EncodeWindows1252(text);
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray ReadFileBytes(const QString& fileName, qint64 maxSize) { return ReadRegularFile(fileName, maxSize); }

void WriteFileBytesAtomic(const QString& fileName, const QByteArray& bytes, TWriteDurability durability) {
  ReplaceFileBytes(fileName, bytes, durability == TWriteDurability::Durable);
}

QString ReadTextFile(const QString& fileName) { return DecodeText(ReadFileBytes(fileName)); }

QStringList ReadTextFileLines(const QString& fileName) { return SplitLines(ReadTextFile(fileName)); }

void WriteTextFile(const QString& fileName, const QString& text) { WriteFileBytesAtomic(fileName, EncodeText(text)); }

void WriteTextFileLines(const QString& fileName, const QStringList& lines, TWriteDurability durability) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QLatin1String("\r\n");
  }
  WriteFileBytesAtomic(fileName, EncodeText(text), durability);
}
