// quillmark-cli through the character workers: equipment texts and merged
// item names.
#include "GatherTestSupport.h"

#include "CliRun.h"
#include "SharedFixtures.h"
#include "character/UModels.h"
#include "writers/gdc/DemoSaves.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The helm record the default table names "Leather Helm".
const QByteArray HelmPath = "records/items/gearhead/a01_head001.dbr";

// A save directory with one character wearing a helm with both affixes.
class CliGather : public testing::Test {
protected:
  void SetUp() override {
    TGdcSave save = NamedSave(QStringLiteral("Wren"));
    save.Equipped[esHead] = MakeItem(HelmPath, "records/items/lootaffixes/prefix/aa002a_exp_01.dbr",
                                     "records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr");
    // A relic the default table names; the off-hand record is in no table, so it shows its short
    // name "offhand".
    save.Equipped[esRelic] = MakeItem("records/endlessdungeon/items/z001_test.dbr");
    save.Equipped[esWeapon2Alt] = MakeItem("records/custom/offhand.dbr");
    FSaveFile = FFolders.AddSave(QStringLiteral("_Wren"), save);
  }
  // Writes the lines to names.txt in the root, beside save/, and returns that path for
  // --item-names.
  QString NamesFile(const QStringList& ALines) const {
    const QString path = FFolders.Root() + QStringLiteral("/names.txt");
    WriteTextFileLines(path, ALines);
    return path;
  }

  TGatherFolders FFolders;
  QString FSaveFile;
};

}  // namespace

TEST_F(CliGather, ListJsonCarriesTheEquipmentUnderTheGridKeys) {
  const TCliRun run = RunCli({"list", FFolders.SavePath(), "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QStringList lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1);
  // "equipment" follows "hardcore" and carries all sixteen grid keys in a fixed order; empty slots
  // are empty strings, not missing keys.
  EXPECT_TRUE(lines[0].contains(
      QStringLiteral("\"hardcore\":\"N\",\"equipment\":{\"Head\":\"Enlightening Leather Helm of Corrosion\","
                     "\"Chest\":\"\",\"Shoulder\":\"\",\"Gloves\":\"\",\"Leggings\":\"\",\"Boots\":\"\",\"Belt\":\"\","
                     "\"Ring 1\":\"\",\"Ring 2\":\"\",\"Amulet\":\"\",\"Medal\":\"\",\"Relic\":\"Mildly Amusing Box\","
                     "\"Right Hand\":\"\",\"Left Hand\":\"\",\"Right Hand Alt\":\"\","
                     "\"Left Hand Alt\":\"offhand\"}}")))
      << lines[0].toStdString();
  EXPECT_EQ(Json(lines[0])["name"].toString(), QStringLiteral("Wren"));
}

TEST_F(CliGather, ItemNamesFileWinsOverBuiltInNamesForListAndInspect) {
  const QString names =
      NamesFile({"Records/Items/GearHead/A01_HEAD001.DBR=Iron Cap", "records/custom/offhand.dbr=Buckler"});
  const TCliRun list = RunCli({"list", FFolders.SavePath(), "--item-names", names, "--format=json"});
  ASSERT_EQ(list.status, 0) << list.err.toStdString();
  const QJsonObject equipment = Json(Lines(list.out).value(0))["equipment"].toObject();
  EXPECT_EQ(equipment["Head"].toString(), QStringLiteral("Enlightening Iron Cap of Corrosion"));
  EXPECT_EQ(equipment["Left Hand Alt"].toString(), QStringLiteral("Buckler"));

  const TCliRun inspect = RunCli({"inspect", "--item-names=" + names, FSaveFile});
  ASSERT_EQ(inspect.status, 0) << inspect.err.toStdString();
  const QJsonObject inspected = Json(Lines(inspect.out).value(0))["equipment"].toObject();
  // inspect keeps the record path exactly as the save holds it under "base", next to the named
  // text.
  EXPECT_EQ(inspected["Head"].toObject()["base"].toString(), QString::fromLatin1(HelmPath));
  EXPECT_EQ(inspected["Head"].toObject()["text"].toString(), QStringLiteral("Enlightening Iron Cap of Corrosion"));
  EXPECT_EQ(inspected["Relic"].toObject()["text"].toString(), QStringLiteral("Mildly Amusing Box"));
  // An empty slot still has a "text" entry, and it is empty.
  EXPECT_EQ(inspected["Amulet"].toObject()["text"].toString(), QString());

  // Without --item-names, inspect adds no "text" to the slot.
  const TCliRun plain = RunCli({"inspect", FSaveFile});
  EXPECT_FALSE(Json(Lines(plain.out).value(0))["equipment"].toObject()["Head"].toObject().contains("text"));
}

TEST_F(CliGather, AnUnreadableItemNamesFileOrAMissingValueStopsTheCommand) {
  const QString missing = FFolders.Root() + QStringLiteral("/none.txt");
  // A names file that does not exist stops list and inspect alike with status 1, no output, and
  // its file name in the message.
  for (const QStringList& args : {QStringList{"list", FFolders.SavePath(), "--item-names", missing},
                                  QStringList{"inspect", "--item-names", missing, FSaveFile}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("none.txt")));
  }
  // --item-names with no value is a usage error, status 2.
  EXPECT_EQ(RunCli({"list", FFolders.SavePath(), "--item-names"}).status, 2);
  EXPECT_EQ(RunCli({"inspect", FSaveFile, "--item-names"}).status, 2);
}

TEST(CliGatherFolders, ListsTheDemoFolderAndTheRealSavesThroughTheWorkers) {
  const TCliRun demo = RunCli({"list", QStringLiteral(QUILLMARK_SOURCE_DIR "/examples/save")});
  EXPECT_EQ(demo.status, 0) << demo.err.toStdString();
  // The demo folder gives one line per demo save plus one more line.
  EXPECT_EQ(Lines(demo.out).size(), static_cast<qsizetype>(DemoSaves().size()) + 1);

  const QStringList files = RealSaveFiles();
  // Real saves are optional shared fixtures; without them the rest of the test is skipped.
  if (files.isEmpty()) GTEST_SKIP() << "no real saves in the shared fixtures";
  TGatherFolders folders;
  for (const QString& file : files) ASSERT_TRUE(CopyRealSave(file, folders.MainPath()));
  const TCliRun run = RunCli({"list", folders.SavePath(), "--format", "json"});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  const QStringList lines = Lines(run.out);
  EXPECT_EQ(lines.size(), files.size());
  for (const QString& line : lines) {
    const QJsonObject object = Json(line);
    EXPECT_FALSE(object["name"].toString().isEmpty()) << line.toStdString();
    // Every line carries all sixteen equipment keys, whatever the save holds.
    EXPECT_EQ(object["equipment"].toObject().size(), 16);
  }
}

// The real saves plus two writer-made characters bearing the name of one of
// them, and a damaged save: every readable character is a row, the damaged
// one is named on standard error and the status tells of it.
TEST(CliGatherFolders, SameNamedCharactersAreAllListedAndADamagedSaveIsReported) {
  const QStringList files = RealSaveFiles();
  if (files.isEmpty()) GTEST_SKIP() << "no real saves in the shared fixtures";
  TGatherFolders folders;
  for (const QString& file : files) ASSERT_TRUE(CopyRealSave(file, folders.MainPath()));
  const TCliRun before = RunCli({"list", folders.SavePath(), "--format", "json"});
  ASSERT_EQ(before.status, 0) << before.err.toStdString();
  // The first character's name is reused so both copies collide with it.
  const QString shared = Json(Lines(before.out).value(0))["name"].toString();
  ASSERT_FALSE(shared.isEmpty());
  // Counts the real characters that already bear that name, since there may be more than one.
  const qsizetype sharing = Lines(before.out).filter(QStringLiteral("\"name\":\"%1\"").arg(shared)).size();
  for (const QString& folder : {QStringLiteral("_Copy1"), QStringLiteral("_Copy2")}) {
    TGdcSave save = NamedSave(shared);
    // An unnamed item shows its record's file name: one per copy.
    save.Equipped[esHead] = MakeItem("records/items/" + folder.toLatin1() + "_head.dbr");
    folders.AddSave(folder, save);
  }

  const TCliRun run = RunCli({"list", folders.SavePath(), "--format", "json"});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  const QStringList lines = Lines(run.out);
  EXPECT_EQ(lines.size(), files.size() + 2);
  QStringList heads;
  for (const QString& line : lines) {
    const QJsonObject object = Json(line);
    if (object["name"].toString() == shared) heads.append(object["equipment"].toObject()["Head"].toString());
  }
  // Every character of the shared name stays a separate row: the earlier ones plus both copies.
  EXPECT_EQ(heads.size(), sharing + 2);
  EXPECT_TRUE(heads.contains("_Copy1_head"));
  EXPECT_TRUE(heads.contains("_Copy2_head"));

  // A real save cut to its first 100 bytes, which the reader runs past the end of.
  const QString damaged = folders.AddSaveBytes(QStringLiteral("_Damaged"),
                                               ReadFileBytes(QDir(RealSavesFolder()).filePath(files[0])).left(100));
  const TCliRun withDamage = RunCli({"list", folders.SavePath(), "--format", "json"});
  // One unreadable save makes the status 1, yet every readable character is still printed.
  EXPECT_EQ(withDamage.status, 1);
  EXPECT_EQ(Lines(withDamage.out).size(), files.size() + 2);
  // The error line is the save's path, a colon and the reader's message.
  EXPECT_TRUE(withDamage.err.contains(damaged + QStringLiteral(": Read beyond end of file")))
      << withDamage.err.toStdString();
}

TEST(CliInspect, AFifoEndsWithAnErrorInsteadOfWaitingForAWriter) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("player.gdc"));
  // A FIFO in place of the save: inspect reports it in the JSON "error" field and exits with
  // status 1 instead of blocking on open.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const TCliRun run = RunCli({"inspect", fifo});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Json(Lines(run.out).value(0))["error"].toString(), QStringLiteral("Not a regular file"));
}
