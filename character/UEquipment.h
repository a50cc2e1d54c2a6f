#pragma once

// The equipment texts of one character as the character list keeps them, and
// the one table of the sixteen equipment slots.

#include "character/UModels.h"
#include "core/platform/StringList.h"

#include <QLatin1String>
#include <QString>

#include <array>
#include <cstddef>

// The display texts of a character's sixteen equipment slots (empty for an
// empty slot), attached to the character's list row.
class TEquipment : public TObject {
public:
  QString Head;
  QString Amulet;
  QString Chest;
  QString Legs;
  QString Feet;
  QString Hands;
  QString Ring1;
  QString Ring2;
  QString Belt;
  QString Shoulder;
  QString Medal;
  QString Relic;
  QString Weapon1;
  QString Weapon2;
  QString Weapon1Alt;
  QString Weapon2Alt;
  // By slot number: the slot's record paths as SlotRecordsLine gives them
  // (UEquipmentText.h); empty for an empty slot.
  std::array<QString, EquipmentSlotCount> Records;
};

// One equipment slot: its number, its field name (in the loaded record, in the
// list row's texts and in the command-line tool's inspect output), its key in
// the equipment grid (also the key of the list output) and its place in the
// grid and the list output (0 to 15, the grid's blank separator row not
// counted).
struct TEquipmentSlotInfo {
  TEquipmentSlot Slot;
  QLatin1String FieldName;
  QLatin1String GridKey;
  int DisplayOrder;
  QString TCharacterEquipment::*RecordField;
  QString TEquipment::*TextField;
};

// Every equipment slot, in slot number order.
inline constexpr std::array<TEquipmentSlotInfo, EquipmentSlotCount> EquipmentSlots = {{
    {esHead, QLatin1String("Head"), QLatin1String("Head"), 0, &TCharacterEquipment::Head, &TEquipment::Head},
    {esAmulet, QLatin1String("Amulet"), QLatin1String("Amulet"), 9, &TCharacterEquipment::Amulet, &TEquipment::Amulet},
    {esChest, QLatin1String("Chest"), QLatin1String("Chest"), 1, &TCharacterEquipment::Chest, &TEquipment::Chest},
    {esLegs, QLatin1String("Legs"), QLatin1String("Leggings"), 4, &TCharacterEquipment::Legs, &TEquipment::Legs},
    {esFeet, QLatin1String("Feet"), QLatin1String("Boots"), 5, &TCharacterEquipment::Feet, &TEquipment::Feet},
    {esHands, QLatin1String("Hands"), QLatin1String("Gloves"), 3, &TCharacterEquipment::Hands, &TEquipment::Hands},
    {esRing1, QLatin1String("Ring1"), QLatin1String("Ring 1"), 7, &TCharacterEquipment::Ring1, &TEquipment::Ring1},
    {esRing2, QLatin1String("Ring2"), QLatin1String("Ring 2"), 8, &TCharacterEquipment::Ring2, &TEquipment::Ring2},
    {esBelt, QLatin1String("Belt"), QLatin1String("Belt"), 6, &TCharacterEquipment::Belt, &TEquipment::Belt},
    {esShoulder, QLatin1String("Shoulder"), QLatin1String("Shoulder"), 2, &TCharacterEquipment::Shoulder,
     &TEquipment::Shoulder},
    {esMedal, QLatin1String("Medal"), QLatin1String("Medal"), 10, &TCharacterEquipment::Medal, &TEquipment::Medal},
    {esRelic, QLatin1String("Relic"), QLatin1String("Relic"), 11, &TCharacterEquipment::Relic, &TEquipment::Relic},
    {esWeapon1, QLatin1String("Weapon1"), QLatin1String("Right Hand"), 12, &TCharacterEquipment::Weapon1,
     &TEquipment::Weapon1},
    {esWeapon2, QLatin1String("Weapon2"), QLatin1String("Left Hand"), 13, &TCharacterEquipment::Weapon2,
     &TEquipment::Weapon2},
    {esWeapon1Alt, QLatin1String("Weapon1Alt"), QLatin1String("Right Hand Alt"), 14, &TCharacterEquipment::Weapon1Alt,
     &TEquipment::Weapon1Alt},
    {esWeapon2Alt, QLatin1String("Weapon2Alt"), QLatin1String("Left Hand Alt"), 15, &TCharacterEquipment::Weapon2Alt,
     &TEquipment::Weapon2Alt},
}};

namespace equipment_slots_detail {

// The table's rows sorted by DisplayOrder, checked at compile time: each slot
// stands at its own number and each place in the grid is taken exactly once.
constexpr std::array<TEquipmentSlotInfo, EquipmentSlotCount> InDisplayOrder() {
  std::array<TEquipmentSlotInfo, EquipmentSlotCount> ordered{};
  std::array<bool, EquipmentSlotCount> taken{};
  for (std::size_t i = 0; i < EquipmentSlots.size(); ++i) {
    const TEquipmentSlotInfo& slot = EquipmentSlots[i];
    if (static_cast<std::size_t>(slot.Slot) != i) throw "a slot is not at its own number";
    if (slot.DisplayOrder < 0 || slot.DisplayOrder >= EquipmentSlotCount) throw "a display place is out of range";
    const auto place = static_cast<std::size_t>(slot.DisplayOrder);
    if (taken[place]) throw "two slots share a display place";
    taken[place] = true;
    ordered[place] = slot;
  }
  return ordered;
}

}  // namespace equipment_slots_detail

// The equipment slots in display order: the equipment grid's rows (without
// its blank separator row, which comes after "Relic") and the list output's
// equipment keys.
inline constexpr std::array<TEquipmentSlotInfo, EquipmentSlotCount> EquipmentSlotsInDisplayOrder =
    equipment_slots_detail::InDisplayOrder();
