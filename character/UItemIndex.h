#pragma once

// The index of every item the player holds: each character's equipped items,
// bags and personal stash, and the shared stashes of the save folder.

#include "character/UItemRecords.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <future>
#include <mutex>
#include <vector>

class TCharacter;

// Who holds items: a character, or one of the two shared stashes.
struct TItemOwner {
  QString Name;  // the character's name, or "Shared stash"
  QString File;  // the save or stash file
  bool Hardcore = false;
  bool IsCharacter = true;
  // The record paths of its items.
  TRecordPaths Paths;
};

// An item's record paths lie in its owner's Paths (TItemIndex::PathsOf).
struct TIndexedItem {
  TPathRef Base;
  TPathRef Prefix;
  TPathRef Suffix;
  std::uint32_t Stack = 0;
  TItemContainer Container = TItemContainer::Inventory;
  int Index = 0;
  int Owner = 0;  // entry of TItemIndex::Owners()
};

// A file whose items could not be read, or read only in part.
struct TItemProblem {
  QString File;
  QString Message;
};

// The shared stash files of a save folder: the softcore one, then the hardcore one.
inline constexpr const char* SoftcoreStashFile = "transfer.gst";
inline constexpr const char* HardcoreStashFile = "transfer.gsh";
// The owner name of the shared stashes.
QString SharedStashOwnerName();

class TItemIndex {
public:
  // Adds a character loaded with its items, taking them from it; a personal
  // stash it could not read becomes a problem of AFile.
  void AddCharacter(TCharacter&& ACharacter, const QString& AFile);
  // Reads a shared stash file and adds its items; a file that does not exist
  // adds nothing, one that cannot be read (or of an unknown version) adds a
  // problem.
  void AddStashFile(const QString& AFile, bool AHardcore);
  // Both shared stash files of ASavePath (the folder that holds "main").
  void AddSaveFolderStashes(const QString& ASavePath);
  void AddProblem(const QString& AFile, const QString& AMessage);
  // Moves the owners, items and problems of AOther to the end of this one.
  void Append(TItemIndex&& AOther);
  // Makes room for AItems items in all, so that appending parts moves none.
  void ReserveItems(std::size_t AItems) { FItems.reserve(AItems); }

  const std::vector<TItemOwner>& Owners() const { return FOwners; }
  const std::vector<TIndexedItem>& Items() const { return FItems; }
  const std::vector<TItemProblem>& Problems() const { return FProblems; }
  const TItemOwner& OwnerOf(const TIndexedItem& AItem) const { return FOwners[static_cast<std::size_t>(AItem.Owner)]; }
  // The buffer AItem's record paths lie in.
  const TRecordPaths& PathsOf(const TIndexedItem& AItem) const { return OwnerOf(AItem).Paths; }
  // The number of characters among the owners.
  int CharacterCount() const;

private:
  int AddOwner(TItemOwner AOwner);
  void AddItems(TPlacedItems&& AItems, int AOwner);

  std::vector<TItemOwner> FOwners;
  std::vector<TIndexedItem> FItems;
  std::vector<TItemProblem> FProblems;
};

// Collects the items of characters loaded on worker threads; every call may
// come from any thread.
class TItemCollector {
public:
  void AddCharacter(TCharacter&& ACharacter, const QString& AFile);
  // Starts reading both shared stash files of ASavePath (as
  // TItemIndex::AddSaveFolderStashes does) on a thread of its own, so that
  // they are read while the characters are.
  void ReadSharedStashes(const QString& ASavePath);
  // Takes what was collected, characters in the order of their files (as the
  // character list orders them, ignoring case), then
  // the shared stashes (waiting for them), and leaves the collector empty.
  TItemIndex Take();

private:
  std::mutex FLock;
  std::vector<std::pair<QString, TItemIndex>> FParts;
  std::future<TItemIndex> FStashes;
};

// Reads every character save under ASavePath/main (each "_*/player.gdc")
// with its items, and both shared stashes. One file that cannot be read is a
// problem of the index and never ends the reading of the others.
TItemIndex BuildItemIndex(const QString& ASavePath);
