/*
 * Turns a game folder into item display names. Every text archive is read into one tag table
 * first. Each database is then read in order into a map from lower-case record path to the name
 * tags of records that can name an item, with later databases replacing earlier entries. Each
 * path's tags are resolved to text, giving sorted "path=name" lines. Problems are collected as
 * they occur, and a file that fails does not stop the files after it; one progress counter spans
 * both phases.
 */
#include "gamedata/ItemNameExtractor.h"

#include "core/platform/Errors.h"
#include "gamedata/ArcArchive.h"
#include "gamedata/ArzDatabase.h"
#include "gamedata/GameFiles.h"
#include "gamedata/ItemNameRule.h"
#include "gamedata/TagTable.h"

#include <QDir>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The tags that name masteries and their pairs begin so.
constexpr char ClassNameTagPrefix[] = "tagSkillClassName";

// A path that would not survive as the name part of a "path=name" line.
bool UnsafePath(QByteArrayView path) {
  // An '=' or any byte below 32 (line breaks among them) would break the one-line "path=name"
  // form, and an empty path gives nothing to key on.
  return path.isEmpty() || std::any_of(path.begin(), path.end(), [](char c) { return c == '=' || uchar(c) < 32; });
}

// Lets std::unordered_map key on QByteArray by using Qt's qHash.
struct TByteArrayHash {
  std::size_t operator()(const QByteArray& bytes) const noexcept { return qHash(bytes); }
};

using TNameTagsByPath = std::unordered_map<QByteArray, TItemNameTags, TByteArrayHash>;

// Records of one database that could not be read: the first message and how many.
struct TDamagedRecords {
  // The message of the first damaged record; the rest are only counted.
  QString First;
  int Count = 0;

  void Report(QStringList& problems) const {
    if (Count == 0) return;
    // Count 3 gives "First (and 2 more damaged records)"; Count 0 adds no problem.
    problems << (Count == 1 ? First : First + QStringLiteral(" (and %1 more damaged records)").arg(Count - 1));
  }
};

// Counts the game files read and tells the progress callback, if any.
class TFileProgress {
public:
  // Keeps a reference to the callback, so the caller's function object must outlive this counter.
  TFileProgress(const TItemNameProgress& progress, int total) : FProgress(progress), FTotal(total) {}
  void Reading(const QString& fileName) {
    // The count is passed before it is raised, so the first file reports 0 done.
    if (FProgress) FProgress(FDone, FTotal, fileName);
    ++FDone;
  }
  void Finished() const {
    // The closing call has done equal to total and a null file name.
    if (FProgress) FProgress(FTotal, FTotal, QString());
  }

private:
  const TItemNameProgress& FProgress;
  int FDone = 0;
  int FTotal;
};

// Archives are added in the given order, so a later archive's text replaces an earlier one for the
// same tag; an archive that cannot be opened is reported and skipped.
TTagTable ReadTagTexts(const QStringList& archives, TFileProgress& progress, QStringList& problems) {
  TTagTable texts;
  for (const QString& fileName : archives) {
    progress.Reading(fileName);
    try {
      texts.AddArchive(TArcArchive::Open(fileName), problems);
    } catch (const EError& e) {
      problems << e.Message();
    }
  }
  return texts;
}

// Adds one database's records to the table; a record of a path already there replaces it.
void ReadNameTags(const TArzDatabase& database, TNameTagsByPath& byPath, QStringList& problems) {
  // A checksum problem is reported, but the records are still read.
  if (!database.ChecksumProblem().isEmpty()) {
    problems << QDir::toNativeSeparators(database.FileName()) + QStringLiteral(": ") + database.ChecksumProblem();
  }
  // Built once per database because it maps that database's own string table.
  const TItemNameFieldReader reader(database);
  TArzRecord record;
  TDamagedRecords damaged;
  for (int i = 0; i < database.RecordCount(); ++i) {
    const QByteArrayView path = database.RecordPath(i);
    if (UnsafePath(path)) continue;
    // Lower-casing lets records from different layers whose paths differ only in case meet in one
    // entry.
    QByteArray key = path.toByteArray().toLower();
    // A later layer's record that cannot name an item removes the earlier layer's entry for the
    // same path.
    if (!CanNameItem(path, database.RecordClass(i))) {
      byPath.erase(key);
      continue;
    }
    try {
      database.ReadRecord(i, record);
    } catch (const EError& e) {
      // The earlier layer's record, if any, stays: better an older name than none.
      if (damaged.Count++ == 0) damaged.First = e.Message();
      continue;
    }
    // Replaces any entry from an earlier database, so the last layer's tags win.
    byPath.insert_or_assign(std::move(key), reader.Read(record));
  }
  damaged.Report(problems);
}

// Paths whose tags resolve to no text are dropped. Sorting by the lower-case path bytes gives a
// stable order, since the map's iteration order is unspecified.
QStringList ResolveNames(const TNameTagsByPath& byPath, const TTagTable& texts) {
  std::vector<std::pair<QByteArray, QString>> named;
  named.reserve(byPath.size());
  for (const auto& [path, tags] : byPath) {
    QString name = DisplayNameOf(tags, texts);
    if (!name.isEmpty()) named.emplace_back(path, std::move(name));
  }
  std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList lines;
  lines.reserve(qsizetype(named.size()));
  for (const auto& [path, name] : named) lines << QString::fromUtf8(path) + QLatin1Char('=') + name;
  return lines;
}

}  // namespace

TItemNameExtraction ExtractItemNames(const QString& gameFolder, const TItemNameProgress& progress) {
  TItemNameExtraction result;
  const TGameFiles files = FindGameFiles(gameFolder);
  const QString folder = QDir::toNativeSeparators(gameFolder);
  // These early returns happen before the progress counter exists, so the callback is never
  // called.
  if (files.Databases.isEmpty()) {
    result.Problems << QStringLiteral("No game database found in %1").arg(folder);
    return result;
  }
  if (files.TextArchives.isEmpty()) {
    result.Problems << QStringLiteral("No English tag texts found in %1").arg(folder);
    return result;
  }
  // With 2 archives and 3 databases the total is 5: Reading reports 0 to 4 done, and Finished
  // reports 5 of 5.
  TFileProgress fileProgress(progress, int(files.TextArchives.size() + files.Databases.size()));
  const TTagTable texts = ReadTagTexts(files.TextArchives, fileProgress, result.Problems);
  // Taken after every archive is read, so the class texts are those of the latest layer.
  result.ClassNameLines = texts.LinesOfTagsStartingWith(ClassNameTagPrefix);
  TNameTagsByPath byPath;
  for (const QString& fileName : files.Databases) {
    fileProgress.Reading(fileName);
    try {
      // A database that cannot be opened adds nothing, and the entries from earlier databases
      // stay.
      ReadNameTags(TArzDatabase::Open(fileName), byPath, result.Problems);
    } catch (const EError& e) {
      result.Problems << e.Message();
    }
  }
  result.Lines = ResolveNames(byPath, texts);
  fileProgress.Finished();
  return result;
}
