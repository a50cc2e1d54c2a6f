#include "app/UGameNamesLoader.h"

#include "core/platform/ReplaceableHandler.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

TReplaceableHandler<TGameNamesLoader::TLoad>& LoadHandler() {
  static TReplaceableHandler<TGameNamesLoader::TLoad> handler;
  return handler;
}

// What the worker reported last.
struct TNamesProgress {
  int Done = 0;
  int Total = 0;
  QString File;  // relative to the game folder; empty before the first file and after the last
};

// Shown while a slow load runs. It has no buttons and the user cannot close
// it (Escape, the title bar): the end of the load closes it.
class TGameNamesProgressDialog : public QDialog {
public:
  explicit TGameNamesProgressDialog(QWidget* AParent)
      : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("GameNamesProgress"));
    setWindowTitle(QStringLiteral("Item Names"));
    setWindowModality(Qt::ApplicationModal);
    auto* heading = new QLabel(QStringLiteral("Reading item names from the game\u2026"), this);
    FFile = new QLabel(this);
    FFile->setObjectName(QStringLiteral("lbGameNamesFile"));
    FFile->setTextFormat(Qt::PlainText);
    FFiles = new QProgressBar(this);
    FFiles->setObjectName(QStringLiteral("pbGameNamesFiles"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(FFile);
    layout->addWidget(FFiles);
    setMinimumWidth(heading->fontMetrics().horizontalAdvance(heading->text()) * 3 / 2);
  }

  void Show(const TNamesProgress& AProgress) {
    if (AProgress.Total == 0) {
      FFile->setText(QStringLiteral("Checking the item name cache"));
      FFiles->setRange(0, 0);  // busy: the number of files is not known yet
      return;
    }
    FFile->setText(AProgress.File.isEmpty() ? QStringLiteral("Every game file read") : AProgress.File);
    FFiles->setRange(0, AProgress.Total);
    FFiles->setValue(AProgress.Done);
    FFiles->setFormat(QStringLiteral("%v of %m files"));
  }

  void reject() override {}

protected:
  void closeEvent(QCloseEvent* AEvent) override { AEvent->ignore(); }

private:
  QLabel* FFile;
  QProgressBar* FFiles;
};

// Waits for the thread however the wait is left, so it never outlives what it uses.
struct TJoin {
  QThread& Thread;
  ~TJoin() { Thread.wait(); }
};

}  // namespace

TGameNamesLoader::TLoad TGameNamesLoader::ReplaceLoad(TLoad ALoad) { return LoadHandler().Replace(std::move(ALoad)); }

TItemNameCacheResult TGameNamesLoader::Load(const QString& AGameFolder, const QString& ACacheFile, QWidget* AParent) {
  TLoad load = LoadHandler().Current();
  if (!load)
    load = [](const QString& AFolder, const QString& ACache, const TItemNameProgress& AProgress) {
      return LoadOrBuildItemNameCache(AFolder, ACache, AProgress);
    };

  // Lives on this thread: the worker's reports and its end are queued to it.
  QObject receiver;
  TNamesProgress progress;
  std::unique_ptr<TGameNamesProgressDialog> dialog;
  const QDir gameFolder(AGameFolder);
  const TItemNameProgress report = [&](int ADone, int ATotal, const QString& AFile) {
    const QString file = AFile.isEmpty() ? QString() : QDir::toNativeSeparators(gameFolder.relativeFilePath(AFile));
    QMetaObject::invokeMethod(
        &receiver,
        [&progress, &dialog, ADone, ATotal, file] {
          progress = {ADone, ATotal, file};
          if (dialog) dialog->Show(progress);
        },
        Qt::QueuedConnection);
  };

  TItemNameCacheResult result;
  std::exception_ptr error;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    try {
      result = load(AGameFolder, ACacheFile, report);
    } catch (...) {
      // Carried over to the window thread, which throws it again.
      error = std::current_exception();
    }
  }));
  bool finished = false;
  QEventLoop loop;
  QObject::connect(worker.get(), &QThread::finished, &receiver, [&] {
    finished = true;
    loop.quit();
  });
  QTimer dialogDelay;
  dialogDelay.setSingleShot(true);
  QObject::connect(&dialogDelay, &QTimer::timeout, &receiver, [&] {
    if (finished) return;
    dialog = std::make_unique<TGameNamesProgressDialog>(AParent);
    dialog->Show(progress);
    dialog->show();
    // From now on the modal dialog holds user input back from the other windows.
    loop.quit();
  });

  const TJoin join{*worker};
  worker->start();
  dialogDelay.start(DialogDelayMs);
  // Until the dialog shows, input waits in the queue; it reaches the windows
  // after a quick load, or is dropped by the dialog's modality.
  const auto events = [&dialog] { return dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents; };
  while (!finished) {
    loop.exec(events());
    // Left when the dialog showed, or early (the application quitting ends
    // every loop at once): events are handled until the worker's end arrives.
    if (!finished) QCoreApplication::processEvents(events() | QEventLoop::WaitForMoreEvents);
  }
  dialogDelay.stop();
  dialog.reset();
  worker->wait();
  if (error) std::rethrow_exception(error);
  return result;
}
