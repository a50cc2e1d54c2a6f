#pragma once

#include "character/USaveBackups.h"
#include "character/USaveFolderWatcher.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

class QThread;

class QLabel;
class TFMain;

// Keeps the main window current while the game runs, and keeps copies of the
// saves.
//
// After every refresh of the list (start-up, "Refresh", a new save folder or
// a live one) it shows "Updated hh:mm:ss" in the status bar, copies the saves
// that are new or changed into the Backups folder beside Notes, and watches
// the save folder. When the game has written a save and the files have been
// quiet for a moment, the window refreshes itself (TFMain::
// RefreshAfterSaveChange); while a modal window is open or a refresh runs it
// waits and refreshes once that has ended.
//
// Settings ([LIVE]): "Live Refresh" 0 turns the watching off ("Refresh"
// still works and still makes copies); "Backup Copies" is the number of
// copies kept per file, 0 for none. Both are read when the list is first
// filled.
//
// The copies are made on a thread of their own, one run at a time (a run
// asked for meanwhile follows it), so a first run over many characters never
// holds up the window; closing the window waits for a running one. A copy
// that cannot be written is shown in the status bar, once for a run of
// failures, and never stops a refresh.
class TLiveRefresh : public QObject {
  Q_OBJECT

public:
  explicit TLiveRefresh(TFMain& AWindow);
  ~TLiveRefresh() override;

  TSaveFolderWatcher& Watcher() { return FWatcher; }
  // The backups; null until the list was first filled.
  const TSaveBackups* Backups() const { return FBackups.get(); }
  QString BackupsFolder() const;
  bool LiveRefreshOn() const { return FLiveRefreshOn; }
  // When the list was last read; invalid before the first refresh.
  const QDateTime& LastRead() const { return FLastRead; }
  // The text of its status bar label.
  QString StatusText() const;
  // A live refresh waits for a modal window or a running refresh to end.
  bool RefreshDue() const { return FRefreshDue; }
  // Copies are being made.
  bool BackingUp() const { return FBackupThread != nullptr; }

  // What the window calls after each refresh of the list.
  void CharactersRead();

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void ReadSettings();
  void SaveFolderChanged();
  void RefreshIfDue();
  void MakeBackups();
  void BackupsMade();
  void ShowStatus();

  TFMain& FWindow;
  QLabel* FStatusLabel;
  TSaveFolderWatcher FWatcher;
  std::unique_ptr<TSaveBackups> FBackups;
  bool FSettingsRead = false;
  bool FLiveRefreshOn = true;
  bool FRefreshDue = false;
  QDateTime FLastRead;
  QString FBackupProblem;  // shown while copies keep failing
  QThread* FBackupThread = nullptr;
  TBackupRunResult FBackupResult;  // written by the thread, read once it has finished
  bool FBackupAgain = false;
};
