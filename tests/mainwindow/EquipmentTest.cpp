// The character list filled by the workers and the equipment panel of the
// selected character, on written saves and on saves written by the game.
#include "MainWindowFixture.h"
#include "SharedFixtures.h"

#include "character/UModels.h"

#include <QTreeWidget>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

namespace path {
// These are the record paths put into the test saves. The last two are absent from the item table,
// so each shows by the file name of its record.
const QByteArray LeatherHelm = "records/items/gearhead/a01_head001.dbr";
const QByteArray RitualBlade = "records/items/gearweapons/caster/a08_dagger001.dbr";
const QByteArray Enlightening = "records/items/lootaffixes/prefix/aa002a_exp_01.dbr";
const QByteArray OfCorrosion = "records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr";
const QByteArray SlithRing = "records/storyelements/rewards/q003_ring_slithring.dbr";
const QByteArray WornClothing = "records/creatures/npcs/npcgear/npc_torso002.dbr";
const QByteArray NormalShield = "records/endlessdungeon/scriptentities/portal_s01.dbr";
const QByteArray UnknownGloves = "records/items/gearhands/not_in_the_table.dbr";
const QByteArray UnknownRelic = "records/items/gearrelic/not_in_the_table.dbr";
}  // namespace path

// This maps the slot names of expected.json to the grid's keys. An unknown name gives an empty
// key.
QString SlotKey(const QString& AField) {
  static const QHash<QString, QString> keys{{"Head", "Head"},
                                            {"Chest", "Chest"},
                                            {"Shoulder", "Shoulder"},
                                            {"Hands", "Gloves"},
                                            {"Legs", "Leggings"},
                                            {"Feet", "Boots"},
                                            {"Belt", "Belt"},
                                            {"Ring1", "Ring 1"},
                                            {"Ring2", "Ring 2"},
                                            {"Amulet", "Amulet"},
                                            {"Medal", "Medal"},
                                            {"Relic", "Relic"},
                                            {"Weapon1", "Right Hand"},
                                            {"Weapon2", "Left Hand"},
                                            {"Weapon1Alt", "Right Hand Alt"},
                                            {"Weapon2Alt", "Left Hand Alt"}};
  return keys.value(AField);
}

}  // namespace

TEST_F(MainWindowTest, SelectedCharactersEquipmentFillsTheGridByKey) {
  TGdcSave armed = Character("Armed");
  armed.Equipped[esHead] = MakeItem(path::LeatherHelm);
  armed.Equipped[esChest] = MakeItem(path::WornClothing);
  armed.Equipped[esHands] = MakeItem(path::UnknownGloves);
  armed.Equipped[esRing2] = MakeItem(path::SlithRing);
  // The relic has a prefix on an unknown base. The grid shows only the base's file name, while the
  // tooltip still lists the prefix's path.
  armed.Equipped[esRelic] = MakeItem(path::UnknownRelic, path::Enlightening);
  // The weapon's shown name joins prefix, base and suffix: "Enlightening Ritual Blade of
  // Corrosion".
  armed.Equipped[esWeapon1] = MakeItem(path::RitualBlade, path::Enlightening, path::OfCorrosion);
  armed.Equipped[esWeapon2Alt] = MakeItem(path::NormalShield);
  WriteCharacter(armed);
  TGdcSave bare = Character("Bare");
  bare.Equipped[esHead] = MakeItem(path::LeatherHelm);
  WriteCharacter(bare);
  ChooseSaveDir();
  Start();

  ClickRow("Armed");
  const QStringList expected{"Leather Helm",
                             "Worn Clothing",
                             "",
                             "not_in_the_table",
                             "",
                             "",
                             "",
                             "",
                             "Slith Primal Ring",
                             "",
                             "",
                             "not_in_the_table",
                             "",
                             "Enlightening Ritual Blade of Corrosion",
                             "",
                             "",
                             "Totally Normal Shield"};
  // There are 17 grid rows. Row 12, between Relic and Right Hand, is the separator and stays
  // empty.
  QStringList shown;
  for (int row = 0; row < Grid().RowCount(); ++row) shown << Grid().Value(row);
  EXPECT_EQ(shown, expected) << "Head, Chest, Shoulder, Gloves, ... the separator row stays empty";
  // The tooltips hold the text and the record paths behind it.
  EXPECT_EQ(ShownToolTip("Gloves"), "not_in_the_table\n" + QString::fromLatin1(path::UnknownGloves));
  EXPECT_EQ(ShownToolTip("Head"), "Leather Helm\n" + QString::fromLatin1(path::LeatherHelm));
  EXPECT_EQ(ShownToolTip("Right Hand"),
            "Enlightening Ritual Blade of Corrosion\n" + QString::fromLatin1(path::RitualBlade) + "\nPrefix: " +
                QString::fromLatin1(path::Enlightening) + "\nSuffix: " + QString::fromLatin1(path::OfCorrosion));
  EXPECT_EQ(ShownToolTip("Relic"), "not_in_the_table\n" + QString::fromLatin1(path::UnknownRelic) +
                                       "\nPrefix: " + QString::fromLatin1(path::Enlightening));
  EXPECT_EQ(ShownToolTip("Boots"), "") << "an empty slot has none";

  ClickRow("Bare");
  EXPECT_EQ(Equipment("Head"), "Leather Helm");
  // Bare wears only a helm, so every other slot must be cleared rather than keep Armed's items.
  EXPECT_EQ(Equipment("Right Hand"), "") << "a value of the previous character does not linger";
  EXPECT_EQ(Grid().Value(12), "");
}

// Exchange files no longer live in the Notes folder: one left there by an
// older version cut short is no character, and start-up removes it.
TEST_F(MainWindowTest, ExchangeFileLeftInTheNotesFolderIsRemovedAtStartUpAndIsNoRow) {
  ChooseSaveDir();
  WriteCharacters({"Ann"});
  QDir().mkpath(NotesPath());
  // This is one line of ten fields joined by kThorn, followed by 16 item lines below.
  QStringList lines{
      QStringList{"Ghost", "Witch Hunter", "7", "Female", "Occultist", "Nightblade", "12", "3", "Normal", "N"}.join(
          kThorn)};
  for (int line = 1; line <= 16; ++line) lines << QStringLiteral("item %1").arg(line);
  WriteTextFileLines(NotesPath() + "Ghost.inf", lines);
  WriteTextFileLines(NotesPath() + "Ghost.txt", {"a note"});
  Start();

  EXPECT_EQ(Names(), QStringList{"Ann"});
  EXPECT_EQ(Window->StatusPanelText(TFMain::spCharacterCount), "1 Characters");
  EXPECT_FALSE(QFileInfo::exists(NotesPath() + "Ghost.inf"));
  // Only the .inf file is removed; the note beside it stays.
  EXPECT_TRUE(QFileInfo::exists(NotesPath() + "Ghost.txt"));
}

// Two characters of one name are two rows, each showing its own equipment on
// every refresh; they share the one note file of their name.
TEST_F(MainWindowTest, TwoFoldersWithOneCharacterNameGiveTwoRowsEachWithItsEquipmentAndOneNote) {
  TGdcSave first = Character("Twin", 10);
  first.Equipped[esHead] = MakeItem(path::LeatherHelm);
  TGdcSave second = Character("Twin", 20);
  second.Equipped[esHead] = MakeItem(path::UnknownGloves);
  WriteCharacter(first, "Twin1");
  WriteCharacter(second, "Twin2");
  ChooseSaveDir();
  Start();
  // The first pass uses the list from start-up, and the next two follow a refresh each.
  for (int refresh = 0; refresh < 3; ++refresh) {
    SCOPED_TRACE(refresh);
    if (refresh > 0) Click("btnRefresh");
    ASSERT_EQ(Names(), (QStringList{"Twin", "Twin"}));
    for (int row = 0; row < 2; ++row) {
      ClickRow(row);
      // Row order is not fixed, so the level in column 2 tells which twin a row is.
      const bool isFirst = List().GetField(row, 2) == "10";
      // An item the table does not name shows its record's file name.
      EXPECT_EQ(Equipment("Head"), isFirst ? QString("Leather Helm") : QString("not_in_the_table"));
    }
  }
  ClickRow(0);
  TypeNote("shared");
  ClickRow(1);
  EXPECT_EQ(Memo().toPlainText(), "shared");
  Window->close();
  // Both rows write to the one file named after the character.
  EXPECT_EQ(NoteFiles(), QStringList{"Twin.txt"});
}

// A save that cannot be read leaves the others listed; the count tells of it
// and a click on the count lists the file with the loader's message.
TEST_F(MainWindowTest, DamagedSavesBesideGoodOnesAreCountedAndListedInProblems) {
  WriteCharacters({"Ann", "Bob"});
  TGdcSave broken = Character("Broken");
  // Version 9 is refused by the loader with "Invalid file version 9".
  broken.FileVersion = 9;
  WriteCharacter(broken);
  const QString truncated = SaveDir() + "main/_Cut/player.gdc";
  QDir().mkpath(QFileInfo(truncated).path());
  // A two-byte file is cut off inside its header, giving "Read beyond end of file".
  WriteFileBytesAtomic(truncated, "GD");
  ChooseSaveDir();
  Start();

  EXPECT_EQ(Names(), (QStringList{"Ann", "Bob"}));
  QLabel& count = Control<QLabel>("StatusPanel1");
  EXPECT_EQ(count.text(), "2 Characters, 2 unreadable");
  EXPECT_GE(count.width(), count.sizeHint().width()) << "the whole text fits";
  EXPECT_TRUE(count.toolTip().contains(QDir::toNativeSeparators(truncated) + ": Read beyond end of file"));
  EXPECT_TRUE(Fatal.Messages().isEmpty());
  EXPECT_FALSE(Window->Ended());

  QStringList rows;
  Dialogs.OnWindow = [&](QDialog& ADialog) {
    auto* problems = qobject_cast<TFProblems*>(&ADialog);
    ASSERT_NE(problems, nullptr);
    for (int i = 0; i < problems->ProblemList()->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = problems->ProblemList()->topLevelItem(i);
      rows << item->text(0) + " | " + item->text(1);
    }
  };
  // A click on the count opens the problems window. Each of its rows is shown as path | message.
  QTest::mouseClick(&count, Qt::LeftButton);
  EXPECT_EQ(Dialogs.Classes(), QStringList{"TFProblems"});
  EXPECT_EQ(Dialogs.Shown.at(0).Title, "Problems");
  EXPECT_EQ(rows,
            (QStringList{QDir::toNativeSeparators(SaveDir() + "main/_Broken/player.gdc") + " | Invalid file version 9",
                         QDir::toNativeSeparators(truncated) + " | Read beyond end of file"}));

  // Mended, the next refresh lists it and the count loses its remark.
  WriteCharacter(Character("Broken"));
  // Broken is rewritten with the default version and the truncated file is deleted.
  QFile::remove(truncated);
  Click("btnRefresh");
  EXPECT_EQ(count.text(), "3 Characters");
  EXPECT_TRUE(count.toolTip().isEmpty());
  QTest::mouseClick(&count, Qt::LeftButton);
  // With nothing to show, the click opens no second window.
  EXPECT_EQ(Dialogs.Shown.size(), 1u) << "nothing to show";
}

// "þ" separates the list's columns; a name holding it keeps its columns and
// files its note under the whole name.
TEST_F(MainWindowTest, ANameHoldingTheRowDelimiterKeepsItsColumnsAndItsNote) {
  TGdcSave save = Character(QStringLiteral("Thor\u00FEn"), 33);
  // This class tag shows as "Arcanist" in column 1.
  save.Tag = "tagSkillClassName05";
  WriteCharacter(save, "Thorn");
  ChooseSaveDir();
  Start();
  ASSERT_EQ(Names(), QStringList{QStringLiteral("Thor\u00FEn")});
  EXPECT_EQ(List().GetField(0, 1), "Arcanist");
  EXPECT_EQ(List().GetField(0, 2), "33");
  EXPECT_EQ(List().GetField(0, 9), "N");
  ClickRow(0);
  EXPECT_EQ(NoteHeader(), QStringLiteral("Thor\u00FEn - Notes"));
  TypeNote("axe");
  Window->close();
  EXPECT_EQ(NoteFiles(), QStringList{QStringLiteral("Thor\u00FEn.txt")});
}

// The real saves and two writer-made characters bearing the name of one of
// them: every one is a row.
TEST_F(MainWindowTest, RealSavesAndTwoNamesakesAreAllListed) {
  const QStringList files = RealSaveFiles();
  if (files.isEmpty()) GTEST_SKIP() << "no real saves at " << RealSavesFolder().toStdString();
  for (const QString& file : files) ASSERT_TRUE(CopyRealSave(file, SaveDir() + "main"));
  ChooseSaveDir();
  Start();
  ASSERT_EQ(List().RowCount(), files.size());
  // The first row's name is taken, so two namesakes are added to a name already in the list.
  const QString shared = List().GetField(0, 0);
  const QStringList before = Names();
  WriteCharacter(Character(shared, 1), "Namesake1");
  WriteCharacter(Character(shared, 2), "Namesake2");
  Click("btnRefresh");

  EXPECT_EQ(List().RowCount(), files.size() + 2);
  EXPECT_EQ(Window->StatusPanelText(TFMain::spCharacterCount), QString::number(files.size() + 2) + " Characters");
  EXPECT_EQ(Names().count(shared), before.count(shared) + 2);
}

TEST_F(MainWindowTest, SavesWrittenByTheGameFillTheListAndTheEquipment) {
  const std::optional<QJsonDocument> document = ReadJsonFile(RealSavesFolder() + "/expected.json");
  if (!document) GTEST_SKIP() << "no real saves at " << RealSavesFolder().toStdString();
  const QJsonArray entries = document->array();
  QHash<QString, QJsonObject> expectedByName;
  for (const QJsonValue& value : entries) {
    const QJsonObject entry = value.toObject();
    // An entry that records an error is neither copied nor expected in the list.
    if (entry.contains("error")) continue;
    ASSERT_TRUE(CopyRealSave(entry["file"].toString(), SaveDir() + "main"));
    expectedByName.insert(entry["Name"].toString(), entry);
  }
  ChooseSaveDir();
  Start();
  // A worn item the built-in table names shows its name, any other the file name of its record.
  const TItemNames table;
  QHash<QString, QString> knownNames;
  // Record paths are keyed in lower case, so the lookup below ignores case.
  for (int i = 0; i < table.Count(); ++i) knownNames.insert(table.RecordPaths()[i].toLower(), table.DisplayNames()[i]);

  ASSERT_EQ(List().RowCount(), expectedByName.size());
  EXPECT_EQ(Window->StatusPanelText(TFMain::spCharacterCount), QString::number(expectedByName.size()) + " Characters");
  const char* const fields[] = {"Name",   "Title", "Level",     "Sex",        "Class1",
                                "Class2", "Iron",  "Devotions", "Difficulty", "Hardcore"};
  for (int row = 0; row < List().RowCount(); ++row) {
    const QString name = List().GetField(row, 0);
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(expectedByName.contains(name));
    const QJsonObject expected = expectedByName[name];
    // Each of the ten columns is compared. Numbers in the expectations are turned to text as
    // integers.
    for (int field = 0; field < 10; ++field) {
      const QJsonValue value = expected[QLatin1String(fields[field])];
      // The expectations spell mastery 3 as the old built-in table did ("Occulist").
      const QString text = value.toString() == "Occulist" ? QStringLiteral("Occultist") : value.toString();
      EXPECT_EQ(List().GetField(row, field), value.isDouble() ? QString::number(value.toInteger()) : text)
          << fields[field];
    }
    ClickRow(row);
    const QJsonObject equipment = expected["Equipment"].toObject();
    for (auto slot = equipment.begin(); slot != equipment.end(); ++slot) {
      // The first element of a slot's array is the base record path, and an empty one means the
      // slot is empty.
      const QString base = slot.value().toArray().at(0).toString();
      const QString shown = Equipment(SlotKey(slot.key()));
      if (base.isEmpty()) {
        EXPECT_EQ(shown, "") << slot.key().toStdString();
      } else {
        // The shown text only has to contain the base's name, since affix names may come before or
        // after it.
        const QString item = knownNames.value(base.toLower(), QFileInfo(base).completeBaseName());
        EXPECT_TRUE(shown.contains(item)) << slot.key().toStdString() << ": " << shown.toStdString();
      }
    }
  }
}
