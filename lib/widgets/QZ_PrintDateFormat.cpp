/*
 * Turns a pattern of letter codes into the text for one moment. FormatDateTimePattern refuses an
 * empty pattern and hands the rest to a TPatternWriter, which walks the pattern once with the
 * cursor FPos and appends to FResult. Each step takes a whole run of one code letter, in either
 * case, and picks the output by the run's length. The 12-hour clock is chosen once for the whole
 * pattern, and FLastCode carries the previous code so that m after an hour means minutes. AText
 * receives the result only when the whole pattern succeeds.
 */
#include "widgets/QZ_PrintDateFormat.h"

namespace {

// Takes the first character that is not a letter, quote or space as the separator, so "dd.MM.yy"
// gives '.', and a pattern made only of letters gives AFallback.
QChar FirstSeparator(const QString& ALocalePattern, QChar AFallback) {
  for (const QChar c : ALocalePattern) {
    if (!c.isLetter() && c != u'\'' && !c.isSpace()) return c;
  }
  return AFallback;
}

// Pads with zeros to at least AWidth digits and never truncates: Number(7, 2) is "07", but
// Number(2024, 2) stays "2024".
QString Number(int AValue, int AWidth) { return QStringLiteral("%1").arg(AValue, AWidth, 10, QLatin1Char('0')); }

// mid stops at the end of the text, so a word that would run past the end compares shorter and
// fails instead of reading out of range.
bool StartsWithAt(const QString& AText, qsizetype APos, QLatin1StringView AWord) {
  return AText.mid(APos, AWord.size()).compare(AWord, Qt::CaseInsensitive) == 0;
}

// A marker anywhere in the pattern switches every hour code to the 12-hour clock, including hour
// codes that come before the marker.
bool UsesTwelveHourClock(const QString& APattern) {
  return APattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
         APattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
         APattern.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

class TPatternWriter {
public:
  TPatternWriter(const QString& APattern, const QDateTime& AWhen, const QLocale& ALocale)
      : FPattern(APattern),
        FDate(AWhen.date()),
        FTime(AWhen.time()),
        FLocale(ALocale),
        FTwelveHour(UsesTwelveHourClock(APattern)) {}

  bool Write(QString& AText) {
    while (FPos < FPattern.size()) {
      // An unclosed quote stops the walk here, and because FResult is copied only on success,
      // AText stays untouched.
      if (!WriteNext()) return false;
    }
    AText = FResult;
    return true;
  }

private:
  // Counts the pattern characters from FPos that equal ALetter ignoring case, then moves FPos past
  // them. For "ddMM" at 0 with 'd', it returns 2 and leaves FPos at 2. ALetter must be lower case.
  qsizetype RunLength(QChar ALetter) {
    qsizetype count = 0;
    while (FPos + count < FPattern.size() && FPattern[FPos + count].toLower() == ALetter) ++count;
    FPos += count;
    return count;
  }

  // On the 12-hour clock both 0 and 12 show as 12, so 00:30 is hour 12 and 13:05 is hour 1.
  int Hour() const {
    if (!FTwelveHour) return FTime.hour();
    const int hour = FTime.hour() % 12;
    return hour == 0 ? 12 : hour;
  }

  bool WriteNext() {
    const QChar original = FPattern[FPos];
    const QChar c = original.toLower();
    // Quotes are handled before letters, so code letters inside literal text are copied and not
    // interpreted.
    if (c == u'"' || c == u'\'') return WriteQuoted(original);
    if (c == u'a') {
      WriteMarker();
      return true;
    }
    // afterHour is read before FLastCode changes, and non-code characters leave FLastCode as it
    // was. In "hh:mm" the ':' therefore keeps the 'h', and mm prints minutes.
    const bool afterHour = FLastCode == u'h';
    if (c.isLetter() && QStringLiteral("cdmyhnszt").contains(c)) FLastCode = c;
    switch (c.unicode()) {
      case u'c':
        ++FPos;
        // Only one character is consumed, so "ccc" writes the date and time three times.
        FResult += FLocale.toString(FDate, QLocale::ShortFormat) + u' ' + FLocale.toString(FTime, QLocale::LongFormat);
        break;
      case u'd':
        WriteDay(RunLength(c));
        break;
      case u'm':
        WriteMonthOrMinute(RunLength(c), afterHour);
        break;
      case u'y':
        // One or two y give the last two digits (2024 gives "24"); any longer run, "yyy" included,
        // gives the year padded to four digits.
        FResult += RunLength(c) <= 2 ? Number(FDate.year() % 100, 2) : Number(FDate.year(), 4);
        break;
      case u'h':
        FResult += Number(Hour(), RunLength(c) >= 2 ? 2 : 1);
        break;
      case u'n':
        FResult += Number(FTime.minute(), RunLength(c) >= 2 ? 2 : 1);
        break;
      case u's':
        FResult += Number(FTime.second(), RunLength(c) >= 2 ? 2 : 1);
        break;
      case u'z':
        // z writes milliseconds unpadded (7 gives "7"), and three or more z pad to three (7 gives
        // "007"); zz acts like z.
        FResult += Number(FTime.msec(), RunLength(c) >= 3 ? 3 : 1);
        break;
      case u't':
        FResult += FLocale.toString(FTime, RunLength(c) >= 2 ? QLocale::LongFormat : QLocale::ShortFormat);
        break;
      case u'/':
        ++FPos;
        // The locale's format is looked up again on each use, with '/' as the fallback, and ':'
        // for the time separator.
        FResult += FirstSeparator(FLocale.dateFormat(QLocale::ShortFormat), u'/');
        break;
      case u':':
        ++FPos;
        FResult += FirstSeparator(FLocale.timeFormat(QLocale::ShortFormat), u':');
        break;
      default:
        ++FPos;
        // Other characters, including letters such as x or q, are copied as they stand, case kept.
        FResult += original;
    }
    return true;
  }

  bool WriteQuoted(QChar AQuote) {
    // The search looks only for the same kind of quote, so an apostrophe inside double quotes
    // stays literal, and two quotes in a row add nothing.
    const qsizetype end = FPattern.indexOf(AQuote, FPos + 1);
    if (end < 0) return false;
    FResult += FPattern.mid(FPos + 1, end - FPos - 1);
    FPos = end + 1;
    return true;
  }

  // d gives the day unpadded and dd padded (5 gives "5" and "05"). Runs of three to six give names
  // or the locale's date, and longer runs fall to the long date.
  void WriteDay(qsizetype ACount) {
    if (ACount <= 2)
      FResult += Number(FDate.day(), int(ACount));
    else if (ACount == 3)
      FResult += FLocale.dayName(FDate.dayOfWeek(), QLocale::ShortFormat);
    else if (ACount == 4)
      FResult += FLocale.dayName(FDate.dayOfWeek(), QLocale::LongFormat);
    else if (ACount == 5)
      FResult += FLocale.toString(FDate, QLocale::ShortFormat);
    else
      FResult += FLocale.toString(FDate, QLocale::LongFormat);
  }

  // After an hour, one or two m print minutes and set FLastCode to n, so a later m run reads as a
  // month again. mmm after an hour still gives a month name.
  void WriteMonthOrMinute(qsizetype ACount, bool AAfterHour) {
    if (AAfterHour && ACount <= 2) {
      FResult += Number(FTime.minute(), int(ACount));
      FLastCode = u'n';
    } else if (ACount <= 2) {
      FResult += Number(FDate.month(), int(ACount));
    } else if (ACount == 3) {
      FResult += FLocale.monthName(FDate.month(), QLocale::ShortFormat);
    } else {
      FResult += FLocale.monthName(FDate.month(), QLocale::LongFormat);
    }
  }

  // "am/pm" and "a/p" keep the case of their first letter; "ampm" uses the locale's texts.
  void WriteMarker() {
    const bool afternoon = FTime.hour() >= 12;
    const QChar first = FPattern[FPos];
    // am/pm is tried first, then a/p, then ampm, and an a that matches none of them is copied as
    // text.
    if (StartsWithAt(FPattern, FPos, QLatin1StringView("am/pm"))) {
      const QString marker = afternoon ? QStringLiteral("pm") : QStringLiteral("am");
      FResult += first.isUpper() ? marker.toUpper() : marker;
      FPos += 5;
    } else if (StartsWithAt(FPattern, FPos, QLatin1StringView("a/p"))) {
      const QString marker = afternoon ? QStringLiteral("p") : QStringLiteral("a");
      FResult += first.isUpper() ? marker.toUpper() : marker;
      FPos += 3;
    } else if (StartsWithAt(FPattern, FPos, QLatin1StringView("ampm"))) {
      FResult += afternoon ? FLocale.pmText() : FLocale.amText();
      FPos += 4;
    } else {
      FResult += first;
      ++FPos;
    }
  }

  // FPattern and FLocale are references, so the writer must not outlive FormatDateTimePattern's
  // arguments; it is only built there as a temporary.
  const QString& FPattern;
  const QDate FDate;
  const QTime FTime;
  const QLocale& FLocale;
  const bool FTwelveHour;
  qsizetype FPos = 0;
  QChar FLastCode;
  QString FResult;
};

}  // namespace

bool FormatDateTimePattern(const QString& APattern, const QDateTime& AWhen, const QLocale& ALocale, QString& AText) {
  if (APattern.isEmpty()) return false;
  return TPatternWriter(APattern, AWhen, ALocale).Write(AText);
}
