#include "character/UFileReader.h"

#include "core/platform/Errors.h"
#include "core/platform/RegularFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>

namespace {

constexpr std::uint32_t TableMultiplier = 39916801u;  // 0x02611501
constexpr std::size_t SeedSize = 4;

constexpr std::uint32_t InventoryVersion = 4;
constexpr std::uint32_t ExtendedInventoryVersion = 11;

// The smallest item records (every string empty), and the least a bag or a
// stash tab frame takes.
constexpr std::uint32_t ClassicItemSize = 56;
constexpr std::uint32_t ExtendedItemSize = 72;
constexpr std::uint32_t ItemPositionSize = 8;
constexpr std::uint32_t BagFrameSize = 17;

// Record paths are plain ASCII; tab, CR and LF occur in real files.
bool IsRecordPath(QLatin1StringView text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x7F || (u < 0x20 && u != '\t' && u != '\r' && u != '\n')) return false;
  }
  return true;
}

[[noreturn]] void Raise(const char* message) { throw EError(QString::fromLatin1(message)); }

QByteArray ReadWholeFile(const QString& fileName) {
  return ReadFileBytes(fileName, TCharacterFile::MaxFileSize,
                       QStringLiteral("File too large for a character save (over 64 MB)"));
}

}  // namespace

TCharacterFile::TCharacterFile(const QString& AFileName) : TCharacterFile(ReadWholeFile(AFileName)) {}

TCharacterFile::TCharacterFile(QByteArray AData) : TCharacterFile(std::move(AData), {Magic}) {}

TCharacterFile::TCharacterFile(QByteArray AData, std::initializer_list<std::uint32_t> AFirstValues)
    : FData(std::move(AData)) {
  FBytes = reinterpret_cast<const std::uint8_t*>(FData.constData());
  FSize = static_cast<std::size_t>(FData.size());
  InitKey(AFirstValues);
}

std::uint32_t TCharacterFile::ChooseKeyConstant(std::uint32_t seed,
                                                std::initializer_list<std::uint32_t> firstValues) const {
  if (FSize < SeedSize + 4) return LegacyKeyConstant;
  const std::uint32_t scrambledFirst = qFromLittleEndian<std::uint32_t>(FBytes + SeedSize);
  for (const std::uint32_t constant : {GameKeyConstant, LegacyKeyConstant}) {
    for (const std::uint32_t first : firstValues) {
      if ((scrambledFirst ^ seed ^ constant) == first) return constant;
    }
  }
  return LegacyKeyConstant;
}

void TCharacterFile::InitKey(std::initializer_list<std::uint32_t> firstValues) {
  const std::uint32_t seed = qFromLittleEndian<std::uint32_t>(Take(SeedSize));
  FKeyConstant = ChooseKeyConstant(seed, firstValues);
  FKey = seed ^ FKeyConstant;
  std::uint32_t s = FKey;
  for (std::uint32_t& entry : FTable) {
    s = std::rotr(s, 1) * TableMultiplier;
    entry = s;
  }
}

void TCharacterFile::RaiseEndOfFile() { throw EReadError(QStringLiteral("Read beyond end of file")); }

// The key after a byte is the key before it XOR the byte's table entry, so
// the key after four bytes needs one step of the running key: the entries
// are combined beside it, and a read of thousands of bytes is not held up by
// one dependent step per byte.
void TCharacterFile::UpdateKey(const std::uint8_t* raw, std::size_t count) {
  const std::uint32_t* table = FTable.data();
  std::uint32_t key = FKey;
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) key ^= (table[raw[i]] ^ table[raw[i + 1]]) ^ (table[raw[i + 2]] ^ table[raw[i + 3]]);
  for (; i < count; ++i) key ^= table[raw[i]];
  FKey = key;
}

// Each byte is decoded with the key as it stands before it; as in UpdateKey,
// the running key takes one step per four bytes.
void TCharacterFile::DecodeBytes(const std::uint8_t* raw, std::size_t count, char* out) {
  const std::uint32_t* table = FTable.data();
  std::uint32_t key = FKey;
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const std::uint8_t r0 = raw[i];
    const std::uint8_t r1 = raw[i + 1];
    const std::uint8_t r2 = raw[i + 2];
    const std::uint8_t r3 = raw[i + 3];
    const std::uint32_t after0 = table[r0];
    const std::uint32_t after1 = after0 ^ table[r1];
    const std::uint32_t after2 = after1 ^ table[r2];
    out[i] = static_cast<char>(r0 ^ key);
    out[i + 1] = static_cast<char>(r1 ^ key ^ after0);
    out[i + 2] = static_cast<char>(r2 ^ key ^ after1);
    out[i + 3] = static_cast<char>(r3 ^ key ^ after2);
    key ^= after2 ^ table[r3];
  }
  for (; i < count; ++i) {
    const std::uint8_t r = raw[i];
    out[i] = static_cast<char>(r ^ key);
    key ^= table[r];
  }
  FKey = key;
}

float TCharacterFile::ReadFloat() { return std::bit_cast<float>(ReadInt(true)); }

std::uint8_t TCharacterFile::ReadByte() {
  const std::uint8_t raw = *Take(1);
  const auto value = static_cast<std::uint8_t>(raw ^ FKey);
  FKey ^= FTable[raw];
  return value;
}

std::uint16_t TCharacterFile::ReadWord() {
  const std::uint8_t* raw = Take(2);
  const auto value = static_cast<std::uint16_t>(qFromLittleEndian<std::uint16_t>(raw) ^ FKey);
  UpdateKey(raw, 2);
  return value;
}

// A count of UTF-16 units, then the units, low byte first.
QString TCharacterFile::ReadWideString() {
  const std::uint32_t units = ReadInt(true);
  const std::uint64_t bytes = std::uint64_t(units) * 2;
  const std::uint8_t* raw = Take(bytes);
  FScratch.Clear();
  TPathRef ref;
  DecodeBytes(raw, bytes, FScratch.Append(static_cast<std::uint32_t>(bytes), ref));
  const QLatin1StringView decoded = FScratch.View(ref);
  QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (std::uint32_t i = 0; i < units; ++i) out[i] = qFromLittleEndian<char16_t>(decoded.data() + 2 * i);
  return text;
}

QString TCharacterFile::ReadAnsiString() { return QString(ReadScratchText()); }

// An ANSI string decoded into the scratch buffer; valid until the next one.
QLatin1StringView TCharacterFile::ReadScratchText() {
  FScratch.Clear();
  return FScratch.View(ReadPath(FScratch));
}

// The key steps of ReadAnsiString without building the text, for the many
// strings of the file that are read past.
void TCharacterFile::SkipAnsiString() {
  const std::uint32_t length = ReadInt(true);
  UpdateKey(Take(length), length);
}

// An ANSI string decoded into APaths, its bytes kept as they are.
TPathRef TCharacterFile::ReadPath(TRecordPaths& APaths) {
  const std::uint32_t length = ReadInt(true);
  const std::uint8_t* raw = Take(length);
  TPathRef ref;
  DecodeBytes(raw, length, APaths.Append(length, ref));
  return ref;
}

void TCharacterFile::ReadHeader(TCharacterHeader& AHeader) {
  AHeader = TCharacterHeader();
  const std::uint32_t version = ReadInt(true);
  FVersions.Header = version;
  if (version != 1 && version != 2) {
    throw EError(QStringLiteral("Invalid header version %1").arg(version));
  }
  AHeader.Name = ReadWideString();
  AHeader.Sex = SexName(ReadByte());
  AHeader.Tag = ReadAnsiString();
  AHeader.Level = ReadInt(true);
  AHeader.Hardcore = FlagChar(ReadByte());
  if (version == 2) ReadByte();
  ResolveClassNames(AHeader);
}

// Reads a block's id and length; returns the length. The content starts at
// the position right after it.
std::uint32_t TCharacterFile::ReadBlockStart(std::uint32_t id) {
  if (ReadInt(true) != id) Raise("Invalid block ID");
  return ReadInt(false);
}

void TCharacterFile::CheckBlockEnd(std::uint32_t contentStart, std::uint32_t length, const char* sizeMessage,
                                   const char* crcMessage) {
  if (static_cast<std::uint32_t>(contentStart + length) != Position()) Raise(sizeMessage);
  if (ReadInt(false) != 0) Raise(crcMessage);
}

void TCharacterFile::ReadInformation(TCharacterInfo& AInfo) {
  AInfo = TCharacterInfo();
  const std::uint32_t length = ReadBlockStart(1);
  const std::uint32_t start = Position();
  const std::uint32_t version = ReadInt(true);
  FVersions.Info = version;
  if (version < 3 || version > 5) Raise("Invalid info version");
  AInfo.IsInMainQuest = FlagChar(ReadByte());
  AInfo.HasBeenInGame = FlagChar(ReadByte());
  AInfo.Difficulty = ReadByte();
  AInfo.GreatestDifficulty = ReadByte();
  AInfo.Money = ReadInt(true);
  if (version >= 4) {
    AInfo.GreatestSurvivalDifficulty = ReadByte();
    AInfo.CurrentTribute = ReadInt(true);
  }
  AInfo.CompassState = ReadByte();
  if (version <= 4) AInfo.LootMode = ReadInt(true);
  AInfo.SkillWindowHelp = FlagChar(ReadByte());
  AInfo.AltConfig = FlagChar(ReadByte());
  AInfo.AltConfigEnabled = FlagChar(ReadByte());
  AInfo.Texture = ReadAnsiString();
  if (version == 5) {
    const std::uint32_t count = ReadInt(true);
    UpdateKey(Take(count), count);
  }
  CheckBlockEnd(start, length, "Bad info block size", "Bad info block crc");
}

void TCharacterFile::ReadStats(TCharacterStats& AStats) {
  AStats = TCharacterStats();
  const std::uint32_t length = ReadBlockStart(2);
  const std::uint32_t start = Position();
  if (ReadInt(true) != 8) Raise("Invalid stats version");
  AStats.Level = ReadInt(true);
  AStats.Experience = ReadInt(true);
  AStats.ModifierPoints = ReadInt(true);
  AStats.SkillPoints = ReadInt(true);
  AStats.DevotionPoints = ReadInt(true);
  AStats.TotalDevotion = ReadInt(true);
  AStats.Physique = ReadFloat();
  AStats.Cunning = ReadFloat();
  AStats.Spirit = ReadFloat();
  AStats.Health = ReadFloat();
  AStats.Energy = ReadFloat();
  CheckBlockEnd(start, length, "Bad stat block size", "Bad start block crc");
}

// The end of a block, or of the file when the block claims more than it holds.
std::uint32_t TCharacterFile::BlockEnd(std::uint32_t contentStart, std::uint32_t length) const {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t(contentStart) + length, FSize));
}

// The size of the smallest item record of the layout being read.
std::uint32_t TCharacterFile::ItemRecordSize() const {
  return FItemLayout == TItemLayout::Classic ? ClassicItemSize : ExtendedItemSize;
}

// A frame that runs past the end of the file is a read beyond its end; one
// that runs past the end of the block that holds it is a size fault.
void TCharacterFile::CheckFrameFits(std::uint32_t AStart, std::uint32_t ALength, std::uint32_t AOuterEnd,
                                    const char* ASizeMessage) const {
  const std::uint64_t end = std::uint64_t(AStart) + ALength;
  if (end > FSize) RaiseEndOfFile();
  if (end > AOuterEnd) Raise(ASizeMessage);
}

// Entries that cannot fit in the rest of the file are a read beyond its end;
// entries that fit the file but not their block are a count fault.
void TCharacterFile::CheckCount(std::uint32_t ACount, std::uint32_t AEntrySize, std::uint32_t AEnd) const {
  const std::uint64_t needed = std::uint64_t(ACount) * AEntrySize;
  if (needed > FSize - FPosition) RaiseEndOfFile();
  const std::uint64_t here = Position();
  const std::uint64_t left = AEnd >= here ? AEnd - here : 0;
  if (needed > left) Raise("Item count too large for its block");
}

void TCharacterFile::ReadItemPath(TRecordPaths* paths, TPathRef& path) {
  if (paths != nullptr) {
    path = ReadPath(*paths);
  } else {
    SkipAnsiString();
  }
}

// One of the two slots after the augment seed in the extended layout: a
// record path, or a plain value when the block is read the second way.
void TCharacterFile::ReadUncertainSlot() {
  if (FItemLayout == TItemLayout::ExtendedWithValues) {
    ReadInt(true);
    return;
  }
  if (!IsRecordPath(ReadScratchText())) Raise("Invalid record path in an item");
}

// base, prefix, suffix, modifier, transmute, seed, relic, relic bonus, relic
// seed, augment, a value, augment seed, [two uncertain slots], relic
// completion, stack count, [two reroll counts].
// Without APaths the record paths are read past.
void TCharacterFile::ReadItem(TRecordPaths* APaths, TItemRecord& AItem) {
  ReadItemPath(APaths, AItem.Base);
  ReadItemPath(APaths, AItem.Prefix);
  ReadItemPath(APaths, AItem.Suffix);
  SkipAnsiString();
  SkipAnsiString();
  ReadInt(true);
  ReadItemPath(APaths, AItem.Relic);
  SkipAnsiString();
  ReadInt(true);
  ReadItemPath(APaths, AItem.Augment);
  ReadInt(true);
  ReadInt(true);
  const bool extended = FItemLayout != TItemLayout::Classic;
  if (extended) {
    ReadUncertainSlot();
    ReadUncertainSlot();
  }
  ReadInt(true);
  AItem.Stack = ReadInt(true);
  if (extended) {
    ReadInt(true);
    ReadInt(true);
  }
}

void TCharacterFile::ReadItemBlock(bool AExtended, TPlacedItems* AItems, const std::function<void()>& AReadBody) {
  // The block's paths never take more bytes than the file has left: room for
  // them at once, so that appending them moves nothing.
  if (AItems != nullptr) AItems->Paths().Reserve(static_cast<qsizetype>(Remaining()));
  const TReadState start{FPosition, FKey};
  const TPlacedItems::TMark itemsBefore = AItems != nullptr ? AItems->Mark() : TPlacedItems::TMark();
  auto cutBack = [&] {
    if (AItems != nullptr) AItems->CutBack(itemsBefore);
  };
  std::exception_ptr firstError;
  try {
    FItemLayout = AExtended ? TItemLayout::ExtendedWithPaths : TItemLayout::Classic;
    AReadBody();
    return;
  } catch (const EError&) {
    cutBack();
    if (!AExtended) throw;
    firstError = std::current_exception();
  }
  FPosition = start.Position;
  FKey = start.Key;
  try {
    FItemLayout = TItemLayout::ExtendedWithValues;
    AReadBody();
  } catch (const EError&) {
    cutBack();
    std::rethrow_exception(firstError);
  }
}

// The slot's paths go to AEquipment whether or not the items are read.
void TCharacterFile::ReadEquippedItem(TCharacterEquipment& AEquipment, int slot, TPlacedItems* items) {
  TRecordPaths& paths = items != nullptr ? items->Paths() : FEquippedPaths;
  if (items == nullptr) paths.Clear();
  TItemRecord item;
  ReadItem(&paths, item);
  ReadByte();
  const auto index = static_cast<std::size_t>(slot);
  AEquipment.Slot(slot) = paths.Text(item.Base);
  AEquipment.Prefix[index] = paths.Text(item.Prefix);
  AEquipment.Suffix[index] = paths.Text(item.Suffix);
  if (items != nullptr && !item.Base.IsEmpty()) items->Add({item, TItemContainer::Equipped, slot});
}

// A bag frame: id 0, length, a flag, the item count, then each item with its
// cell. Position 0 is the main bag. A count is taken as signed: a negative
// one holds no items.
void TCharacterFile::ReadBag(int position, std::uint32_t blockEnd, TPlacedItems* items) {
  if (ReadInt(true) != 0) Raise("Invalid block ID");
  const std::uint32_t length = ReadInt(false);
  const std::uint32_t start = Position();
  CheckFrameFits(start, length, blockEnd, "Bad bag size");
  ReadByte();
  const auto count = static_cast<std::int32_t>(ReadInt(true));
  if (count > 0)
    CheckCount(static_cast<std::uint32_t>(count), ItemRecordSize() + ItemPositionSize, BlockEnd(start, length));
  const TItemContainer container = position == 0 ? TItemContainer::Inventory : TItemContainer::Bag;
  TRecordPaths* paths = items != nullptr ? &items->Paths() : nullptr;
  for (std::int32_t i = 0; i < count; ++i) {
    TItemRecord item;
    ReadItem(paths, item);
    item.X = static_cast<std::int32_t>(ReadInt(true));
    item.Y = static_cast<std::int32_t>(ReadInt(true));
    if (items != nullptr) items->Add({item, container, position});
  }
  CheckBlockEnd(start, length, "Bad bag size", "Bad start block crc");
}

void TCharacterFile::ReadInventoryBody(TCharacterEquipment& AEquipment, std::uint32_t blockEnd, TPlacedItems* items) {
  AEquipment = TCharacterEquipment();
  if (ReadByte() == 0) return;
  const auto bags = static_cast<std::int32_t>(ReadInt(true));
  ReadInt(true);
  ReadInt(true);
  if (bags > 0) CheckCount(static_cast<std::uint32_t>(bags), BagFrameSize, blockEnd);
  for (std::int32_t i = 0; i < bags; ++i) ReadBag(i, blockEnd, items);
  ReadByte();
  for (int slot = esHead; slot <= esRelic; ++slot) ReadEquippedItem(AEquipment, slot, items);
  ReadByte();
  ReadEquippedItem(AEquipment, esWeapon1, items);
  ReadEquippedItem(AEquipment, esWeapon2, items);
  ReadByte();
  ReadEquippedItem(AEquipment, esWeapon1Alt, items);
  ReadEquippedItem(AEquipment, esWeapon2Alt, items);
}

void TCharacterFile::ReadEquipment(TCharacterEquipment& AEquipment, TPlacedItems* AItems) {
  AEquipment = TCharacterEquipment();
  const std::uint32_t length = ReadBlockStart(3);
  const std::uint32_t start = Position();
  const std::uint32_t version = ReadInt(true);
  FVersions.Inventory = version;
  if (version != InventoryVersion && version != ExtendedInventoryVersion) Raise("Invalid inventory");
  ReadItemBlock(version == ExtendedInventoryVersion, AItems, [&] {
    ReadInventoryBody(AEquipment, BlockEnd(start, length), AItems);
    CheckBlockEnd(start, length, "Bad start block size", "Bad start block crc");
  });
}

void TCharacterFile::ReadStashItems(std::uint32_t count, TItemContainer container, int tab, TPlacedItems& items) {
  for (std::uint32_t i = 0; i < count; ++i) {
    TItemRecord item;
    ReadItem(&items.Paths(), item);
    const float x = ReadFloat();
    const float y = ReadFloat();
    // Cells are whole numbers; anything else (or out of range) counts as 0.
    item.X = x >= 0 && x < 1e6f ? static_cast<int>(x) : 0;
    item.Y = y >= 0 && y < 1e6f ? static_cast<int>(y) : 0;
    items.Add({item, container, tab});
  }
}

void TCharacterFile::ReadStashTab(bool AExtended, TItemContainer AContainer, int ATab, TPlacedItems& AItems) {
  if (ReadInt(true) != 0) Raise("Invalid block ID");
  const std::uint32_t length = ReadInt(false);
  const std::uint32_t start = Position();
  CheckFrameFits(start, length, static_cast<std::uint32_t>(std::min<std::size_t>(FSize, UINT32_MAX)),
                 "Bad stash tab size");
  ReadInt(true);  // width
  ReadInt(true);  // height
  const std::uint32_t count = ReadInt(true);
  CheckCount(count, ItemRecordSize() + ItemPositionSize, BlockEnd(start, length));
  ReadStashItems(count, AContainer, ATab, AItems);
  if (AExtended) {
    for (int i = 0; i < 4; ++i) ReadInt(true);  // border, border colour, symbol, symbol colour
    ReadWideString();                           // the tab's name
  }
  CheckBlockEnd(start, length, "Bad stash tab size", "Bad stash tab crc");
}

void TCharacterFile::ReadStashTabs(bool AExtended, TItemContainer AContainer, std::uint32_t ABlockEnd,
                                   TPlacedItems& AItems, std::vector<int>* ATabItemCounts) {
  if (ATabItemCounts != nullptr) ATabItemCounts->clear();
  const std::uint32_t tabs = ReadInt(true);
  CheckCount(tabs, TabFrameSize, ABlockEnd);
  for (std::uint32_t tab = 0; tab < tabs; ++tab) {
    const std::size_t before = AItems.size();
    ReadStashTab(AExtended, AContainer, static_cast<int>(tab), AItems);
    if (ATabItemCounts != nullptr) ATabItemCounts->push_back(static_cast<int>(AItems.size() - before));
  }
}

// Block 4: its version, then one page (version 5) or the tab frames.
void TCharacterFile::ReadPersonalStash(TPlacedItems& AItems) {
  const std::uint32_t length = ReadBlockStart(4);
  const std::uint32_t start = Position();
  CheckFrameFits(start, length, static_cast<std::uint32_t>(std::min<std::size_t>(FSize, UINT32_MAX)),
                 "Bad personal stash size");
  const std::uint32_t version = ReadInt(true);
  if (version != 5 && version != 6 && version != 11) {
    throw EError(QStringLiteral("Unknown personal stash version %1").arg(version));
  }
  const bool extended = HasExtendedItems(version);
  ReadItemBlock(extended, &AItems, [&] {
    if (version == 5) {
      ReadInt(true);
      ReadInt(true);
      const std::uint32_t count = ReadInt(true);
      CheckCount(count, ItemRecordSize() + ItemPositionSize, BlockEnd(start, length));
      ReadStashItems(count, TItemContainer::PersonalStash, 0, AItems);
    } else {
      ReadStashTabs(extended, TItemContainer::PersonalStash, BlockEnd(start, length), AItems);
    }
    CheckBlockEnd(start, length, "Bad personal stash size", "Bad personal stash crc");
  });
}
