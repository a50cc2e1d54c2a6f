/*
 * Reads and writes the widths of the list columns in a "COLUMNS" section of a settings file, keyed
 * by column caption.
 */
#include "app/UColumnWidthSettings.h"

#include "core/QZ_DelimitedListModel.h"

#include <algorithm>

namespace {

const QString kColumns = QStringLiteral("COLUMNS");

}  // namespace

void TColumnWidthSettings::Restore(TDelimitedListModel& AList) const {
  if (!FIni.SectionExists(kColumns)) return;
  for (int column = 0; column < AList.ColCount(); ++column) {
    TDelimitedListModel::THeaderSection section = AList.HeaderSection(column);
    // Columns whose minimum is at least their maximum cannot be resized, so they are left alone.
    if (section.MinWidth >= section.MaxWidth) continue;  // a fixed column
    const int stored = FIni.ReadInteger(kColumns, section.Text, section.Width);
    // Stored widths are brought into the allowed range, so a stored 5 comes back as 16.
    const int width = std::clamp(stored, MinWidth, MaxWidth);
    if (width == section.Width) continue;
    section.Width = width;
    AList.SetHeaderSection(column, section);
  }
}

void TColumnWidthSettings::Save(const TDelimitedListModel& AList, const std::vector<int>& ADesignWidths) {
  // Once the section exists it is always rewritten. Otherwise it is written only when some width
  // differs from its design width, or when a column has no design width.
  bool changed = FIni.SectionExists(kColumns);
  for (int column = 0; column < AList.ColCount() && !changed; ++column) {
    changed = std::size_t(column) >= ADesignWidths.size() ||
              AList.HeaderSection(column).Width != ADesignWidths[std::size_t(column)];
  }
  if (!changed) return;
  std::vector<std::pair<QString, QString>> widths;
  for (int column = 0; column < AList.ColCount(); ++column) {
    const TDelimitedListModel::THeaderSection& section = AList.HeaderSection(column);
    widths.emplace_back(section.Text, QString::number(section.Width));
  }
  FIni.WriteStrings(kColumns, widths);
}
