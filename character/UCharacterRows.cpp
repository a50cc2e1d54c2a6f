/*
 * Turns a loaded character into the text row of the character list, and finds the save files to
 * load. MakeCharacterRow copies header fields and a few values from the information and stats
 * blocks. CharacterRowFields then renders the numbers as decimal text in a fixed column order, so
 * both must change together with TCharacterRow.
 */
#include "character/UCharacterRows.h"

#include "character/UCharacter.h"
#include "core/platform/FileNames.h"

#include <QDir>
#include <QFileInfo>

TCharacterRow MakeCharacterRow(const TCharacter& ACharacter) {
  const TCharacterHeader& header = ACharacter.Header();
  TCharacterRow row;
  row.Name = header.Name;
  row.Title = header.DualName;
  row.Level = header.Level;
  row.Sex = header.Sex;
  row.Class1 = header.Class1;
  row.Class2 = header.Class2;
  row.Iron = ACharacter.Information().Money;
  row.Devotions = ACharacter.Stats().TotalDevotion;
  row.Difficulty = DifficultyName(ACharacter.Information().GreatestDifficulty);
  row.Hardcore = QString(header.Hardcore);
  return row;
}

QStringList CharacterRowFields(const TCharacterRow& ARow) {
  return {ARow.Name,       ARow.Title,   QString::number(ARow.Level), ARow.Sex,
          ARow.Class1,     ARow.Class2,  QString::number(ARow.Iron),  QString::number(ARow.Devotions),
          ARow.Difficulty, ARow.Hardcore};
}

QString MainFolder(const QString& ASaveDir) { return IncludeTrailingPathDelimiter(ASaveDir) + QStringLiteral("main"); }

QStringList FindCharacterFiles(const QString& AMainPath) {
  const QDir main(AMainPath);
  // The pattern "_*" admits only names starting with an underscore. Dirs with NoDotAndDotDot
  // leaves out plain files and the . and .. entries, and hidden folders are not listed without
  // QDir::Hidden.
  const QStringList folders =
      main.entryList({QStringLiteral("_*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  QStringList files;
  for (const QString& folder : folders) {
    const QString file = main.filePath(folder + QStringLiteral("/player.gdc"));
    // A folder without a regular player.gdc is skipped silently and is not reported as a failure.
    if (QFileInfo(file).isFile()) files.append(file);
  }
  return files;
}
