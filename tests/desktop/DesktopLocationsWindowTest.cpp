// The main window run on the desktop's folders, which do not exist before the
// first start.
#include "MainWindowFixture.h"
#include "TemporaryHome.h"
#include "app/UFileLocations.h"

#include <QFileInfo>

// The settings and notes folders do not exist at the start, and the first showing of the main
// window must create both.
TEST(DesktopLocationsWindow, FirstStartCreatesTheSettingsAndNotesFolders) {
  const TTemporaryHome home;
  QTemporaryDir saves;
  QDir().mkpath(saves.filePath(QStringLiteral("main")));
  const QString configFolder = home.FilePath(QStringLiteral(".config/quillmark"));
  const QString dataFolder = home.FilePath(QStringLiteral(".local/share/quillmark"));
  const TFileLocations locations = DesktopFileLocations(configFolder, dataFolder);

  TFatalReports fatal;
  TDialogAnswers dialogs;
  // The first start asks for a save folder, and the queued answer is the saves path with its
  // "main" subfolder.
  dialogs.Folders.push_back(saves.path());
  {
    TFMain window(locations);
    home.UseAsHomeOf(window);
    window.show();
    // The checks wait until the form reports being shown, that is until its first-start work is
    // done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.FormShown(); }));
    EXPECT_EQ(window.IniFile(), configFolder + QStringLiteral("/quillmark.ini"));
    EXPECT_EQ(window.CollectionsFile(), dataFolder + QStringLiteral("/Notes/Collections.ini"));
    window.close();
  }
  EXPECT_EQ(fatal.Messages(), QStringList());

  const TIniFile settings(configFolder + QStringLiteral("/quillmark.ini"));
  // The save path is stored with a trailing slash.
  EXPECT_EQ(settings.ReadString(QStringLiteral("PATHS"), QStringLiteral("GD Save Path"), QString()),
            saves.path() + QLatin1Char('/'));
  // The default -1 comes back only when no width was written.
  EXPECT_NE(settings.ReadInteger(QStringLiteral("FORM"), QStringLiteral("Width"), -1), -1);
  EXPECT_TRUE(QFileInfo::exists(dataFolder + QStringLiteral("/Notes/Collections.ini")));
}
