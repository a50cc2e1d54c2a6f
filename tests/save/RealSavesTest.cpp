// Saves written by the game load and give what expected.json lists.
#include "SaveTestSupport.h"
#include "SharedFixtures.h"

#include "character/UCharacter.h"
#include "character/UCharacterRows.h"
#include "character/UEquipment.h"
#include "core/platform/Errors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// expected.json holds, for each file, either an error message or its row fields, versions and
// per-slot equipment. The test is skipped when the folder has no such file.
TEST(RealSaves, EveryFileLoadsAndMatchesTheExpectedRowAndEquipment) {
  const std::optional<QJsonDocument> document =
      ReadJsonFile(QDir(RealSavesFolder()).filePath(QStringLiteral("expected.json")));
  if (!document) GTEST_SKIP() << "no real saves at " << RealSavesFolder().toStdString();
  const QJsonArray entries = document->array();
  ASSERT_FALSE(entries.isEmpty());
  const QStringList files = RealSaveFiles();
  // Equal sizes mean no save in the folder lacks an entry.
  EXPECT_EQ(files.size(), entries.size()) << "every save has an entry";

  // Holds any messages reported while it lives; the test requires that there are none.
  TFatalReports reports;
  for (const QJsonValue& value : entries) {
    const QJsonObject expected = value.toObject();
    const QString file = expected[QStringLiteral("file")].toString();
    SCOPED_TRACE(file.toStdString());
    const QString path = QDir(RealSavesFolder()).filePath(file);
    if (expected.contains(QStringLiteral("error"))) {
      // Loading a file with an error entry must fail with exactly that message.
      EXPECT_EQ(ErrorMessageOf([&] { TCharacter character(path); }), expected[QStringLiteral("error")].toString());
      continue;
    }
    std::optional<TCharacter> character;
    try {
      // A save that should load but throws is recorded as a failure, and the loop moves on to the
      // next entry.
      character.emplace(path);
    } catch (const EError& error) {
      ADD_FAILURE() << error.Message().toStdString();
      continue;
    }
    const TCharacterRow row = MakeCharacterRow(*character);
    // The expectations spell mastery 3 as the old built-in table did; the
    // game, and the table now, spell it "Occultist".
    auto text = [&](const char* key) {
      const QString written = expected[QLatin1String(key)].toString();
      return written == QLatin1String("Occulist") ? QStringLiteral("Occultist") : written;
    };
    // JSON keeps numbers as doubles, so each is converted back to an unsigned 32-bit value before
    // comparing.
    auto number = [&](const char* key) { return static_cast<std::uint32_t>(expected[QLatin1String(key)].toDouble()); };
    EXPECT_EQ(row.Name, text("Name"));
    EXPECT_EQ(row.Title, text("Title"));
    EXPECT_EQ(row.Level, number("Level"));
    EXPECT_EQ(row.Sex, text("Sex"));
    EXPECT_EQ(row.Class1, text("Class1"));
    EXPECT_EQ(row.Class2, text("Class2"));
    EXPECT_EQ(row.Iron, number("Iron"));
    EXPECT_EQ(row.Devotions, number("Devotions"));
    EXPECT_EQ(row.Difficulty, text("Difficulty"));
    EXPECT_EQ(row.Hardcore, text("Hardcore"));
    EXPECT_EQ(character->Versions().Header, number("HeaderVersion"));
    EXPECT_EQ(character->Versions().File, number("FileVersion"));
    EXPECT_EQ(character->Versions().Info, number("InfoVersion"));
    EXPECT_EQ(character->Versions().Inventory, number("InventoryVersion"));

    const QJsonObject equipment = expected[QStringLiteral("Equipment")].toObject();
    EXPECT_EQ(equipment.size(), EquipmentSlotCount);
    // Each slot is listed under its field name as three paths: base, prefix and suffix.
    for (int slot = 0; slot < EquipmentSlotCount; ++slot) {
      const auto i = static_cast<std::size_t>(slot);
      const QJsonArray paths = equipment[EquipmentSlots[i].FieldName].toArray();
      SCOPED_TRACE(EquipmentSlots[i].FieldName.data());
      // ASSERT returns from the whole test, so one malformed entry stops the checking of all later
      // files.
      ASSERT_EQ(paths.size(), 3);
      EXPECT_EQ(character->Equipment().Slot(slot), paths[0].toString());
      EXPECT_EQ(character->Equipment().Prefix[i], paths[1].toString());
      EXPECT_EQ(character->Equipment().Suffix[i], paths[2].toString());
    }
  }
  EXPECT_TRUE(reports.Messages().isEmpty());
}
