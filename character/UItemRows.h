#pragma once

// The rows of the item search as a player reads them (named, placed, marked
// hardcore or softcore), the search over them and their text for the
// clipboard, CSV files and JSON lines.

#include "character/UItemIndex.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TItemLookup;

struct TItemRow {
  QString Name;  // the display name with prefix and suffix, as the equipment panel names it
  QString Base;
  QString Prefix;
  QString Suffix;
  QString Owner;  // the character's name, or "Shared stash"
  QString OwnerFile;
  bool IsCharacter = true;
  QString Place;  // "Equipped: Ring 1", "Inventory", "Bag 2", ...
  TItemContainer Container = TItemContainer::Inventory;
  int Index = 0;
  bool Hardcore = false;
  std::uint32_t Stack = 0;
  // Two or more items share this one's base record, prefix and suffix.
  bool Duplicate = false;
  // The name and the base record path, case-folded, as UTF-8, for the
  // search (a word of UTF-8 occurs in it where its text occurs in the text).
  QByteArray SearchText;
};

// The table's columns, in order.
enum TItemColumn : int { icName, icRecord, icOwner, icPlace, icMode, icStack, ItemColumnCount };
// "Item", "Record", "Owner", "Where", "Mode", "Stack".
QString ItemColumnTitle(int AColumn);
// The text of one cell: "Hardcore"/"Softcore" for the mode, the stack count
// only where it is above 1.
QString ItemCellText(const TItemRow& ARow, int AColumn);

// One row per item of the index, in index order, named through ALookup
// (each distinct record path is looked up once).
std::vector<TItemRow> MakeItemRows(const TItemIndex& AIndex, const TItemLookup& ALookup);

// A search: every word of the text must occur in the row's name or base
// record path, ignoring case; with DuplicatesOnly only duplicates pass.
class TItemSearch {
public:
  TItemSearch() = default;
  TItemSearch(const QString& AText, bool ADuplicatesOnly);
  bool Matches(const TItemRow& ARow) const;
  // The same for a row's search text of ASize bytes at AText.
  bool Matches(const char* AText, std::size_t ASize, bool ADuplicate) const;
  // The words, case-folded, as UTF-8, the longest first.
  const std::vector<QByteArray>& Words() const { return FWords; }
  bool DuplicatesOnly() const { return FDuplicatesOnly; }
  bool IsEmpty() const { return FWords.empty() && !FDuplicatesOnly; }
  // Whether every row this search lets through is let through by AWider as
  // well (each of AWider's words lies within one of these words, and
  // duplicates only is not dropped): the search can then start from
  // AWider's rows, as typing one more letter does.
  bool Narrows(const TItemSearch& AWider) const;
  bool operator==(const TItemSearch& AOther) const = default;

private:
  std::vector<QByteArray> FWords;
  bool FDuplicatesOnly = false;
};

// The rows of ARows (by the positions in AOrder) that match ASearch, in
// AOrder's order.
std::vector<int> FilterItemRows(const std::vector<TItemRow>& ARows, const std::vector<int>& AOrder,
                                const TItemSearch& ASearch);

// The rows' search texts laid end to end in one buffer in the order of the
// table, so that a search reads memory in sequence: a search of all rows
// looks for its longest word through the whole buffer at once and checks
// only the rows where it occurs.
class TItemSearchTexts {
public:
  TItemSearchTexts() = default;
  // The texts of ARows in the order AOrder gives (positions in ARows).
  TItemSearchTexts(const std::vector<TItemRow>& ARows, const std::vector<int>& AOrder);
  // The rows of every row that match ASearch, in order.
  std::vector<int> FilterAll(const TItemSearch& ASearch) const;
  // The rows of ARows (a subsequence of the order, as an earlier search
  // gave it) that match ASearch.
  std::vector<int> FilterSome(const std::vector<int>& ARows, const TItemSearch& ASearch) const;

private:
  bool Matches(std::size_t AAt, const TItemSearch& ASearch) const;

  QByteArray FText;               // each row's text and a 0 byte, in order
  std::vector<qsizetype> FStart;  // where each row's text starts, and the end
  std::vector<int> FRowAt;        // the row at each place of the order
  std::vector<int> FPlaceOfRow;   // the place in the order of each row
  std::vector<bool> FDuplicate;   // by place
};

// The rows as text with a header line: tab-separated lines (each field's
// tabs and line breaks made blanks), or CSV (RFC 4180 quoting, CRLF).
QString ItemRowsTabText(const std::vector<TItemRow>& ARows, const std::vector<int>& AWhich);
QString ItemRowsCsv(const std::vector<TItemRow>& ARows, const std::vector<int>& AWhich);
// One JSON object per row: name, base, prefix, suffix, owner, container,
// index, hardcore, stack.
QByteArray ItemRowJson(const TItemRow& ARow);
