/*
 * Assembles a character save in a fixed order: magic, header, held checksum, file version, sixteen
 * raw bytes, then the info, stats and inventory blocks and an optional personal stash block. Each
 * block is framed by a TBlockWriter that holds the length until Close. Version fields decide which
 * fields a block writes. Optional counts, when set, replace the computed number of bags, items or
 * tabs, so a mismatch with the entries actually written can be produced. The item and tab writers
 * are shared with the stash writer.
 */
#include "writers/gdc/GdcWriter.h"

#include "core/platform/TextFile.h"
#include "writers/gdc/GdcEncoder.h"

namespace {

// FNV-1a: the same item seed on every machine and Qt version.
std::uint32_t StableHash(const QByteArray& bytes) {
  std::uint32_t hash = 2166136261u;
  // Each byte is XORed into the hash, and the result is multiplied modulo 2^32.
  for (const char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return hash;
}

// The item count of a stash page or tab (or its stand-in), then each item
// with its cell.
void WriteStashItems(TGdcEncoder& out, const TGdcStashTab& tab, bool extended) {
  // A set ItemCount is written even when it differs from the number of items that follow.
  out.WriteInt(tab.ItemCount.value_or(static_cast<std::uint32_t>(tab.Items.size())));
  for (const TGdcStashItem& entry : tab.Items) {
    WriteGdcItem(out, entry.Item, extended);
    out.WriteFloat(entry.X);
    out.WriteFloat(entry.Y);
  }
}

void WriteHeader(TGdcEncoder& out, const TGdcSave& s) {
  out.WriteInt(s.HeaderVersion);
  out.WriteWideString(s.Name);
  out.WriteByte(s.Sex);
  out.WriteAnsiString(s.Tag);
  out.WriteInt(s.Level);
  out.WriteByte(s.Hardcore);
  if (s.HeaderVersion == 2) out.WriteByte(s.HeaderExtra);
}

void WriteInfo(TGdcEncoder& out, const TGdcSave& s) {
  TBlockWriter block(out, s.InfoFrame);
  const std::uint32_t v = s.InfoVersion;
  out.WriteInt(v);
  out.WriteByte(s.IsInMainQuest);
  out.WriteByte(s.HasBeenInGame);
  out.WriteByte(s.Difficulty);
  out.WriteByte(s.GreatestDifficulty);
  out.WriteInt(s.Money);
  // For example, version 5 writes the survival difficulty and tribute, skips the loot mode and
  // ends with InfoExtra. Version 3 writes the loot mode only.
  if (v >= 4) {
    out.WriteByte(s.GreatestSurvivalDifficulty);
    out.WriteInt(s.CurrentTribute);
  }
  out.WriteByte(s.CompassState);
  if (v <= 4) out.WriteInt(s.LootMode);
  out.WriteByte(s.SkillWindowHelp);
  out.WriteByte(s.AltConfig);
  out.WriteByte(s.AltConfigEnabled);
  out.WriteAnsiString(s.Texture);
  if (v == 5) out.WriteAnsiString(s.InfoExtra);
  block.Close();
}

void WriteStats(TGdcEncoder& out, const TGdcSave& s) {
  TBlockWriter block(out, s.StatsFrame);
  out.WriteInt(s.StatsVersion);
  for (const std::uint32_t value :
       {s.StatsLevel, s.Experience, s.ModifierPoints, s.SkillPoints, s.DevotionPoints, s.TotalDevotion}) {
    out.WriteInt(value);
  }
  for (const float value : {s.Physique, s.Cunning, s.Spirit, s.Health, s.Energy}) out.WriteFloat(value);
  block.Close();
}

void WriteItem(TGdcEncoder& out, const TGdcItem& item, std::uint32_t inventoryVersion) {
  // An inventory version of 11 or more selects the extended item layout.
  WriteGdcItem(out, item, inventoryVersion >= 11);
}

void WriteBag(TGdcEncoder& out, const TGdcBag& bag, std::uint32_t inventoryVersion) {
  out.WriteInt(bag.Id);
  // A bag has its own held length, like a block but with no adjustment.
  const qsizetype lengthAt = out.ReserveHeldInt();
  out.WriteByte(bag.Flag);
  out.WriteInt(bag.ItemCount.value_or(static_cast<std::uint32_t>(bag.Items.size())));
  for (const TGdcBagItem& entry : bag.Items) {
    WriteItem(out, entry.Item, inventoryVersion);
    out.WriteInt(entry.X);
    out.WriteInt(entry.Y);
  }
  // The length counts from just after the length field itself. For example, an empty bag gives 1
  // flag byte plus 4 count bytes, so 5.
  out.PatchHeldInt(lengthAt, static_cast<std::uint32_t>(out.Position() - (lengthAt + 4)));
  // The trailer is written with the key held, like the trailers of blocks.
  out.WriteInt(bag.Trailer, false);
}

void WriteEquipped(TGdcEncoder& out, const TGdcSave& s, std::size_t from, std::size_t to) {
  // Writes the half-open range of slots [from, to), each item followed by its attached byte.
  for (std::size_t slot = from; slot < to; ++slot) {
    WriteItem(out, s.Equipped[slot], s.InventoryVersion);
    out.WriteByte(s.EquippedAttached[slot]);
  }
}

void WriteInventory(TGdcEncoder& out, const TGdcSave& s) {
  TBlockWriter block(out, s.InventoryFrame);
  out.WriteInt(s.InventoryVersion);
  out.WriteByte(s.HasItems);
  // With HasItems zero, the block holds only the version and this flag.
  if (s.HasItems != 0) {
    out.WriteInt(s.BagCount.value_or(static_cast<std::uint32_t>(s.Bags.size())));
    out.WriteInt(s.FocusedBag);
    out.WriteInt(s.SelectedBag);
    for (const TGdcBag& bag : s.Bags) WriteBag(out, bag, s.InventoryVersion);
    out.WriteByte(s.EquipmentSeparator);
    // The three calls cover slots [esHead, esWeapon1), [esWeapon1, esWeapon1Alt) and
    // [esWeapon1Alt, EquipmentSlotCount), with a separator byte before each range.
    WriteEquipped(out, s, esHead, esWeapon1);
    out.WriteByte(s.WeaponSeparator);
    WriteEquipped(out, s, esWeapon1, esWeapon1Alt);
    out.WriteByte(s.AltWeaponSeparator);
    WriteEquipped(out, s, esWeapon1Alt, EquipmentSlotCount);
  }
  block.Close();
}

void WritePersonalStash(TGdcEncoder& out, const TGdcSave& s) {
  TBlockWriter block(out, s.PersonalStashFrame);
  const std::uint32_t version = s.PersonalStashVersion;
  out.WriteInt(version);
  if (version == 5) {
    // Without tabs, a default tab is written: width 10, height 18, no items. Only width, height
    // and items are used; the tab's id, look, name and trailer are ignored.
    const TGdcStashTab page = s.PersonalStashTabs.empty() ? TGdcStashTab() : s.PersonalStashTabs.front();
    out.WriteInt(page.Width);
    out.WriteInt(page.Height);
    WriteStashItems(out, page, false);
  } else {
    out.WriteInt(s.PersonalStashTabCount.value_or(static_cast<std::uint32_t>(s.PersonalStashTabs.size())));
    for (const TGdcStashTab& tab : s.PersonalStashTabs) WriteGdcStashTab(out, tab, version >= 11);
  }
  block.Close();
}

}  // namespace

void WriteGdcItem(TGdcEncoder& AOut, const TGdcItem& AItem, bool AExtended) {
  AOut.WriteAnsiString(AItem.Base);
  AOut.WriteAnsiString(AItem.Prefix);
  AOut.WriteAnsiString(AItem.Suffix);
  AOut.WriteAnsiString(AItem.Modifier);
  AOut.WriteAnsiString(AItem.Transmute);
  AOut.WriteInt(AItem.Seed);
  AOut.WriteAnsiString(AItem.Relic);
  AOut.WriteAnsiString(AItem.RelicBonus);
  AOut.WriteInt(AItem.RelicSeed);
  AOut.WriteAnsiString(AItem.Augment);
  AOut.WriteInt(AItem.Unknown);
  AOut.WriteInt(AItem.AugmentSeed);
  if (AExtended) {
    // The same two slots, written either as two ints or as two length-prefixed strings.
    if (AItem.ExtraSlotsAsValues) {
      AOut.WriteInt(AItem.ExtraValues[0]);
      AOut.WriteInt(AItem.ExtraValues[1]);
    } else {
      AOut.WriteAnsiString(AItem.ExtraPath1);
      AOut.WriteAnsiString(AItem.ExtraPath2);
    }
  }
  AOut.WriteInt(AItem.RelicCompletion);
  AOut.WriteInt(AItem.Stack);
  if (AExtended) {
    AOut.WriteInt(AItem.Rerolls[0]);
    AOut.WriteInt(AItem.Rerolls[1]);
  }
}

// The id and the held length are written here, so block content must follow construction and
// precede Close.
TBlockWriter::TBlockWriter(TGdcEncoder& AEncoder, const TGdcBlockFrame& AFrame) : FEncoder(AEncoder), FFrame(AFrame) {
  FEncoder.WriteInt(AFrame.Id);
  FLengthAt = FEncoder.ReserveHeldInt();
}

void TBlockWriter::Close() {
  // Everything after the length field up to now is counted. LengthAdjust is signed and added
  // before the unsigned cast; for example, 10 content bytes with an adjustment of -1 store 9.
  const qsizetype length = FEncoder.Position() - (FLengthAt + 4);
  FEncoder.PatchHeldInt(FLengthAt, static_cast<std::uint32_t>(length + FFrame.LengthAdjust));
  FEncoder.WriteInt(FFrame.Trailer, false);
}

void WriteGdcStashTab(TGdcEncoder& AOut, const TGdcStashTab& ATab, bool AExtended) {
  // The tab's own id, adjustment and trailer form its frame.
  TBlockWriter frame(AOut, {ATab.Id, ATab.LengthAdjust, ATab.Trailer});
  AOut.WriteInt(ATab.Width);
  AOut.WriteInt(ATab.Height);
  WriteStashItems(AOut, ATab, AExtended);
  if (AExtended) {
    for (const std::uint32_t value : ATab.Look) AOut.WriteInt(value);
    AOut.WriteWideString(ATab.Name);
  }
  frame.Close();
}

QByteArray WriteGdc(const TGdcSave& ASave) {
  TGdcEncoder out(ASave.Seed, ASave.KeyConstant);
  out.WriteInt(ASave.Magic);
  WriteHeader(out, ASave);
  // The checksum is held, so its value does not affect the key for anything after it.
  out.WriteInt(ASave.HeaderChecksum, false);
  out.WriteInt(ASave.FileVersion);
  for (const std::uint8_t b : ASave.Unknown) out.WriteByte(b);
  WriteInfo(out, ASave);
  WriteStats(out, ASave);
  WriteInventory(out, ASave);
  // A version of 0 omits the block entirely.
  if (ASave.PersonalStashVersion != 0) WritePersonalStash(out, ASave);
  // Trailing is appended after scrambling, so its bytes go out unchanged.
  return out.Bytes() + ASave.Trailing;
}

void WriteGdcFile(const QString& AFileName, const TGdcSave& ASave) { WriteFileBytesAtomic(AFileName, WriteGdc(ASave)); }

TGdcItem MakeItem(const QByteArray& ABase, const QByteArray& APrefix, const QByteArray& ASuffix) {
  TGdcItem item;
  item.Base = ABase;
  item.Prefix = APrefix;
  item.Suffix = ASuffix;
  if (!ABase.isEmpty()) {
    // The seed is masked to 31 bits. An empty base keeps seed and stack at 0.
    item.Seed = StableHash(ABase) & 0x7FFFFFFFu;
    item.Stack = 1;
  }
  return item;
}
