// The character worker: the row and equipment it hands on, and what it does
// when it fails.
#include "GatherTestSupport.h"

#include "character/UCharInfoThread.h"
#include "character/UModels.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

namespace {

// Runs one worker to its end on its own thread.
void RunWorker(TCharInfoThread& worker) {
  // A worker that has not ended by the end of the wait fails the test; ASSERT_TRUE then returns
  // from this helper only.
  worker.Start();
  ASSERT_TRUE(worker.wait(60000));
}

// A worker over the built-in item table.
class CharInfoWorker : public testing::Test {
protected:
  // The fixture owns every worker it makes, so a returned pointer stays valid until the test ends;
  // each worker gets the table's record paths and display names.
  TCharInfoThread* NewWorker(const QString& ACharFile) {
    FWorkers.push_back(std::make_unique<TCharInfoThread>(ACharFile, FTable.RecordPaths(), FTable.DisplayNames()));
    return FWorkers.back().get();
  }
  // Runs a worker over the save of AFolder and takes its character.
  TGatheredCharacter Gathered(const QString& AFolder, const TGdcSave& ASave) {
    // Writes the save under AFolder, runs a worker on it, and on failure prints the worker's error
    // before taking what it gathered.
    TCharInfoThread* worker = NewWorker(FFolders.AddSave(AFolder, ASave));
    RunWorker(*worker);
    EXPECT_FALSE(worker->Failed()) << worker->Error().toStdString();
    return worker->TakeCharacter();
  }

  // Save folders written by the tests, under one root that ANameFromTheSaveWritesNothing checks
  // for stray entries.
  TGatherFolders FFolders;
  TItemNames FTable;
  std::vector<std::unique_ptr<TCharInfoThread>> FWorkers;
};

}  // namespace

TEST_F(CharInfoWorker, GivesTheRowAndEachSlotsTextAndRecords) {
  TGdcSave save;
  save.Name = QStringLiteral("Rowan");
  save.Tag = "tagSkillClassName0109";
  save.Sex = 0;
  save.Level = 77;
  save.Hardcore = 1;
  save.Money = 123456;
  save.TotalDevotion = 42;
  save.GreatestDifficulty = 1;
  // One record per slot, in slot-number order, so each slot's expected text and record name it;
  // weapon1 is then replaced by a full item with prefix and suffix.
  const char* const slotPaths[] = {"head",    "amulet",  "chest",      "legs",      "feet",  "hands",
                                   "ring1",   "ring2",   "belt",       "shoulder",  "medal", "relic",
                                   "weapon1", "weapon2", "weapon1alt", "weapon2alt"};
  for (int slot = 0; slot < EquipmentSlotCount; ++slot) {
    save.Equipped[static_cast<std::size_t>(slot)] = MakeItem(QByteArray("records/") + slotPaths[slot]);
  }
  save.Equipped[esWeapon1] = MakeItem("records/items/gearweapons/caster/a08_dagger001.dbr",
                                      "records/items/lootaffixes/prefix/aa002a_exp_01.dbr",
                                      "records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr");
  const TGatheredCharacter character = Gathered(QStringLiteral("_Rowan"), save);
  ASSERT_TRUE(character.Equipment);
  // The folder the save was written under comes back as the character's SaveFolder.
  EXPECT_EQ(character.SaveFolder, QStringLiteral("_Rowan"));

  // The row, each slot's text (an item no table names by its short record
  // name) and each slot's record paths, in grid order.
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
  // Fields joined by U+00FE: name, two-class title, level, sex 0 as Female, both classes, money,
  // devotion, difficulty 1 as Elite, and hardcore as Y.
  EXPECT_EQ(character.Row, QStringLiteral("Rowan\u00FEWarlord\u00FE77\u00FEFemale\u00FESoldier\u00FEOathkeeper"
                                          "\u00FE123456\u00FE42\u00FEElite\u00FEY"));
  const QStringList texts{"head",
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
  // Reads each slot in display order, its text through the member pointer and its records by slot
  // number.
  QStringList givenTexts;
  QStringList givenRecords;
  for (const TEquipmentSlotInfo& slot : EquipmentSlotsInDisplayOrder) {
    givenTexts << (*character.Equipment).*slot.TextField;
    givenRecords << character.Equipment->Records.at(slot.Slot);
  }
  EXPECT_EQ(givenTexts, texts);
  QStringList expectedRecords;
  // Records hold three tab-separated fields, item, prefix and suffix, so a plain item ends in two
  // empty fields.
  for (const QString& line : records) expectedRecords << (line.contains('\t') ? line : line + "\t\t");
  EXPECT_EQ(givenRecords, expectedRecords);
}

// A single-class tag leaves the second class empty and an unknown difficulty gives an empty field;
// with nothing equipped, each slot's text and records are empty, without tabs.
TEST_F(CharInfoWorker, SingleClassAndUnknownDifficultyLeaveTheirFieldsEmpty) {
  TGdcSave save = NamedSave(QStringLiteral("Solo"));
  save.Tag = "tagSkillClassName05";
  save.GreatestDifficulty = 3;
  const TGatheredCharacter character = Gathered(QStringLiteral("_Solo"), save);
  ASSERT_TRUE(character.Equipment);
  EXPECT_EQ(character.Row,
            QStringLiteral("Solo\u00FEArcanist\u00FE50\u00FEMale\u00FEArcanist\u00FE\u00FE0\u00FE0\u00FE\u00FEN"));
  for (const TEquipmentSlotInfo& slot : EquipmentSlotsInDisplayOrder) {
    EXPECT_TRUE(((*character.Equipment).*slot.TextField).isEmpty()) << slot.Slot;
    EXPECT_TRUE(character.Equipment->Records.at(slot.Slot).isEmpty()) << slot.Slot;
  }
}

TEST_F(CharInfoWorker, ALoadErrorGivesNoCharacterAndItsReason) {
  TGdcSave broken = NamedSave(QStringLiteral("Broken"));
  // A wrong header checksum makes the load fail; the worker keeps the reason and gives no
  // equipment.
  broken.HeaderChecksum = 1;
  TCharInfoThread* worker = NewWorker(FFolders.AddSave(QStringLiteral("_Broken"), broken));
  RunWorker(*worker);
  EXPECT_TRUE(worker->Failed());
  EXPECT_EQ(worker->Error(), QStringLiteral("Invalid header checksum"));
  EXPECT_FALSE(worker->TakeCharacter().Equipment);
}

// A save that cannot be read at all fails its own worker only: nothing is
// reported as fatal and nothing ends.
TEST_F(CharInfoWorker, AnUnreadableSaveFailsItsWorkerOnly) {
  // Catches fatal reports during the test so their absence can be checked at the end.
  const TFatalReports reports;
  // Two bytes end the read early, and a FIFO is refused as not a regular file, so its worker ends
  // instead of waiting for a writer.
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
}

// The row delimiter inside a name stands for itself in the row string, so
// the row keeps its ten fields.
TEST_F(CharInfoWorker, ANameHoldingTheRowDelimiterKeepsItsColumns) {
  TGdcSave save = NamedSave(QStringLiteral("Thor\u00FEn"));
  save.Tag = "tagSkillClassName05";
  const QStringList fields = SplitCharacterRow(Gathered(QStringLiteral("_Thorn"), save).Row);
  ASSERT_EQ(fields.size(), CharacterRowFieldCount);
  EXPECT_EQ(fields[0], QStringLiteral("Thor\u00FEn"));
  EXPECT_EQ(fields[1], QStringLiteral("Arcanist"));
  EXPECT_EQ(fields[9], QStringLiteral("N"));
}

// Nothing a worker does writes a file, whatever the name in the save.
TEST_F(CharInfoWorker, ANameFromTheSaveWritesNothing) {
  // Path-like names, including empty; each save goes in a folder named by the name's hash, and
  // each name must come back as the row's first field.
  const QString names[] = {"../escape", "..", ".", "", "a/b", "..\\up", "/abs"};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString folder = QStringLiteral("_%1").arg(qHash(name));
    EXPECT_EQ(SplitCharacterRow(Gathered(folder, NamedSave(name)).Row).value(0), name);
  }
  // Afterwards the root holds only its save folder, so no name led to a new file or folder under
  // it.
  EXPECT_EQ(QDir(FFolders.Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"save"});
}

// A list row and a grid cell show one line.
TEST_F(CharInfoWorker, LineBreaksInTextsFromTheSaveBecomeBlanks) {
  // Each line-break character becomes one blank, so CR LF gives two; the head's text, its short
  // record name without folder or extension, is blanked the same way.
  TGdcSave save = NamedSave(QStringLiteral("Two\r\nLines"));
  save.Equipped[esHead] = MakeItem("records/odd\npath.dbr");
  const TGatheredCharacter character = Gathered(QStringLiteral("_Odd"), save);
  ASSERT_TRUE(character.Equipment);
  EXPECT_TRUE(character.Row.startsWith(QStringLiteral("Two  Lines\u00FE")));
  EXPECT_EQ(character.Equipment->Head, QStringLiteral("odd path"));
  EXPECT_EQ(character.Equipment->Records.at(esHead), QStringLiteral("records/odd path.dbr\t\t"));
}
