#pragma once

// What the equipment panel shows of an item beyond its display name: a short
// name for an item no table names, and the record paths behind each slot.

#include "character/UModels.h"

#include <QString>

// The last part of a record path without its folders and extension:
// "records/items/gearhead/c017_head.dbr" gives "c017_head". Either kind of
// slash separates folders.
QString ShortRecordName(const QString& APath);

// The base, prefix and suffix record paths of a slot on one line, separated
// by tabs (a tab or line break inside a path becomes a blank); empty for an
// empty slot.
QString SlotRecordsLine(const TCharacterEquipment& AEquipment, int ASlot);

// The tooltip of an equipment cell: the text shown, then the record paths of
// a records line, the prefix and suffix labelled; empty for an empty slot.
QString EquipmentTooltip(const QString& AShownText, const QString& ARecordsLine);
