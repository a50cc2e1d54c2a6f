#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Item display names read from a game installation.
struct TItemNameExtraction {
  // "record path=display name", paths in lower case, sorted by path.
  QStringList Lines;
  // "tag=text" of the tag texts that name classes ("tagSkillClassName..."),
  // sorted by tag, the later layers' texts in place of earlier ones.
  QStringList ClassNameLines;
  // What could not be read, one message each (naming the file); Lines then
  // holds whatever names could be read.
  QStringList Problems;

  bool Failed() const { return !Problems.isEmpty(); }
};

// Told, on the thread that reads, before each game file is read: how many of
// the `total` files are done and the path of the one read now; and once more
// with `done` equal to `total` and no file when every file has been read.
using TItemNameProgress = std::function<void(int done, int total, const QString& file)>;

// Reads the English tag texts and the databases of the base game and its
// expansions (later ones override records and tags of earlier ones) and gives
// every record that can name an item its display name; keeps the texts that
// name classes. Missing files are skipped; a folder without any database, or
// without any tag texts, fails (and reports no progress).
TItemNameExtraction ExtractItemNames(const QString& gameFolder, const TItemNameProgress& progress = {});
