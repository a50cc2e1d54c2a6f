// The refresh pipeline end to end on save folders made by the save writer.
#include "GatherTestSupport.h"

#include "character/UCharInfoThread.h"
#include "character/UCharacterGatherer.h"
#include "character/UCharacterRows.h"
#include "character/UItemLookup.h"
#include "character/UModels.h"
#include "core/platform/Errors.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

// Takes the text before the first 0xFE character of a gathered row, which these tests compare as
// the character's name; a row without that character comes back whole.
QString RowName(const TGatheredCharacter& ACharacter) { return ACharacter.Row.section(QChar(0xFE), 0, 0); }

// Collects the names of all rows in the order the result holds them, so one assertion checks both
// count and order.
QStringList RowNames(const TGatherResult& AResult) {
  QStringList names;
  for (const TGatheredCharacter& character : AResult.Characters) names.append(RowName(character));
  return names;
}

// Each test gets a fresh temporary tree with save/main already made, and a default item table.
class Gatherer : public testing::Test {
protected:
  // Runs one full gathering over main/ with a lookup built from the table, then calls
  // FreeFinishedWorkers before handing back the result, as every test that runs workers does after
  // the wait.
  TGatherResult Gather() {
    TGatherResult result = GatherCharacters(FFolders.MainPath(), TItemLookup(FTable));
    FreeFinishedWorkers();
    return result;
  }

  TGatherFolders FFolders;
  // Default table; it names the leather helm record "Leather Helm", as the item lookup tests show.
  TItemNames FTable;
};

// Every file below a folder with its bytes and permissions.
QMap<QString, QByteArray> Snapshot(const QString& AFolder) {
  // Keys are paths relative to AFolder, so two snapshots of one tree are equal only when the same
  // entries exist with the same permissions and, for files, the same bytes.
  QMap<QString, QByteArray> files;
  QDirIterator it(AFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    // Permission bits lead each value, so a changed mode shows even for a folder, whose value has
    // no content after them.
    QByteArray content = QByteArray::number(static_cast<int>(info.permissions()));
    if (info.isFile()) content += ReadFileBytes(path);
    files.insert(QDir(AFolder).relativeFilePath(path), content);
  }
  return files;
}

// Sets AFolder and everything below it to read-only (0555 folders, 0444 files) or back to writable
// (0755, 0644).
void MakeReadOnly(const QString& AFolder, bool AReadOnly) {
  QDirIterator it(AFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  // The root is listed first by hand because QDirIterator yields only the entries below it.
  QStringList paths{AFolder};
  while (it.hasNext()) paths.append(it.next());
  for (const QString& path : paths) {
    const bool folder = QFileInfo(path).isDir();
    // Folders keep their execute bits in both modes, so their entries can still be listed and
    // read.
    const mode_t mode = AReadOnly ? (folder ? 0555 : 0444) : (folder ? 0755 : 0644);
    chmod(QFile::encodeName(path).constData(), mode);
  }
}

}  // namespace

// Only folders under main/ whose names start with "_" and that hold a regular player.gdc give
// rows, and the rows follow the order of the folders.
TEST_F(Gatherer, OnlyCharacterFoldersGiveRowsInTheirNamesOrder) {
  FFolders.AddSave(QStringLiteral("_Beta"), NamedSave(QStringLiteral("Beta")));
  FFolders.AddSave(QStringLiteral("_Alpha"), NamedSave(QStringLiteral("Alpha")));
  FFolders.AddSave(QStringLiteral("_delta"), NamedSave(QStringLiteral("delta")));    // ignoring case
  FFolders.AddSave(QStringLiteral("Gamma"), NamedSave(QStringLiteral("Gamma")));     // no "_"
  FFolders.AddSave(QStringLiteral(".Hidden"), NamedSave(QStringLiteral("Hidden")));  // hidden
  QDir(FFolders.MainPath()).mkpath(QStringLiteral("_Empty"));                        // no player.gdc
  // A save file lying directly in main/ under an underscore name is not a character folder.
  WriteFileBytesAtomic(FFolders.MainPath() + QStringLiteral("/_x"), WriteGdc(NamedSave(QStringLiteral("X"))));
  QDir(FFolders.MainPath()).mkpath(QStringLiteral("_Folder/player.gdc"));  // player.gdc is a folder

  const TGatherResult result = Gather();
  EXPECT_EQ(RowNames(result), (QStringList{"Alpha", "Beta", "delta"}));
  // None of the skipped entries is reported: they are passed over, not counted as failures.
  EXPECT_TRUE(result.Failures.empty());
}

// The equipment fields are read back in the same slot order as TGdcSave::Equipped.
TEST_F(Gatherer, EveryEquipmentFieldIsFilled) {
  TGdcSave save = NamedSave(QStringLiteral("Kit"));
  // One word per slot in the order of save.Equipped; with "r/" in front, each word is also the
  // record's short name.
  const QByteArray paths[] = {"head", "amulet",   "chest", "legs",  "feet",    "hands",   "ring1",      "ring2",
                              "belt", "shoulder", "medal", "relic", "weapon1", "weapon2", "weapon1alt", "weapon2alt"};
  for (std::size_t slot = 0; slot < save.Equipped.size(); ++slot) save.Equipped[slot] = MakeItem("r/" + paths[slot]);
  // Overrides the "r/head" set by the loop, so only the head uses a record the default table
  // knows.
  save.Equipped[esHead] = MakeItem("records/items/gearhead/a01_head001.dbr");
  FFolders.AddSave(QStringLiteral("_Kit"), save);

  const TGatherResult result = Gather();
  ASSERT_EQ(result.Characters.size(), 1u);
  const TEquipment& e = *result.Characters[0].Equipment;
  const QString fields[] = {e.Head, e.Amulet,   e.Chest, e.Legs,  e.Feet,    e.Hands,   e.Ring1,      e.Ring2,
                            e.Belt, e.Shoulder, e.Medal, e.Relic, e.Weapon1, e.Weapon2, e.Weapon1Alt, e.Weapon2Alt};
  EXPECT_EQ(fields[0], QStringLiteral("Leather Helm"));
  // The records of a slot keep the full base path, followed by two tabs that close the empty
  // prefix and suffix fields.
  EXPECT_EQ(e.Records[esHead], QStringLiteral("records/items/gearhead/a01_head001.dbr\t\t"));
  // Every other slot shows its record's short name, because no table entry matches these paths.
  for (std::size_t slot = 1; slot < std::size(fields); ++slot) {
    EXPECT_EQ(fields[slot], QString::fromLatin1(paths[slot])) << "the short name of a record no table names";
    EXPECT_EQ(e.Records.at(slot), QString::fromLatin1("r/" + paths[slot] + "\t\t")) << slot;
  }
}

// Two characters of one name are two rows on every refresh, each with the
// equipment of its own save.
TEST_F(Gatherer, SameNamedCharactersAreTwoRowsEachWithItsOwnEquipment) {
  TGdcSave first = NamedSave(QStringLiteral("Twin"));
  first.Equipped[esHead] = MakeItem("records/first/first_head.dbr");
  // Different levels let each row be matched back to the save it came from.
  first.Level = 10;
  TGdcSave second = NamedSave(QStringLiteral("Twin"));
  second.Equipped[esHead] = MakeItem("records/second/second_head.dbr");
  second.Level = 20;
  FFolders.AddSave(QStringLiteral("_Twin1"), first);
  FFolders.AddSave(QStringLiteral("_Twin2"), second);
  // Repeated refreshes check that the two rows are neither merged nor given each other's equipment
  // on a later run.
  for (int refresh = 0; refresh < 5; ++refresh) {
    SCOPED_TRACE(refresh);
    const TGatherResult result = Gather();
    ASSERT_EQ(RowNames(result), (QStringList{"Twin", "Twin"}));
    EXPECT_TRUE(result.Failures.empty());
    for (const TGatheredCharacter& character : result.Characters) {
      // Field 2 of the split row is the level.
      const QString level = SplitCharacterRow(character.Row).value(2);
      const QString head = character.Equipment->Head;
      // SaveFolder tells the rows apart, since both carry the same name.
      if (character.SaveFolder == QLatin1String("_Twin1")) {
        EXPECT_EQ(level, "10");
        EXPECT_EQ(head, "first_head");  // an unnamed item shows its file name
      } else {
        EXPECT_EQ(character.SaveFolder, "_Twin2");
        EXPECT_EQ(level, "20");
        EXPECT_EQ(head, "second_head");
      }
    }
  }
}

TEST_F(Gatherer, FailedCharactersGetNoRowAndAreListedWithTheirReason) {
  // Lives through the whole test, so Messages covers everything reported during the gathering.
  const TFatalReports reports;
  FFolders.AddSave(QStringLiteral("_Good"), NamedSave(QStringLiteral("Good")));
  TGdcSave badVersion = NamedSave(QStringLiteral("Bad"));
  // A file version the reader rejects; the failure message carries the number.
  badVersion.FileVersion = 9;
  const QString bad = FFolders.AddSave(QStringLiteral("_Bad"), badVersion);
  // Two bytes are too short for any header, so reading runs past the end.
  const QString tooShort = FFolders.AddSaveBytes(QStringLiteral("_Short"), QByteArray("ab"));
  FFolders.AddSave(QStringLiteral("_Zed"), NamedSave(QStringLiteral("Zed")));

  const TGatherResult result = Gather();
  EXPECT_EQ(RowNames(result), (QStringList{"Good", "Zed"}));
  // Failures follow folder order, "_Bad" before "_Short", and each keeps the save's full path.
  ASSERT_EQ(result.Failures.size(), 2u);
  EXPECT_EQ(result.Failures[0].CharFile, bad);
  EXPECT_EQ(result.Failures[0].Message, QStringLiteral("Invalid file version 9"));
  EXPECT_EQ(result.Failures[1].CharFile, tooShort);
  EXPECT_EQ(result.Failures[1].Message, QStringLiteral("Read beyond end of file"));
  EXPECT_TRUE(reports.Messages().isEmpty()) << "an unreadable save ends nothing";
}

// A save replaced by a FIFO after the folders were listed: its worker fails
// at once instead of waiting for a writer, and the others are listed.
TEST_F(Gatherer, ASaveSwappedForAFifoFailsWithoutHanging) {
  // Workers are built by hand instead of through Gather, so a file can be swapped between listing
  // and reading.
  const TItemLookup lookup(FTable);
  const QString good = FFolders.AddSave(QStringLiteral("_Good"), NamedSave(QStringLiteral("Good")));
  const QString swapped = FFolders.AddSave(QStringLiteral("_Swapped"), NamedSave(QStringLiteral("Swapped")));
  // Both saves are found while they are still regular files.
  ASSERT_EQ(FindCharacterFiles(FFolders.MainPath()), (QStringList{good, swapped}));
  QFile::remove(swapped);
  // A named pipe at the same path; opening it for reading would wait for a writer to appear.
  ASSERT_EQ(mkfifo(QFile::encodeName(swapped).constData(), 0600), 0);
  const TGatherResult result =
      RunCharacterWorkers({new TCharInfoThread(good, lookup), new TCharInfoThread(swapped, lookup)});
  FreeFinishedWorkers();
  ASSERT_EQ(result.Failures.size(), 1u);
  EXPECT_EQ(result.Failures[0].CharFile, swapped);
  EXPECT_EQ(result.Failures[0].Message, QStringLiteral("Not a regular file"));
  EXPECT_EQ(RowNames(result), QStringList{"Good"});
}

TEST_F(Gatherer, AReadOnlySaveDirectoryStaysByteForByteTheSame) {
  TGdcSave save = NamedSave(QStringLiteral("Still"));
  save.Equipped[esHead] = MakeItem("records/items/gearhead/a01_head001.dbr");
  FFolders.AddSave(QStringLiteral("_Still"), save);
  FFolders.AddSave(QStringLiteral("_Other"), NamedSave(QStringLiteral("Other")));
  const QString saveDir = FFolders.SavePath();
  // The snapshot is taken after the change of modes, so the read-only modes are part of what must
  // stay equal.
  MakeReadOnly(saveDir, true);
  const QMap<QString, QByteArray> before = Snapshot(saveDir);

  const TGatherResult result = Gather();
  const QMap<QString, QByteArray> after = Snapshot(saveDir);
  // Writable modes come back before the expectations, so QTemporaryDir can delete the tree
  // whatever they find.
  MakeReadOnly(saveDir, false);
  EXPECT_EQ(result.Characters.size(), 2u);
  EXPECT_EQ(after, before);
}

// Names holding "/" or ".." are taken from the saves; gathering must not turn them into paths or
// create anything for them.
TEST_F(Gatherer, NamesFromSavesWriteNothing) {
  FFolders.AddSave(QStringLiteral("_Up"), NamedSave(QStringLiteral("../x")));
  FFolders.AddSave(QStringLiteral("_Slash"), NamedSave(QStringLiteral("a/b")));
  const TGatherResult result = Gather();
  // "_Slash" sorts before "_Up", so "a/b" comes first although "../x" would come first by name.
  EXPECT_EQ(RowNames(result), (QStringList{"a/b", "../x"}));  // in the order of their folders
  EXPECT_EQ(QDir(FFolders.Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"save"});
  EXPECT_EQ(QDir(FFolders.MainPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"_Slash", "_Up"}));
}

// The first run finds main/ empty; the second finds it gone, and that still yields no rows and no
// failures.
TEST_F(Gatherer, NoCharactersAndNoMainFolderGiveAnEmptyList) {
  EXPECT_TRUE(Gather().Characters.empty());
  QDir(FFolders.MainPath()).removeRecursively();
  const TGatherResult result = Gather();
  EXPECT_TRUE(result.Characters.empty());
  EXPECT_TRUE(result.Failures.empty());
}

TEST_F(Gatherer, ASecondGatheringCannotStartDuringTheWait) {
  FFolders.AddSave(QStringLiteral("_One"), NamedSave(QStringLiteral("One")));
  bool asked = false;
  QString refusal;
  // A zero-delay single-shot timer fires only from an event loop, so it runs while Gather is
  // waiting for its workers.
  QTimer::singleShot(0, [&] {
    asked = true;
    EXPECT_TRUE(IsGatheringCharacters());
    try {
      // The nested call must throw EError instead of starting a second gathering; refusal keeps
      // its message.
      GatherCharacters(FFolders.MainPath(), FTable);
    } catch (const EError& error) {
      refusal = error.Message();
    }
  });
  const TGatherResult result = Gather();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(refusal.isEmpty());
  EXPECT_EQ(result.Characters.size(), 1u);
  // The flag is cleared once the wait ends, and a following gathering works again.
  EXPECT_FALSE(IsGatheringCharacters());
  EXPECT_EQ(Gather().Characters.size(), 1u);
}

TEST_F(Gatherer, AWorkerThatCannotStartCountsAsFailedAndTheWaitEnds) {
  // Builds the lookup from the table's two lists through the other constructor.
  const TItemLookup lookup(FTable.RecordPaths(), FTable.DisplayNames());
  const QString good = FFolders.AddSave(QStringLiteral("_Good"), NamedSave(QStringLiteral("Good")));
  const QString refused = FFolders.AddSave(QStringLiteral("_Refused"), NamedSave(QStringLiteral("Refused")));
  auto* unstartable = new TCharInfoThread(refused, lookup);
  unstartable->setStackSize(1);  // below any system's minimum: the thread cannot be created
  // Starting the second worker fails; the wait must still end, report that worker as failed and
  // keep the first worker's row.
  const TGatherResult result = RunCharacterWorkers({new TCharInfoThread(good, lookup), unstartable});
  FreeFinishedWorkers();
  ASSERT_EQ(result.Failures.size(), 1u);
  EXPECT_EQ(result.Failures[0].CharFile, refused);
  EXPECT_EQ(result.Failures[0].Message, QStringLiteral("Cannot start a thread"));
  EXPECT_EQ(RowNames(result), QStringList{"Good"});
}

namespace {

// Starts threads like the pool, but refuses one while ALimit of those it
// started still run, as a system at its limit of threads does; keeps the
// highest number seen running at once.
class TLimitedStarter {
public:
  explicit TLimitedStarter(int ALimit) : FLimit(ALimit) {}
  // Drops threads that were deleted (null QPointer) or have stopped, then refuses while FLimit
  // started threads still run; a limit of 0 never refuses. With FLimit 2 and two running, a third
  // call counts a refusal and returns false.
  bool operator()(TThread* AThread) {
    std::erase_if(FStarted, [](const QPointer<TThread>& thread) { return !thread || !thread->isRunning(); });
    if (FLimit > 0 && static_cast<int>(FStarted.size()) >= FLimit) {
      ++FRefused;
      return false;
    }
    // The pool's own start does the work, so a refusal by the system is passed straight back.
    if (!TThreadPool::StartThread(AThread)) return false;
    FStarted.emplace_back(AThread);
    // Peak is taken right after each start: the threads still running at the pruning step plus
    // this one.
    FPeak = std::max(FPeak, static_cast<int>(FStarted.size()));
    return true;
  }
  int Peak() const { return FPeak; }
  int Refused() const { return FRefused; }

private:
  int FLimit;
  // QPointer turns null when a thread object is deleted, so pruning never reads a freed thread.
  std::vector<QPointer<TThread>> FStarted;
  int FPeak = 0;
  int FRefused = 0;
};

}  // namespace

// Every character of a large folder is listed although the system lets only
// two threads run at a time, and without a limit no more than the pool's
// bound run at once.
TEST_F(Gatherer, ThousandsOfCharactersAreAllListedUnderAThreadLimit) {
  constexpr int Characters = 2000;
  for (int i = 0; i < Characters; ++i) {
    // Four-digit zero-padded folders, such as "_Hero0042", keep folder order equal to numeric
    // order.
    FFolders.AddSave(QStringLiteral("_Hero%1").arg(i, 4, 10, QLatin1Char('0')),
                     NamedSave(QStringLiteral("Hero%1").arg(i)));
  }
  const TItemLookup lookup(FTable);
  // Each run needs a fresh set of workers, so the list is built anew for every call.
  const auto workersFor = [&] {
    std::vector<TCharInfoThread*> workers;
    for (const QString& file : FindCharacterFiles(FFolders.MainPath())) {
      workers.push_back(new TCharInfoThread(file, lookup));
    }
    return workers;
  };
  // Limit 2 forces refused starts that must be retried; limit 0 leaves the bound to the pool
  // alone.
  for (const int limit : {2, 0}) {
    SCOPED_TRACE(limit);
    // Shared so the copied lambda and the test read the same counters.
    auto starter = std::make_shared<TLimitedStarter>(limit);
    const TGatherResult result =
        RunCharacterWorkers(workersFor(), [starter](TThread* thread) { return (*starter)(thread); });
    FreeFinishedWorkers();
    EXPECT_TRUE(result.Failures.empty()) << result.Failures.front().Message.toStdString();
    EXPECT_EQ(result.Characters.size(), static_cast<std::size_t>(Characters));
    // Without a system limit, the peak must stay within the pool's DefaultMaxRunning.
    EXPECT_LE(starter->Peak(), limit > 0 ? limit : TThreadPool::DefaultMaxRunning());
  }
}
