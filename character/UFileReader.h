#pragma once

// Reader of the game's scrambled character save file (player.gdc).
//
// Bytes 0-3 of the file are a seed; every byte after them is scrambled with a
// running 32-bit key that starts as the seed XOR a fixed constant and, after
// each decoding step that advances it, is XORed with a table entry chosen by
// each raw byte read. The reader holds the whole file in memory and decodes it
// strictly in order; it never writes and never seeks.
//
// Besides the primitive reads it has the block readers that fill the records
// of a character (header, info, stats, equipment) and check the format.

#include "character/UItemRecords.h"
#include "character/UModels.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class TCharacterFile {
public:
  // The key constant of saves written by the game, and the older one that is
  // used whenever the game's does not decode the magic.
  static constexpr std::uint32_t GameKeyConstant = 0x55555555u;
  static constexpr std::uint32_t LegacyKeyConstant = 0x6D3A0F27u;
  // "GDCX" as a little-endian value.
  static constexpr std::uint32_t Magic = 0x58434447u;
  // Larger files are refused before they are read: real saves are well
  // under a megabyte.
  static constexpr qint64 MaxFileSize = qint64(64) * 1024 * 1024;
  // The least a stash tab frame takes: its id, length, size, count and trailer.
  static constexpr std::uint32_t TabFrameSize = 24;

  // Reads the file whole. Raises EFileError with the system's reason when it
  // cannot be opened or read, or when it is not a regular file (checked on the
  // opened handle, so a FIFO swapped in never blocks) or larger than
  // MaxFileSize; EReadError when it is shorter than the seed.
  explicit TCharacterFile(const QString& AFileName);
  // Reads from bytes already in memory; raises EReadError when they are
  // shorter than the seed.
  explicit TCharacterFile(QByteArray AData);
  // The same for the other files scrambled this way (the stash files): the
  // key constant is the one under which the first value reads as one of
  // AFirstValues.
  TCharacterFile(QByteArray AData, std::initializer_list<std::uint32_t> AFirstValues);

  TCharacterFile(const TCharacterFile&) = delete;
  TCharacterFile& operator=(const TCharacterFile&) = delete;

  std::uint32_t ReadInt(bool AUpdateKey) {
    const std::uint8_t* raw = Take(4);
    const std::uint32_t value = qFromLittleEndian<std::uint32_t>(raw) ^ FKey;
    if (AUpdateKey) FKey ^= FTable[raw[0]] ^ FTable[raw[1]] ^ FTable[raw[2]] ^ FTable[raw[3]];
    return value;
  }
  float ReadFloat();
  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  QString ReadWideString();
  QString ReadAnsiString();

  // Bytes consumed since the start of the file, the seed included.
  std::uint32_t Position() const { return static_cast<std::uint32_t>(FPosition); }
  std::uint32_t Key() const { return FKey; }
  std::uint32_t KeyConstant() const { return FKeyConstant; }

  // Block readers: each clears its record, reads its part of the file at the
  // current position and fills the record, or raises EError naming the first
  // format violation. The versions met are kept in Versions().
  void ReadHeader(TCharacterHeader& AHeader);
  void ReadInformation(TCharacterInfo& AInfo);
  void ReadStats(TCharacterStats& AStats);
  // With AItems, every item of the inventory block (equipped, main bag and
  // extra bags) is appended to it as well.
  void ReadEquipment(TCharacterEquipment& AEquipment, TPlacedItems* AItems = nullptr);
  // The personal stash block, which follows the inventory block; its items
  // are appended to AItems.
  void ReadPersonalStash(TPlacedItems& AItems);

  // The item record layout of a version: the one of inventory version 11,
  // personal stash version 11 and shared stash version 11 has four more slots.
  static bool HasExtendedItems(std::uint32_t AVersion) { return AVersion >= 11; }
  // Reads the body of a block whose item records have the layout of
  // AExtended. A block of the extended layout is read first taking its two
  // uncertain slots as record paths; when that fails (a check of a count, a
  // path or a block end), it is read again from the same place taking them as
  // plain values, and when that fails too, the first error is raised.
  // AItems, when given, is cut back to what it held before whenever a reading
  // fails, so that a failed block leaves none of its items.
  void ReadItemBlock(bool AExtended, TPlacedItems* AItems, const std::function<void()>& AReadBody);
  // The tab count and the tab frames of a stash block ending at ABlockEnd
  // (personal stash versions 6 and 11, shared stash): their items are
  // appended to AItems as AContainer's tabs; with ATabItemCounts, the number
  // of items of each tab as well.
  void ReadStashTabs(bool AExtended, TItemContainer AContainer, std::uint32_t ABlockEnd, TPlacedItems& AItems,
                     std::vector<int>* ATabItemCounts = nullptr);
  // Before anything is allocated or read for ACount entries of at least
  // AEntrySize bytes: raises the end-of-file error when they cannot fit in
  // the rest of the file, and "Item count too large for its block" when they
  // cannot fit between here and AEnd.
  void CheckCount(std::uint32_t ACount, std::uint32_t AEntrySize, std::uint32_t AEnd) const;
  // The end of a block, or of the file when the block claims more than it holds.
  std::uint32_t BlockEnd(std::uint32_t contentStart, std::uint32_t length) const;
  // Raises the end-of-file error when a frame of ALength bytes from AStart
  // runs past the end of the file, and ASizeMessage when it runs past AOuterEnd.
  void CheckFrameFits(std::uint32_t AStart, std::uint32_t ALength, std::uint32_t AOuterEnd,
                      const char* ASizeMessage) const;
  // Bytes left after the current position.
  std::size_t Remaining() const { return FSize - FPosition; }
  std::uint32_t ReadBlockStart(std::uint32_t id);
  void CheckBlockEnd(std::uint32_t contentStart, std::uint32_t length, const char* sizeMessage, const char* crcMessage);

  const TFormatVersions& Versions() const { return FVersions; }

private:
  enum class TItemLayout : std::uint8_t { Classic, ExtendedWithPaths, ExtendedWithValues };
  struct TReadState {
    std::size_t Position;
    std::uint32_t Key;
  };

  void InitKey(std::initializer_list<std::uint32_t> firstValues);
  std::uint32_t ChooseKeyConstant(std::uint32_t seed, std::initializer_list<std::uint32_t> firstValues) const;
  // Consumes count bytes; a count larger than what is left raises the
  // end-of-file error before anything is allocated for it.
  const std::uint8_t* Take(std::uint64_t count) {
    if (count > FSize - FPosition) RaiseEndOfFile();
    const std::uint8_t* p = FBytes + FPosition;
    FPosition += static_cast<std::size_t>(count);
    return p;
  }
  [[noreturn]] static void RaiseEndOfFile();
  void UpdateKey(const std::uint8_t* raw, std::size_t count);
  void DecodeBytes(const std::uint8_t* raw, std::size_t count, char* out);
  void SkipAnsiString();
  TPathRef ReadPath(TRecordPaths& paths);
  QLatin1StringView ReadScratchText();
  void ReadInventoryBody(TCharacterEquipment& AEquipment, std::uint32_t blockEnd, TPlacedItems* items);
  void ReadEquippedItem(TCharacterEquipment& AEquipment, int slot, TPlacedItems* items);
  void ReadItem(TRecordPaths* paths, TItemRecord& item);
  void ReadItemPath(TRecordPaths* paths, TPathRef& path);
  void ReadUncertainSlot();
  void ReadBag(int position, std::uint32_t blockEnd, TPlacedItems* items);
  void ReadStashItems(std::uint32_t count, TItemContainer container, int tab, TPlacedItems& items);
  // A stash tab frame: its items are appended to AItems as AContainer's tab ATab.
  void ReadStashTab(bool AExtended, TItemContainer AContainer, int ATab, TPlacedItems& AItems);
  std::uint32_t ItemRecordSize() const;

  QByteArray FData;
  const std::uint8_t* FBytes = nullptr;
  std::size_t FSize = 0;
  std::size_t FPosition = 0;
  std::uint32_t FKey = 0;
  std::uint32_t FKeyConstant = LegacyKeyConstant;
  std::array<std::uint32_t, 256> FTable{};
  TFormatVersions FVersions;
  TItemLayout FItemLayout = TItemLayout::Classic;
  // Paths of an equipped item when the items are not kept, read to be copied
  // into the equipment.
  TRecordPaths FEquippedPaths;
  // Strings read only to be copied or looked at (ReadScratchText).
  TRecordPaths FScratch;
};
