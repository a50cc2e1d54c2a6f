// The loader over writer-made saves: every format check with its message,
// truncation at every byte, the format versions and the decoded fields.
#include "SaveTestSupport.h"

#include "character/UCharacter.h"
#include "core/platform/Errors.h"
#include "writers/gdc/GdcWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

// Loads from bytes are given this path, and no file is created at it.
const QString FileName = QStringLiteral("/saves/main/_Test/player.gdc");

// A save with a bag of items, equipment in several slots and affixes.
TGdcSave SampleSave() {
  // Sex 0 is expected to load as "Female" and Hardcore 1 as 'Y'. The tag's digits "0309" are
  // expected to yield Occultist, Oathkeeper and Sentinel.
  TGdcSave save;
  save.Name = QStringLiteral("Tester");
  save.Tag = "tagSkillClassName0309";
  save.Sex = 0;
  save.Level = 77;
  save.Hardcore = 1;
  save.Money = 123456;
  save.GreatestDifficulty = 2;
  save.TotalDevotion = 42;
  save.Texture = "creatures/pc/hero01.tex";
  save.InfoExtra = QByteArray("\x01\x02\x03", 3);
  TGdcBag bag;
  bag.Items.push_back({MakeItem("records/items/bag/a.dbr", "records/p.dbr"), 1, 2});
  bag.Items.push_back({MakeItem("records/items/bag/b.dbr"), 3, 4});
  // An empty bag follows a full one.
  save.Bags = {bag, TGdcBag()};
  // Slots 0, 11 and 15 load as Head, Relic and Weapon2Alt. The relic has a prefix only, and the
  // alternate weapon has a suffix only.
  save.Equipped[0] =
      MakeItem("records/items/gearhead/a01_head001.dbr", "records/items/lootaffixes/prefix/aa002a_exp_01.dbr",
               "records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr");
  save.Equipped[11] = MakeItem("records/items/relic.dbr", "records/relic/prefix.dbr");
  save.Equipped[15] = MakeItem("records/items/weapon2alt.dbr", {}, "records/alt/suffix.dbr");
  return save;
}

// The loader's error message, or nothing when the bytes load.
std::optional<QString> LoadError(const QByteArray& bytes) {
  // The character is built and dropped inside the lambda. Only a raised error's message matters.
  return ErrorMessageOf([&] { TCharacter character(bytes, FileName); });
}

TCharacter Load(const TGdcSave& save) { return TCharacter(WriteGdc(save), FileName); }

// This message is expected for every cut-short input, whatever size it is cut to.
const QString EndOfFile = QStringLiteral("Read beyond end of file");

}  // namespace

TEST(CharacterLoader, EachFormatFaultFailsWithItsMessage) {
  struct Fault {
    const char* message;
    std::function<void(TGdcSave&)> inject;
  };
  // Each fault changes one field of an otherwise valid save, so the load must stop at exactly that
  // check. Messages are compared verbatim.
  const Fault faults[] = {
      {"Invalid player.gdc file", [](TGdcSave& s) { s.Magic = 0x58434446; }},
      {"Invalid header version 0", [](TGdcSave& s) { s.HeaderVersion = 0; }},
      {"Invalid header version 3", [](TGdcSave& s) { s.HeaderVersion = 3; }},
      {"Invalid header version 4294967295", [](TGdcSave& s) { s.HeaderVersion = 0xFFFFFFFF; }},
      {"Invalid header checksum", [](TGdcSave& s) { s.HeaderChecksum = 1; }},
      {"Invalid file version 5", [](TGdcSave& s) { s.FileVersion = 5; }},
      {"Invalid file version 9", [](TGdcSave& s) { s.FileVersion = 9; }},
      {"Invalid block ID", [](TGdcSave& s) { s.InfoFrame.Id = 2; }},
      {"Invalid info version", [](TGdcSave& s) { s.InfoVersion = 2; }},
      {"Invalid info version", [](TGdcSave& s) { s.InfoVersion = 6; }},
      // A wrong length is found before the trailer is read.
      {"Bad info block size",
       [](TGdcSave& s) {
         s.InfoFrame.LengthAdjust = 1;
         s.InfoFrame.Trailer = 1;
       }},
      {"Bad info block size", [](TGdcSave& s) { s.InfoFrame.LengthAdjust = -1; }},
      {"Bad info block crc", [](TGdcSave& s) { s.InfoFrame.Trailer = 1; }},
      {"Invalid block ID", [](TGdcSave& s) { s.StatsFrame.Id = 1; }},
      {"Invalid stats version", [](TGdcSave& s) { s.StatsVersion = 7; }},
      {"Bad stat block size",
       [](TGdcSave& s) {
         s.StatsFrame.LengthAdjust = 1;
         s.StatsFrame.Trailer = 1;
       }},
      {"Bad stat block size", [](TGdcSave& s) { s.StatsFrame.LengthAdjust = -1; }},
      {"Bad start block crc", [](TGdcSave& s) { s.StatsFrame.Trailer = 0x80000000u; }},
      {"Invalid block ID", [](TGdcSave& s) { s.InventoryFrame.Id = 4; }},
      {"Invalid inventory", [](TGdcSave& s) { s.InventoryVersion = 5; }},
      {"Invalid inventory", [](TGdcSave& s) { s.InventoryVersion = 10; }},
      {"Invalid block ID", [](TGdcSave& s) { s.Bags[1].Id = 1; }},
      {"Bad start block crc", [](TGdcSave& s) { s.Bags[0].Trailer = 1; }},
      {"Bad start block size",
       [](TGdcSave& s) {
         s.InventoryFrame.LengthAdjust = 1;
         s.InventoryFrame.Trailer = 1;
       }},
      {"Bad start block size", [](TGdcSave& s) { s.InventoryFrame.LengthAdjust = -1; }},
      {"Bad start block crc", [](TGdcSave& s) { s.InventoryFrame.Trailer = 1; }},
      // Class digits that are not a number: the text that failed to convert.
      {"'0x' is not a valid integer value", [](TGdcSave& s) { s.Tag = "tagSkillClassName0x"; }},
      {"'zz' is not a valid integer value", [](TGdcSave& s) { s.Tag = "tagSkillClassName01zz"; }},
      {"'1z' is not a valid integer value", [](TGdcSave& s) { s.Tag = "tagSkillClassName1z01"; }},
  };
  for (const Fault& fault : faults) {
    // A fresh sample is used for each fault, so faults never combine.
    TGdcSave save = SampleSave();
    fault.inject(save);
    const QByteArray bytes = WriteGdc(save);
    SCOPED_TRACE(fault.message);
    // The reports object exists across the load and must end with no messages.
    TFatalReports reports;
    EXPECT_EQ(LoadError(bytes), QString::fromLatin1(fault.message));
    EXPECT_TRUE(reports.Messages().isEmpty()) << "a format fault is not an open failure";
  }
}

// The counts claim about two billion entries. The load must end in some error.
TEST(CharacterLoader, CountsLargerThanTheFileEndInAnErrorWithoutAllocating) {
  // The entries claimed beyond the real ones are read from whatever follows,
  // so the message depends on those bytes; the load must simply end.
  const std::function<void(TGdcSave&)> faults[] = {
      [](TGdcSave& s) { s.BagCount = 0x7FFFFFFF; },
      [](TGdcSave& s) {
        // Fifty real empty bags come before the counted ones fail.
        s.Bags = std::vector<TGdcBag>(50);
        s.BagCount = 0x7FFFFFFF;
      },
      [](TGdcSave& s) { s.Bags[0].ItemCount = 0x7FFFFFFF; },
  };
  for (std::size_t i = 0; i < std::size(faults); ++i) {
    SCOPED_TRACE(i);
    TGdcSave save = SampleSave();
    faults[i](save);
    EXPECT_TRUE(LoadError(WriteGdc(save)).has_value());
  }
}

TEST(CharacterLoader, TruncationAnywhereFailsWithTheEndOfFileError) {
  const QByteArray bytes = WriteGdc(SampleSave());
  // The whole file loads first, so every failure below comes from the cut alone.
  ASSERT_FALSE(LoadError(bytes).has_value());
  // Every size from 4 bytes to one short of the whole is tried, and sizes 0 to 3 are tried later.
  // ASSERT stops at the first bad size instead of reporting thousands.
  for (qsizetype size = 4; size < bytes.size(); ++size) {
    const std::optional<QString> error = LoadError(bytes.left(size));
    ASSERT_EQ(error, EndOfFile) << "truncated to " << size << " of " << bytes.size() << " bytes";
  }
}

TEST(CharacterLoader, ExtraBytesAfterTheInventoryAreNotRead) {
  TGdcSave save = SampleSave();
  // A thousand extra bytes still load, so reading stops after the inventory and does not require
  // the data to end there.
  save.Trailing = QByteArray(1000, '\xAB');
  EXPECT_EQ(LoadError(WriteGdc(save)), std::nullopt);
}

// A file that cannot be opened or read is an error of that one file, like a
// format fault: it is raised to the caller and never ends the program.
TEST(CharacterLoader, ShortMissingOrSpecialFilesAreLoadErrorsThatEndNothing) {
  const QByteArray bytes = WriteGdc(SampleSave());
  for (int size = 0; size < 4; ++size) {
    SCOPED_TRACE(size);
    TFatalReports reports;
    EXPECT_EQ(LoadError(bytes.left(size)), EndOfFile);
    EXPECT_TRUE(reports.Messages().isEmpty());
  }

  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("_Nobody/player.gdc"));
  const QString fifo = dir.filePath(QStringLiteral("fifo.gdc"));
  // mkfifo returns 0 on success and creates the FIFO readable and writable by the owner only.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString folder = dir.filePath(QStringLiteral("folder.gdc"));
  ASSERT_TRUE(QDir().mkpath(folder));
  struct Case {
    QString Path;
    QString Message;  // empty: any reason of the system's
  };
  // A FIFO with no writer would block an ordinary open for ever.
  const Case cases[] = {{missing, QString()},
                        {fifo, QStringLiteral("Not a regular file")},
                        {folder, QString()},
                        {QStringLiteral("/dev/zero"), QStringLiteral("Not a regular file")}};
  // The missing file and the folder may fail with any non-empty system message. The FIFO and the
  // character device /dev/zero must fail with "Not a regular file".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path.toStdString());
    TFatalReports reports;
    // These failures are expected as EFileError, and none may be reported as fatal.
    const std::optional<QString> message = ErrorMessageOf<EFileError>([&] { TCharacter character(c.Path); });
    if (!message) {
      ADD_FAILURE() << "loaded";
    } else if (c.Message.isEmpty()) {
      EXPECT_FALSE(message->isEmpty());
    } else {
      EXPECT_EQ(*message, c.Message);
    }
    EXPECT_TRUE(reports.Messages().isEmpty());
  }
}

TEST(CharacterLoader, RefusesFilesTooLargeForASaveWithoutReadingThem) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("player.gdc"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.write(WriteGdc(SampleSave())) > 0);
  // Resizing to 65 MiB makes the file larger than the 64 MB limit without writing that much data.
  ASSERT_TRUE(file.resize(65 * 1024 * 1024));  // sparse
  file.close();
  TFatalReports reports;
  EXPECT_EQ(ErrorMessageOf([&] { TCharacter character(path); }),
            QStringLiteral("File too large for a character save (over 64 MB)"));
  EXPECT_TRUE(reports.Messages().isEmpty());
}

TEST(CharacterLoader, LoadsTheRecordsFromAFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("player.gdc"));
  WriteGdcFile(path, SampleSave());
  // This constructor takes only a path and reads the file itself.
  const TCharacter character(path);
  const TCharacterHeader& header = character.Header();
  EXPECT_EQ(header.Name, QStringLiteral("Tester"));
  EXPECT_EQ(header.Tag, QStringLiteral("tagSkillClassName0309"));
  EXPECT_EQ(header.Class1, QStringLiteral("Occultist"));
  EXPECT_EQ(header.Class2, QStringLiteral("Oathkeeper"));
  EXPECT_EQ(header.DualName, QStringLiteral("Sentinel"));
  EXPECT_EQ(header.Level, 77u);
  EXPECT_EQ(header.Sex, QStringLiteral("Female"));
  EXPECT_EQ(header.Hardcore, QChar(u'Y'));
  EXPECT_EQ(character.Information().Money, 123456u);
  EXPECT_EQ(character.Information().GreatestDifficulty, 2);
  EXPECT_EQ(character.Information().Texture, QStringLiteral("creatures/pc/hero01.tex"));
  EXPECT_EQ(character.Stats().TotalDevotion, 42u);
  // SampleSave never sets health, so 300 comes from the save's defaults.
  EXPECT_EQ(character.Stats().Health, 300.0f);

  const TCharacterEquipment& equipment = character.Equipment();
  EXPECT_EQ(equipment.Head, QStringLiteral("records/items/gearhead/a01_head001.dbr"));
  EXPECT_EQ(equipment.Prefix[0], QStringLiteral("records/items/lootaffixes/prefix/aa002a_exp_01.dbr"));
  EXPECT_EQ(equipment.Suffix[0], QStringLiteral("records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr"));
  EXPECT_EQ(equipment.Relic, QStringLiteral("records/items/relic.dbr"));
  // Affixes are indexed by slot number, like Slot(slot).
  EXPECT_EQ(equipment.Prefix[11], QStringLiteral("records/relic/prefix.dbr"));
  EXPECT_EQ(equipment.Weapon2Alt, QStringLiteral("records/items/weapon2alt.dbr"));
  EXPECT_EQ(equipment.Suffix[15], QStringLiteral("records/alt/suffix.dbr"));
  // These are the thirteen slots other than 0, 11 and 15.
  for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14}) {
    EXPECT_TRUE(equipment.Slot(slot).isEmpty()) << slot;
  }
}

TEST(CharacterLoader, EveryFormatVersionLoadsTheSameEquipment) {
  struct Versions {
    std::uint32_t header, file, info, inventory;
  };
  // Each entry gives header, file, info and inventory versions.
  const Versions all[] = {{1, 6, 3, 4}, {2, 7, 4, 4}, {2, 8, 5, 4}, {1, 8, 5, 11}, {2, 8, 4, 11}};
  for (const Versions& v : all) {
    SCOPED_TRACE(testing::Message() << v.header << "/" << v.file << "/" << v.info << "/" << v.inventory);
    TGdcSave save = SampleSave();
    save.HeaderVersion = v.header;
    save.FileVersion = v.file;
    save.InfoVersion = v.info;
    save.InventoryVersion = v.inventory;
    // Each slot gets its own base, prefix and suffix names. If a version read an item field too
    // many or too few, later names would land in the wrong slot.
    for (int slot = 0; slot < 16; ++slot) {
      const QByteArray n = QByteArray::number(slot);
      save.Equipped[static_cast<std::size_t>(slot)] = MakeItem("base" + n, "prefix" + n, "suffix" + n);
      // Every closing value non-zero, the two after the augment seed as plain values.
      TGdcItem& item = save.Equipped[static_cast<std::size_t>(slot)];
      item.Unknown = 1;
      item.AugmentSeed = 2;
      item.ExtraSlotsAsValues = true;
      item.ExtraValues = {3, 4};
      item.RelicCompletion = 5;
      item.Stack = 6;
      item.Rerolls = {7, 8};
    }
    const TCharacter character = Load(save);
    // The versions are reported back exactly as written.
    EXPECT_EQ(character.Versions().Header, v.header);
    EXPECT_EQ(character.Versions().File, v.file);
    EXPECT_EQ(character.Versions().Info, v.info);
    EXPECT_EQ(character.Versions().Inventory, v.inventory);
    EXPECT_EQ(character.Header().Name, QStringLiteral("Tester"));
    EXPECT_EQ(character.Header().Hardcore, QChar(u'Y'));
    for (int slot = 0; slot < 16; ++slot) {
      const auto i = static_cast<std::size_t>(slot);
      EXPECT_EQ(character.Equipment().Slot(slot), QStringLiteral("base%1").arg(slot));
      EXPECT_EQ(character.Equipment().Prefix[i], QStringLiteral("prefix%1").arg(slot));
      EXPECT_EQ(character.Equipment().Suffix[i], QStringLiteral("suffix%1").arg(slot));
    }
  }
}

TEST(CharacterLoader, InfoVersionDecidesWhichFieldsAreRead) {
  struct Case {
    std::uint32_t version;
    std::uint32_t lootMode, tribute;
    std::uint8_t survival;
  };
  // Version 3 reads the loot mode but not tribute or survival, version 4 reads all three, and
  // version 5 reads tribute and survival but leaves the loot mode 0. Money is read at every
  // version.
  const Case cases[] = {{3, 7, 0, 0}, {4, 7, 9, 2}, {5, 0, 9, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TGdcSave save = SampleSave();
    save.InfoVersion = c.version;
    save.LootMode = 7;
    save.CurrentTribute = 9;
    save.GreatestSurvivalDifficulty = 2;
    const TCharacterInfo info = Load(save).Information();
    EXPECT_EQ(info.LootMode, c.lootMode);
    EXPECT_EQ(info.CurrentTribute, c.tribute);
    EXPECT_EQ(info.GreatestSurvivalDifficulty, c.survival);
    EXPECT_EQ(info.Money, 123456u);
  }
}

TEST(CharacterLoader, EmptyInventoriesAndBagsLoad) {
  // The variants are: no items at all, no bags, one empty bag, and negative bag and item counts.
  const std::function<void(TGdcSave&)> variants[] = {
      [](TGdcSave& s) { s.HasItems = 0; },
      [](TGdcSave& s) { s.Bags.clear(); },
      [](TGdcSave& s) { s.Bags = {TGdcBag()}; },
      // Counts are signed: a negative one reads no entries.
      [](TGdcSave& s) {
        s.Bags.clear();
        // Read as a signed 32-bit value, 0xFFFFFFFF is -1. Further down, 0x80000000 is the most
        // negative value.
        s.BagCount = 0xFFFFFFFFu;
      },
      [](TGdcSave& s) {
        s.Bags = {TGdcBag()};
        s.Bags[0].ItemCount = 0x80000000u;
      },
  };
  for (std::size_t i = 0; i < std::size(variants); ++i) {
    SCOPED_TRACE(i);
    TGdcSave save = SampleSave();
    variants[i](save);
    const TCharacter character = Load(save);
    EXPECT_EQ(character.Header().Name, QStringLiteral("Tester"));
    // Only the variant without items must leave every slot, prefix and suffix empty. The others
    // need only load with the name intact.
    if (save.HasItems == 0) {
      for (int slot = 0; slot < 16; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        EXPECT_TRUE(character.Equipment().Slot(slot).isEmpty());
        EXPECT_TRUE(character.Equipment().Prefix[s].isEmpty());
        EXPECT_TRUE(character.Equipment().Suffix[s].isEmpty());
      }
    }
  }
}

TEST(CharacterLoader, CodesOutsideTheTablesGiveSafeTexts) {
  struct Case {
    std::uint8_t sex, hardcore;
    const char* expectedSex;
    char16_t expectedHardcore;
  };
  // Sex codes above 1 give empty text. Any non-zero hardcore byte gives 'Y', and IsInMainQuest
  // follows the same rule.
  const Case cases[] = {{0, 0, "Female", u'N'}, {1, 1, "Male", u'Y'}, {2, 2, "", u'Y'}, {255, 255, "", u'Y'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.sex));
    TGdcSave save = SampleSave();
    save.Sex = c.sex;
    save.Hardcore = c.hardcore;
    save.IsInMainQuest = c.hardcore;
    const TCharacter character = Load(save);
    EXPECT_EQ(character.Header().Sex, QString::fromLatin1(c.expectedSex));
    EXPECT_EQ(character.Header().Hardcore, QChar(c.expectedHardcore));
    EXPECT_EQ(character.Information().IsInMainQuest, QChar(c.expectedHardcore));
  }
}

TEST(CharacterLoader, NamesKeepEveryUtf16CodeUnit) {
  TGdcSave save = SampleSave();
  // The name must come back unit for unit, including a character stored as a surrogate pair and an
  // unpaired high surrogate.
  save.Name = QString::fromUtf8("Ærwyn \xF0\x9F\x90\x89 þ") + QChar(0xD800);  // a lone surrogate too
  EXPECT_EQ(Load(save).Header().Name, save.Name);
}
