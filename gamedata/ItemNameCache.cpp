#include "gamedata/ItemNameCache.h"

#include "core/platform/Errors.h"
#include "core/platform/TextFile.h"
#include "gamedata/GameFiles.h"
#include "gamedata/ItemNameExtractor.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Raise it whenever the extraction rules change, so old caches are rebuilt.
const QString CacheHeader = QStringLiteral("Quillmark game item names 2");
const QString GamePrefix = QStringLiteral("game=");
const QString FilePrefix = QStringLiteral("file=");
const QString ClassCountPrefix = QStringLiteral("classes=");
const QString CountPrefix = QStringLiteral("lines=");

QString StampOf(const QString& gameFolder, const char* relativePath) {
  const QString fileName = LocateGameFile(gameFolder, QString::fromLatin1(relativePath));
  const QFileInfo info(fileName);
  if (fileName.isEmpty() || !info.exists())
    return FilePrefix + QString::fromLatin1(relativePath) + QStringLiteral(";-1;-1");
  return FilePrefix + QStringLiteral("%1;%2;%3")
                          .arg(QString::fromLatin1(relativePath))
                          .arg(info.size())
                          .arg(info.lastModified().toMSecsSinceEpoch());
}

// The lines that identify the game files the names come from.
QStringList CacheHead(const QString& gameFolder) {
  QStringList head{CacheHeader, GamePrefix + QDir(gameFolder).absolutePath()};
  for (const TGameLayer& layer : GameLayers()) {
    head << StampOf(gameFolder, layer.Database) << StampOf(gameFolder, layer.TextArchive);
  }
  return head;
}

// The `prefix`-counted section that starts at `at`: its lines, and `at`
// moved past them. False when the count line is missing or wrong.
bool ReadSection(const QStringList& content, qsizetype& at, const QString& prefix, QStringList& lines) {
  if (at >= content.size() || !content[at].startsWith(prefix)) return false;
  bool ok = false;
  const qsizetype count = content[at].mid(prefix.size()).toLongLong(&ok);
  if (!ok || count < 0 || count > content.size() - at - 1) return false;
  lines = content.sliced(at + 1, count);
  at += 1 + count;
  return true;
}

// The cached class and item lines when the cache file matches `head`; false otherwise.
bool ReadCache(const QString& cacheFile, const QStringList& head, TItemNameCacheResult& result) {
  QStringList content;
  try {
    content = ReadTextFileLines(cacheFile);
  } catch (const EError&) {
    return false;
  }
  if (content.size() <= head.size() || content.first(head.size()) != head) return false;
  qsizetype at = head.size();
  // The item lines must end the file: a count that does not match means the
  // file was cut short or edited.
  return ReadSection(content, at, ClassCountPrefix, result.ClassNameLines) &&
         ReadSection(content, at, CountPrefix, result.Lines) && at == content.size();
}

}  // namespace

TItemNameCacheResult LoadOrBuildItemNameCache(const QString& gameFolder, const QString& cacheFile,
                                              const TItemNameProgress& progress) {
  TItemNameCacheResult result;
  const QStringList head = CacheHead(gameFolder);
  if (ReadCache(cacheFile, head, result)) {
    result.Outcome = TItemNameCacheOutcome::FromCache;
    return result;
  }
  TItemNameExtraction extraction = ExtractItemNames(gameFolder, progress);
  result.Lines = std::move(extraction.Lines);
  result.ClassNameLines = std::move(extraction.ClassNameLines);
  if (extraction.Failed()) {
    result.Outcome = TItemNameCacheOutcome::Failed;
    result.Problems = std::move(extraction.Problems);
    return result;
  }
  result.Outcome = TItemNameCacheOutcome::Rebuilt;
  try {
    WriteTextFileLines(cacheFile, head + QStringList{ClassCountPrefix + QString::number(result.ClassNameLines.size())} +
                                      result.ClassNameLines +
                                      QStringList{CountPrefix + QString::number(result.Lines.size())} + result.Lines);
  } catch (const EError& e) {
    result.CacheProblem = QDir::toNativeSeparators(cacheFile) + QStringLiteral(": ") + e.Message();
  }
  return result;
}
