#pragma once

#include "gamedata/ItemNameCache.h"

#include <QString>
#include <functional>

class QWidget;

// Loads the game's item names (LoadOrBuildItemNameCache) on a worker thread
// while the calling window thread goes on handling its events, so the windows
// keep repainting. The wait is modal: user input is held back, and once the
// load takes longer than a moment a progress dialog shows which game file is
// read and how many of them are done. It offers no Cancel: a rebuild takes
// seconds and comes once per game update. Timers, file-watcher and other
// non-input events do run meanwhile; the caller keeps them from starting
// anything the load would break (a refresh, a close).
//
// An error escaping the load on the worker is kept there and thrown again on
// the calling thread once the worker has ended.
//
// The dialog is a QDialog named "GameNamesProgress" titled "Item Names"; it
// holds the label "lbGameNamesFile" (the file being read, relative to the
// game folder) and the bar "pbGameNamesFiles" (files done of all files).
class TGameNamesLoader {
public:
  using TLoad = std::function<TItemNameCacheResult(const QString& AGameFolder, const QString& ACacheFile,
                                                   const TItemNameProgress& AProgress)>;

  TGameNamesLoader() = delete;

  // The names of the game at AGameFolder through the cache file; the dialog
  // is centred on AParent.
  static TItemNameCacheResult Load(const QString& AGameFolder, const QString& ACacheFile, QWidget* AParent);

  // Replaces what runs on the worker (an empty one restores
  // LoadOrBuildItemNameCache), so tests can hold a load open; returns the
  // one replaced.
  static TLoad ReplaceLoad(TLoad ALoad);
  // How long a load runs before the dialog shows, in milliseconds.
  static constexpr int DialogDelayMs = 400;
};
