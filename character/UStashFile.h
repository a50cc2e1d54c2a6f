#pragma once

// Reader of the shared stash files of the save folder (transfer.gst for
// softcore characters, transfer.gsh for hardcore ones) and of the reagent
// stash (reagents.gst). They are scrambled like the character save; the
// reader never writes.

#include "character/UItemRecords.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

enum class TStashKind : std::uint8_t { SharedStash, Reagents };

struct TReagentEntry {
  QString Record;
  std::uint32_t Count = 0;
};

struct TStashContents {
  TStashKind Kind = TStashKind::SharedStash;
  std::uint32_t Version = 0;
  // Shared stash: the number of items of each tab, and the items (container
  // SharedStash, index = tab).
  std::vector<int> TabItemCounts;
  TPlacedItems Items;
  // Reagent stash: its entries.
  std::vector<TReagentEntry> Reagents;
};

// Reads a stash file from bytes. A format fault, an unknown version or a
// read past the end raises EError naming it; nothing is allocated beyond
// what the bytes can hold.
TStashContents ReadStash(QByteArray AData);
// The same from a file (at most 64 MB); an unreadable file raises EFileError.
TStashContents ReadStashFile(const QString& AFileName);
