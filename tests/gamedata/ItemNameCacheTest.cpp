// The cache of extracted item names: used while the game files are unchanged,
// rebuilt when any of them changes, appears or goes, and never trusted when
// damaged; a failed extraction is not cached.
#include "core/platform/TextFile.h"
#include "gamedata/ItemNameCache.h"
#include "gamedata/ItemNameExtractor.h"
#include "writers/gamedata/ArzWriter.h"
#include "writers/gamedata/GameInstallation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ItemNameCache : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Game.isValid() && Notes.isValid());
    SampleGameInstallation().Write(Game.path());
    Expected = ExtractItemNames(Game.path()).Lines;
    ASSERT_FALSE(Expected.isEmpty());
  }

  TItemNameCacheResult Load() const { return LoadOrBuildItemNameCache(Game.path(), CacheFile()); }
  QString CacheFile() const { return Notes.filePath(QString::fromLatin1(ItemNameCacheFileName)); }
  QString GameFile(const QString& relativePath) const { return Game.filePath(relativePath); }

  // Loads twice: the first load must build, the second must use the cache.
  void ExpectBuiltThenCached(const QStringList& lines) const {
    // The first load must write the cache file so that the second one, with the same paths, can
    // report FromCache; if nothing was written, the second load would report Rebuilt again.
    const TItemNameCacheResult built = Load();
    EXPECT_EQ(built.Outcome, TItemNameCacheOutcome::Rebuilt);
    EXPECT_EQ(built.Lines, lines);
    const TItemNameCacheResult cached = Load();
    EXPECT_EQ(cached.Outcome, TItemNameCacheOutcome::FromCache);
    EXPECT_EQ(cached.Lines, lines);
  }

  QTemporaryDir Game;
  QTemporaryDir Notes;
  QStringList Expected;
};

TEST_F(ItemNameCache, IsBuiltOnceAndUsedWhileTheGameFilesAreUnchanged) {
  ExpectBuiltThenCached(Expected);
  // These two loads come after the cache is already built, so they check that a cache hit reports
  // no extraction problems and no cache problem.
  EXPECT_TRUE(Load().Problems.isEmpty());
  EXPECT_TRUE(Load().CacheProblem.isEmpty());
}

TEST_F(ItemNameCache, AChangedDatabaseRebuildsIt) {
  ExpectBuiltThenCached(Expected);
  TGameInstallationWriter game = SampleGameInstallation();
  // The new record reuses the relic's description tag, so its expected line carries the same name
  // "Ascension" as d001_relic.dbr.
  game.Database(0)
      .AddRecord("records/items/gearrelic/d002_relic.dbr", "ItemRelic")
      .String("description", "tagRelicD001");
  game.Write(Game.path());
  QStringList changed = Expected;
  changed << QStringLiteral("records/items/gearrelic/d002_relic.dbr=Ascension");
  // The extracted lines are sorted by record path, so the appended d002 line has to move to just
  // after the d001 line.
  changed.sort();
  ExpectBuiltThenCached(changed);
}

TEST_F(ItemNameCache, ANewModificationTimeAloneRebuildsIt) {
  ExpectBuiltThenCached(Expected);
  QFile archive(GameFile(QStringLiteral("resources/Text_EN.arc")));
  ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
  // Only the modification time moves, one hour back; the bytes stay the same, yet the test still
  // requires a rebuild.
  ASSERT_TRUE(archive.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
  archive.close();
  ExpectBuiltThenCached(Expected);
}

TEST_F(ItemNameCache, AnExpansionThatAppearsOrGoesRebuildsIt) {
  ExpectBuiltThenCached(Expected);
  TGameInstallationWriter expansion;
  // A tag file in expansion 3, which is written to the gdx3 folder, overrides the relic's tag; the
  // new layer must both change the name and force a rebuild.
  expansion.AddTagFile(3, QStringLiteral("tags_gdx3.txt"), "tagRelicD001=Ascension Reforged\r\n");
  expansion.Write(Game.path());
  QStringList changed = Expected;
  changed.replaceInStrings(QStringLiteral("=Ascension"), QStringLiteral("=Ascension Reforged"));
  ExpectBuiltThenCached(changed);

  // Removing that expansion must bring back the earlier names, and that also has to rebuild the
  // cache rather than reuse it.
  ASSERT_TRUE(QDir(GameFile(QStringLiteral("gdx3"))).removeRecursively());
  ExpectBuiltThenCached(Expected);
}

TEST_F(ItemNameCache, IsNotUsedForAnotherGameFolder) {
  ExpectBuiltThenCached(Expected);
  QTemporaryDir otherGame;
  SampleGameInstallation().Write(otherGame.path());
  // The second folder holds identical files, yet the cache built for the first folder must not be
  // taken for it.
  EXPECT_EQ(LoadOrBuildItemNameCache(otherGame.path(), CacheFile()).Outcome, TItemNameCacheOutcome::Rebuilt);
}

TEST_F(ItemNameCache, ADamagedCacheFileIsRebuilt) {
  struct TCacheDamage {
    const char* Name;
    std::function<QStringList(QStringList)> Damage;
  };
  // Each damage edits the text lines of a valid cache file; every kind must make the next load
  // reject the file and rebuild it.
  const TCacheDamage damages[] = {
      {"LastLineLost",
       [](QStringList lines) {
         lines.removeLast();
         return lines;
       }},
      {"LineAdded", [](QStringList lines) { return lines << QStringLiteral("records/items/x.dbr=Injected"); }},
      {"HeadEdited",
       [](QStringList lines) {
         lines[0] = QStringLiteral("Something else");
         return lines;
       }},
      {"CountNotANumber",
       [](QStringList lines) {
         for (QString& line : lines) {
           // Only the value of the "lines=" count entry is replaced with text, so the file keeps
           // its shape but its count cannot be parsed.
           if (line.startsWith(QStringLiteral("lines="))) line = QStringLiteral("lines=many");
         }
         return lines;
       }},
      {"Empty", [](QStringList) { return QStringList(); }},
  };
  for (const TCacheDamage& damage : damages) {
    SCOPED_TRACE(damage.Name);
    // Each pass first makes sure a valid cache exists to damage; after the first pass, it is the
    // file that the previous pass rebuilt.
    ASSERT_NE(Load().Outcome, TItemNameCacheOutcome::Failed);
    WriteTextFileLines(CacheFile(), damage.Damage(ReadTextFileLines(CacheFile())));
    // The damaged file must be rebuilt on the next load, and the rewritten file must then be
    // trusted on the load after it.
    ExpectBuiltThenCached(Expected);
  }
}

TEST_F(ItemNameCache, KeepsNamesOutsideWindows1252) {
  TGameInstallationWriter game = SampleGameInstallation();
  // A layer-2 tag file gives the relic a name in UTF-8 that has no Windows-1252 form; the name
  // must survive being written to and read back from the cache.
  game.AddTagFile(
      2, QStringLiteral("tags_ru.txt"),
      "tagRelicD001=\xD0\x92\xD0\xBE\xD1\x81\xD1\x85\xD0\xBE\xD0\xB6\xD0\xB4\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5\r\n");
  game.Write(Game.path());
  QStringList expected = Expected;
  expected.replaceInStrings(QStringLiteral("=Ascension"),
                            QStringLiteral("=\u0412\u043E\u0441\u0445\u043E\u0436\u0434\u0435\u043D\u0438\u0435"));
  ExpectBuiltThenCached(expected);
}

TEST_F(ItemNameCache, AFailedExtractionIsReportedWithWhatWasReadAndNotCached) {
  // The GDX1 database is replaced by a few bytes that cannot be read as a database, so extraction
  // fails.
  WriteFileBytesAtomic(GameFile(QStringLiteral("gdx1/database/GDX1.arz")), "damaged");
  // Two attempts are made: if the failed result had been cached, the second attempt would come
  // from the cache instead of failing again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const TItemNameCacheResult result = Load();
    EXPECT_EQ(result.Outcome, TItemNameCacheOutcome::Failed);
    ASSERT_EQ(result.Problems.size(), 1);
    EXPECT_TRUE(result.Problems[0].contains(QStringLiteral("GDX1.arz"))) << result.Problems[0].toStdString();
    // Even though the outcome is Failed, the names read from the undamaged files are still
    // returned.
    EXPECT_TRUE(result.Lines.contains(QStringLiteral("records/items/gearrelic/d001_relic.dbr=Ascension")));
  }
  EXPECT_FALSE(QFile::exists(CacheFile()));
}

TEST_F(ItemNameCache, ACacheThatCannotBeWrittenStillGivesTheNames) {
  // The cache path lies inside a folder that does not exist, so writing the cache fails while the
  // extraction succeeds.
  const QString unwritable =
      Notes.filePath(QStringLiteral("missing-folder/") + QString::fromLatin1(ItemNameCacheFileName));
  const TItemNameCacheResult result = LoadOrBuildItemNameCache(Game.path(), unwritable);
  EXPECT_EQ(result.Outcome, TItemNameCacheOutcome::Rebuilt);
  EXPECT_EQ(result.Lines, Expected);
  // The reported problem names the cache path with native separators.
  EXPECT_TRUE(result.CacheProblem.contains(QDir::toNativeSeparators(unwritable))) << result.CacheProblem.toStdString();
}

// Progress of a load: "done/total file" per report, the file relative to the game folder.
QStringList ProgressOf(const QString& gameFolder, const QString& cacheFile) {
  // Each callback becomes one text line; an empty file name is passed through as it is rather than
  // made relative to the game folder.
  QStringList reports;
  LoadOrBuildItemNameCache(gameFolder, cacheFile, [&](int done, int total, const QString& file) {
    reports << QStringLiteral("%1/%2 %3")
                   .arg(done)
                   .arg(total)
                   .arg(file.isEmpty() ? file : QDir(gameFolder).relativeFilePath(file));
  });
  return reports;
}

TEST_F(ItemNameCache, ProgressNamesEachGameFileInTurnToTheEndAndNothingOnACacheHit) {
  // The four game files are reported in a fixed order, both tag archives before both databases,
  // and the final "4/4 " report has done equal to total and no file.
  const QStringList everyFile{"0/4 resources/Text_EN.arc", "1/4 gdx1/resources/Text_EN.arc",
                              "2/4 database/database.arz", "3/4 gdx1/database/GDX1.arz", "4/4 "};
  EXPECT_EQ(ProgressOf(Game.path(), CacheFile()), everyFile);
  // The cache hit reads no game file, so the callback is never called.
  EXPECT_EQ(ProgressOf(Game.path(), CacheFile()), QStringList()) << "the cache is used";

  // A file that cannot be read still counts: the bar reaches its end.
  WriteFileBytesAtomic(GameFile(QStringLiteral("gdx1/database/GDX1.arz")), "damaged");
  EXPECT_EQ(ProgressOf(Game.path(), CacheFile()), everyFile);
  // A folder without a game reads no file.
  const QTemporaryDir empty;
  // The empty folder has no game files to count, so not even the final report is made.
  EXPECT_EQ(ProgressOf(empty.path(), CacheFile()), QStringList());
}

}  // namespace
