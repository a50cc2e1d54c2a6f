// The save folder picked one level too low or too high, and a folder without
// characters, as the status bar tells them.
#include "MainWindowFixture.h"

#include <QDir>

// Checks how a picked save folder is corrected to the one that holds main, and what the status bar
// says. The first test picks the main folder itself, a folder that holds save, and the right
// folder. The setting, the label and the character list must follow the corrected folder, with a
// message only when the pick was moved. The second test shows the no-characters message for an
// empty folder. It clears the message once a refresh finds a character, then shows it again for
// another empty pick.
TEST_F(MainWindowTest, AFolderOneLevelOffIsTakenForTheOneThatHoldsMain) {
  WriteCharacters({"Ann"});
  ChooseSaveDir();
  Start();
  QTemporaryDir above;
  QDir().mkpath(above.path() + "/save/main/_Zed");
  WriteGdcFile(above.path() + "/save/main/_Zed/player.gdc", Character("Zed"));

  struct {
    const char* Name;
    QString Picked;
    QString Used;
    QStringList Names;
  } const cases[] = {
      {"the main folder itself", SaveDir() + "main", FSaves.path(), {"Ann"}},
      {"the folder above save", above.path(), above.path() + "/save", {"Zed"}},
      {"the right folder", FSaves.path(), FSaves.path(), {"Ann"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clearing the message first means an empty expectation for the right folder shows that
    // nothing was written, not text left from the case before.
    Window->SetStatusPanelText(TFMain::spMessage, QString());
    Dialogs.Folders = {c.Picked};
    Click("btnPath");
    EXPECT_EQ(Setting("PATHS", "GD Save Path"), c.Used + "/");
    EXPECT_EQ(Control<QLabel>("lbSavePath").text(), c.Used + "/");
    EXPECT_EQ(Names(), c.Names);
    const QString expected = c.Picked == c.Used
                                 ? QString()
                                 : "Using " + QDir::toNativeSeparators(c.Used) + ", the folder that holds \"main\"";
    EXPECT_EQ(Window->StatusPanelText(TFMain::spMessage), expected);
  }
}

TEST_F(MainWindowTest, AFolderWithoutCharactersSaysSoUntilItHasSome) {
  QDir().mkpath(SaveDir() + "main/_Empty");  // a folder without a save is no character
  ChooseSaveDir();
  Start();
  EXPECT_TRUE(Names().isEmpty());
  EXPECT_EQ(Window->StatusPanelText(TFMain::spMessage),
            "No characters found in " + QDir::toNativeSeparators(FSaves.path()));

  WriteCharacters({"Ann"});
  Click("btnRefresh");
  EXPECT_EQ(Names(), QStringList{"Ann"});
  EXPECT_EQ(Window->StatusPanelText(TFMain::spMessage), "");

  QTemporaryDir nothing;
  Dialogs.Folders = {nothing.path()};
  Click("btnPath");
  EXPECT_EQ(Window->StatusPanelText(TFMain::spMessage),
            "No characters found in " + QDir::toNativeSeparators(nothing.path()));
}
