// Item names from the player's game installation: found in the Steam
// libraries of the home folder or chosen by hand, cached in the Notes folder,
// and a game that cannot be read, which leaves the built-in names in place.
#include "GameFolderSupport.h"
#include "MainWindowFixture.h"

#include "character/UModels.h"

namespace {

// Text of the status panel while the built-in table names the items; the tests compare the
// spGameVersion panel against it.
const QString BuiltInNamesText = QStringLiteral("Item names missing? Use Game Folder");
// The window puts this before the native game folder, so the tests append the path that WriteGame
// returns and compare the whole panel text.
const QString GameNamesText = QStringLiteral("Item names from the game at ");
// A save folder relative to a Steam library; the Proton test puts it both under a library in
// FSaves and under the home folder's own Steam.
const QString ProtonSave =
    QStringLiteral("steamapps/compatdata/219990/pfx/drive_c/users/steamuser/Documents/My Games/Grim Dawn/save");

// Each test builds its save folder, game and home folder in temporary directories before Start,
// then reads the names back through the equipment panel.
class GameItemNamesTest : public MainWindowTest {
protected:
  // A character wearing items the built-in table names otherwise or not at all.
  void WriteArmedCharacter(const QString& ASaveDir) const {
    // Head, right hand and relic are the slots WrenEquipment reads back, in that order; the head
    // carries both a prefix and a suffix so the affix naming is checked too.
    TGdcSave save = Character("Wren");
    save.Equipped[esHead] =
        MakeItem("records/items/gearhead/a01_head001.dbr", "records/items/lootaffixes/prefix/aa002a_exp_01.dbr",
                 "records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr");
    save.Equipped[esWeapon1] = MakeItem("records/items/gearweapons/swords1h/a01_sword001.dbr");
    save.Equipped[esRelic] = MakeItem("records/items/gearrelic/d001_relic.dbr");
    // The save goes two levels under ASaveDir, which may not exist yet, as with the Proton prefix
    // path.
    QDir().mkpath(ASaveDir + "/main/_Wren");
    WriteGdcFile(ASaveDir + "/main/_Wren/player.gdc", save);
  }
  QString HomePath(const QString& ARelative) const { return FHome.FilePath(ARelative); }
  // The cache lies under FProgram, not under the save folder, so deleting the saves leaves it in
  // place.
  QString CacheFile() const { return FProgram.filePath("Cache/GameItemNames.txt"); }

  // Selecting Wren first makes the panel show Wren's gear; the returned order matches
  // NamedByTheGame and NamedByTheBuiltInTable.
  QStringList WrenEquipment() {
    ClickRow("Wren");
    return {Equipment("Head"), Equipment("Right Hand"), Equipment("Relic")};
  }
  // Closing before the reset lets the window write its settings; Start then builds a new window
  // that reads the settings and the cache again.
  void Restart() {
    Window->close();
    Window.reset();
    Start();
  }
};

// In WrenEquipment's order: head, right hand, relic.
const QStringList NamedByTheGame{"Enlightening Leather Hood of Corrosion", "Rusted Steel Sword", "Ascension"};
// Items the built-in table does not name show the file names of their records.
const QStringList NamedByTheBuiltInTable{"Enlightening Leather Helm of Corrosion", "a01_sword001", "d001_relic"};

}  // namespace

TEST_F(GameItemNamesTest, GameInTheSteamLibraryNamesTheEquipment) {
  // WriteGame returns the canonical native path, the same form the window reports, so the folder
  // can be compared as a string.
  const QString game = WriteGame(HomePath(SteamGame));
  WriteArmedCharacter(FSaves.path());
  ChooseSaveDir();
  TFMain& window = Start();

  // Neither a warning nor a folder picker appears when the game is found in the home folder's
  // Steam.
  EXPECT_TRUE(Dialogs.Shown.empty());
  EXPECT_EQ(WrenEquipment(), NamedByTheGame) << "base items with quality and style, affixes, relics";
  EXPECT_TRUE(window.UsesGameItemNames());
  EXPECT_EQ(window.GameFolder(), game);
  EXPECT_EQ(window.StatusPanelText(TFMain::spGameVersion), GameNamesText + game);
  const auto& panel = Control<QLabel>("StatusPanel2");
  // A panel at least as wide as its size hint shows the whole of GameNamesText plus the folder.
  EXPECT_GE(panel.width(), panel.sizeHint().width()) << "the whole folder shows";
  EXPECT_TRUE(QFileInfo::exists(CacheFile()));
  // Setting gives "<absent>" for a key that is missing, so a folder found in a Steam library
  // leaves no entry behind.
  EXPECT_EQ(Setting("PATHS", "GD Install Path"), "<absent>") << "a folder found is not stored";

  // A refresh has to keep the game's names rather than fall back to the built-in table.
  Click("btnRefresh");
  EXPECT_EQ(WrenEquipment(), NamedByTheGame);
}

TEST_F(GameItemNamesTest, TheCacheServesTheNextStartUntilADatabaseChanges) {
  const QString game = WriteGame(HomePath(SteamGame));
  WriteArmedCharacter(FSaves.path());
  ChooseSaveDir();
  Start();
  ASSERT_EQ(WrenEquipment(), NamedByTheGame);

  // A name changed in the cache shows that the next start reads the cache.
  QString cache = ReadTextFile(CacheFile());
  // Without this check the replace below could change nothing, and the next expectation would pass
  // on the game's name alone.
  ASSERT_TRUE(cache.contains("=Rusted Steel Sword\r\n"));
  // Cache lines read record=name and end in \r\n; only the name of the sword's record is altered.
  WriteTextFile(CacheFile(), cache.replace("=Rusted Steel Sword\r\n", "=Cached Steel Sword\r\n"));
  Restart();
  EXPECT_EQ(WrenEquipment()[1], "Cached Steel Sword");

  // Adding a record to database 0 and writing it over the same folder changes the database, so the
  // next start must drop the edited cache and rebuild it.
  TGameInstallationWriter changed = SampleGameInstallation();
  changed.Database(0)
      .AddRecord("records/items/gearrelic/d002_relic.dbr", "ItemRelic")
      .String("description", "tagRelicD001");
  changed.Write(game);
  Restart();
  // The rebuild replaces "Cached Steel Sword" with the game's own name.
  EXPECT_EQ(WrenEquipment(), NamedByTheGame) << "rebuilt from the changed game";
  // The new record resolves tagRelicD001 like d001_relic does, so its cache line reads Ascension.
  EXPECT_TRUE(ReadTextFile(CacheFile()).contains("records/items/gearrelic/d002_relic.dbr=Ascension\r\n"));
  EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(GameItemNamesTest, DamagedDatabaseKeepsTheBuiltInNamesAndIsReportedOnce) {
  const QString game = WriteGame(HomePath(SteamGame));
  // The database path is taken under the home folder, the same file WriteGame just wrote inside
  // the game folder.
  const QString database = HomePath(SteamGame + "/database/database.arz");
  // Keeping only the first 40 bytes of database.arz leaves a file that exists but cannot be read.
  WriteFileBytesAtomic(database, ReadFileBytes(database).left(40));
  WriteArmedCharacter(FSaves.path());
  ChooseSaveDir();
  TFMain& window = Start();

  // Exactly one warning at start, and no folder picker, because the game folder itself is found.
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Icon, QMessageBox::Warning);
  EXPECT_TRUE(Dialogs.Shown[0].Text.startsWith("The item names could not be read from the game at " + game + ":\r\n"))
      << Dialogs.Shown[0].Text.toStdString();
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains("database.arz"));
  EXPECT_TRUE(Dialogs.Shown[0].Text.endsWith("\r\n\r\nThe built-in item names are used."));

  // The built-in table renames the head and leaves the sword and relic under their record file
  // names.
  EXPECT_EQ(WrenEquipment(), NamedByTheBuiltInTable);
  EXPECT_FALSE(window.UsesGameItemNames());
  EXPECT_EQ(window.StatusPanelText(TFMain::spGameVersion), BuiltInNamesText);
  EXPECT_TRUE(Control<QLabel>("StatusPanel2").toolTip().contains("Game Folder button"));
  EXPECT_FALSE(QFileInfo::exists(CacheFile())) << "a failed reading is not cached";

  // The program goes on: refreshing and another save folder bring no second report.
  Click("btnRefresh");
  // A second save folder, given to the picker that btnPath opens through Dialogs.Folders.
  QTemporaryDir other;
  WriteArmedCharacter(other.path());
  Dialogs.Folders = {other.path()};
  Click("btnPath");
  EXPECT_EQ(WrenEquipment(), NamedByTheBuiltInTable);
  // Two entries: the start-up warning and this picker, so choosing another save folder brings no
  // second warning.
  EXPECT_EQ(Dialogs.Shown.size(), 2u) << "the warning and the picker";
  EXPECT_FALSE(window.Ended());
  EXPECT_TRUE(Fatal.Messages().isEmpty());
  EXPECT_TRUE(GeneralErrors.Messages.isEmpty());
}

TEST_F(GameItemNamesTest, GameFolderChosenByHandIsStoredAndNamesTheList) {
  WriteArmedCharacter(FSaves.path());
  ChooseSaveDir();
  TFMain& window = Start();
  ASSERT_EQ(WrenEquipment(), NamedByTheBuiltInTable);
  EXPECT_EQ(window.StatusPanelText(TFMain::spGameVersion), BuiltInNamesText);

  // An empty answer cancels the picker, so nothing may be stored.
  Dialogs.Folders = {QString()};
  Click("btnGameFolder");
  EXPECT_EQ(Setting("PATHS", "GD Install Path"), "<absent>") << "cancelled";

  // Outside any Steam library: only the stored choice can find it.
  const QString game = WriteGame(HomePath("Games/GD"));
  Dialogs.Folders = {game};
  Click("btnGameFolder");
  // The first entry is the cancelled picker, the second the one that answered with the game.
  ASSERT_EQ(Dialogs.Shown.size(), 2u);
  EXPECT_EQ(Dialogs.Shown[1].Title, "Select the GRIM DAWN Game Folder");
  EXPECT_TRUE(Dialogs.Shown[1].DirectoriesOnly);
  EXPECT_EQ(Setting("PATHS", "GD Install Path"), game);
  // Choosing a game folder keeps the selected row.
  EXPECT_EQ(List().ItemIndex(), RowOf("Wren")) << "the selection stays";
  EXPECT_EQ(Equipment("Head"), NamedByTheGame[0]) << "the panel shows the new names at once";
  EXPECT_EQ(WrenEquipment(), NamedByTheGame);
  EXPECT_EQ(window.StatusPanelText(TFMain::spGameVersion), GameNamesText + game);

  // After the restart, GameFolder can only come from the stored setting.
  Restart();
  EXPECT_EQ(WrenEquipment(), NamedByTheGame);
  EXPECT_EQ(Window->GameFolder(), game);
}

TEST_F(GameItemNamesTest, FirstStartSuggestsTheProtonSaveFolderAndFindsTheGameBesideIt) {
  // A Steam library the home folder's Steam does not list, holding the game
  // and its Proton prefix with the saves.
  const QString library = FSaves.filePath("SteamLibrary");
  // The saves lie inside the Proton prefix of a library that the home folder's Steam does not
  // list.
  const QString saves = library + "/" + ProtonSave;
  WriteArmedCharacter(saves);
  const QString game = WriteGame(library + "/steamapps/common/Grim Dawn");
  // The home folder's own Steam has a prefix with saves too; the picker starts there.
  const QString suggested = HomePath(".local/share/Steam/" + ProtonSave);
  // The picker's starting folder must exist; the test expects it in canonical form.
  QDir().mkpath(suggested);

  // With no save folder chosen, the first start shows a warning and then the picker, which answers
  // with the library's saves.
  Dialogs.Folders = {saves};
  TFMain& window = Start();
  ASSERT_EQ(Dialogs.Shown.size(), 2u);
  EXPECT_EQ(Dialogs.Shown[0].Icon, QMessageBox::Warning);
  EXPECT_EQ(Dialogs.Shown[1].Directory, QFileInfo(suggested).canonicalFilePath());

  // The game is found in the same library as the chosen saves, not in the home folder's Steam.
  EXPECT_EQ(window.GameFolder(), game);
  EXPECT_EQ(WrenEquipment(), NamedByTheGame);
}

// The cache file is also called GameItemNames, so writing it must not touch the note of a
// character with that name.
TEST_F(GameItemNamesTest, CharacterNamedLikeTheCacheKeepsItsNote) {
  WriteGame(HomePath(SteamGame));
  WriteCharacter(Character("GameItemNames"));
  ChooseSaveDir();
  // The Notes folder has to exist before the note can be written there.
  QDir().mkpath(NotesPath());
  WriteTextFileLines(NoteFile("GameItemNames"), {"my own note"});
  Start();
  ASSERT_TRUE(QFileInfo::exists(CacheFile()));
  // The note keeps its bytes, with the \r\n ending the note file uses.
  EXPECT_EQ(ReadFileBytes(NoteFile("GameItemNames")), QByteArray("my own note\r\n"));
  ClickRow("GameItemNames");
  EXPECT_EQ(Memo().toPlainText(), "my own note");
}
