#pragma once

// The worker that turns one character save file into its list row and
// equipment texts, and the exchange file through which it hands them on.
//
// Exchange file: in the private folder of one refresh, named after the
// character's save folder (which is unique, where names need not be) with
// the extension ".inf"; 33 lines in the program's text file format: the row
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
// Stands for a CharacterRowDelimiter inside a field (a name may hold "þ"), so
// the row keeps its ten fields; UnescapeRowField gives the text back. A
// Unicode noncharacter, which no game text holds.
inline constexpr QChar CharacterRowDelimiterStandIn{u'\uFDD0'};
inline constexpr int CharacterRowFieldCount = 10;
inline constexpr int ExchangeLineCount = 17;
// The slots' record lines that follow, in grid order (SlotRecordsLine).
inline constexpr int ExchangeRecordLineCount = 16;

// Name, Title, Level, Sex, Class 1, Class 2, Iron, Devotions, Difficulty and
// Hardcore, each through EscapeRowField, joined by CharacterRowDelimiter.
QString CharacterRowString(const TCharacter& ACharacter);
QString EscapeRowField(QString AField);
QString UnescapeRowField(QString AField);
// The row string's fields, each unescaped.
QStringList SplitCharacterRow(const QString& ARow);
// The row string, the sixteen slot texts and the sixteen slots' record
// lines. A line break inside a text (from a name or an unknown record path in
// the save) becomes a blank, so the file always has its 33 lines.
QStringList ExchangeLines(const TCharacter& ACharacter, const TItemLookup& ALookup);
// AExchangePath + AName as a file name + ".inf"; never outside
// AExchangePath, whatever the name holds.
QString ExchangeFileName(const QString& AExchangePath, const QString& AName);
// The name of the folder that holds the save file ACharFile ("_Name").
QString SaveFolderName(const QString& ACharFile);

class TCharInfoThread : public TThread {
  Q_OBJECT

public:
  // Created idle. Takes its own copies of the record paths and display
  // names (entry i of ANames names entry i of AItems); the caller may free
  // its lists as soon as this returns.
  // Its exchange file goes into AExchangePath.
  TCharInfoThread(const QString& ACharFile, const QString& AExchangePath, const QStringList& AItems,
                  const QStringList& ANames);
  // The same with a copy of a sorted table already made; the copy costs
  // nothing, as its lists are shared until one side changes them.
  TCharInfoThread(const QString& ACharFile, const QString& AExchangePath, const TItemLookup& ALookup);

  // With a collector, the worker also reads every item of the save (bags and
  // personal stash) and hands the character to it; set before it starts.
  void SetItemCollector(TItemCollector* ACollector) { FItemCollector = ACollector; }

  const QString& CharFile() const { return FCharFile; }
  // Whether the body ended without an exchange file, and why. Read them once
  // the thread has finished (in its termination handling).
  bool Failed() const { return FFailed; }
  const QString& Error() const { return FError; }

protected:
  // Loads the character and writes its exchange file. Every error (a save
  // that cannot be opened or read included) ends the body and is kept in
  // Failed() and Error() for the refresh to report.
  void Execute() override;

private:
  QString FCharFile;
  QString FExchangePath;
  TItemLookup FLookup;
  TItemCollector* FItemCollector = nullptr;
  bool FFailed = false;
  QString FError;
};
