#pragma once

// The names of masteries and of mastery pairs (a character's title), by the
// two-digit class numbers of a save file's class tag: built in for the game's
// ten masteries, with the names of the player's own game (and its mods)
// merged in when they are known.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

struct TCharacterHeader;

// The tag texts that name classes: "tagSkillClassName" followed by a
// class number (two digits) or a pair of them (four digits).
inline constexpr char ClassNameTagPrefix[] = "tagSkillClassName";

// Whether a tag names a mastery or a pair of them.
bool IsClassNameTag(QStringView ATag);

class TClassNames {
public:
  // The built-in names: the ten masteries of the current game, the 36 pairs
  // of the first nine and Nightblade with Berserker.
  TClassNames();
  // The built-in names with "tag=text" lines of class name tags merged in; a
  // later line replaces an earlier one and the built-in name of the same
  // number. Other lines, and lines whose text is empty or only a placeholder
  // without letters or digits ("?"), are left out.
  explicit TClassNames(const QStringList& ATagLines);

  // The game's texts may give a masculine and a feminine form
  // ("[ms]Sorcerer[fs]Sorceress"); AFemale chooses between them.

  // The name of a mastery; empty for an unknown number.
  QString Mastery(int ANumber, bool AFemale = false) const;
  // The title of a character with two masteries: the pair's own name
  // (whichever way round the numbers come), else the masteries' names joined
  // by " / " (the known one alone when only one is known; a single mastery's
  // name when both numbers are the same). Empty only when neither is known.
  QString Pair(int AFirst, int ASecond, bool AFemale = false) const;

  // Sets Class1, Class2 and DualName from the class digits of Tag (its text
  // from the 18th character on): none give "CLASSLESS"; two give one
  // mastery, which is also the title; four give two masteries and their
  // title, in the form for the header's Sex; any other count leaves the three fields empty. Digits that do not
  // read as a number raise EConvertError.
  void Resolve(TCharacterHeader& AHeader) const;

  int MasteryCount() const { return int(FMasteries.size()); }
  int PairCount() const { return int(FPairs.size()); }

private:
  void Add(QStringView ADigits, const QString& AName);

  QHash<int, QString> FMasteries;
  QHash<qint64, QString> FPairs;  // by lower number * 100 + higher number
};

// The names the save-file loader uses on every thread: the built-in ones
// until SetCurrentClassNames gives others. Setting them while characters are
// being loaded is safe; each load sees either the old names or the new.
std::shared_ptr<const TClassNames> CurrentClassNames();
void SetCurrentClassNames(std::shared_ptr<const TClassNames> ANames);
