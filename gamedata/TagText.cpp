/*
 * Decodes tag files and splits them into tag and text pairs, one per line. A file is read as UTF-8
 * after any byte order mark, and falls back to Windows-1252 when it is not valid UTF-8. The text
 * part of each line loses its colour codes and surrounding control characters before it reaches
 * the caller.
 */
#include "gamedata/TagText.h"

#include "core/platform/TextCompare.h"
#include "core/platform/Windows1252.h"

#include <QStringDecoder>

QString DecodeTagFile(const QByteArray& bytes) {
  QByteArrayView content(bytes);
  // The byte order mark is removed so it does not become part of the first tag.
  if (content.startsWith("\xEF\xBB\xBF")) content = content.sliced(3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(content);
  // Any invalid UTF-8 byte sends the whole file through the Windows-1252 decoder instead.
  if (!utf8.hasError()) return text;
  return DecodeWindows1252(content.toByteArray());
}

QString RemoveColourCodes(const QString& text) {
  if (!text.contains(QLatin1Char('^'))) return text;
  QString result;
  result.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    // "{^x}" and "^x" are dropped, and a lone trailing '^' is kept: tracing "{^R}Fire^w" leaves
    // "Fire".
    if (c == QLatin1Char('{') && i + 3 < n && text[i + 1] == QLatin1Char('^') && text[i + 3] == QLatin1Char('}')) {
      i += 3;
    } else if (c == QLatin1Char('^') && i + 1 < n) {
      i += 1;
    } else {
      result.append(c);
    }
  }
  return result;
}

namespace {

void TakeLine(QStringView line, const std::function<void(const QString&, const QString&)>& take) {
  qsizetype first = 0;
  while (first < line.size() && line[first].unicode() <= 32) ++first;
  // Blank lines and lines whose first non-blank character is '#' carry no tag.
  if (first == line.size() || line[first] == QLatin1Char('#')) return;
  // The split is at the first '=', so any later '=' belongs to the text.
  const qsizetype equals = line.indexOf(QLatin1Char('='), first);
  if (equals < 0) return;
  const QString tag = TrimControl(line.sliced(first, equals - first).toString());
  if (tag.isEmpty()) return;
  take(tag, TrimControl(RemoveColourCodes(line.sliced(equals + 1).toString())));
}

}  // namespace

void ForEachTag(const QByteArray& fileBytes, const std::function<void(const QString& tag, const QString& text)>& take) {
  const QString text = DecodeTagFile(fileBytes);
  const qsizetype n = text.size();
  qsizetype start = 0;
  // Running i up to n handles a last line without a line break; "\r\n" counts as one break, and a
  // lone '\r' or '\n' also ends a line.
  for (qsizetype i = 0; i <= n; ++i) {
    if (i < n && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) continue;
    TakeLine(QStringView(text).sliced(start, i - start), take);
    if (i + 1 < n && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
}
