#include "core/platform/TextFile.h"

#include "core/platform/StringList.h"
#include "core/platform/Windows1252.h"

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

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// codes above U+10FFFF) and hold at least one character outside ASCII.
bool IsUtf8BeyondAscii(const QByteArray& bytes) {
  bool beyondAscii = false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto* end = p + bytes.size();
  while (p < end) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    beyondAscii = true;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    if (end - p < length) return false;
    if (p[1] < low || p[1] > high) return false;
    for (int i = 2; i < length; ++i) {
      if (p[i] < 0x80 || p[i] > 0xBF) return false;
    }
    p += length;
  }
  return beyondAscii;
}

}  // namespace

QString DecodeText(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xFE")) return DecodeUtf16(bytes, 2, false);
  if (bytes.startsWith("\xFE\xFF")) return DecodeUtf16(bytes, 2, true);
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  // Editors of this system write UTF-8 without a mark; Windows-1252 text
  // beyond ASCII is almost never well-formed UTF-8.
  if (IsUtf8BeyondAscii(bytes)) return QString::fromUtf8(bytes);
  return DecodeWindows1252(bytes);
}

QByteArray EncodeText(const QString& text) {
  if (FitsWindows1252(text)) {
    // Windows-1252 bytes that would read back as something else (ones that
    // begin like a byte-order mark, or form UTF-8) are written as UTF-8.
    QByteArray bytes = EncodeWindows1252(text);
    if (DecodeText(bytes) == text) return bytes;
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString ReadTextFile(const QString& fileName) { return DecodeText(ReadFileBytes(fileName)); }

QStringList ReadTextFileLines(const QString& fileName) { return SplitLines(ReadTextFile(fileName)); }

void WriteTextFile(const QString& fileName, const QString& text) { WriteFileBytesAtomic(fileName, EncodeText(text)); }

void WriteTextFileLines(const QString& fileName, const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QLatin1String("\r\n");
  }
  WriteFileBytesAtomic(fileName, EncodeText(text));
}
