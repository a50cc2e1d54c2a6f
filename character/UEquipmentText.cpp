/*
 * Builds the texts of the equipment panel: a short file name from a record path, one tab-separated
 * line of a slot's three record paths, and a tooltip parsed back from that line. SlotRecordsLine
 * and EquipmentTooltip share RecordSeparator, so together they fix the line's format.
 */
#include "character/UEquipmentText.h"

#include "core/TextTable.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr QChar RecordSeparator(u'\t');

}  // namespace

QString ShortRecordName(const QString& APath) {
  // Whichever kind of slash comes last wins; with neither, -1 + 1 starts at 0 and the whole path
  // is kept.
  const qsizetype slash = std::max(APath.lastIndexOf(QLatin1Char('/')), APath.lastIndexOf(QLatin1Char('\\')));
  const QString file = APath.mid(slash + 1);
  // Only the last dot is cut, so "a.b.dbr" gives "a.b".
  const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
  // A name that is all extension (".dbr") keeps it, so there is something to show.
  return dot > 0 ? file.left(dot) : file;
}

QString SlotRecordsLine(const TCharacterEquipment& AEquipment, int ASlot) {
  const QString& base = AEquipment.Slot(ASlot);
  if (base.isEmpty()) return QString();
  const auto slot = static_cast<std::size_t>(ASlot);
  // Tabs inside the paths are replaced first, so splitting on tab later gives back exactly three
  // fields; an empty prefix or suffix still keeps its place.
  return QStringList{OnOneLineWithoutTabs(base), OnOneLineWithoutTabs(AEquipment.Prefix.at(slot)),
                     OnOneLineWithoutTabs(AEquipment.Suffix.at(slot))}
      .join(RecordSeparator);
}

QString EquipmentTooltip(const QString& AShownText, const QString& ARecordsLine) {
  if (ARecordsLine.isEmpty()) return QString();
  const QStringList records = ARecordsLine.split(RecordSeparator);
  // value() returns an empty string for a missing field, so a line with fewer fields simply omits
  // the labelled lines.
  QStringList lines{AShownText, records.value(0)};
  if (!records.value(1).isEmpty()) lines << QStringLiteral("Prefix: ") + records.value(1);
  if (!records.value(2).isEmpty()) lines << QStringLiteral("Suffix: ") + records.value(2);
  return lines.join(QLatin1Char('\n'));
}
