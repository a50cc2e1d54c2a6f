/*
 * Turns the item index into display rows and searches them. MakeItemRows names each distinct path
 * once through a cache, flags items whose base, prefix and suffix occur more than once ignoring
 * case, and stores each row's case-folded UTF-8 search text. TItemSearch splits a query into
 * folded words, longest first, and tests them as byte substrings. TItemSearchTexts lays the texts
 * in table order in one buffer, so a search of all rows scans once for the longest word. The
 * remaining functions write rows as tab text, CSV or JSON.
 */
#include "character/UItemRows.h"

#include "character/UItemLookup.h"
#include "character/UModels.h"
#include "core/TextTable.h"

#include <QByteArrayView>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstring>

namespace {

// Names each distinct record path once.
class TNameCache {
public:
  // The cache keeps only a reference to the lookup, so the lookup must outlive it; here the cache
  // lives only inside MakeItemRows.
  explicit TNameCache(const TItemLookup& ALookup) : FLookup(ALookup) {}
  // A copy: a later lookup may grow the table and move its entries.
  QString Name(const QString& APath) {
    auto it = FNames.find(APath);
    // Each distinct path is looked up in the table only once; later rows with the same path reuse
    // the stored name.
    if (it == FNames.end()) it = FNames.insert(APath, FLookup.ItemDisplayName(APath));
    return it.value();
  }

private:
  const TItemLookup& FLookup;
  QHash<QString, QString> FNames;
};

// The row's paths are filled in.
QString AffixedName(TNameCache& names, const TItemRow& row) {
  const QString base = names.Name(row.Base);
  // A base that names to nothing is shown by its raw record path instead.
  if (base.isEmpty()) return row.Base;
  // The relic slot's name is shown without affixes, as in the equipment panel.
  if (row.Container == TItemContainer::Equipped && row.Index == esRelic) return base;
  return AffixedDisplayName(names.Name(row.Prefix), base, names.Name(row.Suffix));
}

QString DuplicateKey(const TItemIndex& index, const TIndexedItem& item) {
  const TRecordPaths& paths = index.PathsOf(item);
  // The three paths are lower-cased and joined with line breaks, so the fields cannot run into one
  // another. Owner and place are not part of the key, so the same item held by two characters
  // counts as a duplicate.
  return paths.Text(item.Base).toLower() + QLatin1Char('\n') + paths.Text(item.Prefix).toLower() + QLatin1Char('\n') +
         paths.Text(item.Suffix).toLower();
}

// The search's hot loop: glibc's memmem scans many rows a millisecond.
const char* FindBytes(const char* haystack, std::size_t size, const QByteArray& needle) {
#ifdef __GLIBC__
  return static_cast<const char*>(memmem(haystack, size, needle.constData(), static_cast<std::size_t>(needle.size())));
#else
  // Outside glibc, Qt's indexOf gives the same answer: the first match, or null.
  const qsizetype at = QByteArrayView(haystack, static_cast<qsizetype>(size)).indexOf(needle);
  return at < 0 ? nullptr : haystack + at;
#endif
}

template <typename Field>
QString JoinRows(const std::vector<TItemRow>& rows, const std::vector<int>& which, QChar separator,
                 const QString& lineEnd, Field field) {
  QString text;
  auto appendLine = [&](auto cell) {
    for (int column = 0; column < ItemColumnCount; ++column) {
      if (column > 0) text += separator;
      text += field(cell(column));
    }
    text += lineEnd;
  };
  // The header line of titles comes first, then one line per entry of which, in that order. The
  // field function cleans or quotes each cell.
  appendLine([](int column) { return ItemColumnTitle(column); });
  for (const int row : which) {
    appendLine([&](int column) { return ItemCellText(rows[static_cast<std::size_t>(row)], column); });
  }
  return text;
}

}  // namespace

QString ItemColumnTitle(int AColumn) {
  switch (AColumn) {
    case icName:
      return QStringLiteral("Item");
    case icRecord:
      return QStringLiteral("Record");
    case icOwner:
      return QStringLiteral("Owner");
    case icPlace:
      return QStringLiteral("Where");
    case icMode:
      return QStringLiteral("Mode");
    case icStack:
      return QStringLiteral("Stack");
    default:
      return {};
  }
}

QString ItemCellText(const TItemRow& ARow, int AColumn) {
  switch (AColumn) {
    case icName:
      return ARow.Name;
    case icRecord:
      return ARow.Base;
    case icOwner:
      return ARow.Owner;
    case icPlace:
      return ARow.Place;
    case icMode:
      return ARow.Hardcore ? QStringLiteral("Hardcore") : QStringLiteral("Softcore");
    case icStack:
      return ARow.Stack > 1 ? QString::number(ARow.Stack) : QString();
    default:
      return {};
  }
}

std::vector<TItemRow> MakeItemRows(const TItemIndex& AIndex, const TItemLookup& ALookup) {
  TNameCache names(ALookup);
  const std::vector<TIndexedItem>& items = AIndex.Items();
  std::vector<QString> keys;
  keys.reserve(items.size());
  QHash<QString, int> counts;
  // In the first pass each key is stored by position and counted; emplace_back returns the new
  // key, which also indexes counts.
  for (const TIndexedItem& item : items) ++counts[keys.emplace_back(DuplicateKey(AIndex, item))];
  std::vector<TItemRow> rows;
  rows.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TIndexedItem& item = items[i];
    const TItemOwner& owner = AIndex.OwnerOf(item);
    TItemRow row;
    row.Base = owner.Paths.Text(item.Base);
    row.Prefix = owner.Paths.Text(item.Prefix);
    row.Suffix = owner.Paths.Text(item.Suffix);
    row.Owner = owner.Name;
    row.OwnerFile = owner.File;
    row.IsCharacter = owner.IsCharacter;
    row.Place = PlaceText(item.Container, item.Index);
    row.Container = item.Container;
    row.Index = item.Index;
    row.Hardcore = owner.Hardcore;
    row.Stack = item.Stack;
    row.Name = AffixedName(names, row);
    // A key counted twice or more anywhere in the index marks every row that has it.
    row.Duplicate = counts.value(keys[i]) >= 2;
    // A name that holds its record path (an item without a known name) needs no second copy.
    const QString searched = row.Name.contains(row.Base) ? row.Name : row.Name + QLatin1Char('\n') + row.Base;
    // The text is folded before it is encoded, the same way TItemSearch treats its words, so a
    // byte match is a match that ignores case.
    row.SearchText = searched.toCaseFolded().toUtf8();
    rows.push_back(std::move(row));
  }
  return rows;
}

TItemSearch::TItemSearch(const QString& AText, bool ADuplicatesOnly) : FDuplicatesOnly(ADuplicatesOnly) {
  // The query is split on blanks only, with empty parts skipped, so "a  b" gives two words.
  for (const QString& word : AText.toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // A 0 byte ends each row's text in TItemSearchTexts: no word holds one.
    const QString trimmed = QString(word).remove(QChar(0)).trimmed();
    // A word that was only 0 bytes or whitespace is dropped, so it never becomes an empty needle.
    if (!trimmed.isEmpty()) FWords.push_back(trimmed.toUtf8());
  }
  // The longest word first: it rules out the most rows.
  std::stable_sort(FWords.begin(), FWords.end(),
                   [](const QByteArray& a, const QByteArray& b) { return a.size() > b.size(); });
}

bool TItemSearch::Matches(const TItemRow& ARow) const {
  return Matches(ARow.SearchText.constData(), static_cast<std::size_t>(ARow.SearchText.size()), ARow.Duplicate);
}

bool TItemSearch::Matches(const char* AText, std::size_t ASize, bool ADuplicate) const {
  // The duplicate filter is checked first because it costs no scan. With no words and no filter,
  // every row passes.
  if (FDuplicatesOnly && !ADuplicate) return false;
  for (const QByteArray& word : FWords) {
    if (FindBytes(AText, ASize, word) == nullptr) return false;
  }
  return true;
}

bool TItemSearch::Narrows(const TItemSearch& AWider) const {
  // Example: "sword" narrows "swo", because "swo" lies within "sword". Adding the duplicates
  // filter narrows a search; dropping it does not.
  if (AWider.FDuplicatesOnly && !FDuplicatesOnly) return false;
  for (const QByteArray& wide : AWider.FWords) {
    const bool within =
        std::any_of(FWords.begin(), FWords.end(), [&](const QByteArray& word) { return word.contains(wide); });
    if (!within) return false;
  }
  return true;
}

std::vector<int> FilterItemRows(const std::vector<TItemRow>& ARows, const std::vector<int>& AOrder,
                                const TItemSearch& ASearch) {
  std::vector<int> shown;
  shown.reserve(AOrder.size());
  for (const int row : AOrder) {
    if (ASearch.Matches(ARows[static_cast<std::size_t>(row)])) shown.push_back(row);
  }
  return shown;
}

TItemSearchTexts::TItemSearchTexts(const std::vector<TItemRow>& ARows, const std::vector<int>& AOrder)
    : FRowAt(AOrder), FPlaceOfRow(ARows.size(), -1) {
  qsizetype bytes = 0;
  // Each row needs its text plus one terminating 0 byte, so the buffer is sized once.
  for (const int row : AOrder) bytes += ARows[static_cast<std::size_t>(row)].SearchText.size() + 1;
  FText.reserve(bytes);
  FStart.reserve(AOrder.size() + 1);
  FDuplicate.reserve(AOrder.size());
  for (std::size_t place = 0; place < AOrder.size(); ++place) {
    const TItemRow& row = ARows[static_cast<std::size_t>(AOrder[place])];
    // The place of each row is recorded here, so FilterSome can go from a row straight to its
    // text.
    FPlaceOfRow[static_cast<std::size_t>(AOrder[place])] = static_cast<int>(place);
    FStart.push_back(FText.size());
    // A 0 byte inside a text would let a word run on into the next row's.
    FText += QByteArray(row.SearchText).replace('\0', ' ');
    FText += '\0';
    FDuplicate.push_back(row.Duplicate);
  }
  // A final start one past the last terminator lets every row's length be worked out as the next
  // start minus one.
  FStart.push_back(FText.size());
}

bool TItemSearchTexts::Matches(std::size_t AAt, const TItemSearch& ASearch) const {
  const qsizetype start = FStart[AAt];
  // The length leaves out the 0 byte. For texts "ab" and "c", FStart is 0, 3, 5, so row 1 starts
  // at 3 and has length 5 - 1 - 3 = 1.
  return ASearch.Matches(FText.constData() + start, static_cast<std::size_t>(FStart[AAt + 1] - 1 - start),
                         FDuplicate[AAt]);
}

std::vector<int> TItemSearchTexts::FilterAll(const TItemSearch& ASearch) const {
  std::vector<int> shown;
  // With no words there is nothing to scan for, so every row is tested and the duplicate filter
  // alone decides.
  if (ASearch.Words().empty()) {
    for (std::size_t place = 0; place < FRowAt.size(); ++place) {
      if (Matches(place, ASearch)) shown.push_back(FRowAt[place]);
    }
    return shown;
  }
  // Every place where the longest word occurs, row by row.
  const QByteArray& longest = ASearch.Words().front();
  const char* const begin = FText.constData();
  const char* const end = begin + FText.size();
  const char* from = begin;
  // Words never hold a 0 byte, so a hit cannot span two rows. upper_bound maps the hit to its row:
  // with FStart 0, 3, 5, a hit at 1 finds 3, which gives place 0. The scan then resumes at the
  // next row's start, so each row is tested at most once and order is kept.
  while (const char* hit = FindBytes(from, static_cast<std::size_t>(end - from), longest)) {
    const auto next = std::upper_bound(FStart.begin(), FStart.end(), hit - begin);
    const auto place = static_cast<std::size_t>(next - FStart.begin() - 1);
    if (Matches(place, ASearch)) shown.push_back(FRowAt[place]);
    from = begin + *next;
  }
  return shown;
}

std::vector<int> TItemSearchTexts::FilterSome(const std::vector<int>& ARows, const TItemSearch& ASearch) const {
  std::vector<int> shown;
  shown.reserve(ARows.size());
  for (const int row : ARows) {
    // Only the rows given are tested, found through their places. This suits a search that Narrows
    // the one that produced ARows.
    if (Matches(static_cast<std::size_t>(FPlaceOfRow[static_cast<std::size_t>(row)]), ASearch)) shown.push_back(row);
  }
  return shown;
}

QString ItemRowsTabText(const std::vector<TItemRow>& ARows, const std::vector<int>& AWhich) {
  return JoinRows(ARows, AWhich, QLatin1Char('\t'), QStringLiteral("\n"), OnOneLineWithoutTabs);
}

QString ItemRowsCsv(const std::vector<TItemRow>& ARows, const std::vector<int>& AWhich) {
  return JoinRows(ARows, AWhich, QLatin1Char(','), QStringLiteral("\r\n"), CsvField);
}

QByteArray ItemRowJson(const TItemRow& ARow) {
  QJsonObject object;
  object[QStringLiteral("name")] = ARow.Name;
  object[QStringLiteral("base")] = ARow.Base;
  object[QStringLiteral("prefix")] = ARow.Prefix;
  object[QStringLiteral("suffix")] = ARow.Suffix;
  object[QStringLiteral("owner")] = ARow.Owner;
  object[QStringLiteral("container")] = ContainerKey(ARow.Container);
  object[QStringLiteral("index")] = ARow.Index;
  object[QStringLiteral("hardcore")] = ARow.Hardcore;
  // The count is widened to qint64 so that every uint32 value keeps its exact value in the JSON
  // number.
  object[QStringLiteral("stack")] = static_cast<qint64>(ARow.Stack);
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
