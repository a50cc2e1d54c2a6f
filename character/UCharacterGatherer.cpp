/*
 * Runs one character-loading worker per save file under a thread pool and turns their ends into a
 * single result. GatherCharacters holds a module-wide flag through a scope object for its whole
 * run, so a nested call made from the event loop during the wait throws before touching anything.
 * It then builds the workers and hands them to RunCharacterWorkers. That function records each
 * worker's outcome from the pool's terminate and start-failure callbacks into vectors indexed by
 * pool position. Only after the pool has finished does it compact them into the characters and
 * failures lists, keeping the given order.
 */
#include "character/UCharacterGatherer.h"

#include "character/UCharInfoThread.h"
#include "character/UCharacterRows.h"
#include "character/UItemLookup.h"
#include "core/platform/Errors.h"

#include <optional>
#include <vector>

namespace {

bool GatheringNow = false;

class TGatheringScope {
public:
  TGatheringScope() {
    // Throwing here leaves the flag set by the outer call, since the destructor of an object whose
    // constructor threw never runs; only the outer scope clears it.
    if (GatheringNow) throw EError(QStringLiteral("The character list is already being refreshed"));
    GatheringNow = true;
  }
  ~TGatheringScope() { GatheringNow = false; }
  TGatheringScope(const TGatheringScope&) = delete;
  TGatheringScope& operator=(const TGatheringScope&) = delete;
};

}  // namespace

bool IsGatheringCharacters() { return GatheringNow; }

TGatherResult RunCharacterWorkers(const std::vector<TCharInfoThread*>& AWorkers,
                                  const TThreadPool::TThreadStarter& AStarter) {
  // By position in the pool; a worker frees itself once handled, so its
  // character is taken while its end is handled.
  std::vector<std::optional<TGatherFailure>> failures(AWorkers.size());
  std::vector<TGatheredCharacter> characters(AWorkers.size());
  TThreadPool pool;
  pool.SetMaxRunning(TThreadPool::DefaultMaxRunning());
  if (AStarter) pool.SetThreadStarter(AStarter);
  pool.SetOnThreadTerminate([&failures, &characters](TThread* sender, int index) {
    auto* worker = static_cast<TCharInfoThread*>(sender);
    // A negative index has no slot in the vectors, so nothing is recorded for that worker.
    if (index < 0) return;
    if (worker->Failed()) {
      failures[static_cast<std::size_t>(index)] = TGatherFailure{worker->CharFile(), worker->Error()};
    } else {
      characters[static_cast<std::size_t>(index)] = worker->TakeCharacter();
    }
  });
  pool.SetOnStartFailed([&failures](TThread* sender, int index) {
    const auto* worker = static_cast<const TCharInfoThread*>(sender);
    failures[static_cast<std::size_t>(index)] =
        TGatherFailure{worker->CharFile(), QStringLiteral("Cannot start a thread")};
  });
  for (TCharInfoThread* worker : AWorkers) pool.Add(worker);
  pool.Execute();
  pool.WaitForCompletion();

  TGatherResult result;
  // A slot whose worker failed or never reported keeps a default-built entry with Equipment unset,
  // and this test drops it.
  for (TGatheredCharacter& character : characters) {
    if (character.Equipment) result.Characters.push_back(std::move(character));
  }
  for (std::optional<TGatherFailure>& failure : failures) {
    if (failure) result.Failures.push_back(std::move(*failure));
  }
  return result;
}

TGatherResult GatherCharacters(const QString& AMainPath, const TItemLookup& ALookup, TItemCollector* AItems) {
  // Held until return, so IsGatheringCharacters is true for the whole wait and any second call
  // throws.
  const TGatheringScope scope;
  std::vector<TCharInfoThread*> workers;
  for (const QString& charFile : FindCharacterFiles(AMainPath)) {
    // Workers are allocated here and never deleted by this code; they free themselves once the
    // pool has handled them.
    workers.push_back(new TCharInfoThread(charFile, ALookup));
    workers.back()->SetItemCollector(AItems);
  }
  return RunCharacterWorkers(workers);
}

TGatherResult GatherCharacters(const QString& AMainPath, const TItemNames& AItems) {
  // The lookup is a temporary built for this one call, and no item collector is passed.
  return GatherCharacters(AMainPath, TItemLookup(AItems));
}
