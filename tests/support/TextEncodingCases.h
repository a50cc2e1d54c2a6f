/*
 * Two tables of cases for reading and writing text files, each case with a label for naming the
 * test. ForeignTextCases pairs bytes that other programs wrote with the text they should read as.
 * TypedTextCases pairs typed text with the bytes it should be written as.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Text files as other programs leave them, and the text they hold.
struct TForeignTextCase {
  const char* Label;
  QByteArray Bytes;  // one line, no line end
  QString Text;
};

// As the labels state, bytes that fail as UTF-8 (broken, overlong, surrogate or cut-off) are read
// as Windows-1252, and a leading UTF-8 mark is left out of the text.
inline std::vector<TForeignTextCase> ForeignTextCases() {
  return {
      {"UTF-8 without a mark", QByteArray("caf\xC3\xA9 \xE2\x82\xAC"), QString::fromUtf8("caf\u00E9 \u20AC")},
      {"UTF-8 beyond the BMP", QByteArray("\xF0\x9F\x97\xA1 sword"), QString::fromUtf8("\U0001F5E1 sword")},
      {"Windows-1252", QByteArray("caf\xE9 \x80"), QString::fromUtf8("caf\u00E9 \u20AC")},
      {"ASCII", QByteArray("plain"), QStringLiteral("plain")},
      {"broken UTF-8 is Windows-1252", QByteArray("\xC3("), QString::fromUtf8("\u00C3(")},
      {"overlong UTF-8 is Windows-1252", QByteArray("\xC0\xAF"), QString::fromUtf8("\u00C0\u00AF")},
      {"UTF-8 surrogate is Windows-1252", QByteArray("\xED\xBF\xBF"), QString::fromUtf8("\u00ED\u00BF\u00BF")},
      {"cut-off UTF-8 is Windows-1252", QByteArray("ab\xE2\x82"), QString::fromUtf8("ab\u00E2\u201A")},
      {"UTF-8 with a mark", QByteArray("\xEF\xBB\xBF\xC3\xBF"), QString::fromUtf8("\u00FF")},
  };
}

// Text a user types and the bytes it is written as.
struct TTypedTextCase {
  const char* Label;
  QString Text;      // one line
  QByteArray Bytes;  // as written, without the line end
};

// Going by the labels, text that Windows-1252 can hold is written in it without a mark. Other text
// is written as UTF-8 with a mark, as the rest of the bytes show. That covers text outside
// Windows-1252, text that begins like a byte-order mark, and text whose Windows-1252 bytes would
// read back as UTF-8. The mark keeps such text from being read back as something else.
inline std::vector<TTypedTextCase> TypedTextCases() {
  return {
      {"Windows-1252", QString::fromUtf8("caf\u00E9 \u20AC"), QByteArray("caf\xE9 \x80")},
      {"begins like a UTF-16 LE mark", QString::fromUtf8("\u00FF\u00FE note"),
       QByteArray("\xEF\xBB\xBF\xC3\xBF\xC3\xBE note")},
      {"begins like a UTF-16 BE mark", QString::fromUtf8("\u00FE\u00FF"), QByteArray("\xEF\xBB\xBF\xC3\xBE\xC3\xBF")},
      {"begins like a UTF-8 mark", QString::fromUtf8("\u00EF\u00BB\u00BFx"),
       QByteArray("\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBFx")},
      {"Windows-1252 bytes that form UTF-8", QString::fromUtf8("\u00C3\u00A9"),
       QByteArray("\xEF\xBB\xBF\xC3\x83\xC2\xA9")},
      {"outside Windows-1252", QString::fromUtf8("\u65E5\u672C"), QByteArray("\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC")},
  };
}
