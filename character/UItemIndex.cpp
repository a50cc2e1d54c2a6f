/*
 * Gathers the items of character saves and shared stash files into one index. Each source becomes
 * an owner; its items are copied with that owner's number, and its path store moves to the owner
 * so that the items' path references still resolve through it. Read failures are recorded as
 * problems and do not stop the gathering. TItemCollector lets several threads add characters under
 * a lock and reads the stashes on an async task; Take then merges everything, renumbering owners,
 * with the stashes last. BuildItemIndex does the same work on one thread.
 */
#include "character/UItemIndex.h"

#include "character/UCharacter.h"
#include "character/UCharacterRows.h"
#include "character/UStashFile.h"
#include "core/platform/Errors.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString SharedStashOwnerName() { return QStringLiteral("Shared stash"); }

// Owner numbers are positions in FOwners, starting at 0; each item keeps this number to find its
// owner's paths.
int TItemIndex::AddOwner(TItemOwner AOwner) {
  FOwners.push_back(std::move(AOwner));
  return static_cast<int>(FOwners.size()) - 1;
}

void TItemIndex::AddItems(TPlacedItems&& AItems, int AOwner) {
  // At least doubled: reserving each part's exact size would move every item
  // gathered so far once per part.
  const std::size_t needed = FItems.size() + AItems.size();
  if (FItems.capacity() < needed) FItems.reserve(std::max(needed, 2 * FItems.capacity()));
  for (const TPlacedItem& placed : AItems) {
    FItems.push_back({placed.Item.Base, placed.Item.Prefix, placed.Item.Suffix, placed.Item.Stack, placed.Container,
                      placed.Index, AOwner});
  }
  // The items' Base, Prefix and Suffix refer into AItems' path store, so that store must move to
  // the owner with them.
  TRecordPaths& paths = FOwners[static_cast<std::size_t>(AOwner)].Paths;
  paths = AItems.TakePaths();
  paths.Squeeze();
  AItems = TPlacedItems();
}

void TItemIndex::AddCharacter(TCharacter&& ACharacter, const QString& AFile) {
  const int owner =
      AddOwner({ACharacter.Header().Name, AFile, ACharacter.Header().Hardcore == QLatin1Char('Y'), true, {}});
  AddItems(ACharacter.TakeItems(), owner);
  // Items read before an item error are still kept; the error is recorded against the file as
  // well.
  if (!ACharacter.ItemsError().isEmpty()) AddProblem(AFile, ACharacter.ItemsError());
}

void TItemIndex::AddStashFile(const QString& AFile, bool AHardcore) {
  // A missing stash file is skipped without recording a problem.
  if (!QFileInfo::exists(AFile)) return;
  try {
    TStashContents stash = ReadStashFile(AFile);
    if (stash.Kind != TStashKind::SharedStash) {
      AddProblem(AFile, QStringLiteral("Not a shared stash"));
      return;
    }
    AddItems(std::move(stash.Items), AddOwner({SharedStashOwnerName(), AFile, AHardcore, false, {}}));
  } catch (const EError& error) {
    AddProblem(AFile, error.Message());
  }
}

void TItemIndex::AddSaveFolderStashes(const QString& ASavePath) {
  const QDir folder(ASavePath);
  AddStashFile(folder.filePath(QLatin1String(SoftcoreStashFile)), false);
  AddStashFile(folder.filePath(QLatin1String(HardcoreStashFile)), true);
}

void TItemIndex::AddProblem(const QString& AFile, const QString& AMessage) { FProblems.push_back({AFile, AMessage}); }

void TItemIndex::Append(TItemIndex&& AOther) {
  const int ownerBase = static_cast<int>(FOwners.size());
  for (TItemOwner& owner : AOther.FOwners) FOwners.push_back(std::move(owner));
  const std::size_t first = FItems.size();
  FItems.insert(FItems.end(), AOther.FItems.begin(), AOther.FItems.end());
  // Owner numbers of the appended items are shifted past the existing owners: with 3 owners here,
  // an item of the other index's owner 1 becomes owner 4.
  for (std::size_t i = first; i < FItems.size(); ++i) FItems[i].Owner += ownerBase;
  for (TItemProblem& problem : AOther.FProblems) FProblems.push_back(std::move(problem));
  AOther = TItemIndex();
}

int TItemIndex::CharacterCount() const {
  return static_cast<int>(
      std::count_if(FOwners.begin(), FOwners.end(), [](const TItemOwner& owner) { return owner.IsCharacter; }));
}

void TItemCollector::AddCharacter(TCharacter&& ACharacter, const QString& AFile) {
  TItemIndex part;
  part.AddCharacter(std::move(ACharacter), AFile);
  // The part is built outside the lock, so the lock is held only for the push.
  const std::lock_guard<std::mutex> guard(FLock);
  FParts.emplace_back(AFile, std::move(part));
}

void TItemCollector::ReadSharedStashes(const QString& ASavePath) {
  FStashes = std::async(std::launch::async, [ASavePath] {
    TItemIndex stashes;
    stashes.AddSaveFolderStashes(ASavePath);
    return stashes;
  });
}

TItemIndex TItemCollector::Take() {
  std::vector<std::pair<QString, TItemIndex>> parts;
  {
    const std::lock_guard<std::mutex> guard(FLock);
    parts.swap(FParts);
  }
  // Sorting by file name makes the merged order independent of which thread finished first; the
  // stable sort keeps equal names in the order they arrived.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
  std::size_t items = 0;
  for (const auto& part : parts) items += part.second.Items().size();
  TItemIndex index;
  index.ReserveItems(items);
  for (auto& part : parts) index.Append(std::move(part.second));
  // get() waits for the stash task. valid() is false when ReadSharedStashes was never called or
  // its result was already taken, so the stashes are appended at most once per call to
  // ReadSharedStashes.
  if (FStashes.valid()) index.Append(FStashes.get());
  return index;
}

TItemIndex BuildItemIndex(const QString& ASavePath) {
  TItemIndex index;
  for (const QString& file : FindCharacterFiles(MainFolder(ASavePath))) {
    try {
      index.AddCharacter(TCharacter(file, TCharacterContent::WithItems), file);
    } catch (const EError& error) {
      index.AddProblem(file, error.Message());
    }
  }
  index.AddSaveFolderStashes(ASavePath);
  return index;
}
