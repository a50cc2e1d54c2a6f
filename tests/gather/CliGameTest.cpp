// quillmark-cli with the item names of a game installation: --game for list
// and inspect, the names command, and game files that cannot be read.
#include "GatherTestSupport.h"

#include "CliRun.h"
#include "character/UModels.h"
#include "gamedata/ItemNameExtractor.h"
#include "writers/gamedata/GameInstallation.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace {

// One character wearing items the built-in table names otherwise or not at
// all, and the writer's small game installation beside it.
class CliGame : public testing::Test {
protected:
  // Writes the sample installation into FGame and one save whose head, right-hand weapon and relic
  // that installation names.
  void SetUp() override {
    // QTemporaryDir can fail to make its folder; the assertion stops before anything is written
    // under an empty path.
    ASSERT_TRUE(FGame.isValid());
    SampleGameInstallation().Write(FGame.path());
    TGdcSave save = NamedSave(QStringLiteral("Wren"));
    save.Equipped[esHead] =
        MakeItem("records/items/gearhead/a01_head001.dbr", "records/items/lootaffixes/prefix/aa002a_exp_01.dbr",
                 "records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr");
    save.Equipped[esWeapon1] = MakeItem("records/items/gearweapons/swords1h/a01_sword001.dbr");
    save.Equipped[esRelic] = MakeItem("records/items/gearrelic/d001_relic.dbr");
    // Full path of main/_Wren/player.gdc, given to inspect.
    FSaveFile = FFolders.AddSave(QStringLiteral("_Wren"), save);
  }
  QString GameDir() const { return FGame.path(); }

  TGatherFolders FFolders;
  QTemporaryDir FGame;
  QString FSaveFile;
};

}  // namespace

TEST_F(CliGame, ListAndInspectNameTheItemsAsTheGameDoes) {
  // list takes the save folder that holds main/ and prints one JSON line per character.
  const TCliRun list = RunCli({"list", FFolders.SavePath(), "--game", GameDir(), "--format", "json"});
  ASSERT_EQ(list.status, 0) << list.err.toStdString();
  ASSERT_EQ(Lines(list.out).size(), 1);
  const QJsonObject equipment = Json(Lines(list.out)[0])["equipment"].toObject();
  EXPECT_EQ(equipment["Head"].toString(), "Enlightening Leather Hood of Corrosion") << "the expansion's name";
  EXPECT_EQ(equipment["Right Hand"].toString(), "Rusted Steel Sword") << "quality and style words";
  EXPECT_EQ(equipment["Relic"].toString(), "Ascension") << "named by its description";

  // inspect keys the equipment by slot names such as "Weapon1" and puts each name under "text",
  // while list uses grid captions such as "Right Hand".
  const TCliRun inspect = RunCli({"inspect", "--game=" + GameDir(), FSaveFile});
  ASSERT_EQ(inspect.status, 0) << inspect.err.toStdString();
  const QJsonObject inspected = Json(Lines(inspect.out)[0])["equipment"].toObject();
  EXPECT_EQ(inspected["Head"].toObject()["text"].toString(), "Enlightening Leather Hood of Corrosion");
  EXPECT_EQ(inspected["Weapon1"].toObject()["text"].toString(), "Rusted Steel Sword");
}

TEST_F(CliGame, AnItemNamesFileWinsOverTheGame) {
  const QString names = FFolders.Root() + QStringLiteral("/names.txt");
  // "Visor" sorts after the game's "Leather Hood", so the table's order alone
  // would not let it win.
  WriteTextFileLines(names, {"Records/Items/GearHead/A01_Head001.dbr=Visor"});
  // Both argument orders are run, so which source wins does not depend on which option comes
  // first.
  for (const QStringList& order : {QStringList{"--game", GameDir(), "--item-names", names},
                                   QStringList{"--item-names", names, "--game", GameDir()}}) {
    const TCliRun run = RunCli(QStringList{"list", FFolders.SavePath(), "--format", "json"} + order);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject equipment = Json(Lines(run.out).value(0))["equipment"].toObject();
    // The mixed-case path in the names file still matches, and the game's affix words stay around
    // the replaced base name.
    EXPECT_EQ(equipment["Head"].toString(), "Enlightening Visor of Corrosion");
    EXPECT_EQ(equipment["Right Hand"].toString(), "Rusted Steel Sword");
  }
}

TEST_F(CliGame, NamesPrintsTheExtractedLines) {
  const TCliRun run = RunCli({"names", "--game", GameDir()});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  // The command's output equals the extractor's lines exactly and in the same order.
  EXPECT_EQ(Lines(run.out), ExtractItemNames(GameDir()).Lines);
  EXPECT_TRUE(Lines(run.out).contains("records/items/gearweapons/swords1h/a01_sword001.dbr=Rusted Steel Sword"));
  // Nothing goes to standard error when it succeeds.
  EXPECT_TRUE(run.err.isEmpty());
}

TEST_F(CliGame, UnreadableGameFilesAreAnErrorNotAListing) {
  // The base database cut off after its header.
  const QString database = GameDir() + QStringLiteral("/database/database.arz");
  // Keeps only the first 40 bytes of the file.
  WriteFileBytesAtomic(database, ReadFileBytes(database).left(40));
  const QTemporaryDir noGame;
  // A damaged installation and an empty folder with no game files must both fail, for every
  // command.
  for (const QString& game : {GameDir(), noGame.path()}) {
    SCOPED_TRACE(game.toStdString());
    for (const QStringList& args :
         {QStringList{"names", "--game", game}, QStringList{"list", FFolders.SavePath(), "--game", game},
          QStringList{"inspect", "--game", game, FSaveFile}}) {
      const TCliRun run = RunCli(args);
      // Status 1 and an empty standard output: no partial listing is printed before the error.
      EXPECT_EQ(run.status, 1) << args.join(' ').toStdString();
      EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
      EXPECT_TRUE(run.err.startsWith("quillmark-cli: ")) << run.err.toStdString();
    }
  }
  // The message names the file that could not be read.
  EXPECT_TRUE(RunCli({"names", "--game", GameDir()}).err.contains("database.arz"));
}

TEST(CliGameUsage, GameFolderMustBeGiven) {
  // A missing or empty --game value is a usage error with status 2, and so is names with no --game
  // at all; a bare "somewhere" is not taken as the game folder.
  const QStringList cases[] = {{"names"},
                               {"names", "--game"},
                               {"names", "--game="},
                               {"names", "somewhere"},
                               {"list", "a", "--game"},
                               {"inspect", "--game"},
                               {"inspect", "x.gdc", "--game="}};
  for (const QStringList& args : cases) {
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("usage:")));
  }
}
