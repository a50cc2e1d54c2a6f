#pragma once

// The worker that turns one character save file into its list row and
// equipment texts, and hands them to the refresh in memory once it has ended.

#include "character/UEquipment.h"
#include "character/UItemLookup.h"
#include "character/UModels.h"
#include "core/platform/Thread.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>

class TCharacter;
class TItemCollector;

// Separates the ten fields of a character list row.
inline constexpr QChar CharacterRowDelimiter{u'\u00FE'};
// Stands for a CharacterRowDelimiter inside a field (a name may hold "þ"), so
// the row keeps its ten fields; UnescapeRowField gives the text back. A
// Unicode noncharacter, which no game text holds.
inline constexpr QChar CharacterRowDelimiterStandIn{u'\uFDD0'};
inline constexpr int CharacterRowFieldCount = 10;

// One character as its worker gave it.
struct TGatheredCharacter {
  QString Row;  // the row string of the character list (see CharacterRowString)
  std::unique_ptr<TEquipment> Equipment;
  // The name of the character's save folder ("_Name"); unique, where the
  // name in the row need not be.
  QString SaveFolder;
};

// Name, Title, Level, Sex, Class 1, Class 2, Iron, Devotions, Difficulty and
// Hardcore, each through EscapeRowField, joined by CharacterRowDelimiter.
QString CharacterRowString(const TCharacter& ACharacter);
QString EscapeRowField(QString AField);
QString UnescapeRowField(QString AField);
// The row string's fields, each unescaped.
QStringList SplitCharacterRow(const QString& ARow);
// The row string, the sixteen slot texts (item names through ALookup) and
// the slots' record paths of a loaded character. A line break inside a text
// (from a name or an unknown record path in the save) becomes a blank, as a
// list row and a grid cell show one line.
TGatheredCharacter GatheredCharacter(const TCharacter& ACharacter, const TItemLookup& ALookup,
                                     const QString& ASaveFolder);
// The name of the folder that holds the save file ACharFile ("_Name").
QString SaveFolderName(const QString& ACharFile);

class TCharInfoThread : public TThread {
  Q_OBJECT

public:
  // Created idle. Takes its own copies of the record paths and display
  // names (entry i of ANames names entry i of AItems); the caller may free
  // its lists as soon as this returns.
  TCharInfoThread(const QString& ACharFile, const QStringList& AItems, const QStringList& ANames);
  // The same with a copy of a sorted table already made; the copy costs
  // nothing, as its lists are shared until one side changes them.
  TCharInfoThread(const QString& ACharFile, const TItemLookup& ALookup);

  // With a collector, the worker also reads every item of the save (bags and
  // personal stash) and hands the character to it; set before it starts.
  void SetItemCollector(TItemCollector* ACollector) { FItemCollector = ACollector; }

  const QString& CharFile() const { return FCharFile; }
  // Whether the body ended without a character, and why. Read them, and take
  // the character, once the thread has finished (in its termination
  // handling).
  bool Failed() const { return FFailed; }
  const QString& Error() const { return FError; }
  // The character read; empty (no Equipment) after a failure or a first take.
  TGatheredCharacter TakeCharacter() { return std::move(FCharacter); }

protected:
  // Loads the character and makes its row and equipment texts. Every error
  // (a save that cannot be opened or read included) ends the body and is
  // kept in Failed() and Error() for the refresh to report.
  void Execute() override;

private:
  QString FCharFile;
  TItemLookup FLookup;
  TItemCollector* FItemCollector = nullptr;
  TGatheredCharacter FCharacter;
  bool FFailed = false;
  QString FError;
};
