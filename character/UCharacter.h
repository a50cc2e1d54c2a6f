#pragma once

// Loads one character save file into its four records.

#include "character/UModels.h"

#include <QByteArray>
#include <QString>

class TCharacter {
public:
  // Loads the file completely. A format violation raises EError with the
  // message naming it; a read past the end (also a file shorter than its
  // seed) raises EReadError; a file that cannot be opened or read, or is not
  // a regular file, raises EFileError with the reason. None of them ends the
  // program: the caller decides how to report them.
  explicit TCharacter(const QString& AFileName);
  // Loads from bytes in memory; AFileName names them for the caller.
  TCharacter(QByteArray AData, const QString& AFileName);

  const TCharacterHeader& Header() const { return FHeader; }
  const TCharacterInfo& Information() const { return FInfo; }
  const TCharacterStats& Stats() const { return FStats; }
  const TCharacterEquipment& Equipment() const { return FEquipment; }
  // The format versions the file was written with.
  const TFormatVersions& Versions() const { return FVersions; }

private:
  template <typename OpenReader>
  void Load(OpenReader openReader);

  TCharacterHeader FHeader;
  TCharacterInfo FInfo;
  TCharacterStats FStats;
  TCharacterEquipment FEquipment;
  TFormatVersions FVersions;
};
