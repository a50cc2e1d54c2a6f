#pragma once

// The part of a character list refresh that needs no window: one worker per
// character folder under a bounded thread pool, then the rows collected from
// the exchange files they leave in a private folder of this refresh.

#include "character/UEquipment.h"
#include "character/UModels.h"
#include "core/QZ_ThreadPool.h"

#include <QString>

#include <memory>
#include <vector>

class TCharInfoThread;
class TItemCollector;
class TItemLookup;

// One character as its worker gave it. Later readers of the save add
// their fields here.
struct TGatheredCharacter {
  QString Row;  // the row string of the character list (see CharacterRowString)
  std::unique_ptr<TEquipment> Equipment;
  // The name of the character's save folder ("_Name"); unique, where the
  // name in the row need not be.
  QString SaveFolder;
};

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

// The system's temporary folder.
QString DefaultExchangeParent();

// Lists the character folders of AMainPath and loads each on a worker
// (TCharInfoThread) under a bounded thread pool (TThreadPool::
// DefaultMaxRunning at once, the rest queued); each worker writes its
// exchange file into a private folder made for this one call inside
// AExchangeParent (removed again before returning), named after the save
// folder, so same-named characters stay apart and nothing of another run or
// another copy of the program can mix in. Then collects the exchange files.
// Main thread only. While it waits it runs the event loop until the last
// worker's end has been handled, so windows stay live. A call made while
// another waits (from an event handled during that wait) raises EError and
// changes nothing; so does a private folder that cannot be made.
// Each worker copies ALookup, so a caller that refreshes often builds it once.
// With AItems, every worker also hands its character's items to it.
TGatherResult GatherCharacters(const QString& AMainPath, const TItemLookup& ALookup,
                               const QString& AExchangeParent = DefaultExchangeParent(),
                               TItemCollector* AItems = nullptr);
TGatherResult GatherCharacters(const QString& AMainPath, const TItemNames& AItems);

// True while GatherCharacters runs.
bool IsGatheringCharacters();

// Runs the workers under a bounded thread pool and waits for them as
// GatherCharacters does; returns the workers that failed, in the given
// order. The workers free themselves. A worker that cannot be started waits
// until another has ended and is tried again; one that cannot start even
// when none runs counts as failed. AStarter replaces the pool's way of
// starting a thread (tests use it to impose a limit on threads).
std::vector<TGatherFailure> RunCharacterWorkers(const std::vector<TCharInfoThread*>& AWorkers,
                                                const TThreadPool::TThreadStarter& AStarter = {});

// Turns every "*.inf" file of AExchangePath into a character, in name order,
// and deletes each file. A file with fewer than 17 lines, or one that cannot
// be read or is far larger than any exchange file, gives no character and is
// deleted too. The files are deleted once all are read.
std::vector<TGatheredCharacter> CollectExchangeFiles(const QString& AExchangePath);

// Deletes the exchange files ("*.inf") that an older version of the program,
// cut short, left in the Notes folder ANotesPath; returns how many.
int RemoveLeftoverExchangeFiles(const QString& ANotesPath);
