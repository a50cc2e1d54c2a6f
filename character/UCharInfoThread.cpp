#include "character/UCharInfoThread.h"

#include "character/UCharacter.h"
#include "character/UCharacterRows.h"
#include "character/UEquipment.h"
#include "character/UEquipmentText.h"
#include "character/UItemIndex.h"
#include "core/platform/Errors.h"
#include "core/platform/FileNames.h"
#include "core/platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

QString OnOneLine(QString text) {
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

}  // namespace

QString EscapeRowField(QString AField) { return AField.replace(CharacterRowDelimiter, CharacterRowDelimiterStandIn); }

QString UnescapeRowField(QString AField) { return AField.replace(CharacterRowDelimiterStandIn, CharacterRowDelimiter); }

QStringList SplitCharacterRow(const QString& ARow) {
  QStringList fields = ARow.split(CharacterRowDelimiter);
  for (QString& field : fields) field = UnescapeRowField(std::move(field));
  return fields;
}

QString CharacterRowString(const TCharacter& ACharacter) {
  QStringList fields = CharacterRowFields(MakeCharacterRow(ACharacter));
  for (QString& field : fields) field = EscapeRowField(std::move(field));
  return fields.join(CharacterRowDelimiter);
}

QStringList ExchangeLines(const TCharacter& ACharacter, const TItemLookup& ALookup) {
  QStringList lines;
  lines.reserve(ExchangeLineCount + ExchangeRecordLineCount);
  lines.append(OnOneLine(CharacterRowString(ACharacter)));
  for (const TEquipmentSlotInfo& slot : EquipmentSlotsInDisplayOrder) {
    lines.append(OnOneLine(ALookup.SlotText(ACharacter.Equipment(), slot.Slot)));
  }
  for (const TEquipmentSlotInfo& slot : EquipmentSlotsInDisplayOrder) {
    lines.append(SlotRecordsLine(ACharacter.Equipment(), slot.Slot));
  }
  return lines;
}

QString ExchangeFileName(const QString& AExchangePath, const QString& AName) {
  return IncludeTrailingPathDelimiter(AExchangePath) + NameToFileName(AName) + QStringLiteral(".inf");
}

QString SaveFolderName(const QString& ACharFile) { return QFileInfo(ACharFile).dir().dirName(); }

TCharInfoThread::TCharInfoThread(const QString& ACharFile, const QString& AExchangePath, const QStringList& AItems,
                                 const QStringList& ANames)
    : TCharInfoThread(ACharFile, AExchangePath, TItemLookup(AItems, ANames)) {}

TCharInfoThread::TCharInfoThread(const QString& ACharFile, const QString& AExchangePath, const TItemLookup& ALookup)
    : FCharFile(ACharFile), FExchangePath(AExchangePath), FLookup(ALookup) {}

void TCharInfoThread::Execute() {
  try {
    const TCharacter character(FCharFile,
                               FItemCollector != nullptr ? TCharacterContent::WithItems : TCharacterContent::ListOnly);
    if (FItemCollector != nullptr) FItemCollector->AddCharacter(character, FCharFile);
    // Named after the save folder, not the character: two characters of one
    // name are two files. Written only after a load, so a load error leaves
    // no file.
    const QString exchangeFile = ExchangeFileName(FExchangePath, SaveFolderName(FCharFile));
    QFile::remove(exchangeFile);
    // A scratch file: the refresh reads and deletes it again at once.
    WriteTextFileLines(exchangeFile, ExchangeLines(character, FLookup), TWriteDurability::Scratch);
  } catch (const EError& error) {
    FFailed = true;
    FError = error.Message();
  } catch (const std::exception& error) {
    FFailed = true;
    FError = QString::fromLocal8Bit(error.what());
  }
}
