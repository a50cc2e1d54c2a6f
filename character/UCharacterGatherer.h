#pragma once

// The part of a character list refresh that needs no window: one worker per
// character folder under a bounded thread pool, then the characters they
// read, collected once the last has ended.

#include "character/UCharInfoThread.h"
#include "character/UModels.h"
#include "core/QZ_ThreadPool.h"

#include <QString>

#include <vector>

class TItemCollector;
class TItemLookup;

// A character whose save could not be read, with the loader's message.
struct TGatherFailure {
  QString CharFile;
  QString Message;
};

struct TGatherResult {
  // In the order of the character folders' names.
  std::vector<TGatheredCharacter> Characters;
  // In the order of the character files.
  std::vector<TGatherFailure> Failures;
};

// Lists the character folders of AMainPath and loads each on a worker
// (TCharInfoThread) under a bounded thread pool (TThreadPool::
// DefaultMaxRunning at once, the rest queued); each worker keeps its
// character in memory and the result takes them once the last worker has
// ended, so nothing is written anywhere and nothing of another run or another
// copy of the program can mix in. Main thread only. While it waits it runs
// the event loop until the last worker's end has been handled, so windows
// stay live. A call made while another waits (from an event handled during
// that wait) raises EError and changes nothing.
// Each worker copies ALookup, so a caller that refreshes often builds it once.
// With AItems, every worker also hands its character's items to it.
TGatherResult GatherCharacters(const QString& AMainPath, const TItemLookup& ALookup, TItemCollector* AItems = nullptr);
TGatherResult GatherCharacters(const QString& AMainPath, const TItemNames& AItems);

// True while GatherCharacters runs.
bool IsGatheringCharacters();

// Runs the workers under a bounded thread pool and waits for them as
// GatherCharacters does; returns the characters read and the workers that
// failed, both in the given order. The workers free themselves. A worker
// that cannot be started waits until another has ended and is tried again;
// one that cannot start even when none runs counts as failed. AStarter
// replaces the pool's way of starting a thread (tests use it to impose a
// limit on threads).
TGatherResult RunCharacterWorkers(const std::vector<TCharInfoThread*>& AWorkers,
                                  const TThreadPool::TThreadStarter& AStarter = {});
