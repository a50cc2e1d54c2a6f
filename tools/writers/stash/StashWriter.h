#pragma once

// Builds shared stash files (transfer.gst, transfer.gsh) and reagent stash
// files from a description, for tests, benchmarks and fuzz seeds.
//
// The defaults describe a valid shared stash of the current game (version
// 11). Every value the reader checks is a field of its own, so a fault is one
// changed field; lengths are computed unless an adjustment is given.

#include "writers/gdc/GdcWriter.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct TGstReagent {
  QByteArray Record;
  std::uint32_t Count = 1;
};

struct TGstFile {
  std::uint32_t Seed = 0x2C3D4E5Fu;
  std::uint32_t KeyConstant = 0x55555555u;
  // 2 for a shared stash, 1 for a reagent stash.
  std::uint32_t Kind = 2;
  TGdcBlockFrame Frame{18, 0, 0};
  std::uint32_t Version = 11;
  std::uint32_t Zero = 0;
  QByteArray ModName;
  std::uint8_t ExpansionFlags = 7;  // versions 5 and 11 only
  std::vector<TGdcStashTab> Tabs;
  // Written in place of the number of tabs (or reagents) when set.
  std::optional<std::uint32_t> TabCount;
  // Reagent stash only (Kind 1, Frame.Id 20, Version 1).
  std::vector<TGstReagent> Reagents;
  QByteArray Trailing;
};

QByteArray WriteGst(const TGstFile& AStash);
// A reagent stash description with the given entries.
TGstFile MakeReagentStash(std::vector<TGstReagent> AEntries);
// A shared stash of AVersion whose tab i holds ATabItems[i] items named
// "records/items/test/tN_iM.dbr", each with a stack of 1.
TGstFile MakeSharedStash(std::uint32_t AVersion, const std::vector<int>& ATabItems);
