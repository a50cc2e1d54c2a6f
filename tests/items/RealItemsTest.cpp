// Every real save and every real stash gives exactly the items that the
// reference lists of the fixtures name: the counts per container and every
// item's record paths, stack and cell, in file order.
#include "ErrorRecorders.h"
#include "QStringPrinting.h"
#include "SharedFixtures.h"

#include "character/UCharacter.h"
#include "character/UStashFile.h"
#include "core/platform/Errors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace {

// Compares the placed items with the reference entries pair by pair, in file order. The size check
// is fatal, so a count mismatch stops before the loop indexes past either list. Record fields are
// compared as the texts items.Text gives for them.
void ExpectItemsMatch(const TPlacedItems& items, const QJsonArray& expected) {
  ASSERT_EQ(static_cast<qsizetype>(items.size()), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    const QJsonObject e = expected[i].toObject();
    const TPlacedItem& placed = items[static_cast<std::size_t>(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(ContainerKey(placed.Container), e[QStringLiteral("container")].toString());
    EXPECT_EQ(placed.Index, e[QStringLiteral("index")].toInt());
    EXPECT_EQ(items.Text(placed.Item.Base), e[QStringLiteral("base")].toString());
    EXPECT_EQ(items.Text(placed.Item.Prefix), e[QStringLiteral("prefix")].toString());
    EXPECT_EQ(items.Text(placed.Item.Suffix), e[QStringLiteral("suffix")].toString());
    EXPECT_EQ(items.Text(placed.Item.Relic), e[QStringLiteral("relic")].toString());
    EXPECT_EQ(items.Text(placed.Item.Augment), e[QStringLiteral("augment")].toString());
    EXPECT_EQ(placed.Item.Stack, static_cast<std::uint32_t>(e[QStringLiteral("stack")].toInt()));
    // Cells are checked only where the reference entry has "x"; such an entry must then also carry
    // "y".
    if (e.contains(QStringLiteral("x"))) {
      EXPECT_EQ(placed.Item.X, e[QStringLiteral("x")].toInt());
      EXPECT_EQ(placed.Item.Y, e[QStringLiteral("y")].toInt());
    }
  }
}

}  // namespace

// The reference file maps each save's file name to its name, hardcore flag, item counts per
// container and item list.
TEST(RealItems, EverySaveGivesTheExpectedItems) {
  const QDir folder(RealSavesFolder());
  const QJsonObject expected =
      ReadJsonFile(folder.filePath(QStringLiteral("expected-items.json"))).value_or(QJsonDocument()).object();
  // A missing or unreadable reference file becomes an empty object through value_or, so the test
  // is skipped where no real saves are present.
  if (expected.isEmpty()) GTEST_SKIP() << "no real saves at " << folder.path().toStdString();
  // Only the number of .gdc files is compared with the number of reference entries, not their
  // names.
  EXPECT_EQ(folder.entryList({QStringLiteral("*.gdc")}, QDir::Files).size(), expected.size());
  TFatalReports reports;
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    const QJsonObject e = it.value().toObject();
    std::optional<TCharacter> character;
    // A save that throws is recorded as a failure and the loop goes on, so one bad file does not
    // hide the results of the others.
    try {
      character.emplace(folder.filePath(it.key()), TCharacterContent::WithItems);
    } catch (const EError& error) {
      ADD_FAILURE() << error.Message().toStdString();
      continue;
    }
    EXPECT_EQ(character->ItemsError(), QString());
    EXPECT_EQ(character->Header().Name, e[QStringLiteral("name")].toString());
    // The header keeps hardcore as a character, where 'Y' means hardcore.
    EXPECT_EQ(character->Header().Hardcore == QLatin1Char('Y'), e[QStringLiteral("hardcore")].toBool());
    std::map<QString, int> counts;
    // The per-container counts are compared as whole maps, so a container present on only one side
    // fails, just as a wrong count does.
    for (const TPlacedItem& item : character->Items()) ++counts[ContainerKey(item.Container)];
    std::map<QString, int> expectedCounts;
    const QJsonObject expectedCountObject = e[QStringLiteral("counts")].toObject();
    for (auto c = expectedCountObject.begin(); c != expectedCountObject.end(); ++c) {
      expectedCounts[c.key()] = c.value().toInt();
    }
    EXPECT_EQ(counts, expectedCounts);
    ExpectItemsMatch(character->Items(), e[QStringLiteral("items")].toArray());
  }
}

TEST(RealItems, EveryStashGivesTheExpectedItems) {
  const QDir folder(SharedFixtureFolder("real-stashes"));
  const QJsonObject expected =
      ReadJsonFile(folder.filePath(QStringLiteral("expected.json"))).value_or(QJsonDocument()).object();
  // As for saves, a missing reference file skips the test instead of failing it.
  if (expected.isEmpty()) GTEST_SKIP() << "no real stashes at " << folder.path().toStdString();
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    const QJsonObject e = it.value().toObject();
    TStashContents stash;
    try {
      stash = ReadStashFile(folder.filePath(it.key()));
    } catch (const EError& error) {
      ADD_FAILURE() << error.Message().toStdString();
      continue;
    }
    EXPECT_EQ(stash.Version, static_cast<std::uint32_t>(e[QStringLiteral("version")].toInt()));
    // Reagent files hold records with counts instead of placed items; their entries are compared
    // in order, and the shared stash checks are skipped.
    if (e[QStringLiteral("kind")].toString() == QStringLiteral("reagents")) {
      EXPECT_EQ(stash.Kind, TStashKind::Reagents);
      const QJsonArray entries = e[QStringLiteral("entries")].toArray();
      ASSERT_EQ(static_cast<qsizetype>(stash.Reagents.size()), entries.size());
      for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries[i].toObject();
        EXPECT_EQ(stash.Reagents[static_cast<std::size_t>(i)].Record, entry[QStringLiteral("record")].toString());
        EXPECT_EQ(stash.Reagents[static_cast<std::size_t>(i)].Count,
                  static_cast<std::uint32_t>(entry[QStringLiteral("count")].toInt()));
      }
      continue;
    }
    EXPECT_EQ(stash.Kind, TStashKind::SharedStash);
    std::vector<int> tabItems;
    for (const QJsonValue& count : e[QStringLiteral("tabItems")].toArray()) tabItems.push_back(count.toInt());
    // Item counts per tab are compared in tab order.
    EXPECT_EQ(stash.TabItemCounts, tabItems);
    ExpectItemsMatch(stash.Items, e[QStringLiteral("items")].toArray());
  }
}
