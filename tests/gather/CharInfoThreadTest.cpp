// The character worker: its exchange file, and what it does when it fails.
#include "GatherTestSupport.h"

#include "character/UCharInfoThread.h"
#include "character/UModels.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

namespace {

// Runs one worker to its end on its own thread.
void RunWorker(TCharInfoThread& worker) {
  worker.Start();
  ASSERT_TRUE(worker.wait(60000));
}

// A worker over the built-in item table.
class CharInfoWorker : public testing::Test {
protected:
  TCharInfoThread* NewWorker(const QString& ACharFile) {
    FWorkers.push_back(std::make_unique<TCharInfoThread>(ACharFile, FFolders.ExchangePath(), FTable.RecordPaths(),
                                                         FTable.DisplayNames()));
    return FWorkers.back().get();
  }
  QString ExchangeFile(const QString& AFileName) const { return FFolders.ExchangePath() + AFileName; }

  TGatherFolders FFolders;
  TItemNames FTable;
  std::vector<std::unique_ptr<TCharInfoThread>> FWorkers;
};

}  // namespace

TEST_F(CharInfoWorker, WritesTheRowAndTheSlotsInExchangeOrder) {
  TGdcSave save;
  save.Name = QStringLiteral("Rowan");
  save.Tag = "tagSkillClassName0109";
  save.Sex = 0;
  save.Level = 77;
  save.Hardcore = 1;
  save.Money = 123456;
  save.TotalDevotion = 42;
  save.GreatestDifficulty = 1;
  const char* const slotPaths[] = {"head",    "amulet",  "chest",      "legs",      "feet",  "hands",
                                   "ring1",   "ring2",   "belt",       "shoulder",  "medal", "relic",
                                   "weapon1", "weapon2", "weapon1alt", "weapon2alt"};
  for (int slot = 0; slot < EquipmentSlotCount; ++slot) {
    save.Equipped[static_cast<std::size_t>(slot)] = MakeItem(QByteArray("records/") + slotPaths[slot]);
  }
  save.Equipped[esWeapon1] = MakeItem("records/items/gearweapons/caster/a08_dagger001.dbr",
                                      "records/items/lootaffixes/prefix/aa002a_exp_01.dbr",
                                      "records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr");
  TCharInfoThread* worker = NewWorker(FFolders.AddSave(QStringLiteral("_Rowan"), save));
  RunWorker(*worker);
  EXPECT_FALSE(worker->Failed()) << worker->Error().toStdString();

  const QByteArray bytes = ReadFileBytes(ExchangeFile(QStringLiteral("_Rowan.inf")));
  EXPECT_EQ(bytes.count("\r\n"), 33);
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  // The row, each slot's text (an item no table names by its short record
  // name), then each slot's record paths, in grid order.
  const QStringList records{"records/head",
                            "records/chest",
                            "records/shoulder",
                            "records/hands",
                            "records/legs",
                            "records/feet",
                            "records/belt",
                            "records/ring1",
                            "records/ring2",
                            "records/amulet",
                            "records/medal",
                            "records/relic",
                            "records/items/gearweapons/caster/a08_dagger001.dbr\t"
                            "records/items/lootaffixes/prefix/aa002a_exp_01.dbr\t"
                            "records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr",
                            "records/weapon2",
                            "records/weapon1alt",
                            "records/weapon2alt"};
  QStringList expected{QStringLiteral("Rowan\u00FEWarlord\u00FE77\u00FEFemale\u00FESoldier\u00FEOathkeeper"
                                      "\u00FE123456\u00FE42\u00FEElite\u00FEY"),
                       "head",
                       "chest",
                       "shoulder",
                       "hands",
                       "legs",
                       "feet",
                       "belt",
                       "ring1",
                       "ring2",
                       "amulet",
                       "medal",
                       "relic",
                       "Enlightening Ritual Blade of Corrosion",
                       "weapon2",
                       "weapon1alt",
                       "weapon2alt"};
  for (const QString& line : records) expected << (line.contains('\t') ? line : line + "\t\t");
  EXPECT_EQ(ReadTextFileLines(ExchangeFile(QStringLiteral("_Rowan.inf"))), expected);
  // "þ" is one byte in the 8-bit code page: no byte-order mark, no UTF-8.
  EXPECT_TRUE(bytes.startsWith("Rowan\xFEWarlord\xFE"));
}

TEST_F(CharInfoWorker, SingleClassAndUnknownDifficultyLeaveTheirFieldsEmpty) {
  TGdcSave save = NamedSave(QStringLiteral("Solo"));
  save.Tag = "tagSkillClassName05";
  save.GreatestDifficulty = 3;
  RunWorker(*NewWorker(FFolders.AddSave(QStringLiteral("_Solo"), save)));
  const QStringList lines = ReadTextFileLines(ExchangeFile(QStringLiteral("_Solo.inf")));
  ASSERT_EQ(lines.size(), 33);
  EXPECT_EQ(lines[0],
            QStringLiteral("Solo\u00FEArcanist\u00FE50\u00FEMale\u00FEArcanist\u00FE\u00FE0\u00FE0\u00FE\u00FEN"));
  for (qsizetype i = 1; i < lines.size(); ++i) EXPECT_TRUE(lines[i].isEmpty()) << i;
}

TEST_F(CharInfoWorker, ALoadErrorWritesNothingAndLeavesTheNotesFolderAlone) {
  TGdcSave broken = NamedSave(QStringLiteral("Broken"));
  broken.HeaderChecksum = 1;
  WriteFileBytesAtomic(ExchangeFile(QStringLiteral("_Broken.inf")), "left from before\r\n");
  TCharInfoThread* worker = NewWorker(FFolders.AddSave(QStringLiteral("_Broken"), broken));
  RunWorker(*worker);
  EXPECT_TRUE(worker->Failed());
  EXPECT_EQ(worker->Error(), QStringLiteral("Invalid header checksum"));
  EXPECT_EQ(FFolders.ExchangeEntries(), QStringList{QStringLiteral("_Broken.inf")});
  EXPECT_EQ(ReadFileBytes(ExchangeFile(QStringLiteral("_Broken.inf"))), QByteArray("left from before\r\n"));
}

// A save that cannot be read at all fails its own worker only: nothing is
// reported as fatal and nothing ends.
TEST_F(CharInfoWorker, AnUnreadableSaveFailsItsWorkerOnly) {
  const TFatalReports reports;
  const QString shortFile = FFolders.AddSaveBytes(QStringLiteral("_Short"), QByteArray("ab"));
  const QString fifo = FFolders.MainPath() + QStringLiteral("/_Fifo/player.gdc");
  QDir().mkpath(QFileInfo(fifo).path());
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const std::pair<QString, QString> cases[] = {{shortFile, QStringLiteral("Read beyond end of file")},
                                               {fifo, QStringLiteral("Not a regular file")}};
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path.toStdString());
    TCharInfoThread* worker = NewWorker(path);
    RunWorker(*worker);
    EXPECT_TRUE(worker->Failed());
    EXPECT_EQ(worker->Error(), message);
  }
  EXPECT_TRUE(reports.Messages().isEmpty());
  EXPECT_TRUE(FFolders.ExchangeEntries().isEmpty());
}

TEST_F(CharInfoWorker, TheExchangeFileIsNamedAfterTheSaveFolderNotTheCharacter) {
  RunWorker(*NewWorker(FFolders.AddSave(QStringLiteral("_Thor 2"), NamedSave(QStringLiteral("Thor")))));
  RunWorker(*NewWorker(FFolders.AddSave(QStringLiteral("_Thor"), NamedSave(QStringLiteral("Thor")))));
  EXPECT_EQ(FFolders.ExchangeEntries(), (QStringList{"_Thor 2.inf", "_Thor.inf"}));
}

// The row delimiter inside a name stands for itself in the row string, so
// the row keeps its ten fields.
TEST_F(CharInfoWorker, ANameHoldingTheRowDelimiterKeepsItsColumns) {
  TGdcSave save = NamedSave(QStringLiteral("Thor\u00FEn"));
  save.Tag = "tagSkillClassName05";
  RunWorker(*NewWorker(FFolders.AddSave(QStringLiteral("_Thorn"), save)));
  const QStringList lines = ReadTextFileLines(ExchangeFile(QStringLiteral("_Thorn.inf")));
  ASSERT_GE(lines.size(), ExchangeLineCount);
  const QStringList fields = SplitCharacterRow(lines[0]);
  ASSERT_EQ(fields.size(), CharacterRowFieldCount);
  EXPECT_EQ(fields[0], QStringLiteral("Thor\u00FEn"));
  EXPECT_EQ(fields[1], QStringLiteral("Arcanist"));
  EXPECT_EQ(fields[9], QStringLiteral("N"));
}

TEST_F(CharInfoWorker, ANameFromTheSaveNeverLeadsOutOfTheExchangeFolder) {
  const QString names[] = {"../escape", "..", ".", "", "a/b", "..\\up", "/abs"};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString folder = QStringLiteral("_%1").arg(qHash(name));
    TCharInfoThread* worker = NewWorker(FFolders.AddSave(folder, NamedSave(name)));
    RunWorker(*worker);
    EXPECT_FALSE(worker->Failed()) << worker->Error().toStdString();
    const QStringList entries = FFolders.ExchangeEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].endsWith(QStringLiteral(".inf")));
    EXPECT_EQ(ReadTextFileLines(ExchangeFile(entries[0])).value(0).section(QChar(0xFE), 0, 0), name);
    QFile::remove(ExchangeFile(entries[0]));
  }
  EXPECT_EQ(QDir(FFolders.Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"exchange", "save"}));
}

TEST_F(CharInfoWorker, LineBreaksInTextsFromTheSaveKeepTheFileAt33Lines) {
  TGdcSave save = NamedSave(QStringLiteral("Two\r\nLines"));
  save.Equipped[esHead] = MakeItem("records/odd\npath.dbr");
  RunWorker(*NewWorker(FFolders.AddSave(QStringLiteral("_Odd"), save)));
  const QStringList entries = FFolders.ExchangeEntries();
  ASSERT_EQ(entries.size(), 1);
  const QStringList lines = ReadTextFileLines(ExchangeFile(entries[0]));
  ASSERT_EQ(lines.size(), 33);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Two  Lines\u00FE")));
  EXPECT_EQ(lines[1], QStringLiteral("odd path"));
  EXPECT_EQ(lines[17], QStringLiteral("records/odd path.dbr\t\t"));
}
