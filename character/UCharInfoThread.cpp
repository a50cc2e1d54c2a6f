/*
 * Turns one character save file into the list row, slot texts and slot record paths that the
 * refresh shows, on a worker thread. Execute loads a TCharacter, builds a TGatheredCharacter from
 * it through GatheredCharacter, and, when a collector is set, then moves the character into it.
 * Errors are caught and kept in FFailed and FError instead of leaving the thread. Row fields are
 * escaped so that a delimiter inside a name stays inside its field.
 */
#include "character/UCharInfoThread.h"

#include "character/UCharacter.h"
#include "character/UCharacterRows.h"
#include "character/UEquipment.h"
#include "character/UEquipmentText.h"
#include "character/UItemIndex.h"
#include "core/TextTable.h"
#include "core/platform/Errors.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

QString EscapeRowField(QString AField) { return AField.replace(CharacterRowDelimiter, CharacterRowDelimiterStandIn); }

QString UnescapeRowField(QString AField) { return AField.replace(CharacterRowDelimiterStandIn, CharacterRowDelimiter); }

QStringList SplitCharacterRow(const QString& ARow) {
  QStringList fields = ARow.split(CharacterRowDelimiter);
  for (QString& field : fields) field = UnescapeRowField(std::move(field));
  return fields;
}

QString CharacterRowString(const TCharacter& ACharacter) {
  QStringList fields = CharacterRowFields(MakeCharacterRow(ACharacter));
  for (QString& field : fields) field = EscapeRowField(std::move(field));
  return fields.join(CharacterRowDelimiter);
}

TGatheredCharacter GatheredCharacter(const TCharacter& ACharacter, const TItemLookup& ALookup,
                                     const QString& ASaveFolder) {
  TGatheredCharacter gathered;
  gathered.Row = OnOneLine(CharacterRowString(ACharacter));
  gathered.SaveFolder = ASaveFolder;
  gathered.Equipment = std::make_unique<TEquipment>();
  TEquipment& equipment = *gathered.Equipment;
  for (const TEquipmentSlotInfo& slot : EquipmentSlotsInDisplayOrder) {
    // slot.TextField is a member pointer, so each slot writes its own text field of TEquipment.
    equipment.*slot.TextField = OnOneLine(ALookup.SlotText(ACharacter.Equipment(), slot.Slot));
    equipment.Records.at(slot.Slot) = SlotRecordsLine(ACharacter.Equipment(), slot.Slot);
  }
  return gathered;
}

// For ".../main/_Hero1/player.gdc" this gives "_Hero1".
QString SaveFolderName(const QString& ACharFile) { return QFileInfo(ACharFile).dir().dirName(); }

TCharInfoThread::TCharInfoThread(const QString& ACharFile, const QStringList& AItems, const QStringList& ANames)
    : TCharInfoThread(ACharFile, TItemLookup(AItems, ANames)) {}

TCharInfoThread::TCharInfoThread(const QString& ACharFile, const TItemLookup& ALookup)
    : FCharFile(ACharFile), FLookup(ALookup) {}

void TCharInfoThread::Execute() {
  try {
    // Items are read only when a collector will take them; otherwise only the list data is loaded.
    TCharacter character(FCharFile,
                         FItemCollector != nullptr ? TCharacterContent::WithItems : TCharacterContent::ListOnly);
    // Must come before the move below, which hands the character over to the collector.
    FCharacter = GatheredCharacter(character, FLookup, SaveFolderName(FCharFile));
    // Takes the character's items: done with it.
    if (FItemCollector != nullptr) FItemCollector->AddCharacter(std::move(character), FCharFile);
  } catch (const EError& error) {
    FFailed = true;
    FError = error.Message();
  } catch (const std::exception& error) {
    FFailed = true;
    FError = QString::fromLocal8Bit(error.what());
  }
}
