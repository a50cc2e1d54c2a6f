// Finding the game and its saves outside Steam on fake home folders: GOG
// installs run through Heroic (native and Flatpak) and Lutris, plain Wine
// prefixes, and damaged launcher files.
#include "FakeHome.h"
#include "gamedata/GameLocations.h"
#include "gamedata/WinePrefixes.h"

#include "QStringPrinting.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// SteamGame and the prefixes are relative to the home; GogGames, GalaxyGames and UserSave start
// with a slash to be appended to a prefix, UserSave taking a user name.
const QString SteamGame = QStringLiteral(".local/share/Steam/steamapps/common/Grim Dawn");
const QString PlainWine = QStringLiteral(".wine");
const QString LutrisPrefix = QStringLiteral("Games/grim-dawn");
const QString HeroicPrefix = QStringLiteral("Games/Heroic/Prefixes/default/Grim Dawn");
const QString GogGames = QStringLiteral("/drive_c/GOG Games/Grim Dawn");
const QString GalaxyGames = QStringLiteral("/drive_c/Program Files (x86)/GOG Galaxy/Games/Grim Dawn");
const QString UserSave = QStringLiteral("/drive_c/users/%1/Documents/My Games/Grim Dawn/save");

// Answers here are compared as cleaned joined paths, not canonical ones; an empty relative stays
// empty, since Path of it would be the home.
QString Expected(const TFakeHome& home, const QString& relative) {
  return relative.isEmpty() ? QString() : QDir::cleanPath(home.Path(relative));
}

class FindGameOutsideSteam : public ::testing::TestWithParam<TLayoutCase> {};

// Only the Linux search looks in Wine prefixes; WindowsLooksInNoWinePrefix checks the other
// platform.
TEST_P(FindGameOutsideSteam, OnAFakeHome) {
  const TFakeHome home;
  GetParam().Build(home);
  EXPECT_EQ(home.Linux().FindGameFolder(), Expected(home, GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FindGameOutsideSteam,
    ::testing::Values(
        TLayoutCase{"PlainWinePrefix",
                    [](const TFakeHome& h) { h.Game(PlainWine + "/drive_c/Program Files/Grim Dawn"); },
                    PlainWine + "/drive_c/Program Files/Grim Dawn"},
        TLayoutCase{"LutrisPrefixInGames", [](const TFakeHome& h) { h.Game(LutrisPrefix + GogGames); },
                    LutrisPrefix + GogGames},
        TLayoutCase{"LutrisPrefixListedInItsGameFile",
                    [](const TFakeHome& h) {
                      // The prefix lies outside every usual place and is named only by the quoted
                      // absolute prefix in a Lutris game file.
                      h.Game("wine/gd" + GalaxyGames);
                      h.File(".config/lutris/games/grim-dawn-1700000000.yml",
                             "game:\n  exe: drive_c/GOG Games/Grim Dawn/x64/Grim Dawn.exe\n  prefix: '" +
                                 h.Path("wine/gd").toUtf8() + "'\nsystem: {}\n");
                    },
                    "wine/gd" + GalaxyGames},
        TLayoutCase{"HeroicPrefixOfAGalaxyInstall", [](const TFakeHome& h) { h.Game(HeroicPrefix + GalaxyGames); },
                    HeroicPrefix + GalaxyGames},
        TLayoutCase{"FlatpakHeroicWinePrefixFromItsGameConfig",
                    [](const TFakeHome& h) {
                      // The Flatpak Heroic config gives the prefix with a leading tilde, read as
                      // the fake home.
                      h.Game("prefixes/gd" + GogGames);
                      h.File(".var/app/com.heroicgameslauncher.hgl/config/heroic/GamesConfig/1449651388.json",
                             "{\"1449651388\": {\"winePrefix\": \"~/prefixes/gd\", \"wineVersion\": {}}}");
                    },
                    "prefixes/gd" + GogGames},
        TLayoutCase{"HeroicInstallPathListed",
                    [](const TFakeHome& h) {
                      // installed.json names the game folder itself, outside any prefix.
                      h.Game("Library/GD");
                      h.File(".config/heroic/gog_store/installed.json",
                             "{\"installed\": [{\"platform\": \"windows\", \"install_path\": \"" +
                                 h.Path("Library/GD").toUtf8() + "\", \"appName\": \"1449651388\"}]}");
                    },
                    "Library/GD"},
        TLayoutCase{"HeroicDefaultInstallFolder", [](const TFakeHome& h) { h.Game("Games/Heroic/Grim Dawn"); },
                    "Games/Heroic/Grim Dawn"},
        TLayoutCase{"SteamComesFirst",
                    [](const TFakeHome& h) {
                      // A game in ~/.wine does not stop the Steam game from being the answer.
                      h.Game(PlainWine + GogGames);
                      h.Game(SteamGame);
                    },
                    SteamGame},
        TLayoutCase{"FolderWithoutTheGameIsPassedOver",
                    [](const TFakeHome& h) {
                      // The ~/.wine folder lacks database/database.arz, so the Lutris one is
                      // taken.
                      h.Folder(PlainWine + GogGames + "/settings");
                      h.Game(LutrisPrefix + GalaxyGames);
                    },
                    LutrisPrefix + GalaxyGames},
        TLayoutCase{"TooDeepOrInWindowsIsNotSearched",
                    [](const TFakeHome& h) {
                      // Five folders below drive_c is past the searched depth, and drive_c/windows
                      // is not looked in, so nothing is found.
                      h.Game(PlainWine + "/drive_c/a/b/c/d/e/Grim Dawn");
                      h.Game(PlainWine + "/drive_c/windows/Grim Dawn");
                    },
                    {}},
        TLayoutCase{"DamagedLauncherFilesListNothing",
                    [](const TFakeHome& h) {
                      // NUL and non-UTF-8 bytes, an unclosed quote and a relative prefix in the
                      // Lutris file, unclosed JSON in both Heroic files, and a folder with drive_d
                      // but no drive_c all give no game.
                      h.File(".config/lutris/games/x.yml",
                             QByteArray("prefix:") + '\0' + "\xff\n prefix: \"\n  prefix: relative/pfx\n");
                      h.File(".config/heroic/GamesConfig/x.json", "{\"winePrefix\": [[[[");
                      h.File(".config/heroic/gog_store/installed.json", "\xff\xfe{");
                      h.Folder("Games/not-a-prefix/drive_d");
                    },
                    {}}),
    CaseName);

// The save lies in a prefix no launcher lists; the game in that same prefix wins over Steam and
// ~/.wine and comes back unresolved, so it is compared with Path.
TEST(WinePrefixes, TheGameInTheSaveFoldersOwnPrefixComesFirst) {
  const TFakeHome home;
  home.Game(SteamGame);
  home.Game(PlainWine + GogGames);
  home.Game("elsewhere/pfx" + GalaxyGames);
  const QString save = home.Path("elsewhere/pfx" + UserSave.arg("me"));
  home.Folder("elsewhere/pfx" + UserSave.arg("me"));
  EXPECT_EQ(home.Linux().FindGameFolder(save + "/"), home.Path("elsewhere/pfx" + GalaxyGames));
  // WinePrefixOfPath cuts at a whole drive_c component; drive_cx, or no drive_c at all, gives an
  // empty string.
  EXPECT_EQ(WinePrefixOfPath(save), home.Path("elsewhere/pfx"));
  EXPECT_EQ(WinePrefixOfPath("/a/drive_cx/b"), "");
  EXPECT_EQ(WinePrefixOfPath("/a/b"), "");
}

// Saves come back Steam cloud first, then prefixes in the order ~/.wine, Lutris, Heroic, whatever
// the user name or Documents form; a user folder without the game's save is left out.
TEST(WinePrefixes, SaveFoldersOfEveryPrefixAfterSteams) {
  const TFakeHome home;
  home.Folder(PlainWine + UserSave.arg("me"));
  home.Folder(HeroicPrefix + UserSave.arg("steamuser"));
  home.Folder(LutrisPrefix + "/drive_c/users/me/My Documents/My Games/Grim Dawn/save");
  home.Folder(LutrisPrefix + "/drive_c/users/Public/Documents");
  const QString cloud = ".local/share/Steam/userdata/1/219990/remote/save";
  home.Folder(cloud);
  const QStringList found = home.Linux().SaveFolders();
  EXPECT_EQ(found, (QStringList{home.Path(cloud), home.Path(PlainWine + UserSave.arg("me")),
                                home.Path(LutrisPrefix + "/drive_c/users/me/My Documents/My Games/Grim Dawn/save"),
                                home.Path(HeroicPrefix + UserSave.arg("steamuser"))}));
}

TEST(WinePrefixes, WindowsLooksInNoWinePrefix) {
  const TFakeHome home;
  home.Game(PlainWine + GogGames);
  home.Folder(PlainWine + UserSave.arg("me"));
  // Built without FakeHome::Windows, so the Steam roots are the usual Windows ones outside the
  // home, and the ~/.wine game and save are both ignored.
  const TGameLocations windows(UsualGameSearchPlaces(TGamePlatform::Windows, home.Path()));
  EXPECT_EQ(windows.FindGameFolder(), "");
  EXPECT_EQ(windows.SaveFolders(), QStringList());
}

}  // namespace
