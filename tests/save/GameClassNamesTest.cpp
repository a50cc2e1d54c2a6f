// Class names of writer-made saves of every kind of class tag, with the
// built-in names and with names read from a game's tag texts (and its cache),
// and the built-in names against the tag texts of the real game.
#include "SaveTestSupport.h"
#include "SharedFixtures.h"

#include "character/UCharacter.h"
#include "character/UClassNames.h"
#include "gamedata/ArcArchive.h"
#include "gamedata/ItemNameCache.h"
#include "gamedata/TagTable.h"
#include "writers/gamedata/GameInstallation.h"
#include "writers/gdc/GdcWriter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The class tags of the current game's saves, a mod's and odd ones.
struct TTagCase {
  // The tag written into the save, as the prefix plus its digits.
  const char* Tag;
  // The expected names with the built-in table installed.
  const char* BuiltIn[3];  // Class 1, Class 2, Title
  // The expected names once the game's texts below are installed.
  const char* Game[3];
};

// Each half of the tag is named on its own. For "0312" the built-in table knows only 3, giving
// Occultist alone, while the texts add 12 and the pair title. "0910" stays a fallback because its
// text is "?".
const TTagCase TagCases[] = {
    {"tagSkillClassName10", {"Berserker", "", "Berserker"}, {"Berserker", "", "Berserker"}},
    {"tagSkillClassName0410", {"Nightblade", "Berserker", "Reaver"}, {"Nightblade", "Berserker", "Reaver"}},
    {"tagSkillClassName0110", {"Soldier", "Berserker", "Soldier / Berserker"}, {"Soldier", "Berserker", "Vanguard"}},
    {"tagSkillClassName0909", {"Oathkeeper", "Oathkeeper", "Oathkeeper"}, {"Oathkeeper", "Oathkeeper", "Oathkeeper"}},
    {"tagSkillClassName1238", {"", "", ""}, {"Warden", "Seer", "Prophet"}},
    {"tagSkillClassName38", {"", "", ""}, {"Seer", "", "Seer"}},
    {"tagSkillClassName0312", {"Occultist", "", "Occultist"}, {"Occultist", "Warden", "Warlock"}},
    {"tagSkillClassName0910",
     {"Oathkeeper", "Berserker", "Oathkeeper / Berserker"},
     {"Oathkeeper", "Berserker", "Oathkeeper / Berserker"}},
    {"tagSkillClassName0102", {"Soldier", "Demolitionist", "Commando"}, {"Soldier", "Demolitionist", "Commando"}},
    {"tagSkillClassName", {"", "", "CLASSLESS"}, {"", "", "CLASSLESS"}},
};

// The game's own texts: the base game names some masteries and pairs; an
// expansion renames the pair of Soldier and Berserker, adds a mod's two
// masteries and their pair, a title with a masculine and a feminine form and
// a placeholder that names nothing.
QByteArray BaseGameClassTags() {
  // The base layer uses CRLF line ends and the expansion uses LF, so both are parsed. Its "Old
  // Name" for 0110 is replaced by the expansion's Vanguard.
  return "tagSkillClassName01=Soldier\r\ntagSkillClassName02=Demolitionist\r\ntagSkillClassName03=Occultist\r\n"
         "tagSkillClassName04=Nightblade\r\ntagSkillClassName09=Oathkeeper\r\ntagSkillClassName10=Berserker\r\n"
         "tagSkillClassName0102=Commando\r\ntagSkillClassName0410=Reaver\r\ntagSkillClassName0110=Old Name\r\n";
}
QByteArray ExpansionClassTags() {
  // "{^W}" is dropped from Warden. "[ms]...[fs]..." holds a masculine and a feminine title chosen
  // by sex. "?" names nothing and keeps the fallback.
  return "tagSkillClassName0110=Vanguard\ntagSkillClassName12={^W}Warden\ntagSkillClassName38=Seer\n"
         "tagSkillClassName1238=Prophet\ntagSkillClassName0312=[ms]Warlock[fs]Witch\ntagSkillClassName0910=?\n";
}

// Writes a save with only the tag and sex set, then loads it from bytes through TCharacter. The
// names therefore come from the loader and whichever table is current. A sex of 1 gives the
// masculine title form.
TCharacterHeader LoadedHeader(const char* tag, std::uint8_t sex = 1) {
  TGdcSave save;
  save.Tag = tag;
  save.Sex = sex;
  return TCharacter(WriteGdc(save), QStringLiteral("player.gdc")).Header();
}

void ExpectNames(const TCharacterHeader& header, const char* const (&names)[3]) {
  EXPECT_EQ(header.Class1, QString::fromUtf8(names[0]));
  EXPECT_EQ(header.Class2, QString::fromUtf8(names[1]));
  EXPECT_EQ(header.DualName, QString::fromUtf8(names[2]));
}

// TearDown reinstalls the built-in names after each test, so installed game texts never leak into
// other tests.
class GameClassNames : public ::testing::Test {
protected:
  void TearDown() override { SetCurrentClassNames(nullptr); }
};

QString RealFixture(const char* name) {
  return SharedFixtureFolder("game-files") + QLatin1Char('/') + QString::fromLatin1(name);
}

TTagTable RealTags(const char* archive) {
  TTagTable tags;
  QStringList problems;
  tags.AddArchive(TArcArchive::Open(RealFixture(archive)), problems);
  EXPECT_TRUE(problems.isEmpty());
  return tags;
}

}  // namespace

TEST_F(GameClassNames, SavesOfEveryTagKindWithBuiltInNames) {
  for (const TTagCase& c : TagCases) {
    SCOPED_TRACE(c.Tag);
    ExpectNames(LoadedHeader(c.Tag), c.BuiltIn);
  }
}

// Builds a game folder with two tag layers under the same file name, 0 as the base and 1 as the
// expansion. The first pass must rebuild the cache from the game, and the second must read the
// file the first pass wrote. Both passes must give the same class names.
TEST_F(GameClassNames, SavesOfEveryTagKindWithTheGamesTextsFreshAndFromTheCache) {
  QTemporaryDir game;
  QTemporaryDir notes;
  ASSERT_TRUE(game.isValid() && notes.isValid());
  TGameInstallationWriter installation = SampleGameInstallation();
  installation.AddTagFile(0, QStringLiteral("tags_masteries.txt"), BaseGameClassTags());
  installation.AddTagFile(1, QStringLiteral("tags_masteries.txt"), ExpansionClassTags());
  installation.Write(game.path());
  const QString cacheFile = notes.filePath(QString::fromLatin1(ItemNameCacheFileName));

  for (const TItemNameCacheOutcome expected : {TItemNameCacheOutcome::Rebuilt, TItemNameCacheOutcome::FromCache}) {
    SCOPED_TRACE(expected == TItemNameCacheOutcome::Rebuilt ? "read from the game" : "read from the cache");
    const TItemNameCacheResult names = LoadOrBuildItemNameCache(game.path(), cacheFile);
    ASSERT_EQ(names.Outcome, expected) << names.Problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(names.Lines.isEmpty()) << "the item names are cached beside the class names";
    SetCurrentClassNames(std::make_shared<const TClassNames>(names.ClassNameLines));
    for (const TTagCase& c : TagCases) {
      SCOPED_TRACE(c.Tag);
      ExpectNames(LoadedHeader(c.Tag), c.Game);
    }
    // Sex 0 selects the feminine form and sex 1 the masculine form of the same tag.
    EXPECT_EQ(LoadedHeader("tagSkillClassName0312", 0).DualName, QStringLiteral("Witch"));
    EXPECT_EQ(LoadedHeader("tagSkillClassName0312", 1).DualName, QStringLiteral("Warlock"));
  }
}

// The base game's texts leave some pairs empty and mark the masteries of
// later expansions "?"; neither replaces a built-in name.
TEST_F(GameClassNames, BuiltInNamesAreTheBaseGamesOwn) {
  // Skipped when the shared real game files are absent.
  if (!QDir(RealFixture("")).exists()) GTEST_SKIP() << "Real game files absent";
  const TClassNames builtIn;
  // Only the lines whose tags start with the class name prefix are taken from the base game's
  // English text archive.
  const TClassNames game(RealTags("base_Text_EN.arc").LinesOfTagsStartingWith(ClassNameTagPrefix));
  // Masteries 1..9 and every pair with a below b must match the built-in table exactly.
  for (int a = 1; a <= 9; ++a) {
    EXPECT_EQ(game.Mastery(a), builtIn.Mastery(a)) << a;
    for (int b = a + 1; b <= 9; ++b) EXPECT_EQ(game.Pair(a, b), builtIn.Pair(a, b)) << a << "," << b;
  }
  EXPECT_EQ(game.Mastery(3), QStringLiteral("Occultist")) << "the game's spelling";
  // "[ms]Sorcerer[fs]Sorceress"
  EXPECT_EQ(game.Pair(2, 5, false), QStringLiteral("Sorcerer"));
  EXPECT_EQ(game.Pair(2, 5, true), QStringLiteral("Sorceress"));
  // Empty pairs and "?" add no names, so the counts equal the built-in table's.
  EXPECT_EQ(game.MasteryCount(), builtIn.MasteryCount());
  EXPECT_EQ(game.PairCount(), builtIn.PairCount());
}

// A mod's archive is laid over the base game. Pair finds the name whichever way round its numbers
// come, as (12, 4) shows. An unnamed pair across the base and the mod falls back to "Berserker /
// Priest".
TEST_F(GameClassNames, AModsTextsNameItsOwnMasteriesAndPairs) {
  if (!QDir(RealFixture("")).exists()) GTEST_SKIP() << "Real game files absent";
  TTagTable tags = RealTags("base_Text_EN.arc");
  QStringList problems;
  tags.AddArchive(TArcArchive::Open(RealFixture("mastergrim_Text_EN.arc")), problems);
  const TClassNames names(tags.LinesOfTagsStartingWith(ClassNameTagPrefix));
  EXPECT_EQ(names.MasteryCount(), 19) << "ten masteries and the mod's 11 to 19; tags named by words are not numbers";
  EXPECT_EQ(names.Mastery(11), QStringLiteral("Priest"));
  EXPECT_EQ(names.Mastery(19), QStringLiteral("Archmage"));
  EXPECT_EQ(names.Pair(11, 12), QStringLiteral("Divine Hunter"));
  EXPECT_EQ(names.Pair(12, 4), QStringLiteral("Thief"));
  EXPECT_EQ(names.Pair(1, 2), QStringLiteral("Commando"));
  EXPECT_EQ(names.Pair(10, 11), QStringLiteral("Berserker / Priest"));
}
