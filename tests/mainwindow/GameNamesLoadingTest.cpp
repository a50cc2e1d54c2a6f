// The game's item names are read on a worker: the window goes on handling
// its events meanwhile, refuses a refresh and puts off a close until the
// names are in, shows a progress dialog naming the file being read when the
// reading takes a while, and reports an error of the worker as before.
#include "GameFolderSupport.h"
#include "MainWindowFixture.h"

#include "app/UGameNamesLoader.h"
#include "core/platform/Errors.h"

#include <QApplication>
#include <QProgressBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>

#include <stdexcept>

namespace {

// A load that runs a script on the worker in place of the real one. The
// script holds the worker until the window thread lets it go on, so the
// window thread must handle events for the load to end.
class THeldLoad {
public:
  using TScript = std::function<TItemNameCacheResult(THeldLoad& AHeld, const QString& AGameFolder,
                                                     const QString& ACacheFile, const TItemNameProgress& AProgress)>;

  explicit THeldLoad(TScript AScript) : FScript(std::move(AScript)) {
    FPrevious = TGameNamesLoader::ReplaceLoad(
        [this](const QString& AGameFolder, const QString& ACacheFile, const TItemNameProgress& AProgress) {
          return FScript(*this, AGameFolder, ACacheFile, AProgress);
        });
  }
  ~THeldLoad() { TGameNamesLoader::ReplaceLoad(FPrevious); }
  THeldLoad(const THeldLoad&) = delete;
  THeldLoad& operator=(const THeldLoad&) = delete;

  // Worker: runs AStep on the window thread through its event queue and
  // waits until the window thread has let the worker go on.
  void OnWindowThread(std::function<void()> AStep) {
    QMetaObject::invokeMethod(qApp, std::move(AStep), Qt::QueuedConnection);
    WaitForRelease();
  }
  // Worker: waits for Release. A window thread that never handles its events
  // never releases; the load then fails instead of hanging the test.
  void WaitForRelease() {
    if (!FGate.tryAcquire(1, 30'000)) throw EError(QStringLiteral("the window thread never let the load go on"));
  }
  // Window thread.
  void Release() { FGate.release(); }

private:
  TScript FScript;
  TGameNamesLoader::TLoad FPrevious;
  QSemaphore FGate;
};

// What the progress dialog showed.
struct TProgressSeen {
  QString Title;
  QString File;
  int Value = -1;
  int Maximum = -1;
  QString BarText;
  bool Modal = false;
};

class GameNamesLoadingTest : public MainWindowTest {
protected:
  void SetUp() override {
    TGdcSave save = Character("Wren");
    save.Equipped[esRelic] = MakeItem("records/items/gearrelic/d001_relic.dbr");
    WriteCharacter(save);
    ChooseSaveDir();
  }
  QString Relic() {
    ClickRow("Wren");
    return Equipment("Relic");
  }
  // The progress dialog while it is on screen, else null.
  static QDialog* ShownProgressDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == "GameNamesProgress" && widget->isVisible()) return qobject_cast<QDialog*>(widget);
    }
    return nullptr;
  }
  static TProgressSeen Seen(QDialog& ADialog) {
    const auto* bar = ADialog.findChild<QProgressBar*>("pbGameNamesFiles");
    return {ADialog.windowTitle(), ADialog.findChild<QLabel*>("lbGameNamesFile")->text(), bar->value(), bar->maximum(),
            bar->text(),           QApplication::activeModalWidget() == &ADialog};
  }
};

}  // namespace

TEST_F(GameNamesLoadingTest, WindowHandlesEventsWhileTheNamesAreReadAndRefusesToRefresh) {
  WriteGame(FHome.FilePath(SteamGame));
  bool windowThreadRan = false;
  int refreshesDuringTheLoad = -1;
  bool refreshingDuringTheLoad = false;
  QString panelDuringTheLoad;
  int refreshes = 0;
  THeldLoad held(
      [&](THeldLoad& AHeld, const QString& AGameFolder, const QString& ACacheFile, const TItemNameProgress& AProgress) {
        AHeld.OnWindowThread([&] {
          windowThreadRan = true;
          refreshingDuringTheLoad = Window->Refreshing();
          panelDuringTheLoad = Window->StatusPanelText(TFMain::spGameVersion);
          // Neither a refresh nor another game folder starts while the names load.
          Click("btnRefresh");
          Click("btnGameFolder");
          Click("btnPath");
          refreshesDuringTheLoad = refreshes;
          AHeld.Release();
        });
        return LoadOrBuildItemNameCache(AGameFolder, ACacheFile, AProgress);
      });
  CreateWindow();
  QObject::connect(Window.get(), &TFMain::CharactersRefreshed, [&] { ++refreshes; });
  Window->show();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Window->FormShown(); }));

  EXPECT_TRUE(windowThreadRan);
  EXPECT_TRUE(refreshingDuringTheLoad);
  EXPECT_EQ(panelDuringTheLoad, QString::fromUtf8("Reading item names from the game…"));
  EXPECT_EQ(refreshesDuringTheLoad, 0);
  EXPECT_EQ(Dialogs.Shown.size(), 0u) << "no folder picker opened";
  EXPECT_EQ(refreshes, 1) << "the start-up refresh, after the names";
  EXPECT_TRUE(Window->UsesGameItemNames());
  EXPECT_EQ(List().RowCount(), 1);
  EXPECT_EQ(Relic(), "Ascension") << "the first list holds the game's names";
}

TEST_F(GameNamesLoadingTest, CloseAskedForDuringTheLoadComesOnceTheWindowIsFree) {
  WriteGame(FHome.FilePath(SteamGame));
  bool visibleAfterClose = false;
  THeldLoad held(
      [&](THeldLoad& AHeld, const QString& AGameFolder, const QString& ACacheFile, const TItemNameProgress& AProgress) {
        AHeld.OnWindowThread([&] {
          Window->close();
          visibleAfterClose = Window->isVisible();
          AHeld.Release();
        });
        return LoadOrBuildItemNameCache(AGameFolder, ACacheFile, AProgress);
      });
  Start();

  EXPECT_TRUE(visibleAfterClose) << "the close waits for the names";
  EXPECT_TRUE(Dialogs.Shown.empty());
  EXPECT_TRUE(Window->UsesGameItemNames());
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Window->isVisible(); }));
  EXPECT_FALSE(Window->Refreshing());
  EXPECT_NE(Setting("PATHS", "GD Save Path"), "<absent>") << "closed as usual, its settings written";
  EXPECT_TRUE(Fatal.Messages().isEmpty());
  EXPECT_TRUE(GeneralErrors.Messages.isEmpty());
}

TEST_F(GameNamesLoadingTest, SlowLoadShowsAModalDialogNamingTheFileUntilItsEnd) {
  WriteGame(FHome.FilePath(SteamGame));
  TFMain& window = Start();
  ASSERT_EQ(Relic(), "Ascension");

  // Chosen by hand: the load of another game folder takes a while.
  const QString otherFolder = FHome.FilePath("Games/GD");
  SampleGameInstallation().Write(otherFolder);
  const QString other = QDir::toNativeSeparators(QFileInfo(otherFolder).canonicalFilePath());
  std::vector<TProgressSeen> seen;
  QTimer watch;
  THeldLoad held([&](THeldLoad& AHeld, const QString& AGameFolder, const QString&, const TItemNameProgress& AProgress) {
    AProgress(1, 3, AGameFolder + "/gdx1/database/GDX1.arz");
    AHeld.WaitForRelease();
    AProgress(3, 3, QString());
    AHeld.WaitForRelease();
    TItemNameCacheResult names;
    names.Outcome = TItemNameCacheOutcome::Rebuilt;
    names.Lines = QStringList{"records/items/gearrelic/d001_relic.dbr=Held Relic"};
    return names;
  });
  // Records the dialog whenever it shows something new, and lets the load
  // go on once it has seen the file and again once it has seen the end.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QDialog* dialog = ShownProgressDialog();
    if (dialog == nullptr) return;
    const TProgressSeen now = Seen(*dialog);
    if (now.Maximum != 3) return;  // not yet past the cache check
    if (!seen.empty() && seen.back().File == now.File && seen.back().Value == now.Value) return;
    seen.push_back(now);
    if (now.Value == 1 || now.Value == 3) held.Release();
  });
  watch.start(5);
  Dialogs.Folders = {other};
  Click("btnGameFolder");
  watch.stop();

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Title, "Item Names");
  EXPECT_EQ(seen[0].File, QDir::toNativeSeparators("gdx1/database/GDX1.arz"));
  EXPECT_EQ(seen[0].Maximum, 3);
  EXPECT_EQ(seen[0].BarText, "1 of 3 files");
  EXPECT_TRUE(seen[0].Modal) << "the window takes no input meanwhile";
  EXPECT_EQ(seen[1].Value, 3) << "the bar reaches its end";
  EXPECT_EQ(seen[1].File, "Every game file read");
  EXPECT_EQ(ShownProgressDialog(), nullptr) << "gone with the load";
  EXPECT_EQ(Relic(), "Held Relic") << "the held load's names name the list";
  EXPECT_EQ(window.GameFolder(), other);
}

TEST_F(GameNamesLoadingTest, ErrorOnTheWorkerReachesTheUnreadableGameReport) {
  const QString game = WriteGame(FHome.FilePath(SteamGame));
  THeldLoad held([](THeldLoad&, const QString&, const QString&, const TItemNameProgress&) -> TItemNameCacheResult {
    throw EError(QStringLiteral("database.arz: the disk went away"));
  });
  TFMain& window = Start();

  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Icon, QMessageBox::Warning);
  EXPECT_TRUE(Dialogs.Shown[0].Text.startsWith("The item names could not be read from the game at " +
                                               QDir::toNativeSeparators(game)));
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains("database.arz: the disk went away"));
  EXPECT_FALSE(window.UsesGameItemNames());
  EXPECT_EQ(Relic(), "d001_relic") << "the built-in names";
  EXPECT_TRUE(GeneralErrors.Messages.isEmpty());
}
