#pragma once

// The worker that turns one character save file into its list row and
// equipment texts, and the exchange file through which it hands them on.
//
// Exchange file: in the Notes folder, named after the character with the
// extension ".inf"; 33 lines in the program's text file format: the row
// string, then the texts of the equipment slots in the order of the
// equipment grid (EquipmentSlotsInDisplayOrder), then the slots' record
// paths in the same order. A reader needs the first 17.

#include "character/UItemLookup.h"
#include "character/UModels.h"
#include "core/platform/Thread.h"

#include <QChar>
#include <QString>
#include <QStringList>

class TCharacter;
class TItemCollector;

// Separates the ten fields of a character list row.
inline constexpr QChar CharacterRowDelimiter{u'\u00FE'};
inline constexpr int CharacterRowFieldCount = 10;
inline constexpr int ExchangeLineCount = 17;
// The slots' record lines that follow, in grid order (SlotRecordsLine).
inline constexpr int ExchangeRecordLineCount = 16;

// Name, Title, Level, Sex, Class 1, Class 2, Iron, Devotions, Difficulty and
// Hardcore, joined by CharacterRowDelimiter.
QString CharacterRowString(const TCharacter& ACharacter);
// The row string, the sixteen slot texts and the sixteen slots' record
// lines. A line break inside a text (from a name or an unknown record path in
// the save) becomes a blank, so the file always has its 33 lines.
QStringList ExchangeLines(const TCharacter& ACharacter, const TItemLookup& ALookup);
// ANotesPath + the character's name as a file name + ".inf"; never outside
// ANotesPath, whatever the name holds.
QString ExchangeFileName(const QString& ANotesPath, const QString& ACharacterName);

class TCharInfoThread : public TThread {
  Q_OBJECT

public:
  // Created idle. Takes its own copies of the record paths and display
  // names (entry i of ANames names entry i of AItems); the caller may free
  // its lists as soon as this returns.
  TCharInfoThread(const QString& ACharFile, const QString& ANotesPath, const QStringList& AItems,
                  const QStringList& ANames);
  // The same with a copy of a sorted table already made; the copy costs
  // nothing, as its lists are shared until one side changes them.
  TCharInfoThread(const QString& ACharFile, const QString& ANotesPath, const TItemLookup& ALookup);

  // With a collector, the worker also reads every item of the save (bags and
  // personal stash) and hands the character to it; set before it starts.
  void SetItemCollector(TItemCollector* ACollector) { FItemCollector = ACollector; }

  const QString& CharFile() const { return FCharFile; }
  // Whether the body ended without an exchange file, and why. Read them once
  // the thread has finished (in its termination handling).
  bool Failed() const { return FFailed; }
  const QString& Error() const { return FError; }

protected:
  // Loads the character and writes its exchange file. Every error ends the
  // body quietly and is kept in Failed() and Error(); a save that cannot be opened at all
  // is first reported by the loader through ReportFatalError.
  void Execute() override;

private:
  QString FCharFile;
  QString FNotesPath;
  TItemLookup FLookup;
  TItemCollector* FItemCollector = nullptr;
  bool FFailed = false;
  QString FError;
};
