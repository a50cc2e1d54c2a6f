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
  // message naming it; a read past the end raises EReadError. A file that
  // cannot be opened, or is shorter than its seed, is first reported through
  // ReportFatalError ("Unable to process CHAR file", the path, the reason);
  // when that handler returns, the open error is raised.
  // With TCharacterContent::WithItems it goes on to the personal stash block;
  // a fault there leaves the character loaded and is kept in ItemsError().
  explicit TCharacter(const QString& AFileName, TCharacterContent AContent = TCharacterContent::ListOnly);
  // Loads from bytes in memory; AFileName only names them in reports.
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
  // Why the personal stash could not be read (its items are then left out);
  // empty when it was read.
  const QString& ItemsError() const { return FItemsError; }

private:
  template <typename OpenReader>
  void Load(const QString& AFileName, TCharacterContent AContent, OpenReader openReader);

  TCharacterHeader FHeader;
  TCharacterInfo FInfo;
  TCharacterStats FStats;
  TCharacterEquipment FEquipment;
  TFormatVersions FVersions;
  TPlacedItems FItems;
  QString FItemsError;
};
