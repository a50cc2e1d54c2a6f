/*
 * Keeps dated copies of character saves and shared stash files under one backups folder, and
 * exports a chosen copy elsewhere. BackUp finds the sources and hands each to BackUpFile.
 * BackUpFile skips a source whose size and times match the stamp kept in FCopied; otherwise it
 * reads the bytes and compares them with the newest copy. When they differ, it writes a new copy
 * in a UTC time-stamp folder and then calls Prune. Copies builds the newest-first list that both
 * the comparison and Prune depend on.
 */
#include "character/USaveBackups.h"

#include "character/UFileReader.h"
#include "character/USaveFolderWatcher.h"
#include "core/platform/Errors.h"
#include "core/platform/FileNames.h"
#include "core/platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kTimeStampFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
// Eight date digits, "T", six time digits and "Z" make 16 characters.
constexpr int kTimeStampLength = 16;  // "20261213T143205Z"

// A missing time counts as 0, so two stamps that both lack a time still compare equal.
qint64 MSecs(const QDateTime& ATime) { return ATime.isValid() ? ATime.toMSecsSinceEpoch() : 0; }

// File times are coarse: a file written again within a few milliseconds, at
// the same size, keeps its times. A file changed this recently is read and
// compared again next time instead of being taken as unchanged by its times.
constexpr qint64 kRecentChangeMSecs = 2000;

// A file counts as recent when either of its times is under 2000 ms old; for example, a file
// modified 500 ms ago. Its stamp is then not remembered, so the next run reads and compares its
// bytes again.
bool ChangedRecently(const QFileInfo& AInfo) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  return now - MSecs(AInfo.lastModified()) < kRecentChangeMSecs ||
         now - MSecs(AInfo.metadataChangeTime()) < kRecentChangeMSecs;
}

// The time of a copy folder: its name, possibly followed by "-2", "-3"... for
// a second copy made within the same second.
QDateTime TimeOfCopyFolder(const QString& AName) {
  // left(16) drops any "-2" suffix, so "20261213T143205Z-2" gets the same time as the first copy
  // of that second.
  if (AName.size() < kTimeStampLength) return {};
  QDateTime time = QDateTime::fromString(AName.left(kTimeStampLength), kTimeStampFormat);
  if (!time.isValid()) return {};
  // fromString reads the digits as local time; setting the spec to UTC keeps the digits unshifted,
  // which matches TimeStampText formatting the time after converting it to UTC.
  time.setTimeSpec(Qt::UTC);
  return time;
}

// The canonical form of a folder, also for one that does not exist (yet).
QString CanonicalFolder(const QString& AFolder) {
  // canonicalFilePath is empty for a path that does not exist, so the absolute path stands in for
  // it.
  const QString canonical = QFileInfo(AFolder).canonicalFilePath();
  return QDir::cleanPath(canonical.isEmpty() ? QFileInfo(AFolder).absoluteFilePath() : canonical);
}

bool IsSameOrInside(const QString& AFolder, const QString& AParent) {
  const QString folder = CanonicalFolder(AFolder);
  const QString parent = CanonicalFolder(AParent);
  // Adding "/" stops "/games/save2" from counting as inside "/games/save"; a parent that already
  // ends in "/", such as a root, is used as it is.
  return folder == parent || folder.startsWith(parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/'));
}

}  // namespace

const QString TSaveBackups::StashSet = QStringLiteral("stash");

// The trailing delimiter lets the code form set paths as FFolder + ASet.
TSaveBackups::TSaveBackups(QString ABackupsFolder, int ACopiesKept)
    : FFolder(IncludeTrailingPathDelimiter(std::move(ABackupsFolder))), FCopiesKept(ACopiesKept) {}

QString TSaveBackups::FolderBesideNotes(const QString& ANotesPath) {
  const QString notes = QDir::cleanPath(ANotesPath);
  // cleanPath drops a trailing separator so that path() gives the Notes folder's parent:
  // "/data/Notes/" becomes "/data/Backups/".
  return IncludeTrailingPathDelimiter(QDir(QFileInfo(notes).path()).filePath(QStringLiteral("Backups")));
}

QString TSaveBackups::CharacterFileName() { return QStringLiteral("player.gdc"); }

QString TSaveBackups::TimeStampText(const QDateTime& ATime) { return ATime.toUTC().toString(kTimeStampFormat); }

TBackupRunResult TSaveBackups::BackUp(const QString& ASaveFolder, const QDateTime& ANow) {
  TBackupRunResult result;
  // A limit below 1 or an empty save folder gives an empty result without reading anything.
  if (FCopiesKept < 1 || ASaveFolder.isEmpty()) return result;
  const QDir save(ASaveFolder);
  const QDir main(save.filePath(QStringLiteral("main")));
  for (const QString& folder : main.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    // Only folders starting with "_" are character folders; the folder's own name becomes the set
    // name.
    if (!folder.startsWith(QLatin1Char('_'))) continue;
    const QString source = QDir(main.filePath(folder)).filePath(CharacterFileName());
    if (QFileInfo(source).isFile()) BackUpFile(source, folder, CharacterFileName(), ANow, result);
  }
  for (const QString& name : SharedStashFileNames()) {
    const QString source = save.filePath(name);
    if (QFileInfo(source).isFile()) BackUpFile(source, StashSet, name, ANow, result);
  }
  return result;
}

void TSaveBackups::BackUpFile(const QString& ASource, const QString& ASet, const QString& AFileName,
                              const QDateTime& ANow, TBackupRunResult& AResult) {
  const QFileInfo info(ASource);
  const TSourceStamp stamp{info.size(), MSecs(info.lastModified()), MSecs(info.metadataChangeTime())};
  const QString key = ASet + QLatin1Char('/') + AFileName;
  // An equal stamp means the source has not changed since a copy was last found to match it.
  if (FCopied.value(key) == stamp) return;
  // The old stamp is dropped first, so a failed read or write leaves nothing remembered and the
  // next run tries again.
  FCopied.remove(key);
  // Recency is judged before reading, from the same file info as the stamp.
  const bool remember = !ChangedRecently(info);

  QByteArray bytes;
  try {
    bytes = ReadFileBytes(ASource, TCharacterFile::MaxFileSize);
  } catch (const EFileError&) {
    return;  // an unreadable save is the refresh's to report; tried again next time
  }
  const std::vector<TBackupCopy> copies = Copies(ASet, AFileName);
  if (!copies.empty()) {
    try {
      // Identical bytes need no new copy.
      if (ReadFileBytes(copies.front().File, TCharacterFile::MaxFileSize) == bytes) {
        if (remember) FCopied.insert(key, stamp);
        return;
      }
    } catch (const EFileError&) {
      // An unreadable newest copy is no copy: a new one is made.
    }
  }

  const QString target = NewCopyPath(ASet, AFileName, ANow);
  try {
    if (!QDir().mkpath(QFileInfo(target).path())) {
      throw EFileError(QStringLiteral("The folder cannot be created"));
    }
    WriteFileBytesAtomic(target, bytes);
  } catch (const EFileError& error) {
    AResult.Problems << QDir::toNativeSeparators(target) + QStringLiteral(": ") + error.Message();
    QDir().rmdir(QFileInfo(target).path());  // only when it stayed empty
    return;
  }
  // Only a written copy counts, and only then are old copies pruned.
  ++AResult.Copied;
  if (remember) FCopied.insert(key, stamp);
  Prune(ASet, AFileName, AResult);
}

QString TSaveBackups::NewCopyPath(const QString& ASet, const QString& AFileName, const QDateTime& ANow) const {
  const QDir set(FFolder + ASet);
  const QString stamp = TimeStampText(ANow);
  QString folder = stamp;
  // The first candidate is the bare stamp, then "-2", "-3" and so on, until no such file exists.
  // The file is checked, not the folder, so a stash folder holding transfer.gst can still receive
  // transfer.gsh.
  for (int number = 2; QFileInfo::exists(QDir(set.filePath(folder)).filePath(AFileName)); ++number) {
    folder = stamp + QStringLiteral("-%1").arg(number);
  }
  return QDir(set.filePath(folder)).filePath(AFileName);
}

void TSaveBackups::Prune(const QString& ASet, const QString& AFileName, TBackupRunResult& AResult) const {
  const std::vector<TBackupCopy> copies = Copies(ASet, AFileName);
  // Copies come newest first, so indexes from the limit onward are the oldest. With a limit of 20
  // and 23 copies, indexes 20 to 22 are removed.
  for (std::size_t i = static_cast<std::size_t>(FCopiesKept); i < copies.size(); ++i) {
    QFile file(copies[i].File);
    if (!file.remove()) {
      AResult.Problems << QDir::toNativeSeparators(copies[i].File) + QStringLiteral(": ") + file.errorString();
      continue;
    }
    QDir().rmdir(QFileInfo(copies[i].File).path());  // the stash's folders may hold the other file
  }
}

QStringList TSaveBackups::Sets() const {
  return QDir(FFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

std::vector<TBackupCopy> TSaveBackups::Copies(const QString& ASet, const QString& AFileName) const {
  std::vector<TBackupCopy> copies;
  const QDir set(FFolder + ASet);
  // Empty names, names with "/", and ".." are refused, because these would not name a single set
  // folder inside FFolder.
  if (ASet.isEmpty() || ASet.contains(QLatin1Char('/')) || ASet == QLatin1String("..")) return copies;
  for (const QString& folder : set.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QDateTime time = TimeOfCopyFolder(folder);
    if (!time.isValid()) continue;
    const QFileInfo file(QDir(set.filePath(folder)).filePath(AFileName));
    if (!file.isFile()) continue;
    copies.push_back({file.filePath(), time, file.size()});
  }
  // Newest first; copies of the same second by their folders' numbers.
  std::stable_sort(copies.begin(), copies.end(), [](const TBackupCopy& ALeft, const TBackupCopy& ARight) {
    // Later times sort first.
    if (ALeft.Time != ARight.Time) return ALeft.Time > ARight.Time;
    const QString left = QFileInfo(ALeft.File).dir().dirName();
    const QString right = QFileInfo(ARight.File).dir().dirName();
    // Within one second a longer folder name is newer: "Z-10" comes before "Z-9", and the bare
    // stamp, the shortest name, comes last.
    if (left.size() != right.size()) return left.size() > right.size();
    return left > right;
  });
  return copies;
}

qint64 TSaveBackups::DiskUse() const {
  qint64 total = 0;
  for (const QString& set : Sets()) total += DiskUse(set);
  return total;
}

qint64 TSaveBackups::DiskUse(const QString& ASet) const {
  qint64 total = 0;
  const QDir set(FFolder + ASet);
  // Unlike Copies, this counts the files of every subfolder, whether or not its name reads as a
  // time stamp.
  for (const QString& folder : set.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QDir copy(set.filePath(folder));
    for (const QFileInfo& file : copy.entryInfoList(QDir::Files)) total += file.size();
  }
  return total;
}

namespace {

void RefuseTheSaveFolder(const QString& ATargetFolder, const QString& ASaveFolder, const QString& AWhat) {
  // An empty save folder disables the check.
  if (!ASaveFolder.isEmpty() && IsSameOrInside(ATargetFolder, ASaveFolder)) {
    throw EError(QStringLiteral("Quillmark never writes into the game's save folder. Choose a folder outside ") +
                 QDir::toNativeSeparators(ASaveFolder) + QStringLiteral(" and copy the exported ") + AWhat +
                 QStringLiteral(" back by hand."));
  }
}

void RefuseWhatExists(const QString& APath) {
  if (QFileInfo::exists(APath)) {
    throw EError(QDir::toNativeSeparators(APath) + QStringLiteral(" exists already. Choose another folder."));
  }
}

// Writes the copy's bytes as AFile; a failure names the file.
void WriteCopyAs(const QByteArray& ABytes, const QString& AFile) {
  try {
    WriteFileBytesAtomic(AFile, ABytes);
  } catch (const EFileError& error) {
    throw EFileError(QDir::toNativeSeparators(AFile) + QStringLiteral(": ") + error.Message());
  }
}

}  // namespace

QString ExportCharacterCopy(const TBackupCopy& ACopy, const QString& ATargetFolder, const QString& ACharacter,
                            const QString& ASaveFolder) {
  RefuseTheSaveFolder(ATargetFolder, ASaveFolder, QStringLiteral("folder"));
  const QDir target(ATargetFolder);
  // The "_" prefix gives the exported folder the same form as the save's main/_<name> folders.
  const QString folderName = QLatin1Char('_') + NameToFileName(ACharacter);
  const QString folder = target.filePath(folderName);
  RefuseWhatExists(folder);
  // The copy is read before the folder is made, so an unreadable copy leaves no empty folder
  // behind.
  const QByteArray bytes = ReadFileBytes(ACopy.File, TCharacterFile::MaxFileSize);
  if (!target.mkdir(folderName)) {
    throw EFileError(QStringLiteral("The folder ") + QDir::toNativeSeparators(folder) +
                     QStringLiteral(" cannot be created."));
  }
  const QString file = QDir(folder).filePath(TSaveBackups::CharacterFileName());
  try {
    WriteCopyAs(bytes, file);
  } catch (const EFileError&) {
    // The new, empty folder is removed before the error is passed on.
    target.rmdir(folderName);
    throw;
  }
  return file;
}

QString ExportStashCopy(const TBackupCopy& ACopy, const QString& ATargetFolder, const QString& AFileName,
                        const QString& ASaveFolder) {
  RefuseTheSaveFolder(ATargetFolder, ASaveFolder, QStringLiteral("file"));
  const QString file = QDir(ATargetFolder).filePath(NameToFileName(AFileName));
  RefuseWhatExists(file);
  // Stash files go straight into the target folder, without a subfolder.
  WriteCopyAs(ReadFileBytes(ACopy.File, TCharacterFile::MaxFileSize), file);
  return file;
}
