#include "app/ULiveRefresh.h"

#include "app/UMain.h"
#include "app/UMainSettings.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

TLiveRefresh::TLiveRefresh(TFMain& AWindow) : QObject(&AWindow), FWindow(AWindow), FWatcher(this) {
  FStatusLabel = new QLabel(&AWindow);
  FStatusLabel->setObjectName(QStringLiteral("lbUpdated"));
  FStatusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  AWindow.statusBar()->addPermanentWidget(FStatusLabel);
  connect(&FWatcher, &TSaveFolderWatcher::Changed, this, &TLiveRefresh::SaveFolderChanged);
  // A modal window that closes unblocks the main window.
  AWindow.installEventFilter(this);
}

TLiveRefresh::~TLiveRefresh() {
  // The copies being made are finished; the store they write through goes now.
  if (FBackupThread != nullptr) {
    FBackupThread->disconnect(this);
    FBackupThread->wait();
    delete FBackupThread;
  }
}

QString TLiveRefresh::BackupsFolder() const { return TSaveBackups::FolderBesideNotes(FWindow.NotesPath()); }

void TLiveRefresh::ReadSettings() {
  const TMainSettings settings(FWindow.IniFile());
  FLiveRefreshOn = settings.LiveRefresh();
  FBackups = std::make_unique<TSaveBackups>(BackupsFolder(), settings.BackupCopies());
  FSettingsRead = true;
}

void TLiveRefresh::CharactersRead() {
  if (!FSettingsRead) ReadSettings();
  FLastRead = QDateTime::currentDateTime();
  const QString saveFolder = FWindow.SavePath() == TMainSettings::NoSavePath() ? QString() : FWindow.SavePath();
  // A refresh made for another reason shows the changes seen so far as well;
  // the watcher may still report them, which costs one more refresh at most.
  if (FLiveRefreshOn && FWatcher.SaveFolder() != saveFolder) FWatcher.SetSaveFolder(saveFolder);
  MakeBackups();
  ShowStatus();
  // A change reported while this refresh ran is read now.
  if (FRefreshDue) QTimer::singleShot(0, this, &TLiveRefresh::RefreshIfDue);
}

void TLiveRefresh::MakeBackups() {
  if (!FBackups || FWindow.SavePath() == TMainSettings::NoSavePath()) return;
  if (FBackupThread != nullptr) {
    FBackupAgain = true;
    return;
  }
  const QString saveFolder = FWindow.SavePath();
  FBackupThread = QThread::create([this, saveFolder] {
    TBackupRunResult result;
    try {
      result = FBackups->BackUp(saveFolder);
    } catch (const std::exception& error) {
      // Nothing of a backup may stop the refreshes; it is reported instead.
      result.Problems << QString::fromLocal8Bit(error.what());
    }
    FBackupResult = std::move(result);
  });
  connect(FBackupThread, &QThread::finished, this, &TLiveRefresh::BackupsMade);
  FBackupThread->start(QThread::LowPriority);
}

void TLiveRefresh::BackupsMade() {
  FBackupThread->wait();
  delete FBackupThread;
  FBackupThread = nullptr;
  if (FBackupResult.Problems.isEmpty()) {
    FBackupProblem.clear();
  } else if (FBackupProblem.isEmpty()) {
    FBackupProblem = QStringLiteral("Backup not written: ") + FBackupResult.Problems.first();
  }
  ShowStatus();
  if (FBackupAgain) {
    FBackupAgain = false;
    MakeBackups();
  }
}

void TLiveRefresh::SaveFolderChanged() {
  FRefreshDue = true;
  RefreshIfDue();
}

void TLiveRefresh::RefreshIfDue() {
  if (!FRefreshDue || !FWindow.FormShown() || FWindow.Ended() || FWindow.Refreshing()) return;
  if (!FWindow.isVisible()) return;                          // closed: its list is gone for good
  if (QApplication::activeModalWidget() != nullptr) return;  // refreshed when it closes
  FRefreshDue = false;
  FWindow.RefreshAfterSaveChange();
}

bool TLiveRefresh::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == &FWindow && AEvent->type() == QEvent::WindowUnblocked && FRefreshDue) {
    // After the modal window's own closing has run.
    QTimer::singleShot(0, this, &TLiveRefresh::RefreshIfDue);
  }
  return QObject::eventFilter(AWatched, AEvent);
}

QString TLiveRefresh::StatusText() const { return FStatusLabel->text(); }

void TLiveRefresh::ShowStatus() {
  QString text = QStringLiteral("Updated ") + FLastRead.toString(QStringLiteral("HH:mm:ss"));
  if (!FBackupProblem.isEmpty()) text = FBackupProblem + QStringLiteral("   ") + text;
  FStatusLabel->setText(text);
  FStatusLabel->setToolTip(FBackupProblem);
}
