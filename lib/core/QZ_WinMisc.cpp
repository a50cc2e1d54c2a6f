/*
 * Converts numbers and date-times to and from text with one fixed set of separators. Reading
 * copies the text into an ASCII form for std::from_chars and works out a rough decimal exponent,
 * which decides whether an out-of-range result is read as zero or rejected. Writing by pattern
 * parses the mask into digit places and literal text, takes the exact decimal digits of the value,
 * rounds them as strings, then pads, trims and groups them. Dates go through day counts since 1970
 * with whole-era calendar arithmetic, offset so that day 0 is 30 December 1899.
 */
#include "core/QZ_WinMisc.h"

#include "core/platform/Errors.h"

#include <QStringList>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

// Every conversion here works on ASCII digits with std::to_chars and
// std::from_chars, which never consult the process locale.

namespace {

// In field order: '.' decimal, ',' thousands, '/' date and ':' time separators, then the short
// date and time formats.
const TFormatSettings kSettings{
    QLatin1Char('.'),       QLatin1Char(','), QLatin1Char('/'), QLatin1Char(':'), QStringLiteral("dd/MM/yyyy"),
    QStringLiteral("HH:mm")};

// Only ASCII '0' to '9'; digits of other scripts make a text unreadable.
bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// ---------------------------------------------------------------- reading

// The number's ASCII form for std::from_chars (sign "+" dropped) and a rough
// decimal exponent, used to tell an underflow from an overflow.
struct TScannedNumber {
  // The mantissa and exponent as scanned, with a leading "-" kept and a "+" dropped.
  std::string Ascii;
  // The power of ten of the first significant digit plus the written exponent: "0.003e-5" has two
  // leading fraction zeros, so -3 plus -5 gives -8.
  long long DecimalExponent = 0;
  // Stays true while every mantissa digit read so far is zero.
  bool AllZero = true;
  bool Negative = false;
};

// Fails with no mantissa digit, with an "e" that has no exponent digits, or with anything but
// ASCII spaces after the number; tabs are not skipped.
bool ScanNumber(const QString& text, TScannedNumber& out) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    out.Negative = text[i] == QLatin1Char('-');
    if (out.Negative) out.Ascii += '-';
    ++i;
  }
  long long firstSignificant = 0;  // decimal exponent of the first non-zero digit
  long long intDigits = 0;
  long long fracZeros = 0;
  int digits = 0;
  for (; i < n && IsDigit(text[i]); ++i, ++digits) {
    out.Ascii += char(text[i].unicode());
    if (out.AllZero && text[i] != QLatin1Char('0')) out.AllZero = false;
    // Integer digits are counted from the first non-zero one on, so "00123" gives 3 and a first
    // significant exponent of 2.
    if (!out.AllZero) ++intDigits;
  }
  if (i < n && text[i] == kSettings.DecimalSeparator) {
    out.Ascii += '.';
    for (++i; i < n && IsDigit(text[i]); ++i, ++digits) {
      out.Ascii += char(text[i].unicode());
      // Only zeros before the first non-zero fraction digit are counted: "0.004" gives 2, so the
      // first significant exponent is -(2 + 1) = -3.
      if (out.AllZero) {
        if (text[i] == QLatin1Char('0'))
          ++fracZeros;
        else
          out.AllZero = false;
      }
    }
  }
  if (digits == 0) return false;
  firstSignificant = intDigits > 0 ? intDigits - 1 : -(fracZeros + 1);
  long long exponent = 0;
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    out.Ascii += 'e';
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
      negativeExponent = text[i] == QLatin1Char('-');
      out.Ascii += char(text[i].unicode());
      ++i;
    }
    int exponentDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++exponentDigits) {
      out.Ascii += char(text[i].unicode());
      // Accumulation stops once the value reaches a billion so it cannot overflow; the sign still
      // decides underflow against overflow, and Ascii keeps every digit for from_chars.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i].unicode() - '0');
    }
    if (exponentDigits == 0) return false;
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  out.DecimalExponent = firstSignificant + exponent;
  // True only when nothing but spaces follows the number.
  return i == n;
}

bool TryStrToFloat(const QString& text, long double& value) {
  TScannedNumber scanned;
  if (!ScanNumber(text, scanned)) return false;
  long double parsed = 0;
  const char* first = scanned.Ascii.data();
  const char* last = first + scanned.Ascii.size();
  const auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
  // from_chars reports too large and too small alike; the scanned exponent tells them apart.
  // "1e-5000" reads as a zero with the text's sign, while "1e5000" is rejected.
  if (ec == std::errc::result_out_of_range) {
    if (scanned.AllZero || scanned.DecimalExponent < 0) {
      value = scanned.Negative ? -0.0L : 0.0L;  // too small: the nearest value is zero
      return true;
    }
    return false;
  }
  // Ascii holds only the scanned number, so any other error or unread tail means it does not
  // parse.
  if (ec != std::errc() || ptr != last) return false;
  value = parsed;
  return true;
}

// ---------------------------------------------------------------- numbers

struct TNumberPattern {
  QString Prefix;
  QString Suffix;
  int IntegerZeros = 0;      // "0" places before the decimal point
  int DecimalPlaces = 0;     // "0" and "#" places after it
  int RequiredDecimals = 0;  // up to and including the last "0" after it
  bool Grouping = false;
};

// Literal text before the first digit place goes to Prefix and later text to Suffix; an unclosed
// quote makes the rest of the mask literal. For example, "R #,##0.00" gives Prefix "R ", one
// integer zero, two decimal places (both required) and grouping.
TNumberPattern ParseNumberPattern(const QString& mask) {
  TNumberPattern pattern;
  bool seenPlace = false;
  bool inDecimals = false;
  QChar quote;
  auto literal = [&](QChar c) { (seenPlace ? pattern.Suffix : pattern.Prefix).append(c); };
  for (const QChar c : mask) {
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
      else
        literal(c);
      continue;
    }
    switch (c.unicode()) {
      case '"':
      case '\'':
        quote = c;
        break;
      case '0':
      case '#':
        seenPlace = true;
        if (inDecimals) {
          ++pattern.DecimalPlaces;
          // Trailing "#" places stay optional: "0.0#" writes 1.5 as "1.5" and 1.25 as "1.25".
          if (c == QLatin1Char('0')) pattern.RequiredDecimals = pattern.DecimalPlaces;
        } else if (c == QLatin1Char('0')) {
          ++pattern.IntegerZeros;
        }
        break;
      case '.':
        inDecimals = true;
        break;
      case ',':
        pattern.Grouping = true;
        break;
      default:
        literal(c);
    }
  }
  return pattern;
}

// The number of decimal digits after the point in the exact decimal form of
// a finite value (every binary fraction has a finite decimal expansion).
int ExactFractionDigits(long double magnitude) {
  // The significand is scaled to an integer and its trailing zero bits are dropped; each binary
  // place left below the point needs one decimal digit. For example, 0.375 is 3 times 2^-3, so it
  // gives 3 ("0.375").
  if (magnitude == 0) return 0;
  int exponent = 0;
  const long double fraction = std::frexp(magnitude, &exponent);
  constexpr int kMantissaBits = std::numeric_limits<long double>::digits;
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits));
  const int lowestBit = exponent - kMantissaBits + std::countr_zero(mantissa);
  return lowestBit >= 0 ? 0 : -lowestBit;
}

// The exact decimal digits of a finite, non-negative value: integer part and
// fraction part, without a point.
void ExactDigits(long double magnitude, std::string& integerPart, std::string& fractionPart) {
  const int fractionDigits = ExactFractionDigits(magnitude);
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  // log10(2) < 0.30103: room for every integer digit, the point and the fraction.
  const std::size_t integerDigits = exponent > 0 ? std::size_t(exponent) * 30103 / 100000 + 2 : 1;
  std::string text(integerDigits + std::size_t(fractionDigits) + 8, '\0');
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, fractionDigits);
  // to_chars fails only when the buffer is too short.
  if (result.ec != std::errc()) throw EConvertError(QStringLiteral("Number too long to write"));
  text.resize(std::size_t(result.ptr - text.data()));
  const std::size_t point = text.find('.');
  integerPart = text.substr(0, point);
  fractionPart = point == std::string::npos ? std::string() : text.substr(point + 1);
}

// Rounds the digit strings to `places` decimals; an exact half (next digit 5
// and nothing after it) rounds up in magnitude, as does anything above it.
void RoundDigits(std::string& integerPart, std::string& fractionPart, int places) {
  // Only the first dropped digit decides, which is enough because the digits are exact. For
  // example, "9.96" to one place rounds up: the fraction "9" becomes "0", the integer "9" becomes
  // "0", and a leading 1 gives "10.0".
  if (fractionPart.size() <= std::size_t(places)) return;
  const bool up = fractionPart[std::size_t(places)] >= '5';
  fractionPart.resize(std::size_t(places));
  if (!up) return;
  for (auto it = fractionPart.rbegin(); it != fractionPart.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  for (auto it = integerPart.rbegin(); it != integerPart.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  integerPart.insert(integerPart.begin(), '1');
}

// A separator goes before each group of three digits counted from the right: "1234567" becomes
// "1,234,567".
QString GroupThousands(const std::string& digits, QChar separator) {
  QString out;
  out.reserve(qsizetype(digits.size() + digits.size() / 3));
  for (std::size_t k = 0; k < digits.size(); ++k) {
    if (k > 0 && (digits.size() - k) % 3 == 0) out.append(separator);
    out.append(QLatin1Char(digits[k]));
  }
  return out;
}

QString NonFiniteText(long double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// ---------------------------------------------------------------- dates

constexpr double kMinDateTime = -693593.0;  // 1 January 0001
// Both bounds are day serials in the header's scheme.
constexpr double kMaxDateTime = 2958466.0;  // 1 January 10000, excluded
constexpr long long kMsPerDay = 86'400'000;
// Day 0 is 25569 days before 1 January 1970; adding this converts a serial to days since 1970.
constexpr long long kUnixDayOfDay0 = -25569;  // 30 December 1899

struct TDateParts {
  long long Year, Month, Day, Hour, Minute, Second;
};

// Days since 1 January 1970 to a proleptic Gregorian date.
void CivilFromDays(long long z, long long& year, long long& month, long long& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// The inverse of CivilFromDays, with the same March-based year and era split.
long long DaysFromCivil(long long year, long long month, long long day) {
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yoe = year - era * 400;
  const long long doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

TDateParts DecodeDateTime(double value) {
  if (!std::isfinite(value) || value < kMinDateTime || value >= kMaxDateTime) {
    throw EConvertError(
        QStringLiteral("The date-time value %1 lies outside the years 1 to 9999").arg(SA_Locale::FloatToStr(value)));
  }
  // Truncation keeps the sign convention: -1.25 gives day -1, and the fraction's magnitude 0.25
  // gives 06:00.
  long long day = static_cast<long long>(value);  // toward zero
  long long ms = std::llround(std::fabs(value - double(day)) * double(kMsPerDay));
  // For example, 0.999999999 days is 86,399,999.91 ms, which rounds to 86,400,000, so the result
  // is day 1 at 00:00.
  if (ms >= kMsPerDay) {  // rounding reached the next midnight
    ms -= kMsPerDay;
    day += value < 0 ? -1 : 1;
  }
  TDateParts parts{};
  CivilFromDays(day + kUnixDayOfDay0, parts.Year, parts.Month, parts.Day);
  parts.Hour = ms / 3'600'000;
  parts.Minute = ms / 60'000 % 60;
  parts.Second = ms / 1000 % 60;
  return parts;
}

// Pads with zeros to the given width; a wider number is written in full, and a width of 1 pads
// nothing.
void AppendNumber(QString& out, long long value, int width) {
  out.append(QString::number(value).rightJustified(width, QLatin1Char('0')));
}

// Counts the letter in either case, because the caller passes it in lower case.
qsizetype RunLength(const QString& text, qsizetype from, QChar letter) {
  qsizetype k = from;
  while (k < text.size() && text[k].toLower() == letter) ++k;
  return k - from;
}

}  // namespace

SA_Locale::SA_Locale() {
  throw EStaticClassError(
      QStringLiteral("SA_Locale.Create - Cannot create an instance, class contains static functions only. "
                     "Usage Example : sValue := SA_Locale.StrToFloat(AValue)"));
}

TFormatSettings SA_Locale::GetSouthAfricanFormats() { return kSettings; }

long double SA_Locale::StrToFloatDef(const QString& AValue, long double ADefault) {
  long double value = 0;
  return TryStrToFloat(AValue, value) ? value : ADefault;
}

long double SA_Locale::StrToFloat(const QString& AValue) {
  long double value = 0;
  if (!TryStrToFloat(AValue, value)) {
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(AValue));
  }
  return value;
}

QString SA_Locale::FormatFloat(const QString& AMask, long double AValue) {
  if (AMask.isEmpty()) return FloatToStr(AValue);
  if (!std::isfinite(AValue)) return NonFiniteText(AValue);
  const TNumberPattern pattern = ParseNumberPattern(AMask);

  std::string integerPart;
  std::string fractionPart;
  // Works on the magnitude and adds the sign last, so halves round away from zero for negative
  // values too.
  ExactDigits(std::fabs(AValue), integerPart, fractionPart);
  RoundDigits(integerPart, fractionPart, pattern.DecimalPlaces);
  // Pads the fraction to every place and then drops trailing zeros that lie only in "#" places:
  // 1.5 by "0.0#" gives "50", which becomes "5".
  fractionPart.resize(std::size_t(pattern.DecimalPlaces), '0');
  while (fractionPart.size() > std::size_t(pattern.RequiredDecimals) && fractionPart.back() == '0') {
    fractionPart.pop_back();
  }
  // Strips leading zeros so that the zero test and the padding start from the significant digits.
  const std::size_t firstNonZero = integerPart.find_first_not_of('0');
  integerPart.erase(0, std::min(firstNonZero, integerPart.size()));
  // A negative value that rounds to zero gets no "-": -0.001 by "0.00" gives "0.00".
  const bool isZero = integerPart.empty() && fractionPart.find_first_not_of('0') == std::string::npos;
  // With no "0" integer places, a value below 1 gets no integer digits: 0.5 by "#.##" gives ".5".
  if (integerPart.size() < std::size_t(pattern.IntegerZeros)) {
    integerPart.insert(0, std::size_t(pattern.IntegerZeros) - integerPart.size(), '0');
  }

  QString out;
  // The sign goes before the prefix: -1 by "R 0.00" gives "-R 1.00".
  if (AValue < 0 && !isZero) out.append(QLatin1Char('-'));
  out.append(pattern.Prefix);
  out.append(pattern.Grouping ? GroupThousands(integerPart, kSettings.ThousandSeparator)
                              : QString::fromLatin1(integerPart));
  if (!fractionPart.empty()) {
    out.append(kSettings.DecimalSeparator);
    out.append(QString::fromLatin1(fractionPart));
  }
  out.append(pattern.Suffix);
  return out;
}

QString SA_Locale::FloatToStr(long double AValue) {
  if (!std::isfinite(AValue)) return NonFiniteText(AValue);
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, AValue, std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  const std::size_t e = text.find('e');
  // The exponent loses its "+" and leading zeros, and the "e" becomes "E": "1e+20" becomes "1E20".
  if (e != std::string::npos) {  // "1.5e-07" -> "1.5E-7"
    std::string exponent = text.substr(e + 1);
    const bool negative = exponent[0] == '-';
    exponent.erase(0, exponent.find_first_not_of("+-0"));
    text = text.substr(0, e) + (negative ? "E-" : "E") + exponent;
  }
  return QString::fromLatin1(text);
}

QString SA_Locale::FormatDateTime(const QString& AFormat, double ADateTime) {
  const TDateParts parts = DecodeDateTime(ADateTime);
  QString out;
  qsizetype i = 0;
  while (i < AFormat.size()) {
    const QChar c = AFormat[i];
    const QChar letter = c.toLower();
    // Text between the quotes is copied; with no closing quote, the rest of the format is copied.
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const qsizetype close = AFormat.indexOf(c, i + 1);
      const qsizetype end = close < 0 ? AFormat.size() : close;
      out.append(AFormat.mid(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    const qsizetype run = RunLength(AFormat, i, letter);
    // Each letter run uses at most two characters, and "yyyy" uses four; anything left over of the
    // run is read as a new run.
    qsizetype used = std::min<qsizetype>(run, 2);
    switch (letter.unicode()) {
      case 'y':
        if (run >= 4) {
          used = 4;
          AppendNumber(out, parts.Year, 4);
        } else {
          AppendNumber(out, parts.Year % 100, 2);
        }
        break;
      // An "m" is always the month, because minutes are written with "n".
      case 'm':
        AppendNumber(out, parts.Month, int(used));
        break;
      case 'd':
        AppendNumber(out, parts.Day, int(used));
        break;
      case 'h':
        AppendNumber(out, parts.Hour, int(used));
        break;
      case 'n':
        AppendNumber(out, parts.Minute, int(used));
        break;
      case 's':
        AppendNumber(out, parts.Second, int(used));
        break;
      case '/':
        used = 1;
        out.append(kSettings.DateSeparator);
        break;
      case ':':
        used = 1;
        out.append(kSettings.TimeSeparator);
        break;
      // A character that is not a pattern letter is copied one at a time.
      default:
        used = 1;
        out.append(c);
    }
    i += used;
  }
  return out;
}

QString SA_Locale::DateToStr(double ADate) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), ADate); }

double SA_Locale::StrToDate(const QString& AValue) {
  const QString text = AValue.trimmed();
  const QStringList parts = text.split(kSettings.DateSeparator);
  auto fail = [&AValue]() { return EConvertError(QStringLiteral("'%1' is not a valid date").arg(AValue)); };
  if (parts.size() != 3) throw fail();
  long long numbers[3] = {};
  for (int k = 0; k < 3; ++k) {
    const QString& part = parts[k];
    // Up to nine digits keep toLongLong well inside its range.
    if (part.isEmpty() || part.size() > 9) throw fail();
    for (const QChar c : part) {
      if (!IsDigit(c)) throw fail();
    }
    numbers[k] = part.toLongLong();
  }
  const long long day = numbers[0];
  const long long month = numbers[1];
  long long year = numbers[2];
  // Only the written length counts: "49" gives 2049, "50" gives 1950, and "0049" stays year 49.
  if (parts[2].size() <= 2) year += year < 50 ? 2000 : 1900;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) throw fail();
  // Rebuilding the date from its serial catches days past the end of a month: 31/4 rolls over to 1
  // May, and the mismatch rejects it.
  const long long serial = DaysFromCivil(year, month, day) - kUnixDayOfDay0;
  long long checkYear = 0;
  long long checkMonth = 0;
  long long checkDay = 0;
  CivilFromDays(serial + kUnixDayOfDay0, checkYear, checkMonth, checkDay);
  if (checkDay != day || checkMonth != month) throw fail();
  return double(serial);
}
