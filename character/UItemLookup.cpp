/*
 * Builds and queries a table of record paths kept in CompareTextLocale order, with the display
 * name of each. The constructor copies the paths and names, moving entries that are out of order
 * into place, and then builds a hash from each case-folded path to its first entry. Find tries
 * that hash first and falls back to a binary search with the collator only for paths that are not
 * plain printable ASCII. ItemDisplayName turns a lookup into a name, and the slot methods put the
 * prefix and suffix names around a base name.
 */
#include "character/UItemLookup.h"

#include "character/UEquipmentText.h"
#include "core/platform/TextCompare.h"

#include <algorithm>

namespace {

// The first position whose entry is not below the text.
qsizetype LowerBound(const QStringList& items, const QString& text) {
  // A lower-bound binary search: low only moves past entries that sort before text, so it stops at
  // the first entry equal to or after it. For entries a, c, e and text d, middle 1 (c) moves low
  // to 2, middle 2 (e) moves high to 2, and the result is 2.
  qsizetype low = 0;
  qsizetype high = items.size();
  while (low < high) {
    const qsizetype middle = low + (high - low) / 2;
    if (CompareTextLocale(items[middle], text) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

bool IsPrintableAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

bool NamesNoItem(const QString& path) {
  return path.contains(QLatin1String("prefixunique")) || path.contains(QLatin1String("suffixunique"));
}

}  // namespace

TItemLookup::TItemLookup(const QStringList& AItems, const QStringList& ANames) {
  const qsizetype count = AItems.size();
  QStringList names = ANames;
  if (names.size() != count) names.resize(count);

  // This counts the leading run in strict order. For b, d, c, e it stops at 2, because d is not
  // below c; an equal neighbour also ends the run.
  qsizetype inOrder = 1;
  while (inOrder < count && CompareTextLocale(AItems[inOrder - 1], AItems[inOrder]) < 0) ++inOrder;
  // When the run covers every entry, the lists are assigned whole and share the caller's data. An
  // empty list or a one-entry list also ends here.
  if (inOrder >= count) {
    FItems = AItems;
    FNames = names;
    IndexFoldedPaths();
    return;
  }
  FItems = AItems.first(inOrder);
  FNames = names.first(inOrder);
  // The rest is handled entry by entry. In b, d, c, e, the c is not above the last kept entry d,
  // so InsertSorted places it at 1, while e is above d and is appended.
  for (qsizetype i = inOrder; i < count; ++i) {
    if (CompareTextLocale(FItems.last(), AItems[i]) < 0) {
      FItems.append(AItems[i]);
      FNames.append(names[i]);
    } else {
      InsertSorted(AItems[i], names[i]);
    }
  }
  IndexFoldedPaths();
}

void TItemLookup::IndexFoldedPaths() {
  FFolded.reserve(FItems.size());
  for (qsizetype i = 0; i < FItems.size(); ++i) {
    const QString folded = FItems.at(i).toCaseFolded();
    // Only the first entry of each folded path is indexed, so among paths that differ only in
    // case, the one earliest in sort order answers.
    if (!FFolded.contains(folded)) FFolded.insert(folded, i);
  }
}

// The entry of APath, or -1. For a path of printable ASCII the collator
// calls two texts equal exactly when they are equal ignoring case, so the
// folded index answers alone; any other path the index misses is looked for
// by the collator too, which may call texts equal that differ after folding.
qsizetype TItemLookup::Find(const QString& APath) const {
  const auto folded = FFolded.constFind(APath.toCaseFolded());
  if (folded != FFolded.constEnd()) return folded.value();
  if (IsPrintableAscii(APath)) return -1;
  const qsizetype at = LowerBound(FItems, APath);
  if (at < FItems.size() && CompareTextLocale(FItems[at], APath) == 0) return at;
  return -1;
}

void TItemLookup::InsertSorted(const QString& AItem, const QString& AName) {
  const qsizetype at = LowerBound(FItems, AItem);
  // An entry the collator calls equal to one already kept is dropped together with its name, so
  // the earlier entry wins.
  if (at < FItems.size() && CompareTextLocale(FItems[at], AItem) == 0) return;
  FItems.insert(at, AItem);
  FNames.insert(at, AName);
}

QString TItemLookup::ItemDisplayName(const QString& APath) const {
  // This is checked before the table: the unique placeholders are blank even when the table holds
  // a name for them.
  if (NamesNoItem(APath)) return QString();
  // An empty path is returned as it is, without a lookup.
  if (APath.isEmpty()) return APath;
  const qsizetype at = Find(APath);
  return at >= 0 ? FNames[at] : ShortRecordName(APath);
}

QString TItemLookup::AffixedItemName(const TCharacterEquipment& AEquipment, int ASlot, const QString& ABaseName) const {
  if (ABaseName.isEmpty()) return QString();
  const auto slot = static_cast<std::size_t>(ASlot);
  return AffixedDisplayName(ItemDisplayName(AEquipment.Prefix.at(slot)), ABaseName,
                            ItemDisplayName(AEquipment.Suffix.at(slot)));
}

QString AffixedDisplayName(const QString& APrefixName, const QString& ABaseName, const QString& ASuffixName) {
  // An empty prefix or suffix leaves a blank at one end, and trimming takes it off: "" + " " +
  // "Sword" + " " + "of Fire" becomes "Sword of Fire".
  return TrimControl(APrefixName + QLatin1Char(' ') + ABaseName + QLatin1Char(' ') + ASuffixName);
}

QString TItemLookup::SlotText(const TCharacterEquipment& AEquipment, int ASlot) const {
  const QString baseName = ItemDisplayName(AEquipment.Slot(ASlot));
  // The relic's base name is returned untouched, so it is neither affixed nor trimmed.
  if (ASlot == esRelic) return baseName;
  return AffixedItemName(AEquipment, ASlot, baseName);
}
