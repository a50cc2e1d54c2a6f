// Start-up of the main window: settings file, save directory, layout, close.
#include "MainWindowFixture.h"

#include "app/AppVersion.h"

#include <QRegularExpression>
#include <QScreen>

namespace {

// Drives the main window through start-up and close, using the fixture's temporary settings file
// and save folder. Dialogs are answered from the fixture's Dialogs queue, so a test that expects
// the folder picker fills Dialogs.Folders before Start. The tests cover several start-ups: a first
// start with no stored path (warning, then picker), a cancelled picker, a stored path, and an
// existing collections file. They also cover sizes written on close, a settings file that cannot
// be written, the status bar, the fixed layout, and a close before start-up runs.
const QString kSavePathWarning = QStringLiteral(
    "You need to point to the Grim Dawn Save Directory\r\n"
    "\r\n"
    "If you are using local saves, the files will be in \r\n"
    "C:\\Users\\<username>\\Documents\\My Games\\Grim Dawn\\save\r\n"
    "\r\n"
    "If you use Steam cloud saving the files will be in somewhere like\r\n"
    "C:\\Program Files (x86)\\Steam\\userdata\\<folder of numbers>\\219990\\remote\\save");

// Size including the window frame, which is the size the FORM Width and Height settings are
// compared against in these tests.
QSize OuterSize(const QWidget& AWindow) { return AWindow.frameGeometry().size(); }

}  // namespace

TEST_F(MainWindowTest, FirstStartWarnsThenPicksTheFolderAndStoresItWithItsSeparator) {
  WriteCharacters({"Ann", "Bob"});
  Dialogs.Folders = {FSaves.path()};
  // Read before Start so the later comparison counts only beeps made during start-up.
  const int beeps = DialogSeam::BeepCount();
  TFMain& window = Start();

  // No path is stored yet, so exactly two dialogs appear, the warning first and then the folder
  // picker.
  ASSERT_EQ(Dialogs.Shown.size(), 2u);
  EXPECT_EQ(Dialogs.Shown[0].Icon, QMessageBox::Warning);
  EXPECT_EQ(Dialogs.Shown[0].Text, kSavePathWarning);
  EXPECT_EQ(Dialogs.Shown[1].Title, "Select the GRIM DAWN Save Directory");
  EXPECT_TRUE(Dialogs.Shown[1].DirectoriesOnly);
  EXPECT_EQ(DialogSeam::BeepCount(), beeps) << "the warning comes without a beep";

  // The picker returned FSaves.path() without a separator, yet the setting, the save path and the
  // label all hold SaveDir().
  EXPECT_EQ(Setting("PATHS", "GD Save Path"), SaveDir());
  EXPECT_EQ(window.SavePath(), SaveDir());
  EXPECT_EQ(window.MainPath(), SaveDir() + "main/");
  EXPECT_EQ(Control<QLabel>("lbSavePath").text(), SaveDir());
  EXPECT_EQ(Names().size(), 2);
  EXPECT_EQ(window.StatusPanelText(TFMain::spCharacterCount), "2 Characters");
  // Start-up creates the notes folder and a Collections.ini inside it, and leaves no .tmp beside
  // the settings file.
  EXPECT_TRUE(QFileInfo(NotesPath()).isDir());
  EXPECT_TRUE(QFileInfo::exists(NotesPath() + "Collections.ini"));
  EXPECT_FALSE(QFileInfo::exists(IniFile() + ".tmp"));

  // Screen size less 100 each way, as far as the minimum size allows.
  const QSize screen = window.screen()->geometry().size();
  const QSize frame = OuterSize(window) - window.size();
  // The frame is outer size less client size. The client is the screen less 100 less the frame,
  // raised to the minimum size, and the frame is added back. For example, a 1920x1080 screen with
  // a 10x30 frame gives a client of 1810x950 and an outer size of 1820x980.
  const QSize expected = (screen - QSize(100, 100) - frame).expandedTo(window.minimumSize()) + frame;
  EXPECT_EQ(OuterSize(window), expected);
}

TEST_F(MainWindowTest, CancelledPickerLeavesNoSaveDirectoryAndAnEmptyList) {
  Dialogs.Folders = {QString()};
  TFMain& window = Start();

  // After a cancelled pick the save path is lower-case c: plus the native separator, and the label
  // shows the same.
  EXPECT_EQ(window.SavePath(), QStringLiteral("c:") + QDir::separator());
  EXPECT_EQ(Control<QLabel>("lbSavePath").text(), window.SavePath());
  EXPECT_EQ(List().RowCount(), 0);
  // The cancelled pick is not stored, and the cancel raises no fatal message.
  EXPECT_EQ(Setting("PATHS", "GD Save Path"), "<absent>");
  EXPECT_TRUE(Fatal.Messages().isEmpty());
}

TEST_F(MainWindowTest, ChosenSaveDirectoryIsRefreshedWithoutAsking) {
  WriteCharacters({"Ann"});
  WriteSetting("PATHS", "GD Save Path", FSaves.path());  // stored without its separator
  WriteSetting("FORM", "Width", "900");
  WriteSetting("FORM", "Height", "600");
  WriteSetting("NOTES", "Notes Height", "300");
  // The unreadable Notes Width falls back to 550, while the readable height of 300 is used as
  // stored.
  WriteSetting("NOTES", "Notes Width", "nonsense");
  TFMain& window = Start();

  // A stored path means neither the warning nor the picker is shown.
  EXPECT_TRUE(Dialogs.Shown.empty());
  EXPECT_EQ(window.SavePath(), SaveDir());
  EXPECT_EQ(Names(), QStringList{"Ann"});
  EXPECT_EQ(OuterSize(window), QSize(900, 600));
  EXPECT_EQ(window.NotesEditorSize(), QSize(550, 300));
}

TEST_F(MainWindowTest, DriveRootInCapitalsIsAChosenFolder) {
  // Unlike the lower-case c: left by a cancelled pick, this upper-case root counts as chosen, so
  // no dialog appears and no characters are found there.
  WriteSetting("PATHS", "GD Save Path", QStringLiteral("C:") + QDir::separator());
  TFMain& window = Start();

  EXPECT_TRUE(Dialogs.Shown.empty()) << "no warning, no picker";
  EXPECT_EQ(window.MainPath(), QStringLiteral("C:") + QDir::separator() + "main" + QDir::separator());
  EXPECT_EQ(window.StatusPanelText(TFMain::spCharacterCount), "0 Characters");
}

TEST_F(MainWindowTest, AnExistingCollectionsFileIsLeftAlone) {
  ChooseSaveDir();
  QDir().mkpath(NotesPath());
  // The file is already there and empty, and start-up must leave it empty rather than fill it.
  WriteFileBytesAtomic(NotesPath() + "Collections.ini", QByteArray());
  Start();
  EXPECT_EQ(ReadFileBytes(NotesPath() + "Collections.ini"), QByteArray());
}

TEST_F(MainWindowTest, ClosingWritesWindowAndEditorSizesEvenWithoutChanges) {
  ChooseSaveDir();
  TFMain& window = Start();
  const QSize outer = OuterSize(window);
  window.close();

  EXPECT_EQ(Setting("FORM", "Width"), QString::number(outer.width()));
  EXPECT_EQ(Setting("FORM", "Height"), QString::number(outer.height()));
  // With nothing stored, close writes the editor size as 480 high and 550 wide.
  EXPECT_EQ(Setting("NOTES", "Notes Height"), "480");
  EXPECT_EQ(Setting("NOTES", "Notes Width"), "550");
  // The whole file holds PATHS, then FORM, then NOTES, and no other lines.
  EXPECT_EQ(
      ReadTextFileLines(IniFile()),
      QStringList({"[PATHS]", "GD Save Path=" + SaveDir(), "[FORM]", "Width=" + QString::number(outer.width()),
                   "Height=" + QString::number(outer.height()), "[NOTES]", "Notes Height=480", "Notes Width=550"}));
}

TEST_F(MainWindowTest, StoredWindowSizeSurvivesARestart) {
  ChooseSaveDir();
  WriteSetting("FORM", "Width", "1000");
  WriteSetting("FORM", "Height", "640");
  Start().close();
  // Destroying the first window makes the second Start build a new one that reads the sizes back.
  // Both closes rewrite them, and the values must still be 1000 by 640.
  Window.reset();
  Start().close();
  EXPECT_EQ(Setting("FORM", "Width"), "1000");
  EXPECT_EQ(Setting("FORM", "Height"), "640");
}

TEST_F(MainWindowTest, SettingsFileThatCannotBeWrittenEndsTheProgramOnClose) {
  WriteCharacters({"Ann"});
  // A folder in place of the settings file: it reads as empty and cannot be written.
  QDir().mkpath(IniFile());
  // The settings read as empty, so no path is stored and the picker is cancelled.
  Dialogs.Folders = {QString()};
  TFMain& window = Start();
  window.close();

  // The failure shows only at close, when the sizes are written. The single message starts with a
  // fixed heading line, then the file name line, then an empty line; any text after that is not
  // checked.
  ASSERT_EQ(Fatal.Messages().size(), 1);
  EXPECT_TRUE(Fatal.Messages()[0].startsWith("Unable to process INI file\r\n" + IniFile() + "\r\n\r\n"))
      << Fatal.Messages()[0].toStdString();
  EXPECT_TRUE(window.Ended());
}

TEST_F(MainWindowTest, StatusBarShowsVersionCountAndGameVersion) {
  ChooseSaveDir();
  WriteCharacters({"Ann"});
  TFMain& window = Start();
  EXPECT_EQ(window.StatusPanelText(TFMain::spVersion), ProgramVersionText());
  // The version text takes the form major.minor.patch (Build n), for example 1.4.2 (Build 37).
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+ \\(Build \\d+\\)$")
                  .match(window.StatusPanelText(TFMain::spVersion))
                  .hasMatch());
  // The word is not made singular: one character reads "1 Characters".
  EXPECT_EQ(window.StatusPanelText(TFMain::spCharacterCount), "1 Characters");
  EXPECT_EQ(window.StatusPanelText(TFMain::spGameVersion), "Item names missing? Use Game Folder");
  EXPECT_EQ(window.StatusPanelText(TFMain::spMessage), "");
}

TEST_F(MainWindowTest, LayoutOfListPanelsAndButtons) {
  ChooseSaveDir();
  TFMain& window = Start();
  EXPECT_EQ(window.windowTitle(), "Grim Dawn Characters");
  // 800 x 500, or wider where the button bar's captions need it (the Items
  // and Backups buttons joined the bar).
  EXPECT_EQ(window.minimumHeight(), 500);
  EXPECT_GE(window.minimumWidth(), 800);
  EXPECT_LE(window.minimumWidth(), 900);

  struct Column {
    const char* Header;
    int Width;
    TDelimitedListModel::TAlignment Alignment;
  };
  const Column columns[] = {
      {"Name", 150, TDelimitedListModel::taLeftJustify},      {"Title", 120, TDelimitedListModel::taLeftJustify},
      {"Level", 50, TDelimitedListModel::taRightJustify},     {"Sex", 50, TDelimitedListModel::taLeftJustify},
      {"Class 1", 120, TDelimitedListModel::taLeftJustify},   {"Class 2", 120, TDelimitedListModel::taLeftJustify},
      {"Iron", 80, TDelimitedListModel::taRightJustify},      {"Devotions", 70, TDelimitedListModel::taRightJustify},
      {"Difficulty", 70, TDelimitedListModel::taLeftJustify}, {"Hardcore", 5000, TDelimitedListModel::taLeftJustify},
  };
  ASSERT_EQ(List().ColCount(), 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(columns[i].Header);
    EXPECT_EQ(List().HeaderSection(i).Text, columns[i].Header);
    EXPECT_EQ(List().HeaderSection(i).Width, columns[i].Width);
    EXPECT_EQ(List().HeaderSection(i).Alignment, columns[i].Alignment);
  }
  // One format line per column, joined with CRLF, with fields split by the thorn delimiter. The
  // next two checks read the font colour of column 0 and the format string of column 6 back
  // through GetColumnFormat.
  EXPECT_EQ(List().ColumnFormatEditor(),
            QStringList({"0þþTahomaþ8388608þ8þ1", "0þþTahomaþ0þ8þ1", "2þ0þCourier Newþ0þ9þ0", "0þþTahomaþ0þ8þ0",
                         "0þþTahomaþ0þ8þ0", "0þþTahomaþ0þ8þ0", "2þ0,þCourier Newþ0þ9þ0", "2þ0þCourier Newþ0þ9þ0",
                         "0þþTahomaþ0þ8þ0", "0þþTahomaþ0þ8þ0"})
                .join("\r\n"));
  EXPECT_EQ(List().GetColumnFormat(0).FontColor, 8388608);
  EXPECT_EQ(List().GetColumnFormat(6).FormatString, "0,");
  EXPECT_EQ(List().Delimiter(), kThorn);
  EXPECT_TRUE(List().AllowSorting());
  EXPECT_FALSE(List().MultiSelect());
  // -1 means there is no secondary sort column.
  EXPECT_EQ(List().SecondarySortColumn(), -1);
  EXPECT_EQ(List().RowHeight(), 15);
  EXPECT_EQ(List().HeaderHeight(), 17);
  EXPECT_TRUE(List().AutomaticPopup());
  ASSERT_NE(List().PopupMenu(), nullptr);
  ASSERT_FALSE(List().PopupMenu()->actions().isEmpty());
  EXPECT_EQ(List().PopupMenu()->actions().first()->text(), "Edit Character's Specialised Collections");

  // The equipment grid: 17 keys, the blank separator selected, not editable.
  const QStringList keys{"Head", "Chest",      "Shoulder",  "Gloves",         "Leggings",     "Boots",
                         "Belt", "Ring 1",     "Ring 2",    "Amulet",         "Medal",        "Relic",
                         " ",    "Right Hand", "Left Hand", "Right Hand Alt", "Left Hand Alt"};
  ASSERT_EQ(Grid().RowCount(), keys.size());
  for (int row = 0; row < keys.size(); ++row) EXPECT_EQ(Grid().Key(row), keys[row]);
  EXPECT_EQ(Grid().currentRow(), 12);
  EXPECT_FALSE(Control("pnEquipment").isEnabled());
  EXPECT_EQ(Control("pnEquipment").height(), 335);
  EXPECT_EQ(Control("pnNotes").width(), 474);
  EXPECT_EQ(Grid().columnWidth(0), 150);
  EXPECT_EQ(NoteHeader(), "Notes");

  // Left buttons keep their place, the right ones their distance to the right edge.
  auto geometryAt = [&](int AClientWidth) {
    // Events are processed after the resize so the layout has run before positions are read.
    // Right-hand buttons are measured from the bar's right edge.
    window.resize(AClientWidth, 600);
    QCoreApplication::processEvents();
    const int bar = Control("pnButtons").width();
    return std::vector<int>{Control("btnRefresh").x(),           Control("btnPath").x(),
                            bar - Control("btnNotes").x(),       bar - Control("btnLinks").x(),
                            bar - Control("btnCollections").x(), bar - Control("btnClose").x()};
  };
  // The left buttons sit at 6 and 90. The right ones keep distances of 563, 404, 245 and 86 from
  // the bar's edge, which are 1410 less 847, 1006, 1165 and 1324.
  const std::vector<int> expected{6, 90, 1410 - 847, 1410 - 1006, 1410 - 1165, 1410 - 1324};
  EXPECT_EQ(geometryAt(1410), expected);
  // Narrower than this the bar closes up instead (ListUseTest).
  EXPECT_EQ(geometryAt(1200), expected);
  EXPECT_EQ(Control("btnCollections").width(), 153);
  EXPECT_EQ(Control<QPushButton>("btnPath").text(), "Character Save Path");
}

TEST_F(MainWindowTest, ClosingBeforeStartUpHasRunKeepsTheStoredSizes) {
  ChooseSaveDir();
  WriteSetting("NOTES", "Notes Width", "700");
  const QByteArray settings = ReadFileBytes(IniFile());
  // The window is created and shown but closed before Start runs its start-up.
  CreateWindow();
  Window->show();
  Window->close();
  // Waiting and processing events lets whatever show and close queued be handled before the
  // checks. The window must then report it was never shown, and the settings must be byte-for-byte
  // unchanged.
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Window->FormShown());
  EXPECT_EQ(ReadFileBytes(IniFile()), settings);
}
