/*
 * Maps tags to display texts. Tag files and whole text archives are added in order, so a later
 * text replaces an earlier one of the same tag. Texts can be looked up by tag, and every tag with
 * a given prefix can be listed as sorted "tag=text" lines.
 */
#include "gamedata/TagTable.h"

#include "core/platform/Errors.h"
#include "gamedata/ArcArchive.h"
#include "gamedata/GameDataError.h"
#include "gamedata/TagText.h"

#include <algorithm>

void TTagTable::AddFile(const QByteArray& fileBytes) {
  // QHash::insert replaces an existing tag's text.
  ForEachTag(fileBytes, [this](const QString& tag, const QString& text) { FTexts.insert(tag.toUtf8(), text); });
}

void TTagTable::AddArchive(const TArcArchive& archive, QStringList& problems) {
  // Entries may share parts, so a small archive can claim far more text than
  // it holds; one that claims more than any of the game's is refused whole
  // before anything is unpacked.
  std::uint64_t total = 0;
  // The claimed sizes are summed before any extraction, so an oversized archive costs no
  // unpacking.
  for (const TArcEntry& entry : archive.Files()) total += entry.Size;
  if (total > MaxArchiveTextSize) {
    problems << EGameDataError(archive.FileName(),
                               QStringLiteral("its files add up to %1 bytes, more than a text archive holds (%2)")
                                   .arg(total)
                                   .arg(MaxArchiveTextSize))
                    .Message();
    return;
  }
  // A file that fails to extract is reported, and the files after it are still added.
  for (int i = 0; i < int(archive.Files().size()); ++i) {
    try {
      AddFile(archive.Extract(i));
    } catch (const EError& e) {
      problems << e.Message();
    }
  }
}

QString TTagTable::Text(QByteArrayView tag) const {
  // fromRawData wraps the view's bytes without copying them, for the lookup only.
  const auto found = FTexts.constFind(QByteArray::fromRawData(tag.data(), tag.size()));
  return found == FTexts.constEnd() ? QString() : found.value();
}

QStringList TTagTable::LinesOfTagsStartingWith(QByteArrayView prefix) const {
  QList<QByteArray> tags;
  for (auto it = FTexts.constBegin(); it != FTexts.constEnd(); ++it) {
    if (it.key().startsWith(prefix)) tags.append(it.key());
  }
  // QHash order is unspecified, so tags are sorted for a stable listing.
  std::sort(tags.begin(), tags.end());
  QStringList lines;
  lines.reserve(tags.size());
  for (const QByteArray& tag : tags) lines << QString::fromUtf8(tag) + QLatin1Char('=') + FTexts.value(tag);
  return lines;
}
