#pragma once

#include "core/platform/IniFile.h"

#include <QString>
#include <vector>

class TDelimitedListModel;

// The character list's column widths as the user left them, kept in the
// settings file's own section:
//
//   [COLUMNS] <column caption>=<width in pixels>     e.g. Name=180
//
// Nothing is written while every column keeps its design width and the
// section does not exist. Reading never fails: a missing or unreadable value
// keeps the column's width, and a stored width is brought into 16..10000
// pixels so that no column comes back unreachable.
class TColumnWidthSettings {
public:
  explicit TColumnWidthSettings(QString AFileName) : FIni(std::move(AFileName)) {}

  void Restore(TDelimitedListModel& AList) const;
  // Raises EFileError when the file cannot be written.
  void Save(const TDelimitedListModel& AList, const std::vector<int>& ADesignWidths);

  static constexpr int MinWidth = 16;
  static constexpr int MaxWidth = 10000;

private:
  TIniFile FIni;
};
