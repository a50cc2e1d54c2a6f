/*
 * Grows, reserves and trims the single byte buffer that holds record paths. It also cuts a list of
 * placed items back to a mark, and turns a container kind and an index into a key or a place a
 * player can read.
 */
#include "character/UItemRecords.h"

#include "character/UEquipment.h"

void TRecordPaths::Grow(std::uint32_t ALength) {
  // Doubled, so that appending takes amortised constant time.
  const qsizetype needed = FUsed + static_cast<qsizetype>(ALength);
  // For example, a full 1500-byte buffer that needs 100 more grows to 3000, while an empty buffer
  // that gets a 40-byte path grows to 1024.
  FBytes.resize(std::max<qsizetype>({needed, 2 * FBytes.size(), 1024}));
}

void TRecordPaths::Reserve(qsizetype ABytes) {
  // This only grows the buffer; when there is already enough free room it stays as it is.
  if (FBytes.size() - FUsed < ABytes) FBytes.resize(FUsed + ABytes);
}

void TRecordPaths::Squeeze() {
  // The unused tail is cut so the size equals FUsed, then squeeze gives back the allocation beyond
  // that.
  FBytes.resize(FUsed);
  FBytes.squeeze();
}

void TPlacedItems::CutBack(TMark AMark) {
  // The min means a mark taken later than the current size can never lengthen the list. Truncate
  // likewise only shrinks the paths.
  FItems.resize(std::min(FItems.size(), AMark.Items));
  FPaths.Truncate(AMark.PathBytes);
}

QString ContainerKey(TItemContainer AContainer) {
  switch (AContainer) {
    case TItemContainer::Equipped:
      return QStringLiteral("equipped");
    case TItemContainer::Inventory:
      return QStringLiteral("inventory");
    case TItemContainer::Bag:
      return QStringLiteral("bag");
    case TItemContainer::PersonalStash:
      return QStringLiteral("personal-stash");
    case TItemContainer::SharedStash:
      return QStringLiteral("shared-stash");
  }
  return {};
}

namespace {

QString SlotCaption(int slot) {
  // A slot outside the slot table is shown as its bare number rather than indexing past the table.
  if (slot < 0 || slot >= EquipmentSlotCount) return QString::number(slot);
  return EquipmentSlots[static_cast<std::size_t>(slot)].GridKey;
}

}  // namespace

QString PlaceText(TItemContainer AContainer, int AIndex) {
  switch (AContainer) {
    case TItemContainer::Equipped:
      return QStringLiteral("Equipped: ") + SlotCaption(AIndex);
    case TItemContainer::Inventory:
      return QStringLiteral("Inventory");
    case TItemContainer::Bag:
      return QStringLiteral("Bag %1").arg(AIndex);
    case TItemContainer::PersonalStash:
      // Tabs are stored from 0 and shown from 1, so index 2 reads "Personal stash tab 3". Bags are
      // shown with their index as it is.
      return QStringLiteral("Personal stash tab %1").arg(AIndex + 1);
    case TItemContainer::SharedStash:
      return QStringLiteral("Shared stash tab %1").arg(AIndex + 1);
  }
  return {};
}
