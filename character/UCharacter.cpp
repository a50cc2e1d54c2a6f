#include "character/UCharacter.h"

#include "character/UFileReader.h"
#include "core/platform/Errors.h"

#include <memory>

TCharacter::TCharacter(const QString& AFileName, TCharacterContent AContent) {
  Load(AContent, [&] { return std::make_unique<TCharacterFile>(AFileName); });
}

TCharacter::TCharacter(QByteArray AData, const QString& /*AFileName*/, TCharacterContent AContent) {
  Load(AContent, [&] { return std::make_unique<TCharacterFile>(std::move(AData)); });
}

template <typename OpenReader>
void TCharacter::Load(TCharacterContent AContent, OpenReader openReader) {
  // A file that cannot be opened or read is one more load error: the
  // caller reports it with the others, and nothing else stops.
  const std::unique_ptr<TCharacterFile> reader = openReader();
  if (reader->ReadInt(true) != TCharacterFile::Magic) {
    throw EError(QStringLiteral("Invalid player.gdc file"));
  }
  reader->ReadHeader(FHeader);
  if (reader->ReadInt(false) != 0) throw EError(QStringLiteral("Invalid header checksum"));
  FVersions.File = reader->ReadInt(true);
  if (FVersions.File < 6 || FVersions.File > 8) {
    throw EError(QStringLiteral("Invalid file version %1").arg(FVersions.File));
  }
  for (int i = 0; i < 16; ++i) reader->ReadByte();
  reader->ReadInformation(FInfo);
  reader->ReadStats(FStats);
  const bool withItems = AContent == TCharacterContent::WithItems;
  reader->ReadEquipment(FEquipment, withItems ? &FItems : nullptr);
  // A file that ends with the inventory block has no personal stash (files
  // written by older tools); anything after it must be one.
  if (withItems && reader->Remaining() > 0) {
    try {
      reader->ReadPersonalStash(FItems);
    } catch (const EError& error) {
      FItemsError = QStringLiteral("Personal stash: ") + error.Message();
    }
  }

  const TFormatVersions& blockVersions = reader->Versions();
  FVersions.Header = blockVersions.Header;
  FVersions.Info = blockVersions.Info;
  FVersions.Inventory = blockVersions.Inventory;
}
