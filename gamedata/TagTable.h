#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

class TArcArchive;

// Tag texts by tag, from one or more tag files; a later file's text replaces
// an earlier one of the same tag.
class TTagTable {
public:
  void AddFile(const QByteArray& fileBytes);
  // The most text one archive may unpack to: well above any text archive of
  // the game (they unpack to a few megabytes).
  static constexpr std::uint64_t MaxArchiveTextSize = 32u << 20;

  // Adds every file of a text archive in order. A file that cannot be
  // extracted is skipped and its problem appended to `problems`; an archive
  // whose files add up to more than MaxArchiveTextSize adds nothing and is
  // one problem.
  void AddArchive(const TArcArchive& archive, QStringList& problems);

  int Count() const { return int(FTexts.size()); }
  // The text of a tag; a null string when the tag is unknown.
  QString Text(QByteArrayView tag) const;
  // "tag=text" for every tag that begins with `prefix` (case as written),
  // sorted by tag.
  QStringList LinesOfTagsStartingWith(QByteArrayView prefix) const;

private:
  QHash<QByteArray, QString> FTexts;
};
