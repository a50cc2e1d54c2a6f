/*
 * Parses one line of the column-format text into a TColumnFormats. The "þ" separators are turned
 * into line breaks so the shared line splitter yields the fields, and each field is then stored by
 * its position. A field that does not parse as an integer is read as 0. An out-of-range data type
 * leaves the previous value in place.
 */
#include "core/QZ_ColumnFormats.h"

#include "core/platform/Convert.h"
#include "core/platform/StringList.h"
#include "core/platform/TextCompare.h"

#include <QStringList>

namespace {

constexpr char16_t kFieldSeparator = 0x00FE;  // "þ"

enum TFormatField { ffDataType, ffFormatString, ffFontName, ffFontColor, ffFontSize, ffFontStyles };

}  // namespace

TColumnFormats::TColumnFormats(const QString& AFontName, std::int32_t AFontSize)
    : FontName(AFontName), FontSize(AFontSize) {}

void TColumnFormats::GrowWidth(qsizetype ALength) {
  // Widths are kept in 32 bits, so any longer length is clamped to INT32_MAX; a shorter length
  // never lowers the width.
  if (ALength > FStrWidth) FStrWidth = ALength > INT32_MAX ? INT32_MAX : std::int32_t(ALength);
}

void TColumnFormats::Assign(const TColumnFormats& AColumnFormats) { *this = AColumnFormats; }

void ReadColumnFormatLine(const QString& ALine, TColumnFormats& AFormat) {
  QString joined = ALine;
  // Turning every separator into a line break lets SplitLines and TrimControl do the splitting and
  // the trimming of the whole line.
  joined.replace(QChar(kFieldSeparator), QLatin1Char('\n'));
  const QStringList fields = SplitLines(TrimControl(joined));
  for (qsizetype position = 0; position < fields.size(); ++position) {
    const QString field = TrimControl(fields[position]);
    switch (position) {
      case ffDataType: {
        const std::int32_t type = StrToIntDef(field, 0);
        // Values outside 0-2 keep the type that was there before, for example a "7" leaves
        // dsgString in place.
        if (type >= dsgString && type <= dsgNumeric) {
          AFormat.DataType = static_cast<TDelimtedStringGridDataType>(type);
        }
        break;
      }
      case ffFormatString:
        AFormat.FormatString = field;
        break;
      case ffFontName:
        AFormat.FontName = field;
        break;
      case ffFontColor:
        AFormat.FontColor = static_cast<TColor>(StrToIntDef(field, 0));
        break;
      case ffFontSize:
        AFormat.FontSize = StrToIntDef(field, 0);
        break;
      case ffFontStyles:
        // Bits above the four style bits are dropped, so 0x13 reads as bold plus strike-out
        // (0x11).
        AFormat.FontStyles = TColumnFormats::TFontStyles(StrToIntDef(field, 0) & TColumnFormats::kAllFontStyles);
        break;
      default:
        return;  // fields beyond the sixth carry nothing
    }
  }
}
