#include "character/UCharacterGatherer.h"

#include "character/UCharInfoThread.h"
#include "character/UCharacterRows.h"
#include "character/UItemLookup.h"
#include "core/platform/Errors.h"
#include "core/platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Far above any exchange file a worker writes; a larger ".inf" is not read.
constexpr qint64 MaxExchangeFileBytes = 4 * 1024 * 1024;

bool GatheringNow = false;

class TGatheringScope {
public:
  TGatheringScope() {
    if (GatheringNow) throw EError(QStringLiteral("The character list is already being refreshed"));
    GatheringNow = true;
  }
  ~TGatheringScope() { GatheringNow = false; }
  TGatheringScope(const TGatheringScope&) = delete;
  TGatheringScope& operator=(const TGatheringScope&) = delete;
};

std::optional<QStringList> ReadExchangeFile(const QString& fileName) {
  try {
    return SplitLines(DecodeText(ReadFileBytes(fileName, MaxExchangeFileBytes)));
  } catch (const EError&) {
    return std::nullopt;
  }
}

// Deletes the files, several at a time: on a disk that discards freed
// blocks as it deletes, each deletion waits for the disk, and the disk can
// serve several at once. Returns when all are done.
void DeleteFiles(const QStringList& fileNames) {
  constexpr qsizetype MaxThreads = 4;
  constexpr qsizetype FilesPerThread = 16;
  const qsizetype threads = std::clamp<qsizetype>(fileNames.size() / FilesPerThread, 1, MaxThreads);
  auto deleteEvery = [&fileNames, threads](qsizetype first) {
    for (qsizetype i = first; i < fileNames.size(); i += threads) QFile::remove(fileNames[i]);
  };
  std::vector<std::thread> helpers;
  for (qsizetype t = 1; t < threads; ++t) helpers.emplace_back(deleteEvery, t);
  deleteEvery(0);
  for (std::thread& helper : helpers) helper.join();
}

TGatheredCharacter MakeGatheredCharacter(const QStringList& lines, const QString& fileName) {
  TGatheredCharacter character;
  character.Row = lines[0];
  character.SaveFolder = QFileInfo(fileName).completeBaseName();
  character.Equipment = std::make_unique<TEquipment>();
  for (std::size_t i = 0; i < EquipmentSlotsInDisplayOrder.size(); ++i) {
    const TEquipmentSlotInfo& slot = EquipmentSlotsInDisplayOrder[i];
    character.Equipment.get()->*slot.TextField = lines[static_cast<qsizetype>(i) + 1];
    character.Equipment->Records.at(slot.Slot) = lines.value(ExchangeLineCount + qsizetype(i));
  }
  return character;
}

}  // namespace

bool IsGatheringCharacters() { return GatheringNow; }

QString DefaultExchangeParent() { return QDir::tempPath(); }

std::vector<TGatherFailure> RunCharacterWorkers(const std::vector<TCharInfoThread*>& AWorkers,
                                                const TThreadPool::TThreadStarter& AStarter) {
  // By position in the pool; a worker frees itself once handled.
  std::vector<std::optional<TGatherFailure>> failures(AWorkers.size());
  TThreadPool pool;
  pool.SetMaxRunning(TThreadPool::DefaultMaxRunning());
  if (AStarter) pool.SetThreadStarter(AStarter);
  pool.SetOnThreadTerminate([&failures](TThread* sender, int index) {
    const auto* worker = static_cast<const TCharInfoThread*>(sender);
    if (worker->Failed() && index >= 0) {
      failures[static_cast<std::size_t>(index)] = TGatherFailure{worker->CharFile(), worker->Error()};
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

  std::vector<TGatherFailure> result;
  for (std::optional<TGatherFailure>& failure : failures) {
    if (failure) result.push_back(std::move(*failure));
  }
  return result;
}

std::vector<TGatheredCharacter> CollectExchangeFiles(const QString& AExchangePath) {
  const QDir folder(AExchangePath);
  const QStringList files = folder.entryList({QStringLiteral("*.inf")}, QDir::Files | QDir::Hidden | QDir::System,
                                             QDir::Name | QDir::IgnoreCase);
  std::vector<TGatheredCharacter> characters;
  characters.reserve(static_cast<std::size_t>(files.size()));
  QStringList paths;
  paths.reserve(files.size());
  for (const QString& file : files) {
    paths.append(folder.filePath(file));
    const std::optional<QStringList> lines = ReadExchangeFile(paths.last());
    if (lines && lines->size() >= ExchangeLineCount) characters.push_back(MakeGatheredCharacter(*lines, file));
  }
  DeleteFiles(paths);
  return characters;
}

int RemoveLeftoverExchangeFiles(const QString& ANotesPath) {
  const QDir notes(ANotesPath);
  int removed = 0;
  for (const QString& file : notes.entryList({QStringLiteral("*.inf")}, QDir::Files | QDir::Hidden | QDir::System)) {
    if (QFile::remove(notes.filePath(file))) ++removed;
  }
  return removed;
}

TGatherResult GatherCharacters(const QString& AMainPath, const TItemLookup& ALookup, const QString& AExchangeParent,
                               TItemCollector* AItems) {
  const TGatheringScope scope;
  // Made for this refresh alone and removed with everything in it when the
  // refresh ends.
  const QTemporaryDir exchange(QDir(AExchangeParent).filePath(QStringLiteral("quillmark-refresh-XXXXXX")));
  if (!exchange.isValid()) {
    throw EError(QStringLiteral("Cannot make a folder for reading the characters in %1: %2")
                     .arg(QDir::toNativeSeparators(AExchangeParent), exchange.errorString()));
  }
  const QString exchangePath = exchange.path() + QLatin1Char('/');
  TGatherResult result;
  std::vector<TCharInfoThread*> workers;
  for (const QString& charFile : FindCharacterFiles(AMainPath)) {
    workers.push_back(new TCharInfoThread(charFile, exchangePath, ALookup));
    workers.back()->SetItemCollector(AItems);
  }
  result.Failures = RunCharacterWorkers(workers);
  result.Characters = CollectExchangeFiles(exchangePath);
  return result;
}

TGatherResult GatherCharacters(const QString& AMainPath, const TItemNames& AItems) {
  return GatherCharacters(AMainPath, TItemLookup(AItems));
}
