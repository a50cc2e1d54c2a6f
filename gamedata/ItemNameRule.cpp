/*
 * Decides which database records can name an item, pulls their name tags and composes display text
 * from them. TItemNameFieldReader maps every string of a database to a field role once, so Read
 * can classify each field with a single lookup. DisplayNameOf then turns the chosen tags into
 * text, putting the quality and style words before the name.
 */
#include "gamedata/ItemNameRule.h"

#include "gamedata/ArzDatabase.h"
#include "gamedata/TagTable.h"

#include <array>

namespace {

bool StartsWithIgnoringCase(QByteArrayView text, QByteArrayView prefix) {
  // qstrnicmp ignores only ASCII case; checking the length first keeps it within the text.
  return text.size() >= prefix.size() && qstrnicmp(text.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

bool CanNameItem(QByteArrayView path, QByteArrayView className) {
  // Any record under "records/items/" qualifies whatever its class; otherwise the class must begin
  // with one of the prefixes, ignoring case, so "weaponx" matches "Weapon".
  if (StartsWithIgnoringCase(path, "records/items/")) return true;
  static constexpr std::array<const char*, 6> ItemClassPrefixes = {"Armor",    "Weapon",    "Item",
                                                                   "OneShot_", "QuestItem", "LootRandomizer"};
  for (const char* prefix : ItemClassPrefixes) {
    if (StartsWithIgnoringCase(className, prefix)) return true;
  }
  return false;
}

TItemNameFieldReader::TItemNameFieldReader(const TArzDatabase& database)
    : FDatabase(database), FRoleOfString(std::size_t(database.StringCount()), rNone) {
  // Keys is indexed by role. The empty entry stands for rNone, and the loop starts at rItemName,
  // so it never matches.
  static constexpr std::array<QByteArrayView, rRoleCount> Keys = {
      "", "itemNameTag", "lootRandomizerName", "description", "itemQualityTag", "itemStyleTag"};
  for (int i = 0; i < database.StringCount(); ++i) {
    const QByteArrayView text = database.String(std::uint32_t(i));
    for (std::uint8_t role = rItemName; role < rRoleCount; ++role) {
      if (text == Keys[role]) FRoleOfString[std::size_t(i)] = role;
    }
  }
}

TItemNameTags TItemNameFieldReader::Read(const TArzRecord& record) const {
  std::array<QByteArrayView, rRoleCount> found{};
  for (int i = 0; i < record.FieldCount(); ++i) {
    const TArzField& field = record.Field(i);
    const std::uint8_t role = FRoleOfString[field.Key];
    // For each role only the first non-empty string value counts; fields of another type and empty
    // value lists are skipped.
    if (role == rNone || field.Type != TArzFieldType::String || field.Count == 0 || !found[role].isEmpty()) continue;
    found[role] = FDatabase.String(record.StringIndex(field, 0));
  }
  TItemNameTags tags;
  // The order of preference is itemNameTag, then lootRandomizerName, then description; quality and
  // style are kept only alongside itemNameTag.
  if (!found[rItemName].isEmpty()) {
    tags.NameTag = found[rItemName].toByteArray();
    tags.QualityTag = found[rQuality].toByteArray();
    tags.StyleTag = found[rStyle].toByteArray();
    tags.FromItemNameTag = true;
  } else if (!found[rLootRandomizerName].isEmpty()) {
    tags.NameTag = found[rLootRandomizerName].toByteArray();
  } else {
    tags.NameTag = found[rDescription].toByteArray();
  }
  return tags;
}

QString DisplayNameOf(const TItemNameTags& tags, const TTagTable& texts) {
  if (tags.IsEmpty()) return QString();
  const QString name = texts.Text(tags.NameTag);
  // An unknown name tag gives empty text whatever its qualifiers; only itemNameTag names get
  // qualifier words.
  if (name.isEmpty() || !tags.FromItemNameTag) return name;
  QString result;
  // Quality "Rare", style "Iron" and name "Sword" give "Rare Iron Sword"; a quality tag with no
  // text is skipped, giving "Iron Sword".
  for (const QByteArray& tag : {tags.QualityTag, tags.StyleTag}) {
    if (tag.isEmpty()) continue;
    const QString word = texts.Text(tag);
    if (!word.isEmpty()) result += word + QLatin1Char(' ');
  }
  return result + name;
}
