#include "character/USaveFolderWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const QString kMainFolder = QStringLiteral("main");
const QString kCharacterFile = QStringLiteral("player.gdc");
// How recent a write is taken to be possibly hidden by coarse file times.
constexpr qint64 kRecentWriteMSecs = 2000;

// The character folders of a main folder: folders whose names begin with "_".
QStringList CharacterFolders(const QString& AMainFolder) {
  QStringList folders;
  const QDir main(AMainFolder);
  for (const QString& name : main.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (name.startsWith(QLatin1Char('_'))) folders << main.filePath(name);
  }
  return folders;
}

qint64 MSecs(const QDateTime& ATime) { return ATime.isValid() ? ATime.toMSecsSinceEpoch() : 0; }

void AddFileEntry(const QString& APath, std::vector<TSaveFolderState::TEntry>& AEntries) {
  const QFileInfo info(APath);
  if (!info.isFile()) return;
  AEntries.push_back({APath, info.size(), MSecs(info.lastModified()), MSecs(info.metadataChangeTime())});
}

// The folder itself when it exists, else its nearest existing parent folder,
// so that a save folder that comes back is noticed.
QString NearestExistingFolder(const QString& AFolder) {
  QString folder = QDir::cleanPath(AFolder);
  while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
    const QString parent = QFileInfo(folder).path();
    if (parent == folder) return QString();
    folder = parent;
  }
  return folder;
}

}  // namespace

QStringList SharedStashFileNames() { return {QStringLiteral("transfer.gst"), QStringLiteral("transfer.gsh")}; }

TSaveFolderState TSaveFolderState::Read(const QString& ASaveFolder) {
  TSaveFolderState state;
  const QDir save(ASaveFolder);
  state.SaveFolderExists = !ASaveFolder.isEmpty() && QFileInfo(ASaveFolder).isDir();
  if (!state.SaveFolderExists) return state;
  for (const QString& folder : CharacterFolders(save.filePath(kMainFolder))) {
    AddFileEntry(QDir(folder).filePath(kCharacterFile), state.Entries);
  }
  for (const QString& name : SharedStashFileNames()) AddFileEntry(save.filePath(name), state.Entries);
  std::sort(state.Entries.begin(), state.Entries.end(),
            [](const TEntry& ALeft, const TEntry& ARight) { return ALeft.Path < ARight.Path; });
  return state;
}

TSaveFolderWatcher::TSaveFolderWatcher(QObject* AParent) : QObject(AParent) {
  FQuietTimer.setSingleShot(true);
  FQuietTimer.setInterval(DefaultQuietTime);
  FCheckTimer.setInterval(DefaultCheckInterval);
  connect(&FQuietTimer, &QTimer::timeout, this, &TSaveFolderWatcher::QuietTimeElapsed);
  connect(&FCheckTimer, &QTimer::timeout, this, &TSaveFolderWatcher::Observe);
  connect(&FSystemWatcher, &QFileSystemWatcher::fileChanged, this, &TSaveFolderWatcher::Observe);
  connect(&FSystemWatcher, &QFileSystemWatcher::directoryChanged, this, &TSaveFolderWatcher::Observe);
}

void TSaveFolderWatcher::SetSaveFolder(const QString& ASaveFolder) {
  FSaveFolder = ASaveFolder;
  Acknowledge();
  if (FSaveFolder.isEmpty()) {
    FCheckTimer.stop();
  } else {
    FCheckTimer.start();
  }
}

void TSaveFolderWatcher::SetQuietTime(std::chrono::milliseconds ATime) { FQuietTimer.setInterval(ATime); }

void TSaveFolderWatcher::SetCheckInterval(std::chrono::milliseconds AInterval) { FCheckTimer.setInterval(AInterval); }

void TSaveFolderWatcher::Acknowledge() {
  FQuietTimer.stop();
  FWaiting = false;
  FSeen = TSaveFolderState::Read(FSaveFolder);
  // File times are coarse: a file written again within a few milliseconds at
  // the same size keeps them. A file written just now is taken as not yet
  // reported, so its next notification or check counts as a change.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  for (TSaveFolderState::TEntry& entry : FSeen.Entries) {
    if (now - entry.Modified < kRecentWriteMSecs) entry.Modified = -1;
  }
  FReported = FSeen;
  UpdateWatchedPaths();
}

void TSaveFolderWatcher::Observe() {
  if (FSaveFolder.isEmpty()) return;
  // New folders and files get watches; replaced files get theirs back.
  UpdateWatchedPaths();
  TSaveFolderState now = TSaveFolderState::Read(FSaveFolder);
  if (now == FSeen) return;
  RewatchChangedFiles(FSeen, now);
  FSeen = std::move(now);
  FWaiting = true;
  FQuietTimer.start();
}

void TSaveFolderWatcher::QuietTimeElapsed() {
  FQuietTimer.stop();
  if (!FWaiting) return;
  TSaveFolderState now = TSaveFolderState::Read(FSaveFolder);
  if (now != FSeen) {
    // Still being written: wait until it has been quiet for a whole quiet time.
    FSeen = std::move(now);
    FQuietTimer.start();
    return;
  }
  FWaiting = false;
  if (FSeen == FReported) return;
  FReported = FSeen;
  UpdateWatchedPaths();
  emit Changed();
}

// A file replaced by renaming another over it keeps its path but not the
// system's watch, which followed the old file; watching it anew follows the
// new one.
void TSaveFolderWatcher::RewatchChangedFiles(const TSaveFolderState& ABefore, const TSaveFolderState& AAfter) {
  QHash<QString, const TSaveFolderState::TEntry*> before;
  for (const TSaveFolderState::TEntry& entry : ABefore.Entries) before.insert(entry.Path, &entry);
  const QStringList watchedList = FSystemWatcher.files();
  const QSet<QString> watched(watchedList.begin(), watchedList.end());
  for (const TSaveFolderState::TEntry& entry : AAfter.Entries) {
    const TSaveFolderState::TEntry* old = before.value(entry.Path);
    if (old == nullptr || *old == entry || !watched.contains(entry.Path)) continue;
    FSystemWatcher.removePath(entry.Path);
    FSystemWatcher.addPath(entry.Path);
  }
}

QStringList TSaveFolderWatcher::WatchedPaths() const { return FSystemWatcher.files() + FSystemWatcher.directories(); }

QStringList TSaveFolderWatcher::PathsToWatch() const {
  QStringList paths;
  if (FSaveFolder.isEmpty()) return paths;
  const QString save = QDir::cleanPath(FSaveFolder);
  if (!QFileInfo(save).isDir()) {
    const QString parent = NearestExistingFolder(save);
    if (!parent.isEmpty()) paths << parent;
    return paths;
  }
  paths << save;
  const QString main = QDir(save).filePath(kMainFolder);
  if (QFileInfo(main).isDir()) {
    paths << main;
    for (const QString& folder : CharacterFolders(main)) {
      paths << folder;
      const QString file = QDir(folder).filePath(kCharacterFile);
      if (QFileInfo(file).isFile()) paths << file;
    }
  }
  for (const QString& name : SharedStashFileNames()) {
    const QString file = QDir(save).filePath(name);
    if (QFileInfo(file).isFile()) paths << file;
  }
  return paths;
}

void TSaveFolderWatcher::UpdateWatchedPaths() {
  const QStringList wantedList = PathsToWatch();
  const QSet<QString> wanted(wantedList.begin(), wantedList.end());
  QStringList stale;
  for (const QString& path : WatchedPaths()) {
    if (!wanted.contains(path)) stale << path;
  }
  if (!stale.isEmpty()) FSystemWatcher.removePaths(stale);
  const QStringList presentList = WatchedPaths();
  const QSet<QString> present(presentList.begin(), presentList.end());
  QStringList missing;
  for (const QString& path : wantedList) {
    if (!present.contains(path)) missing << path;
  }
  // A path the system cannot watch is still covered by the slow check.
  if (!missing.isEmpty()) FSystemWatcher.addPaths(missing);
}
