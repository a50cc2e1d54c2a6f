/*
 * Maps the class digits at the end of a save's class tag to mastery names and title names. A
 * TClassNames starts from built-in tables and can be overlaid with tag lines from game texts. The
 * names are kept in two hashes: masteries by number, and pairs by a key that ignores order.
 * Resolve reads the digits from a header's Tag and fills its class fields, choosing the masculine
 * or feminine form of gendered texts. One shared, immutable instance is published behind a mutex,
 * so loader threads take a reference while another thread swaps in a new one.
 */
#include "character/UClassNames.h"

#include "character/UModels.h"
#include "core/platform/Convert.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// Length of the fixed part of a class tag before its class digits.
constexpr qsizetype TagPrefixLength = 17;
// Ties the length constant to the prefix text; the -1 drops the array's terminating null.
static_assert(sizeof(ClassNameTagPrefix) - 1 == TagPrefixLength);

constexpr int BerserkerNumber = 10;
constexpr int NightbladeNumber = 4;

// Orders the two numbers so that (4, 10) and (10, 4) both give 410. Keys stay distinct because
// class numbers are two digits, so each is below 100.
qint64 PairKey(qint64 a, qint64 b) { return a < b ? a * 100 + b : b * 100 + a; }

bool AllDigits(QStringView text) {
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

// A text without a letter or digit ("?") is a placeholder of a text the game
// has not got yet.
bool IsPlaceholder(const QString& text) {
  return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

const QString MasculineMarker = QStringLiteral("[ms]");
const QString FeminineMarker = QStringLiteral("[fs]");

// The part of a gendered text "[ms]Sorcerer[fs]Sorceress" after the marker,
// up to the next marker; empty when the marker is not there.
QString MarkedPart(const QString& text, const QString& marker) {
  // The marker matches in any case, and the part ends at the next '[' of any kind. For
  // "[ms]Sorcerer[fs]Sorceress", [ms] is at 0 and the part starts at 4; the next '[' is at 12,
  // which gives mid(4, 8) = "Sorcerer".
  const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
  if (at < 0) return QString();
  const qsizetype start = at + marker.size();
  const qsizetype end = text.indexOf(QLatin1Char('['), start);
  return text.mid(start, end < 0 ? -1 : end - start).trimmed();
}

// The masculine or feminine form of a text that may carry both; the other
// form when the text has only one; the text itself when it has no markers.
QString GenderedForm(const QString& text, bool female) {
  // A text without '[' cannot hold a marker, so both searches are skipped.
  if (!text.contains(QLatin1Char('['))) return text;
  const QString masculine = MarkedPart(text, MasculineMarker);
  const QString feminine = MarkedPart(text, FeminineMarker);
  // Brackets that are not these markers leave the text as it stands.
  if (masculine.isEmpty() && feminine.isEmpty()) return text;
  if (female) return feminine.isEmpty() ? masculine : feminine;
  return masculine.isEmpty() ? feminine : masculine;
}

std::mutex CurrentMutex;

std::shared_ptr<const TClassNames>& CurrentSlot() {
  // A function-local static, so the default names exist on first use whatever the order in which
  // files initialize; the reference is read or replaced only under CurrentMutex.
  static std::shared_ptr<const TClassNames> current = std::make_shared<const TClassNames>();
  return current;
}

}  // namespace

bool IsClassNameTag(QStringView ATag) {
  // Only 19 or 21 characters can pass: the 17-character prefix plus two or four digits.
  if (ATag.size() != TagPrefixLength + 2 && ATag.size() != TagPrefixLength + 4) return false;
  return ATag.startsWith(QLatin1String(ClassNameTagPrefix)) && AllDigits(ATag.sliced(TagPrefixLength));
}

TClassNames::TClassNames() {
  for (int number = 1; number <= int(ClassNames.size()); ++number) FMasteries.insert(number, ClassName(number));
  // Every unordered pair of masteries 1 to 9 gets a built-in title: a runs 1 to 8 and b runs above
  // a, giving 36 pairs.
  for (int a = 1; a <= 8; ++a) {
    for (int b = a + 1; b <= 9; ++b) FPairs.insert(PairKey(a, b), DualClassName(a, b));
  }
  // Mastery 10 lies outside that loop, so its one built-in pair is added by hand.
  FPairs.insert(PairKey(NightbladeNumber, BerserkerNumber), QStringLiteral("Reaver"));
}

TClassNames::TClassNames(const QStringList& ATagLines) : TClassNames() {
  for (const QString& line : ATagLines) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // A line without '=' is not a tag line and is skipped.
    if (equals < 0) continue;
    const QStringView tag = QStringView(line).left(equals).trimmed();
    const QString name = line.mid(equals + 1).trimmed();
    if (IsPlaceholder(name) || !IsClassNameTag(tag)) continue;
    // QHash::insert replaces an existing entry, so a later line overrides an earlier line or the
    // built-in name.
    Add(tag.sliced(TagPrefixLength), name);
  }
}

// The digits have already been checked to be two or four. Four split into two two-digit numbers,
// for example "0410" gives key 410.
void TClassNames::Add(QStringView ADigits, const QString& AName) {
  if (ADigits.size() == 2) {
    FMasteries.insert(ADigits.toInt(), AName);
  } else {
    FPairs.insert(PairKey(ADigits.left(2).toInt(), ADigits.sliced(2).toInt()), AName);
  }
}

QString TClassNames::Mastery(int ANumber, bool AFemale) const {
  return GenderedForm(FMasteries.value(ANumber), AFemale);
}

QString TClassNames::Pair(int AFirst, int ASecond, bool AFemale) const {
  // value() yields an empty string for a missing key, and an empty result counts as not named.
  const QString named = FPairs.value(PairKey(AFirst, ASecond));
  if (!named.isEmpty()) return GenderedForm(named, AFemale);
  const QString first = Mastery(AFirst, AFemale);
  const QString second = Mastery(ASecond, AFemale);
  // When the first is unknown the second is returned, which may also be empty; when both numbers
  // are equal, the single name stands alone.
  if (first.isEmpty() || AFirst == ASecond) return first.isEmpty() ? second : first;
  if (second.isEmpty()) return first;
  return first + QStringLiteral(" / ") + second;
}

void TClassNames::Resolve(TCharacterHeader& AHeader) const {
  const QString digits = AHeader.Tag.mid(TagPrefixLength);
  // Only a Sex equal to SexNames[0] picks the feminine forms; any other value picks the masculine
  // ones.
  const bool female = AHeader.Sex == QLatin1String(SexNames[0]);
  // A tag no longer than the prefix yields no digits and counts as classless. Three digits, or
  // more than four, leave all three fields as they were.
  switch (digits.size()) {
    case 0:
      AHeader.Class1.clear();
      AHeader.Class2.clear();
      AHeader.DualName = QStringLiteral("CLASSLESS");
      break;
    case 2:
      AHeader.Class1 = Mastery(StrToInt(digits), female);
      AHeader.Class2.clear();
      AHeader.DualName = AHeader.Class1;
      break;
    case 4: {
      const std::int32_t first = StrToInt(digits.left(2));
      const std::int32_t second = StrToInt(digits.mid(2));
      AHeader.Class1 = Mastery(first, female);
      AHeader.Class2 = Mastery(second, female);
      AHeader.DualName = Pair(first, second, female);
      break;
    }
    default:
      break;
  }
}

std::shared_ptr<const TClassNames> CurrentClassNames() {
  // Copying the shared pointer under the lock gives the caller its own reference, so those names
  // stay alive even if they are replaced right after.
  const std::lock_guard lock(CurrentMutex);
  return CurrentSlot();
}

void SetCurrentClassNames(std::shared_ptr<const TClassNames> ANames) {
  // A null argument restores the built-in names, so CurrentClassNames never returns null.
  if (!ANames) ANames = std::make_shared<const TClassNames>();
  const std::lock_guard lock(CurrentMutex);
  CurrentSlot() = std::move(ANames);
}
