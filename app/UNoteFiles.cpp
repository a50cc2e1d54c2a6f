/*
 * Builds note file names and converts between memo text and note lines. TShownNote remembers the
 * last note loaded or written, so that NeedsWrite can skip writes.
 */
#include "app/UNoteFiles.h"

#include "core/platform/FileNames.h"
#include "core/platform/TextFile.h"

#include <QFileInfo>

QString NoteFileName(const QString& ANotesPath, const QString& ACharacterName) {
  return ANotesPath + NameToFileName(ACharacterName) + QStringLiteral(".txt");
}

QStringList NoteLines(const QString& AMemoText) {
  // QString::split on an empty text returns one empty element, which would write a lone blank line
  // instead of an empty file.
  if (AMemoText.isEmpty()) return {};
  return AMemoText.split(QLatin1Char('\n'));
}

QString ReadNoteText(const QString& AFileName) { return ReadTextFileLines(AFileName).join(QLatin1Char('\n')); }

void WriteNoteText(const QString& AFileName, const QString& AMemoText) {
  WriteTextFileLines(AFileName, NoteLines(AMemoText));
}

void TShownNote::Loaded(const QString& AFileName, const QString& AText) {
  FFileName = AFileName;
  FText = AText;
}

bool TShownNote::NeedsWrite(const QString& AFileName, const QString& AMemoText) const {
  if (AMemoText.isEmpty() && !QFileInfo::exists(AFileName)) return false;
  return AFileName != FFileName || AMemoText != FText;
}
