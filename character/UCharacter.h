#pragma once

// Loads one character save file into its four records.

#include "character/UItemRecords.h"
#include "character/UModels.h"

#include <QByteArray>
#include <QString>

// What a load reads: the blocks the character list needs, or those and every
// item the character holds.
enum class TCharacterContent : std::uint8_t { ListOnly, WithItems };

class TCharacter {
public:
  // Loads the file completely. A format violation raises EError with the
  // message naming it; a read past the end (also a file shorter than its
  // seed) raises EReadError; a file that cannot be opened or read, or is not
  // a regular file, raises EFileError with the reason. None of them ends the
  // program: the caller decides how to report them.
  // With TCharacterContent::WithItems it goes on to the personal stash block;
  // a fault there leaves the character loaded and is kept in ItemsError().
  explicit TCharacter(const QString& AFileName, TCharacterContent AContent = TCharacterContent::ListOnly);
  // Loads from bytes in memory; AFileName names them for the caller.
  TCharacter(QByteArray AData, const QString& AFileName, TCharacterContent AContent = TCharacterContent::ListOnly);

  const TCharacterHeader& Header() const { return FHeader; }
  const TCharacterInfo& Information() const { return FInfo; }
  const TCharacterStats& Stats() const { return FStats; }
  const TCharacterEquipment& Equipment() const { return FEquipment; }
  // The format versions the file was written with.
  const TFormatVersions& Versions() const { return FVersions; }
  // Every item read (WithItems only): equipped, in the bags, in the personal
  // stash, in file order.
  const TPlacedItems& Items() const { return FItems; }
  // Moves the items out, leaving none.
  TPlacedItems TakeItems() { return std::move(FItems); }
  // Why the personal stash could not be read (its items are then left out);
  // empty when it was read.
  const QString& ItemsError() const { return FItemsError; }

private:
  template <typename OpenReader>
  void Load(TCharacterContent AContent, OpenReader openReader);

  TCharacterHeader FHeader;
  TCharacterInfo FInfo;
  TCharacterStats FStats;
  TCharacterEquipment FEquipment;
  TFormatVersions FVersions;
  TPlacedItems FItems;
  QString FItemsError;
};
