// Live refresh and backups in the main window: the list follows the save
// folder by itself without losing a note being typed, waits for a modal
// window, can be turned off; the saves are copied and listed in the
// "Backups" window, exported, and a copy that cannot be written is reported
// without stopping the refresh. The save folder is never written to.
#include "../live/SaveFolderTestSupport.h"
#include "MainWindowFixture.h"
#include "app/UBackups.h"
#include "app/ULiveRefresh.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTreeWidget>

#include <chrono>

using namespace std::chrono_literals;

class LiveRefreshTest : public MainWindowTest {
protected:
  // Writes the save folder setting before Start so the window watches it. Both timers are pushed
  // to a day so they never fire during a test; a refresh then comes only from GameFinishedWriting.
  // Waiting for the first backup keeps later waits from ending on that start-up copy.
  TFMain& StartLive() {
    ChooseSaveDir();
    Start();
    // The test stands in for the quiet timer and the slow check.
    Live().Watcher().SetQuietTime(24h);
    Live().Watcher().SetCheckInterval(24h);
    WaitForBackups();
    return *Window;
  }
  // The copies are made on a thread of their own after each refresh.
  void WaitForBackups() const {
    // qWaitFor keeps processing events until the backup thread reports it is idle, and fails the
    // expectation if its timeout passes first.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Live().BackingUp(); }));
  }
  TLiveRefresh& Live() const { return Window->LiveRefresh(); }
  // The game has written and the files have been quiet since.
  void GameFinishedWriting() const {
    // Order matters: Observe records that the folder changed, then QuietTimeElapsed acts as the
    // quiet timer firing, which triggers the refresh.
    Live().Watcher().Observe();
    Live().Watcher().QuietTimeElapsed();
  }
  QString Level(const QString& AName) const { return List().GetField(RowOf(AName), 2); }
  // Checks ItemIndex first so GetField is never asked for row -1 when nothing is selected.
  QString SelectedName() const { return List().ItemIndex() == -1 ? QString() : List().GetField(List().ItemIndex(), 0); }
  // Ends with a separator so callers can append a folder name such as "_Ann".
  QString BackupsFolder() const { return FProgram.filePath("Backups") + "/"; }
  QString UpdatedText() const { return Control<QLabel>("lbUpdated").text(); }
};

// WriteCharacters gives Ann level 10 and Bob 11; the game then raises Bob to 61 and adds Cid while
// Ann's note is half typed.
TEST_F(LiveRefreshTest, SaveWrittenWhileANoteIsTypedRefreshesAndKeepsTheNoteAndTheTyping) {
  WriteCharacters({"Ann", "Bob"});
  StartLive();
  ClickRow("Ann");
  TypeNote("Farming the");
  // A hard assertion, because every later check relies on the memo holding the focus.
  ASSERT_TRUE(Memo().hasFocus());

  WriteCharacter(Character("Bob", 61));
  WriteCharacter(Character("Cid", 5));
  GameFinishedWriting();

  EXPECT_EQ(Level("Bob"), "61");
  EXPECT_NE(RowOf("Cid"), -1) << "a new character";
  EXPECT_EQ(SelectedName(), "Ann");
  EXPECT_EQ(NoteHeader(), "Ann - Notes");
  // The note is saved with CRLF before the list is rebuilt, so the refresh cannot lose the text
  // already typed.
  EXPECT_EQ(ReadFileBytes(NoteFile("Ann")), QByteArray("Farming the\r\n")) << "saved before the list was read";
  EXPECT_TRUE(Memo().hasFocus()) << "the typing goes on";
  TypeNote(" Lokarr set");
  EXPECT_EQ(Memo().toPlainText(), "Farming the Lokarr set");
  // Clicking Bob takes the focus from the memo, which saves Ann's note with the text typed after
  // the refresh.
  ClickRow("Bob");
  EXPECT_EQ(ReadFileBytes(NoteFile("Ann")), QByteArray("Farming the Lokarr set\r\n"));
  EXPECT_FALSE(QFileInfo::exists(NoteFile("Cid"))) << "nothing saved under another character";
  // The label must read exactly "Updated" followed by an hh:mm:ss time.
  EXPECT_TRUE(QRegularExpression("^Updated \\d\\d:\\d\\d:\\d\\d$").match(UpdatedText()).hasMatch())
      << UpdatedText().toStdString();
}

TEST_F(LiveRefreshTest, DeletedCharacterAndVanishedSaveFolderLeaveTheListAndComeBack) {
  WriteCharacters({"Ann", "Bob", "Cid"});
  StartLive();
  ClickRow("Bob");
  // Removing Cid's folder stands for the game deleting the character while Bob stays selected.
  QDir(SaveDir() + "main/_Cid").removeRecursively();
  GameFinishedWriting();
  EXPECT_EQ(RowOf("Cid"), -1);
  EXPECT_EQ(SelectedName(), "Bob");

  const QString aside = FSaves.path() + "-unmounted";
  // Renaming the whole save folder away stands for a drive going missing; the refresh must then
  // show an empty list.
  ASSERT_TRUE(QDir().rename(FSaves.path(), aside));
  GameFinishedWriting();
  EXPECT_EQ(List().RowCount(), 0);
  EXPECT_EQ(Window->StatusPanelText(TFMain::spCharacterCount), "0 Characters");

  ASSERT_TRUE(QDir().rename(aside, FSaves.path()));
  GameFinishedWriting();
  // Cid's folder was removed earlier, so only Ann and Bob come back.
  EXPECT_EQ(Names().size(), 2);
  EXPECT_NE(RowOf("Ann"), -1);
}

TEST_F(LiveRefreshTest, NothingHappensWhileAModalWindowIsOpenAndTheRefreshFollowsItsClosing) {
  WriteCharacters({"Ann"});
  StartLive();
  QDialog modal(Window.get());
  modal.setModal(true);
  modal.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &modal);

  WriteCharacter(Character("Ann", 90));
  GameFinishedWriting();
  // The level stays at 10, Ann's starting level, because the refresh is held while a modal window
  // is open; RefreshDue records that one is pending.
  EXPECT_EQ(Level("Ann"), "10");
  EXPECT_TRUE(Live().RefreshDue());

  modal.close();
  // Closing the modal window runs the pending refresh, so the level reaches 90 after a few
  // event-loop turns.
  EXPECT_TRUE(QTest::qWaitFor([this] { return Level("Ann") == "90"; }));
  EXPECT_FALSE(Live().RefreshDue());
}

TEST_F(LiveRefreshTest, TurnedOffBySettingTheListChangesOnlyOnRefresh) {
  WriteCharacters({"Ann"});
  WriteSetting("LIVE", "Live Refresh", "0");
  StartLive();
  // With the setting at "0", the watcher is given no save folder, so the game's writes go unseen.
  EXPECT_TRUE(Live().Watcher().SaveFolder().isEmpty());
  WriteCharacter(Character("Ann", 33));
  GameFinishedWriting();
  EXPECT_EQ(Level("Ann"), "10");
  Click("btnRefresh");
  EXPECT_EQ(Level("Ann"), "33");
}

TEST_F(LiveRefreshTest, SavesAreCopiedListedExportedAndTheSaveFolderStaysUntouched) {
  WriteCharacters({"Ann", "Bob"});
  // A shared stash file at the root of the save folder, backed up in its own "stash" set.
  WriteFileBytesAtomic(SaveDir() + "transfer.gst", "shared stash");
  const auto before = FolderSnapshot(SaveDir());
  StartLive();
  WriteCharacter(Character("Ann", 11));
  // Taken after the game's write so the final check can prove the program itself added, removed
  // and changed nothing.
  const auto afterGame = FolderSnapshot(SaveDir());
  GameFinishedWriting();
  WaitForBackups();
  // Ann has two copies: one at level 10 from the start-up backup and one at level 11 after the
  // refresh. The stash did not change, so it has one.
  EXPECT_EQ(QDir(BackupsFolder() + "_Ann").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
  EXPECT_EQ(QDir(BackupsFolder() + "stash").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

  QTemporaryDir exportFolder;
  // Answers the folder picker that the export opens.
  Dialogs.Folders.push_back(exportFolder.path());
  QStringList levels;
  QString diskUse;
  // Runs while the Backups window is shown; TDialogAnswers closes the window afterwards.
  Dialogs.OnWindow = [&](QDialog& ADialog) {
    auto& window = dynamic_cast<TFBackups&>(ADialog);
    EXPECT_EQ(window.ShownSet(), "_Ann") << "the selected character's copies";
    for (int i = 0; i < window.CopyList()->topLevelItemCount(); ++i) {
      levels << window.CopyList()->topLevelItem(i)->text(1);
    }
    diskUse = window.DiskUseLabel()->text();
    // Copies are listed newest first: row 0 is level 11 and row 1 is level 10.
    window.SelectCopy(1);  // the older copy, level 10
    window.btnExportClick();
  };
  ClickRow("Ann");
  Click("btnBackups");

  EXPECT_EQ(levels, (QStringList{"11", "10"}));
  EXPECT_TRUE(diskUse.startsWith("2 copies of Ann use ")) << diskUse.toStdString();
  const QString exported = exportFolder.filePath("_Ann/player.gdc");
  ASSERT_TRUE(QFileInfo::exists(exported));
  TGdcSave older = Character("Ann", 10);
  // Character("Ann", 10) writes the same bytes as the start-up save, so the export must be an
  // exact copy of that older save.
  EXPECT_EQ(ReadFileBytes(exported), WriteGdc(older));
  EXPECT_TRUE(Dialogs.Classes().contains("QMessageBox")) << "the export is confirmed";

  // The shared stash's copies are listed after the characters and exported as the file itself.
  QStringList captions;
  QStringList stashLevels;
  QString stashDiskUse;
  // A second scripted folder for the second export; the destructor of TDialogAnswers fails the
  // test if it is left unused.
  Dialogs.Folders.push_back(exportFolder.path());
  Dialogs.OnWindow = [&](QDialog& ADialog) {
    auto& window = dynamic_cast<TFBackups&>(ADialog);
    captions = window.SetCaptions();
    window.ShowSet(TSaveBackups::StashSet, "transfer.gst");
    for (int i = 0; i < window.CopyList()->topLevelItemCount(); ++i) {
      stashLevels << window.CopyList()->topLevelItem(i)->text(1);
    }
    stashDiskUse = window.DiskUseLabel()->text();
    window.SelectCopy(0);
    window.btnExportClick();
  };
  Click("btnBackups");
  EXPECT_EQ(captions, (QStringList{"Ann", "Bob", "Shared stash (softcore)"}));
  EXPECT_EQ(stashLevels, QStringList{""}) << "one copy, and a stash has no level";
  // 12 bytes is the length of "shared stash", the stash file's contents.
  EXPECT_TRUE(stashDiskUse.startsWith("1 copy of Shared stash (softcore) uses 12 bytes."))
      << stashDiskUse.toStdString();
  EXPECT_EQ(ReadFileBytes(exportFolder.filePath("transfer.gst")), "shared stash");

  // Only the number of files is compared here, because the game rewrote Ann's save in place.
  EXPECT_EQ(before.size(), afterGame.size());
  EXPECT_EQ(FolderSnapshot(SaveDir()), afterGame) << "only the game wrote the save folder";
}

TEST_F(LiveRefreshTest, BackupThatCannotBeWrittenIsReportedOnceAndTheRefreshGoesOn) {
  WriteCharacters({"Ann"});
  // A file where the Backups folder belongs: no copy can be written.
  QDir().mkpath(FProgram.path());
  // A plain file where the Backups folder would be created makes every copy fail.
  WriteFileBytesAtomic(FProgram.filePath("Backups"), "in the way");
  StartLive();
  EXPECT_EQ(Names(), QStringList{"Ann"});
  // The error is placed before the usual "Updated" time, so the refresh result is still shown.
  EXPECT_TRUE(UpdatedText().startsWith("Backup not written: ")) << UpdatedText().toStdString();
  EXPECT_TRUE(UpdatedText().contains(QRegularExpression("Updated \\d\\d:\\d\\d:\\d\\d$")));

  WriteCharacter(Character("Bob", 4));
  GameFinishedWriting();
  EXPECT_NE(RowOf("Bob"), -1) << "the refresh goes on";
  WaitForBackups();
  EXPECT_TRUE(UpdatedText().startsWith("Backup not written: ")) << "still shown";
  // The backup failure is reported only in the label, never in a dialog.
  EXPECT_EQ(Dialogs.Shown.size(), 0u) << "no message box";

  // Once the blocking file is gone, a manual refresh makes copies again and the error text is
  // cleared.
  QFile::remove(FProgram.filePath("Backups"));
  Click("btnRefresh");
  WaitForBackups();
  EXPECT_TRUE(UpdatedText().startsWith("Updated ")) << "the report ends once copies are made again";
  EXPECT_TRUE(QFileInfo::exists(BackupsFolder() + "_Bob"));
}
