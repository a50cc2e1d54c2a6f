/*
 * Builds single-line JSON objects as text. JsonQuote turns any QString into a quoted JSON string
 * literal. TJsonLine accumulates "key":value pairs in FBody, joined by commas, through Add for
 * strings and unsigned numbers, AddObject for a nested line and Merge for another line's pairs.
 * Keys pass through JsonQuote after a Latin-1 conversion, so they are escaped the same way as
 * values.
 */
#include "cli/JsonLine.h"

QString JsonQuote(const QString& AText) {
  QString out;
  out.reserve(AText.size() + 2);
  out += QLatin1Char('"');
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText[i];
    const char16_t u = c.unicode();
    switch (u) {
      case u'"':
        out += QLatin1String("\\\"");
        continue;
      case u'\\':
        out += QLatin1String("\\\\");
        continue;
      case u'\n':
        out += QLatin1String("\\n");
        continue;
      case u'\r':
        out += QLatin1String("\\r");
        continue;
      case u'\t':
        out += QLatin1String("\\t");
        continue;
      default:
        break;
    }
    // A high surrogate followed by a low one is a valid pair and is copied whole, consuming both
    // units; U+1F600, stored as D83D DE00, passes through unchanged.
    const bool pairedSurrogate = c.isHighSurrogate() && i + 1 < AText.size() && AText[i + 1].isLowSurrogate();
    if (pairedSurrogate) {
      out += c;
      out += AText[++i];
    } else if (u < 0x20 || c.isSurrogate()) {
      // Control characters and lone surrogates (a save may hold any code unit)
      // are escaped so the line stays valid JSON in UTF-8.
      out += QStringLiteral("\\u%1").arg(static_cast<unsigned>(u), 4, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  out += QLatin1Char('"');
  return out;
}

void TJsonLine::AddKey(const char* key) {
  // FBody holds only the comma-separated pairs, so the first key gets no leading comma and Merge
  // can splice two bodies directly.
  if (!FBody.isEmpty()) FBody += QLatin1Char(',');
  FBody += JsonQuote(QString::fromLatin1(key));
  FBody += QLatin1Char(':');
}

TJsonLine& TJsonLine::Add(const char* AKey, const QString& AValue) {
  AddKey(AKey);
  FBody += JsonQuote(AValue);
  return *this;
}

TJsonLine& TJsonLine::Add(const char* AKey, std::uint32_t AValue) {
  AddKey(AKey);
  FBody += QString::number(AValue);
  return *this;
}

TJsonLine& TJsonLine::AddObject(const char* AKey, const TJsonLine& AObject) {
  AddKey(AKey);
  FBody += AObject.Text();
  return *this;
}

TJsonLine& TJsonLine::Merge(const TJsonLine& AOther) {
  // Merging an empty line adds nothing, not even a comma, so the body never gets a doubled or
  // leading comma.
  if (AOther.FBody.isEmpty()) return *this;
  if (!FBody.isEmpty()) FBody += QLatin1Char(',');
  FBody += AOther.FBody;
  return *this;
}
