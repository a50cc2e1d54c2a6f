// Backups of the saves: copies made for new and changed files only, pruned to
// the limit, kept apart per file, a copy that cannot be written reported
// without stopping the others, exports that stay in the chosen folder and
// never go into the save folder, which is never written to.
#include "SaveFolderTestSupport.h"
#include "character/USaveBackups.h"
#include "core/platform/Errors.h"

#include <gtest/gtest.h>

namespace {

// Fixed UTC instants on one day, hours and seconds fixed at 14 unless given; At(1) shows up as the
// T140100Z timestamp folder.
QDateTime At(int AMinute, int ASecond = 0) {
  return QDateTime(QDate(2026, 12, 13), QTime(14, AMinute, ASecond), Qt::UTC);
}

class SaveBackupsTest : public ::testing::Test {
protected:
  // The trailing slash lets tests append set names such as "_Ann" directly.
  QString BackupsFolder() const { return FBackups.path() + QLatin1Char('/'); }
  QStringList Times(const TSaveBackups& ABackups, const QString& ASet, const QString& AFile = "player.gdc") const {
    QStringList times;
    for (const TBackupCopy& copy : ABackups.Copies(ASet, AFile)) times << TSaveBackups::TimeStampText(copy.Time);
    return times;
  }

  TTestSaveFolder Save;
  QTemporaryDir FBackups;
};

}  // namespace

TEST_F(SaveBackupsTest, NewAndChangedFilesAreCopiedAndEqualBytesAreNot) {
  Save.WriteCharacter("Ann", 10);
  Save.WriteCharacter("Bob", 20);
  Save.WriteStash("transfer.gst", "softcore stash");
  TSaveBackups backups(BackupsFolder());

  // Two characters and one stash give 3 copies. Character sets take an underscore before the name,
  // stashes share the "stash" set, and each copy sits in a folder named after its timestamp.
  TBackupRunResult first = backups.BackUp(Save.Path(), At(1));
  EXPECT_EQ(first.Copied, 3);
  EXPECT_TRUE(first.Problems.isEmpty());
  EXPECT_EQ(ReadFileBytes(BackupsFolder() + "_Ann/20261213T140100Z/player.gdc"),
            ReadFileBytes(Save.CharacterFile("Ann")));
  EXPECT_EQ(ReadFileBytes(BackupsFolder() + "stash/20261213T140100Z/transfer.gst"), "softcore stash");
  EXPECT_EQ(backups.Sets(), (QStringList{"_Ann", "_Bob", "stash"}));

  EXPECT_EQ(backups.BackUp(Save.Path(), At(2)).Copied, 0) << "nothing changed";
  Save.WriteCharacter("Bob", 20);  // written again with the same bytes
  // The file is rewritten with identical bytes, so the comparison must be by content, not by
  // modification time.
  EXPECT_EQ(backups.BackUp(Save.Path(), At(3)).Copied, 0) << "equal bytes";
  Save.WriteCharacter("Ann", 11);
  Save.WriteCharacter("Cid", 30);
  EXPECT_EQ(backups.BackUp(Save.Path(), At(4)).Copied, 2) << "Ann changed, Cid new";
  EXPECT_EQ(Times(backups, "_Ann"), (QStringList{"20261213T140400Z", "20261213T140100Z"}));

  // A new instance has only the copies on disk to compare with, and still finds nothing to copy.
  TSaveBackups nextRun(BackupsFolder());
  EXPECT_EQ(nextRun.BackUp(Save.Path(), At(5)).Copied, 0) << "compared with the copies on disk";
}

TEST_F(SaveBackupsTest, OnlyTheNewestCopiesOfEachFileAreKept) {
  Save.WriteCharacter("Ann", 1);
  Save.WriteStash("transfer.gst", "gst 1");
  Save.WriteStash("transfer.gsh", "gsh");
  TSaveBackups backups(BackupsFolder(), 3);
  backups.BackUp(Save.Path(), At(0));
  // Minutes 1 to 4 change Ann and transfer.gst, making five copies each; with a limit of 3 only
  // minutes 2 to 4 remain.
  for (int minute = 1; minute <= 4; ++minute) {
    Save.WriteCharacter("Ann", static_cast<std::uint32_t>(minute + 1));
    Save.WriteStash("transfer.gst", "gst " + QByteArray::number(minute + 1));
    backups.BackUp(Save.Path(), At(minute));
  }
  EXPECT_EQ(Times(backups, "_Ann"), (QStringList{"20261213T140400Z", "20261213T140300Z", "20261213T140200Z"}));
  EXPECT_EQ(QDir(BackupsFolder() + "_Ann").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 3)
      << "the folders of removed copies go too";
  EXPECT_EQ(Times(backups, "stash", "transfer.gst").size(), 3);
  EXPECT_EQ(Times(backups, "stash", "transfer.gsh"), QStringList{"20261213T140000Z"})
      << "the unchanged hardcore stash keeps its one copy, and its folder";
}

TEST_F(SaveBackupsTest, CopiesWithinOneSecondGetNumberedFoldersNewestFirst) {
  Save.WriteCharacter("Ann", 1);
  TSaveBackups backups(BackupsFolder());
  backups.BackUp(Save.Path(), At(9, 30));
  Save.WriteCharacter("Ann", 2);
  backups.BackUp(Save.Path(), At(9, 30));
  Save.WriteCharacter("Ann", 3);
  backups.BackUp(Save.Path(), At(9, 30));
  const std::vector<TBackupCopy> copies = backups.Copies("_Ann");
  ASSERT_EQ(copies.size(), 3u);
  // Three copies share the second 14:09:30. The newest folder carries the "-3" suffix and holds
  // the latest bytes, while the oldest has no suffix.
  EXPECT_EQ(QFileInfo(copies[0].File).dir().dirName(), "20261213T140930Z-3");
  EXPECT_EQ(ReadFileBytes(copies[0].File), ReadFileBytes(Save.CharacterFile("Ann")));
  EXPECT_EQ(QFileInfo(copies[2].File).dir().dirName(), "20261213T140930Z");
}

TEST_F(SaveBackupsTest, CopyThatCannotBeWrittenIsReportedAndTheOthersAreMade) {
  Save.WriteCharacter("Ann");
  Save.WriteCharacter("Bob");
  // A file where Ann's folder of copies belongs: nothing can be written there.
  WriteFileBytesAtomic(BackupsFolder() + "_Ann", "in the way");
  TSaveBackups backups(BackupsFolder());
  const TBackupRunResult result = backups.BackUp(Save.Path(), At(1));
  EXPECT_EQ(result.Copied, 1);
  ASSERT_EQ(result.Problems.size(), 1);
  EXPECT_TRUE(result.Problems.first().contains("_Ann")) << result.Problems.first().toStdString();
  EXPECT_EQ(backups.Copies("_Bob").size(), 1u);

  QFile::remove(BackupsFolder() + "_Ann");
  // No copy of Ann exists yet, so the next run tries it again and copies it.
  EXPECT_EQ(backups.BackUp(Save.Path(), At(2)).Copied, 1) << "tried again on the next run";
}

TEST_F(SaveBackupsTest, NoCopiesWhenNoneAreToBeKept) {
  Save.WriteCharacter("Ann");
  // With a limit of 0, no copy is made and no set folder is created.
  TSaveBackups backups(BackupsFolder(), 0);
  EXPECT_EQ(backups.BackUp(Save.Path(), At(1)).Copied, 0);
  EXPECT_TRUE(backups.Sets().isEmpty());
}

TEST_F(SaveBackupsTest, ExportWritesTheCopyIntoANewSubfolderOfTheChosenFolder) {
  Save.WriteCharacter("Ann", 42);
  TSaveBackups backups(BackupsFolder());
  backups.BackUp(Save.Path(), At(1));
  const TBackupCopy copy = backups.Copies("_Ann").front();
  QTemporaryDir target;

  struct Case {
    const char* Name;
    QString Expected;  // below the target folder
  };
  // A slash in the name is written as %2F and the name gets an underscore, so "../../escape" stays
  // one subfolder directly under the target.
  const Case cases[] = {
      {"Ann", "_Ann/player.gdc"},
      {"../../escape", "_..%2F..%2Fescape/player.gdc"},
      {"a/b", "_a%2Fb/player.gdc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString written = ExportCharacterCopy(copy, target.path(), c.Name, Save.Path());
    EXPECT_EQ(written, target.filePath(c.Expected));
    EXPECT_EQ(ReadFileBytes(written), ReadFileBytes(Save.CharacterFile("Ann")));
  }
  // The three exports made exactly three entries in the target.
  EXPECT_EQ(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3)
      << "nothing outside the chosen folder's new subfolders";
  // Exporting "Ann" a second time is expected to throw EError, because its subfolder already
  // exists.
  EXPECT_THROW(ExportCharacterCopy(copy, target.path(), "Ann", Save.Path()), EError) << "an existing subfolder";
}

TEST_F(SaveBackupsTest, ExportIntoTheSaveFolderIsRefusedAndTheSaveFolderIsNeverWritten) {
  Save.WriteCharacter("Ann", 42);
  Save.WriteStash("transfer.gst", "stash");
  const auto before = FolderSnapshot(Save.Path());
  TSaveBackups backups(BackupsFolder(), 2);
  for (int minute = 0; minute < 4; ++minute) backups.BackUp(Save.Path(), At(minute));
  const TBackupCopy copy = backups.Copies("_Ann").front();
  const TBackupCopy stash = backups.Copies(TSaveBackups::StashSet, "transfer.gst").front();
  // The targets are the save folder, a subfolder of it, and a path whose ".." leads back into that
  // subfolder; all must be refused for both character and stash exports.
  for (const QString& target : {Save.Path(), Save.Path() + "main", Save.Path() + "main/../main/"}) {
    SCOPED_TRACE(target.toStdString());
    EXPECT_THROW(ExportCharacterCopy(copy, target, "Restored", Save.Path()), EError);
    EXPECT_THROW(ExportStashCopy(stash, target, "transfer.gst", Save.Path()), EError);
  }
  // Backing up and refused exports together must leave the save folder's snapshot unchanged.
  EXPECT_EQ(FolderSnapshot(Save.Path()), before);
}

TEST_F(SaveBackupsTest, AStashCopyIsExportedAsItsFileAndNeverOverAnother) {
  Save.WriteStash("transfer.gsh", "hardcore stash");
  TSaveBackups backups(BackupsFolder());
  backups.BackUp(Save.Path(), At(1));
  const TBackupCopy copy = backups.Copies(TSaveBackups::StashSet, "transfer.gsh").front();
  QTemporaryDir target;
  const QString written = ExportStashCopy(copy, target.path(), "transfer.gsh", Save.Path());
  EXPECT_EQ(written, target.filePath("transfer.gsh"));
  EXPECT_EQ(ReadFileBytes(written), "hardcore stash");
  WriteFileBytesAtomic(written, "the player's own");
  // The export must not overwrite an existing file; it throws and leaves the player's bytes in
  // place.
  EXPECT_THROW(ExportStashCopy(copy, target.path(), "transfer.gsh", Save.Path()), EError) << "an existing file";
  EXPECT_EQ(ReadFileBytes(written), "the player's own");
  // The slash in "../transfer.gsh" is written as %2F, so the file lands inside the target folder.
  EXPECT_EQ(ExportStashCopy(copy, target.path(), "../transfer.gsh", Save.Path()), target.filePath("..%2Ftransfer.gsh"))
      << "a name never leads out of the chosen folder";
}
