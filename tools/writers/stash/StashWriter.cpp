/*
 * Builds stash files through the same encoder. After the plain seed comes Kind, then one outer
 * block holding the version, a held zero and the mod name. A reagent stash (Kind 1) then writes
 * its entries, each in its own block with a zeroed frame. Any other kind writes expansion flags
 * from version 5 on, then tabs that are extended from version 11 on. Trailing is appended
 * unscrambled, and the two Make helpers fill in descriptions for the common cases.
 */
#include "writers/stash/StashWriter.h"

#include "writers/gdc/GdcEncoder.h"

QByteArray WriteGst(const TGstFile& AStash) {
  TGdcEncoder out(AStash.Seed, AStash.KeyConstant);
  out.WriteInt(AStash.Kind);
  TBlockWriter block(out, AStash.Frame);
  out.WriteInt(AStash.Version);
  // The zero is held, so it does not advance the key.
  out.WriteInt(AStash.Zero, false);
  out.WriteAnsiString(AStash.ModName);
  if (AStash.Kind == 1) {
    out.WriteInt(AStash.TabCount.value_or(static_cast<std::uint32_t>(AStash.Reagents.size())));
    for (const TGstReagent& entry : AStash.Reagents) {
      // An empty frame gives id 0, no adjustment and a trailer of 0.
      TBlockWriter entryFrame(out, {});
      out.WriteAnsiString(entry.Record);
      out.WriteInt(entry.Count);
      entryFrame.Close();
    }
  } else {
    if (AStash.Version >= 5) out.WriteByte(AStash.ExpansionFlags);
    out.WriteInt(AStash.TabCount.value_or(static_cast<std::uint32_t>(AStash.Tabs.size())));
    for (const TGdcStashTab& tab : AStash.Tabs) WriteGdcStashTab(out, tab, AStash.Version >= 11);
  }
  block.Close();
  return out.Bytes() + AStash.Trailing;
}

TGstFile MakeReagentStash(std::vector<TGstReagent> AEntries) {
  TGstFile stash;
  stash.Kind = 1;
  // The reagent stash's kind, block id and version differ from the shared stash defaults.
  stash.Frame.Id = 20;
  stash.Version = 1;
  stash.Reagents = std::move(AEntries);
  return stash;
}

TGstFile MakeSharedStash(std::uint32_t AVersion, const std::vector<int>& ATabItems) {
  TGstFile stash;
  stash.Version = AVersion;
  for (std::size_t t = 0; t < ATabItems.size(); ++t) {
    TGdcStashTab tab;
    for (int i = 0; i < ATabItems[t]; ++i) {
      // For example, tab 1, item 12 gives "records/items/test/t1_i12.dbr", at cell x 2, y 1.
      const QByteArray path = "records/items/test/t" + QByteArray::number(static_cast<qulonglong>(t)) + "_i" +
                              QByteArray::number(i) + ".dbr";
      // Ten items per row: x is i modulo 10, and y is i divided by 10.
      tab.Items.push_back({MakeItem(path), static_cast<float>(i % 10), static_cast<float>(i / 10)});
    }
    stash.Tabs.push_back(std::move(tab));
  }
  return stash;
}
