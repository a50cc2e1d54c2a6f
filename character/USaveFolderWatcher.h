#pragma once

// Notices when the game has written a save: a character's player.gdc, a
// character folder that appears or goes, a shared stash file, or the whole
// save folder coming and going.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <vector>

// What the watched files look like at one moment: every watched file's path,
// size, modification and status-change times. Access times are left out, so
// reading the saves never looks like a change.
struct TSaveFolderState {
  struct TEntry {
    QString Path;
    qint64 Size = 0;
    qint64 Modified = 0;  // ms since the epoch
    qint64 Changed = 0;   // ms since the epoch
    bool operator==(const TEntry&) const = default;
  };
  bool SaveFolderExists = false;
  std::vector<TEntry> Entries;  // sorted by path
  bool operator==(const TSaveFolderState&) const = default;

  // Reads the state of ASaveFolder: its main/_*/player.gdc files and the
  // shared stash files beside main.
  static TSaveFolderState Read(const QString& ASaveFolder);
};

// The shared stash files the game keeps beside the main folder.
QStringList SharedStashFileNames();

// Watches a save folder and emits Changed() once its files have been quiet
// for the quiet time after a change: a save writes several files, and the
// game may write one file in several steps, so a burst becomes one signal.
//
// The system's file notifications start the quiet time; a slow check (every
// few seconds) catches changes on file systems that send no notifications.
// Either way a change counts only when the files' sizes or times differ from
// what was last reported, so reading the saves never triggers a refresh.
// Tests drive it by hand: Observe() stands for a notification and
// QuietTimeElapsed() for the quiet timer.
class TSaveFolderWatcher : public QObject {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds DefaultQuietTime{1000};
  static constexpr std::chrono::milliseconds DefaultCheckInterval{5000};

  explicit TSaveFolderWatcher(QObject* AParent = nullptr);

  // Watches ASaveFolder (with or without a trailing separator); an empty
  // path watches nothing. The folder's present state counts as reported.
  void SetSaveFolder(const QString& ASaveFolder);
  const QString& SaveFolder() const { return FSaveFolder; }

  void SetQuietTime(std::chrono::milliseconds ATime);
  void SetCheckInterval(std::chrono::milliseconds AInterval);

  // Takes the present state as reported, e.g. after a refresh the caller
  // made itself, and stops a running quiet time.
  void Acknowledge();

  // Looks at the files now: when they differ from what was last seen, the
  // quiet time starts again.
  void Observe();
  // The quiet time has passed: emits Changed() when the files differ from
  // what was last reported and have not changed since the last look;
  // otherwise waits another quiet time.
  void QuietTimeElapsed();
  // A change was seen and the quiet time is running.
  bool WaitingForQuiet() const { return FWaiting; }

  // The paths the system watches for this folder (for tests).
  QStringList WatchedPaths() const;

signals:
  void Changed();

private:
  void UpdateWatchedPaths();
  void RewatchChangedFiles(const TSaveFolderState& ABefore, const TSaveFolderState& AAfter);
  QStringList PathsToWatch() const;

  QString FSaveFolder;
  QFileSystemWatcher FSystemWatcher;
  QTimer FQuietTimer;
  QTimer FCheckTimer;
  TSaveFolderState FSeen;
  TSaveFolderState FReported;
  bool FWaiting = false;
};
