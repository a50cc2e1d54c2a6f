// Class tag digits to class and title names, and the safe table lookups.
#include "SaveTestSupport.h"

#include "character/UClassNames.h"
#include "character/UModels.h"
#include "core/platform/Errors.h"

#include <gtest/gtest.h>

namespace {

// Builds a header whose only set field is the tag, then runs the loader's resolution on it. The
// names it gets therefore come from whichever table is current, which is the built-in one unless a
// test installs another.
TCharacterHeader Resolve(const QString& tag) {
  TCharacterHeader header;
  header.Tag = tag;
  ResolveClassNames(header);
  return header;
}

// Each tag under test is this prefix followed by the class digits. The bare prefix, as in the
// empty-digits case, counts as classless.
const QString Prefix = QStringLiteral("tagSkillClassName");  // 17 characters, ignored

}  // namespace

// Each case is the tag's trailing digits, read two per mastery. For example, "0204" gives
// masteries 2 and 4, which are Demolitionist and Nightblade, and the pair is titled Saboteur. Two
// digits give a single class, and its name is also the title. Four digits give a pair. No digits
// give the CLASSLESS title.
TEST(ClassNames, ClassDigitsGiveClassesAndTitle) {
  struct Case {
    const char* digits;
    const char* class1;
    const char* class2;
    const char* dualName;
  };
  // Each half of a four-digit tag is looked up on its own. In "0010", 00 names nothing but 10 is
  // Berserker, so only Class2 and the title are filled. In "0012", neither half is known, so all
  // three stay empty. "-1" is two characters that convert to an unknown number.
  const Case cases[] = {
      {"", "", "", "CLASSLESS"},
      {"04", "Nightblade", "", "Nightblade"},
      {"09", "Oathkeeper", "", "Oathkeeper"},
      {"10", "Berserker", "", "Berserker"},
      {"0204", "Demolitionist", "Nightblade", "Saboteur"},
      {"0109", "Soldier", "Oathkeeper", "Warlord"},
      {"0809", "Necromancer", "Oathkeeper", "Oppressor"},
      {"0607", "Shaman", "Inquisitor", "Vindicator"},
      {"0410", "Nightblade", "Berserker", "Reaver"},
      // A pair without a built-in name is titled by its two masteries.
      {"0110", "Soldier", "Berserker", "Soldier / Berserker"},
      {"0910", "Oathkeeper", "Berserker", "Oathkeeper / Berserker"},
      // The pair's name whichever way round the numbers come.
      {"0402", "Nightblade", "Demolitionist", "Saboteur"},
      {"1004", "Berserker", "Nightblade", "Reaver"},
      {"0901", "Oathkeeper", "Soldier", "Warlord"},
      // The same mastery twice is that mastery.
      {"0303", "Occultist", "Occultist", "Occultist"},
      {"0909", "Oathkeeper", "Oathkeeper", "Oathkeeper"},
      // Unknown numbers name nothing; a known partner alone titles the pair.
      {"00", "", "", ""},
      {"11", "", "", ""},
      {"99", "", "", ""},
      {"1238", "", "", ""},
      {"0012", "", "", ""},
      {"0010", "", "Berserker", "Berserker"},
      {"-1", "", "", ""},
      // Other lengths leave all three empty.
      {"1", "", "", ""},
      {"123", "", "", ""},
      {"01020", "", "", ""},
  };
  // SCOPED_TRACE labels any failing expectation with the digits of its case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    const TCharacterHeader header = Resolve(Prefix + QString::fromLatin1(c.digits));
    EXPECT_EQ(header.Class1, QString::fromLatin1(c.class1));
    EXPECT_EQ(header.Class2, QString::fromLatin1(c.class2));
    EXPECT_EQ(header.DualName, QString::fromLatin1(c.dualName));
  }
  // Tags of 17 characters or fewer have no class digits.
  EXPECT_EQ(Resolve(QStringLiteral("short")).DualName, QStringLiteral("CLASSLESS"));
  // An empty tag is treated like the short one: it gets the CLASSLESS title, not an empty title.
  EXPECT_EQ(Resolve(QString()).DualName, QStringLiteral("CLASSLESS"));
}

// Digit groups that do not parse as integers throw EConvertError instead of naming nothing. The
// message quotes only the two-character group that failed, so "ab04" and "04ab" both report 'ab'.
TEST(ClassNames, DigitsThatAreNotANumberRaiseTheConversionError) {
  const std::pair<const char*, const char*> cases[] = {
      {"0x", "'0x' is not a valid integer value"},
      {"ab", "'ab' is not a valid integer value"},
      {"ab04", "'ab' is not a valid integer value"},
      {"04ab", "'ab' is not a valid integer value"},
  };
  for (const auto& [digits, message] : cases) {
    SCOPED_TRACE(digits);
    try {
      Resolve(Prefix + QString::fromLatin1(digits));
      // Reaching this line means the resolution returned without throwing, which the test counts
      // as a failure.
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), QString::fromLatin1(message));
    }
  }
}

// DualClassName names a pair only when its arguments come lowest first. Over a in 1..8 and b in
// 1..9, the named cells are those with b > a, which gives 8+7+...+1 = 36. Reversed and equal
// arguments return empty here, whereas resolving a tag orders the digits itself.
TEST(ClassNames, EveryNamedPairIsAboveTheDiagonal) {
  int named = 0;
  for (int a = 1; a <= 8; ++a) {
    for (int b = 1; b <= 9; ++b) {
      const bool hasName = !DualClassName(a, b).isEmpty();
      EXPECT_EQ(hasName, b > a) << a << "," << b;
      named += hasName ? 1 : 0;
    }
  }
  EXPECT_EQ(named, 36);
  EXPECT_EQ(DualClassName(3, 4), QStringLiteral("Witch Hunter"));
  EXPECT_EQ(DualClassName(1, 8), QStringLiteral("Death Knight"));
}

// A default-constructed table holds the built-in names. Within 1..10, Pair is non-empty for every
// ordered and equal pair, because an unnamed pair falls back to its masteries, as with "Soldier /
// Berserker".
TEST(ClassNames, BuiltInTableNamesTenMasteriesAndThirtySevenPairs) {
  const TClassNames names;
  EXPECT_EQ(names.MasteryCount(), 10);
  EXPECT_EQ(names.PairCount(), 37);
  for (int a = 1; a <= 10; ++a) {
    EXPECT_FALSE(names.Mastery(a).isEmpty()) << a;
    for (int b = 1; b <= 10; ++b) EXPECT_FALSE(names.Pair(a, b).isEmpty()) << a << "," << b;
  }
  EXPECT_EQ(names.Mastery(3), QStringLiteral("Occultist"));
}

// Texts are "tag=text" lines, trimmed around both tag and text, and laid over the built-in names.
// A later line for the same tag replaces an earlier one. Lines are dropped when the text is empty,
// the digits are not two or four digits, the case differs, or there is no '='.
TEST(ClassNames, GameTextsAddAndReplaceNamesAndTheLastTextWins) {
  const TClassNames names(QStringList{
      "tagSkillClassName12=Warden",
      "tagSkillClassName38=Seer",
      "tagSkillClassName1238=Prophet",
      "tagSkillClassName0110=Bladebreaker",
      "tagSkillClassName01=Old Soldier",
      "tagSkillClassName01=Soldier of the Game",  // a later layer
      "  tagSkillClassName0204 =  Bomber  ",
      // Not class name tags, or without a text: left out.
      "tagSkillClassName05=",
      "tagSkillClassName1=One",
      "tagSkillClassName123=Three",
      "tagSkillClassName12a4=Letters",
      "tagSkillClassNameXX=Letters",
      "tagSkillClassname06=Case",
      "tagSkillClassName07",
      "tagOther=Other",
  });
  struct Case {
    const char* digits;
    const char* class1;
    const char* class2;
    const char* dualName;
  };
  // "1210" mixes a name from the texts (Warden) with a built-in one (Berserker); having no pair
  // name, it falls back to "Warden / Berserker". "0506" keeps the built-in Druid because no text
  // replaced it. The unknown 13 leaves everything empty.
  const Case cases[] = {
      {"12", "Warden", "", "Warden"},
      {"1238", "Warden", "Seer", "Prophet"},
      {"3812", "Seer", "Warden", "Prophet"},
      {"1210", "Warden", "Berserker", "Warden / Berserker"},
      {"0110", "Soldier of the Game", "Berserker", "Bladebreaker"},
      {"0204", "Demolitionist", "Nightblade", "Bomber"},
      {"0506", "Arcanist", "Shaman", "Druid"},
      {"0607", "Shaman", "Inquisitor", "Vindicator"},
      {"1313", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    TCharacterHeader header;
    header.Tag = Prefix + QString::fromLatin1(c.digits);
    // This calls the table's own Resolve, so the globally current names play no part in this test.
    names.Resolve(header);
    EXPECT_EQ(header.Class1, QString::fromLatin1(c.class1));
    EXPECT_EQ(header.Class2, QString::fromLatin1(c.class2));
    EXPECT_EQ(header.DualName, QString::fromLatin1(c.dualName));
  }
}

// The guard's destructor reinstalls the built-in names even when an assertion ends the test early,
// so later tests never see the Warden table.
TEST(ClassNames, TheLoaderUsesTheCurrentNamesUntilTheyAreReplaced) {
  struct TRestore {
    ~TRestore() { SetCurrentClassNames(nullptr); }
  } restore;
  SetCurrentClassNames(std::make_shared<const TClassNames>(QStringList{"tagSkillClassName12=Warden"}));
  EXPECT_EQ(Resolve(Prefix + "12").Class1, QStringLiteral("Warden"));
  SetCurrentClassNames(nullptr);
  // Passing nullptr returns to the built-in table, where 12 is unknown again.
  EXPECT_EQ(Resolve(Prefix + "12").Class1, QString()) << "back to the built-in names";
  EXPECT_EQ(Resolve(Prefix + "10").Class1, QStringLiteral("Berserker"));
}

// Every lookup out of range yields an empty string or a default, including for the most negative
// 32-bit int. FlagChar gives 'Y' for 200, not only for 1.
TEST(ClassNames, LookupsOutsideTheTablesAreSafe) {
  EXPECT_EQ(SexName(1), QStringLiteral("Male"));
  EXPECT_EQ(SexName(2), QString());
  EXPECT_EQ(FlagChar(0), QChar(u'N'));
  EXPECT_EQ(FlagChar(200), QChar(u'Y'));
  EXPECT_EQ(DifficultyName(2), QStringLiteral("Ultimate"));
  EXPECT_EQ(DifficultyName(3), QString());
  EXPECT_EQ(ClassName(0), QString());
  EXPECT_EQ(ClassName(10), QStringLiteral("Berserker"));
  EXPECT_EQ(ClassName(11), QString());
  EXPECT_EQ(ClassName(std::numeric_limits<std::int32_t>::min()), QString());
  EXPECT_EQ(DualClassName(9, 9), QString());
  EXPECT_EQ(DualClassName(std::numeric_limits<std::int32_t>::min(), 2), QString());
  const TClassNames names;
  EXPECT_EQ(names.Pair(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()), QString());
}
