/*
 * Tests the collections window and its default file. Each test writes Collections.ini into its own
 * temporary folder, opens TFCollections on it, and reads the tvCollections tree back through
 * ShownTree as "category" and "category/character" strings. The cases cover the exact default
 * file, file order, a file of ten thousand sections with a repeated one, and a missing file.
 */
#include "app/UCollections.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>
#include <QTreeWidget>

namespace {

// The exact bytes CreateDefaultCollections must write: 26 sorted bracketed headers with no keys,
// each ended by CRLF.
const QByteArray DefaultCollectionsBytes =
    "[Amulets]\r\n[Axes - 1 Hand]\r\n[Axes - 2 Hand]\r\n[Belts]\r\n[Bonespikes]\r\n[Boots]\r\n"
    "[Chest Armor]\r\n[Crossbows]\r\n[Daggers]\r\n[Faction Warrants]\r\n[Gloves]\r\n[Head Gear]\r\n"
    "[Maces - 1 Hand]\r\n[Maces - 2 Hand]\r\n[Medals]\r\n[Off Hands]\r\n[Pants]\r\n[Pistols]\r\n"
    "[Rifles]\r\n[Rings]\r\n[Scepters]\r\n[Shields]\r\n[Shoulders]\r\n[Swords - 1 Hand]\r\n"
    "[Swords - 2 Hand]\r\n[Yeti Horns]\r\n";

class CollectionsTest : public ::testing::Test {
protected:
  // Each fixture has its own temporary folder, so tests never share a file.
  QString CollectionsFile() const { return FDir.filePath(QStringLiteral("Collections.ini")); }

  // The tree as "category" and "category/character" entries, with whether any node is expanded.
  QStringList ShownTree(bool* AnyExpanded = nullptr) {
    QStringList shown;
    bool expanded = false;
    TFCollections window(nullptr, nullptr);
    window.SetCollectionsFile(CollectionsFile());
    // The tree is read inside RunWindow, while the window is open.
    RunWindow(window, [&] {
      auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("tvCollections"));
      for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* category = tree->topLevelItem(i);
        // Once any category is found expanded, this stays true.
        expanded = expanded || category->isExpanded();
        shown.append(category->text(0));
        for (int k = 0; k < category->childCount(); ++k) {
          shown.append(category->text(0) + QLatin1Char('/') + category->child(k)->text(0));
        }
      }
    });
    if (AnyExpanded != nullptr) *AnyExpanded = expanded;
    return shown;
  }

  QTemporaryDir FDir;
};

TEST_F(CollectionsTest, DefaultFileHoldsExactlyTheSortedCategoryHeaders) {
  // The old content is there to show that the default file replaces it rather than adding to it.
  WriteTextFileLines(CollectionsFile(), {QStringLiteral("[Old]"), QStringLiteral("Someone=1")});
  CreateDefaultCollections(CollectionsFile());
  EXPECT_EQ(FileBytes(CollectionsFile()), DefaultCollectionsBytes);

  bool anyExpanded = true;
  const QStringList shown = ShownTree(&anyExpanded);
  // 26 entries: one per header, with no characters under any of them.
  EXPECT_EQ(shown.size(), 26);
  EXPECT_EQ(shown.first(), QStringLiteral("Amulets"));
  EXPECT_EQ(shown.last(), QStringLiteral("Yeti Horns"));
  EXPECT_FALSE(anyExpanded);
}

TEST_F(CollectionsTest, TreeShowsCategoriesAndCollectorsInFileOrder) {
  WriteTextFileLines(CollectionsFile(), {
                                            QStringLiteral("[Rings]"),
                                            QStringLiteral("Zed=1"),
                                            QStringLiteral("amy=yes"),
                                            QStringLiteral("[My Own Category]"),
                                            QStringLiteral("; a comment"),
                                            QStringLiteral("[Amulets]"),
                                            QStringLiteral("Bob=1"),
                                        });
  // Categories and characters keep file order and letter case ("Zed" before "amy"), a comment line
  // adds no character, and a section with no keys still shows.
  EXPECT_EQ(ShownTree(), QStringList({"Rings", "Rings/Zed", "Rings/amy", "My Own Category", "Amulets", "Amulets/Bob"}));
}

TEST_F(CollectionsTest, TenThousandCategoriesAreAllShownWithTheirCollectors) {
  QStringList lines;
  QStringList expected;
  for (int i = 0; i < 10000; ++i) {
    const QString category = QStringLiteral("Category %1").arg(i);
    lines << "[" + category + "]" << QStringLiteral("Ann=1");
    expected << category << category + "/Ann";
    // Categories 0, 1000, … 9000 get a second collector, ten in all.
    if (i % 1000 == 0) {
      lines << QStringLiteral("Bob=1");
      expected << category + "/Bob";
    }
  }
  // A repeated category (in other letter case) is listed once, with the keys of its first section.
  lines << QStringLiteral("[category 5]") << QStringLiteral("Cid=1");
  WriteTextFileLines(CollectionsFile(), lines);
  EXPECT_EQ(ShownTree(), expected);
}

// With no file written, the window shows an empty tree instead of failing.
TEST_F(CollectionsTest, MissingFileShowsAnEmptyTree) { EXPECT_TRUE(ShownTree().isEmpty()); }

}  // namespace
