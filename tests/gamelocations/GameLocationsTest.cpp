// Finding the game folder and suggesting a save folder on fake home folders:
// a native Steam, its link under ~/.steam, a Flatpak Steam, several libraries
// listed in libraryfolders.vdf, the game's Proton prefix, Windows layouts.
#include "FakeHome.h"
#include "gamedata/GameLocations.h"

#include "QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// Steam roots relative to the fake home, in the order UsualSteamRoots expects on Linux: the native
// root, its link under .steam, then the Flatpak root.
const QString NativeSteam = QStringLiteral(".local/share/Steam");
const QString SteamLink = QStringLiteral(".steam/steam");
const QString FlatpakSteam = QStringLiteral(".var/app/com.valvesoftware.Steam/.local/share/Steam");
// A library outside every Steam root, reached only when a libraryfolders.vdf lists it or a save
// path inside it is given.
const QString SecondLibrary = QStringLiteral("mnt/games/SteamLibrary");
const QString GameInLibrary = QStringLiteral("steamapps/common/Grim Dawn");
// A Proton prefix's user folder relative to a library; the trailing slash lets both save forms
// below be appended directly.
const QString PrefixUser = QStringLiteral("steamapps/compatdata/219990/pfx/drive_c/users/steamuser/");
const QString ProtonSave = PrefixUser + QStringLiteral("Documents/My Games/Grim Dawn/save");
const QString OlderProtonSave = PrefixUser + QStringLiteral("My Documents/My Games/Grim Dawn/save");
// A cloud save relative to a Steam root; SteamCloudOfTheGameOnly shows that only a save under
// 219990 counts, and one under 440 is passed over.
const QString CloudSave = QStringLiteral("userdata/40212345/219990/remote/save");

// Joins with one slash and no cleaning, so the result stays relative and a case can use it both to
// build the layout and as its expected answer.
QString In(const QString& folder, const QString& relative) { return folder + QLatin1Char('/') + relative; }

// ---------------------------------------------------------------- the game folder

class FindGameFolder : public ::testing::TestWithParam<TLayoutCase> {};

// Expected is resolved because the search reports link-free paths, as SteamOnlyThroughItsLink
// needs; an empty Expected stays empty, since Path of an empty string is the home itself.
TEST_P(FindGameFolder, InTheSteamLibraries) {
  const TFakeHome home;
  GetParam().Build(home);
  const TGameLocations locations = GetParam().Windows ? home.Windows() : home.Linux();
  const QString expected = GetParam().Expected.isEmpty() ? QString() : home.Canonical(GetParam().Expected);
  EXPECT_EQ(locations.FindGameFolder(), expected);
}

// Each case builds a home and names the game folder the search should give; cases marked true run
// as Windows, whose only Steam root FakeHome puts at WindowsSteam inside the home.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FindGameFolder,
    ::testing::Values(TLayoutCase{"NoSteam", [](const TFakeHome& h) { h.Folder("Documents"); }, {}},
                      TLayoutCase{"NativeSteam", [](const TFakeHome& h) { h.Game(In(NativeSteam, GameInLibrary)); },
                                  In(NativeSteam, GameInLibrary)},
                      TLayoutCase{"SteamOnlyThroughItsLink",
                                  [](const TFakeHome& h) {
                                    // The install is reachable only through the .steam/steam link,
                                    // so the answer is the link's target, not a path through the
                                    // link.
                                    h.Game(In("steam-install", GameInLibrary));
                                    h.Link(SteamLink, "steam-install");
                                  },
                                  In("steam-install", GameInLibrary)},
                      TLayoutCase{"FlatpakSteam", [](const TFakeHome& h) { h.Game(In(FlatpakSteam, GameInLibrary)); },
                                  In(FlatpakSteam, GameInLibrary)},
                      TLayoutCase{"SecondLibraryOfTwoListed",
                                  [](const TFakeHome& h) {
                                    // The first listed library has steamapps/common but no Grim
                                    // Dawn, so the answer must come from the second entry.
                                    h.Folder(In(NativeSteam, "steamapps/common/Other Game"));
                                    h.Game(In(SecondLibrary, GameInLibrary));
                                    h.LibraryList(NativeSteam, {h.Path(NativeSteam), h.Path(SecondLibrary)});
                                  },
                                  In(SecondLibrary, GameInLibrary)},
                      TLayoutCase{"LibraryOfTheFlatpakSteam",
                                  [](const TFakeHome& h) {
                                    // The native root exists but holds no list; the Flatpak root's
                                    // libraryfolders.vdf is still read and leads to the second
                                    // library.
                                    h.Folder(NativeSteam);
                                    h.Game(In(SecondLibrary, GameInLibrary));
                                    h.LibraryList(FlatpakSteam, {h.Path(FlatpakSteam), h.Path(SecondLibrary)});
                                  },
                                  In(SecondLibrary, GameInLibrary)},
                      TLayoutCase{"FolderLeftByAnUninstallIsPassedOver",
                                  [](const TFakeHome& h) {
                                    // A Grim Dawn folder with only settings lacks
                                    // database/database.arz, so it must not end the search.
                                    h.Folder(In(NativeSteam, GameInLibrary + "/settings"));
                                    h.Game(In(SecondLibrary, GameInLibrary));
                                    h.LibraryList(NativeSteam, {h.Path(SecondLibrary)});
                                  },
                                  In(SecondLibrary, GameInLibrary)},
                      TLayoutCase{"ListedLibraryThatIsGone",
                                  [](const TFakeHome& h) {
                                    // The only listed library does not exist, and the answer is
                                    // empty rather than a path to it.
                                    h.Folder(NativeSteam);
                                    h.LibraryList(NativeSteam, {h.Path("unplugged/SteamLibrary")});
                                  },
                                  {}},
                      TLayoutCase{"WindowsLibraryListedWithBackslashes",
                                  [](const TFakeHome& h) {
                                    h.Folder(WindowsSteam);
                                    h.Game(In(SecondLibrary, GameInLibrary));
                                    // LibraryList doubles each backslash as the vdf escape; the
                                    // game is found only if the Windows search takes the unescaped
                                    // backslashes as separators.
                                    h.LibraryList(WindowsSteam, {QString(h.Path(SecondLibrary)).replace('/', '\\')});
                                  },
                                  In(SecondLibrary, GameInLibrary), true},
                      TLayoutCase{"WindowsSteamItself",
                                  [](const TFakeHome& h) { h.Game(In(WindowsSteam, GameInLibrary)); },
                                  In(WindowsSteam, GameInLibrary), true}),
    CaseName);

// A save path inside a library's Proton prefix points at the game in that same library even when
// Steam lists no such library; other paths fall back to the usual search.
TEST(GameLocations, AGameBesideTheSaveFolderInItsProtonPrefixComesFirst) {
  const TFakeHome home;
  home.Game(In(NativeSteam, GameInLibrary));
  home.Game(In(SecondLibrary, GameInLibrary));  // in a library Steam does not list
  home.Folder(In(SecondLibrary, ProtonSave));
  const TGameLocations locations = home.Linux();

  // This answer is built from the given path rather than resolved, so it is compared with Path;
  // the trailing slash does not change it.
  EXPECT_EQ(locations.FindGameFolder(home.Path(In(SecondLibrary, ProtonSave)) + "/"),
            home.Path(In(SecondLibrary, GameInLibrary)));
  // A save folder outside any prefix, and a Windows-style path, both give the usual search's game.
  EXPECT_EQ(locations.FindGameFolder(home.Path("elsewhere/save")), home.Canonical(In(NativeSteam, GameInLibrary)));
  EXPECT_EQ(locations.FindGameFolder(QStringLiteral("c:/")), home.Canonical(In(NativeSteam, GameInLibrary)));
}

TEST(GameLocations, GameFolderOfAProtonPath) {
  // Each path is cut at steamapps/compatdata/219990/pfx, keeping its letter case, and that tail
  // becomes steamapps/common/Grim Dawn; pfxold and 2199900 are not whole-component matches, so the
  // fourth row uses the later match, and paths with another number, no prefix or nothing give an
  // empty string.
  struct {
    const char* Path;
    const char* Expected;
  } const cases[] = {
      {"/lib/steamapps/compatdata/219990/pfx/drive_c/users/steamuser/Documents/My Games/Grim Dawn/save/",
       "/lib/steamapps/common/Grim Dawn"},
      {"/lib/steamapps/compatdata/219990/pfx", "/lib/steamapps/common/Grim Dawn"},
      {"/lib/SteamApps/compatdata/219990/pfx/drive_c", "/lib/SteamApps/common/Grim Dawn"},
      {"/a/steamapps/compatdata/219990/pfxold/x/steamapps/compatdata/219990/pfx/y",
       "/a/steamapps/compatdata/219990/pfxold/x/steamapps/common/Grim Dawn"},
      {"/lib/steamapps/compatdata/2199900/pfx/drive_c", ""},
      {"/lib/steamapps/compatdata/440/pfx/drive_c", ""},
      {"/home/me/save", ""},
      {"c:/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GameFolderOfProtonPath(c.Path), c.Expected) << c.Path;
}

// The .steam link resolves to the native root, so both count as one root and the absent Flatpak
// root is left out; three listed names for two folders come back once each, in list order.
TEST(GameLocations, SteamRootsAndLibrariesEachOnce) {
  const TFakeHome home;
  home.Folder(NativeSteam);
  home.Link(SteamLink, NativeSteam);
  home.Folder(SecondLibrary);
  home.LibraryList(NativeSteam, {home.Path(NativeSteam), home.Path(SecondLibrary), home.Path(SteamLink)});
  const TGameLocations locations = home.Linux();

  EXPECT_EQ(locations.SteamRoots(), QStringList{home.Canonical(NativeSteam)});
  EXPECT_EQ(locations.SteamLibraries(), QStringList({home.Canonical(NativeSteam), home.Canonical(SecondLibrary)}));
}

// A home ending in a slash gives no doubled slash; the Windows root lies outside the given home,
// which is why FakeHome::Windows replaces SteamRoots.
TEST(GameLocations, UsualSteamRoots) {
  EXPECT_EQ(UsualGameSearchPlaces(TGamePlatform::Linux, "/home/me/").SteamRoots,
            QStringList({"/home/me/.local/share/Steam", "/home/me/.steam/steam",
                         "/home/me/.var/app/com.valvesoftware.Steam/.local/share/Steam"}));
  EXPECT_EQ(UsualGameSearchPlaces(TGamePlatform::Windows, "C:/Users/me").SteamRoots,
            QStringList{"C:/Program Files (x86)/Steam"});
}

// ---------------------------------------------------------------- the save folder

class SuggestedSaveFolder : public ::testing::TestWithParam<TLayoutCase> {};

// Built and resolved as in FindGameFolder above; an empty Expected means no save folder should be
// suggested.
TEST_P(SuggestedSaveFolder, IsTheFirstThatExists) {
  const TFakeHome home;
  GetParam().Build(home);
  const TGameLocations locations = GetParam().Windows ? home.Windows() : home.Linux();
  const QString expected = GetParam().Expected.isEmpty() ? QString() : home.Canonical(GetParam().Expected);
  EXPECT_EQ(locations.SuggestedSaveFolder(), expected);
}

// The first case holds only a userdata folder under another app number with no save below it, so
// nothing is suggested.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SuggestedSaveFolder,
    ::testing::Values(
        TLayoutCase{"Nothing", [](const TFakeHome& h) { h.Folder(In(NativeSteam, "userdata/1/440/remote")); }, {}},
        TLayoutCase{"ProtonPrefixInTheSecondLibrary",
                    [](const TFakeHome& h) {
                      // The save in the second library is reached only through the native root's
                      // list.
                      h.Folder(In(SecondLibrary, ProtonSave));
                      h.LibraryList(NativeSteam, {h.Path(NativeSteam), h.Path(SecondLibrary)});
                    },
                    In(SecondLibrary, ProtonSave)},
        TLayoutCase{"OlderMyDocumentsForm", [](const TFakeHome& h) { h.Folder(In(NativeSteam, OlderProtonSave)); },
                    In(NativeSteam, OlderProtonSave)},
        TLayoutCase{"DocumentsBeforeMyDocuments",
                    [](const TFakeHome& h) {
                      // The older form is made first, yet Documents wins, so the choice follows a
                      // fixed order, not creation order.
                      h.Folder(In(NativeSteam, OlderProtonSave));
                      h.Folder(In(NativeSteam, ProtonSave));
                    },
                    In(NativeSteam, ProtonSave)},
        TLayoutCase{"ProtonPrefixBeforeSteamCloud",
                    [](const TFakeHome& h) {
                      // The cloud save is under the native root, first among roots, yet the
                      // Flatpak root's Proton save wins: prefixes come before clouds.
                      h.Folder(In(NativeSteam, CloudSave));
                      h.Folder(In(FlatpakSteam, ProtonSave));
                    },
                    In(FlatpakSteam, ProtonSave)},
        TLayoutCase{"SteamCloudOfTheGameOnly",
                    [](const TFakeHome& h) {
                      h.Folder(In(NativeSteam, "userdata/10000001/440/remote/save"));
                      h.Folder(In(NativeSteam, CloudSave));
                    },
                    In(NativeSteam, CloudSave)},
        TLayoutCase{"WindowsDocumentsBeforeSteamCloud",
                    [](const TFakeHome& h) {
                      // On Windows the home's own Documents save wins over the Steam cloud.
                      h.Folder(In(WindowsSteam, CloudSave));
                      h.Folder("Documents/My Games/Grim Dawn/save");
                    },
                    "Documents/My Games/Grim Dawn/save", true},
        TLayoutCase{"WindowsSteamCloud", [](const TFakeHome& h) { h.Folder(In(WindowsSteam, CloudSave)); },
                    In(WindowsSteam, CloudSave), true},
        TLayoutCase{"WindowsIgnoresProtonPrefixes",
                    [](const TFakeHome& h) { h.Folder(In(WindowsSteam, ProtonSave)); },
                    {},
                    true}),
    CaseName);

}  // namespace
