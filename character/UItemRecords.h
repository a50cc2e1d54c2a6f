#pragma once

// Items as the save and stash files hold them, and where each one lies.

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Where a record path lies in the path buffer of its items.
struct TPathRef {
  std::uint32_t Offset = 0;
  std::uint32_t Length = 0;
  bool IsEmpty() const { return Length == 0; }
};

// One item record: the record paths that name it, its stack count and its
// cell in the container (0 for equipped items).
struct TItemRecord {
  TPathRef Base;
  TPathRef Prefix;
  TPathRef Suffix;
  TPathRef Relic;
  TPathRef Augment;
  std::uint32_t Stack = 0;
  int X = 0;
  int Y = 0;
};

// The kinds of place an item can lie in.
enum class TItemContainer : std::uint8_t { Equipped, Inventory, Bag, PersonalStash, SharedStash };

// An item and its place: the container and the index within its kind (the
// equipment slot, the bag's position, the stash tab).
struct TPlacedItem {
  TItemRecord Item;
  TItemContainer Container = TItemContainer::Inventory;
  int Index = 0;
};

// The record paths of many items, one after another in one buffer, one byte a
// character as the files hold them (read as Latin-1). Thousands of items then
// take a handful of allocations instead of one per path.
class TRecordPaths {
public:
  TRecordPaths() = default;
  TRecordPaths(TRecordPaths&& AOther) noexcept
      : FBytes(std::exchange(AOther.FBytes, {})), FUsed(std::exchange(AOther.FUsed, 0)) {}
  TRecordPaths& operator=(TRecordPaths&& AOther) noexcept {
    FBytes = std::exchange(AOther.FBytes, {});
    FUsed = std::exchange(AOther.FUsed, 0);
    return *this;
  }

  // Room for ALength more bytes at the end: returns where they go and points
  // ARef at them.
  char* Append(std::uint32_t ALength, TPathRef& ARef) {
    if (FBytes.size() - FUsed < static_cast<qsizetype>(ALength)) Grow(ALength);
    ARef = {static_cast<std::uint32_t>(FUsed), ALength};
    char* out = FBytes.data() + FUsed;
    FUsed += static_cast<qsizetype>(ALength);
    return out;
  }
  // Makes room for ABytes more at once (a file's paths never take more bytes
  // than the file has left), so that appending them moves nothing.
  void Reserve(qsizetype ABytes);
  // Gives back the room not used.
  void Squeeze();
  QLatin1StringView View(TPathRef ARef) const {
    return {FBytes.constData() + ARef.Offset, static_cast<qsizetype>(ARef.Length)};
  }
  QString Text(TPathRef ARef) const { return QString(View(ARef)); }
  qsizetype Size() const { return FUsed; }
  void Truncate(qsizetype ASize) { FUsed = std::min(FUsed, ASize); }
  // Empties it and keeps its room for the next paths.
  void Clear() { FUsed = 0; }

private:
  void Grow(std::uint32_t ALength);

  QByteArray FBytes;  // its size is the room; the first FUsed bytes are used
  qsizetype FUsed = 0;
};

// Items in the order they were read, and their record paths.
class TPlacedItems {
public:
  using const_iterator = std::vector<TPlacedItem>::const_iterator;

  void Add(const TPlacedItem& AItem) { FItems.push_back(AItem); }
  TRecordPaths& Paths() { return FPaths; }
  const TRecordPaths& Paths() const { return FPaths; }
  QString Text(TPathRef ARef) const { return FPaths.Text(ARef); }
  // Moves the paths out; the items' references still index them.
  TRecordPaths TakePaths() { return std::exchange(FPaths, {}); }

  // What has been read so far, to cut back to when a reading is started again.
  struct TMark {
    std::size_t Items = 0;
    qsizetype PathBytes = 0;
  };
  TMark Mark() const { return {FItems.size(), FPaths.Size()}; }
  void CutBack(TMark AMark);

  std::size_t size() const { return FItems.size(); }
  bool empty() const { return FItems.empty(); }
  const TPlacedItem& operator[](std::size_t AIndex) const { return FItems[AIndex]; }
  const TPlacedItem& back() const { return FItems.back(); }
  const_iterator begin() const { return FItems.begin(); }
  const_iterator end() const { return FItems.end(); }

private:
  std::vector<TPlacedItem> FItems;
  TRecordPaths FPaths;
};

// "equipped", "inventory", "bag", "personal-stash", "shared-stash".
QString ContainerKey(TItemContainer AContainer);
// The place as a player reads it: "Equipped: Ring 1", "Inventory", "Bag 2",
// "Personal stash tab 3", "Shared stash tab 5" (bags and tabs counted from 1).
QString PlaceText(TItemContainer AContainer, int AIndex);
