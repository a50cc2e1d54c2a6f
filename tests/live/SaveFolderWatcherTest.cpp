// The save folder watcher: a burst of writes becomes one change once the
// files are quiet; the system's notifications start the quiet time for every
// way a save folder changes; reading the saves is no change.
#include "SaveFolderTestSupport.h"
#include "character/USaveFolderWatcher.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;

// A watcher whose timers never fire by themselves during a test: the test
// stands in for them.
struct HandDrivenWatcher {
  // Both times are set to a day, so neither timer fires during a test and each QuietTimeElapsed
  // call stands in for the quiet timer. The times are set before the folder is given to the
  // watcher.
  explicit HandDrivenWatcher(const QString& ASaveFolder) {
    Watcher.SetQuietTime(24h);
    Watcher.SetCheckInterval(24h);
    Watcher.SetSaveFolder(ASaveFolder);
  }
  TSaveFolderWatcher Watcher;
  // The spy counts each Changed signal. It is declared after Watcher, so it is built once the
  // watcher exists and is destroyed before it.
  QSignalSpy Changed{&Watcher, &TSaveFolderWatcher::Changed};
};

}  // namespace

TEST(SaveFolderWatcherTest, BurstOfWritesBecomesOneChangeOnceQuiet) {
  TTestSaveFolder save;
  save.WriteCharacter("Ann", 10);
  HandDrivenWatcher live(save.Path());

  // There are four rounds, levels 11 to 14. Each round changes the save's level and makes the
  // stash one byte longer (11 to 14 bytes of 'x'), so every write differs in size even when the
  // file times do not differ. Observe is called by hand after each round, as a notification would.
  for (std::uint32_t level = 11; level <= 14; ++level) {
    save.WriteCharacter("Ann", level);
    save.WriteStash("transfer.gst", QByteArray(static_cast<int>(level), 'x'));
    live.Watcher.Observe();
    EXPECT_TRUE(live.Watcher.WaitingForQuiet());
  }
  EXPECT_EQ(live.Changed.count(), 0) << "nothing before the files are quiet";
  // This is the first quiet time after the burst, with no write since the last Observe, so it
  // gives the single Changed.
  live.Watcher.QuietTimeElapsed();
  EXPECT_EQ(live.Changed.count(), 1);
  EXPECT_FALSE(live.Watcher.WaitingForQuiet());

  // A second quiet time and another look with nothing written in between must not report the same
  // state again.
  live.Watcher.QuietTimeElapsed();
  live.Watcher.Observe();
  EXPECT_EQ(live.Changed.count(), 1) << "an unchanged folder is reported once";
}

TEST(SaveFolderWatcherTest, WriteDuringTheQuietTimeStartsItAgain) {
  TTestSaveFolder save;
  save.WriteCharacter("Ann", 10);
  HandDrivenWatcher live(save.Path());

  save.WriteCharacter("Ann", 11);
  save.WriteStash("transfer.gst", "first");
  // This look records the first stash. The next write makes the stash longer ("second write"
  // against "first"), and no Observe follows it.
  live.Watcher.Observe();
  save.WriteStash("transfer.gst", "second write");  // seen by no notification yet
  // The quiet timer finds the folder differs from what was last observed. It starts waiting again
  // instead of reporting.
  live.Watcher.QuietTimeElapsed();
  EXPECT_EQ(live.Changed.count(), 0) << "still being written";
  EXPECT_TRUE(live.Watcher.WaitingForQuiet());
  // Nothing was written since the last quiet time, so this time the change is reported.
  live.Watcher.QuietTimeElapsed();
  EXPECT_EQ(live.Changed.count(), 1);
}

TEST(SaveFolderWatcherTest, ReadingTheSavesIsNoChange) {
  TTestSaveFolder save;
  save.WriteCharacter("Ann");
  save.WriteStash("transfer.gsh", "hardcore stash");
  // Written long ago: a file written just now counts as changed once more.
  const QDateTime longAgo = QDateTime::currentDateTime().addDays(-1);
  for (const QString& file : {save.CharacterFile("Ann"), save.Path() + "transfer.gsh"}) {
    QFile handle(file);
    ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
    ASSERT_TRUE(handle.setFileTime(longAgo, QFileDevice::FileModificationTime));
  }
  // The watcher is built only after the file times are set back, so its first look already holds
  // the old times.
  HandDrivenWatcher live(save.Path());
  ReadFileBytes(save.CharacterFile("Ann"));
  ReadFileBytes(save.Path() + "transfer.gsh");
  // Only reads happened since the watcher's first look, so nothing differs and no quiet time
  // starts.
  live.Watcher.Observe();
  EXPECT_FALSE(live.Watcher.WaitingForQuiet());
}

// Each way the game (or the player) changes a save folder reaches the watcher
// through the system's notifications alone.
TEST(SaveFolderWatcherTest, SystemNotificationsStartTheQuietTimeForEveryKindOfChange) {
  struct Case {
    const char* What;
    std::function<void(const TTestSaveFolder&)> Change;
  };
  const Case cases[] = {
      {"a save written over", [](const TTestSaveFolder& s) { s.WriteCharacter("Annabel", 77, "Ann"); }},
      {"a save written in place",
       [](const TTestSaveFolder& s) {
         QFile file(s.CharacterFile("Ann"));
         ASSERT_TRUE(file.open(QIODevice::Append));
         file.write("x");
       }},
      {"a new character", [](const TTestSaveFolder& s) { s.WriteCharacter("Newcomer"); }},
      {"a deleted character", [](const TTestSaveFolder& s) { s.RemoveCharacter("Ann"); }},
      {"a new shared stash", [](const TTestSaveFolder& s) { s.WriteStash("transfer.gsh", "new"); }},
      {"a changed shared stash", [](const TTestSaveFolder& s) { s.WriteStash("transfer.gst", "changed stash"); }},
      {"the main folder gone",
       [](const TTestSaveFolder& s) { ASSERT_TRUE(QDir(s.Path() + "main").removeRecursively()); }},
  };
  // Each case starts from a fresh folder holding Ann and a stash, and a fresh watcher. Change runs
  // without any Observe call, so only the system's notifications can start the quiet time.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TTestSaveFolder save;
    save.WriteCharacter("Ann");
    save.WriteStash("transfer.gst", "stash");
    HandDrivenWatcher live(save.Path());
    c.Change(save);
    // qWaitFor runs the event loop until the condition holds or its timeout passes. Without it the
    // notifications would never be delivered to the watcher.
    EXPECT_TRUE(QTest::qWaitFor([&] { return live.Watcher.WaitingForQuiet(); }));
    live.Watcher.QuietTimeElapsed();
    EXPECT_EQ(live.Changed.count(), 1);
  }
}

TEST(SaveFolderWatcherTest, SaveFolderThatComesBackIsNoticed) {
  QTemporaryDir parent;
  const QString saveFolder = parent.filePath("save");
  // The folder does not exist yet, so the watcher can only watch the parent folder for it to
  // appear.
  HandDrivenWatcher live(saveFolder);  // not there yet
  EXPECT_EQ(live.Watcher.WatchedPaths(), QStringList{parent.path()}) << "its parent is watched";

  QDir().mkpath(saveFolder + "/main/_Ann");
  // The save folder, main, a character folder and its save are all created under the watched
  // parent.
  WriteGdcFile(saveFolder + "/main/_Ann/player.gdc", TGdcSave{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return live.Watcher.WaitingForQuiet(); }));
  live.Watcher.QuietTimeElapsed();
  EXPECT_EQ(live.Changed.count(), 1);
  // Once the folder exists and has been reported, the save file itself is among the watched paths.
  EXPECT_TRUE(live.Watcher.WatchedPaths().contains(saveFolder + "/main/_Ann/player.gdc"));

  ASSERT_TRUE(QDir(saveFolder).removeRecursively());
  ASSERT_TRUE(QTest::qWaitFor([&] { return live.Watcher.WaitingForQuiet(); }));
  live.Watcher.QuietTimeElapsed();
  EXPECT_EQ(live.Changed.count(), 2) << "gone again";
  // With the save folder gone, watching falls back to the parent alone.
  EXPECT_EQ(live.Watcher.WatchedPaths(), QStringList{parent.path()});
}
