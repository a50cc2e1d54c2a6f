/*
 * Checks text and byte file handling. Reading picks the encoding by byte-order mark, otherwise
 * UTF-8 without a mark or Windows-1252, and splits at any line break. Writing uses the code page
 * when every character fits, else UTF-8 with a mark, with CRLF endings. Replacing a file keeps the
 * old bytes, leaves no temporary file on a failed or cut-short write, and keeps permissions and
 * links. Reads refuse pipes, folders and oversize files, and leftover temporary files are found
 * and removed. Bytes and Put use QFile directly so checks do not rest on the code being tested.
 */
#include "FullDisk.h"
#include "TextEncodingCases.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/Errors.h"
#include "core/platform/TextFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(TextFile, ReadsByteOrderMarksAndTheCodePage) {
  struct Case {
    const char* label;
    QByteArray bytes;
    QStringList lines;
  };
  const QString e = QString(QChar(0xE9));
  // The UTF-16 cases pass their length because their zero bytes would end the literal early. In
  // cp1252 a lone CR also ends a line and byte 0x80 reads as U+20AC, and a final line break adds
  // no empty line.
  const Case cases[] = {
      {"utf16le",
       QByteArray("\xFF\xFE"
                  "a\0\xE9\0\r\0\n\0b\0",
                  12),
       {"a" + e, "b"}},
      {"utf16be", QByteArray("\xFE\xFF\0a\0\xE9\0\n", 8), {"a" + e}},
      {"utf8",
       QByteArray("\xEF\xBB\xBF"
                  "a\xC3\xA9\r\n"),
       {"a" + e}},
      {"cp1252", QByteArray("a\xE9\x80\rb\nc"), {"a" + e + QChar(0x20AC), "b", "c"}},
      {"empty", QByteArray(), {}},
      {"final break", QByteArray("x\r\n"), {"x"}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.label));
    Put(path, c.bytes);
    EXPECT_EQ(ReadTextFileLines(path), c.lines) << c.label;
  }
}

TEST(TextFile, WritesCodePageWhenEverythingFitsElseUtf8WithMark) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.txt"));
  WriteTextFileLines(path, {QStringLiteral("caf") + QChar(0xE9), QString()});
  // é fits the code page, so it is written as one byte, and the empty second line still gets its
  // CRLF.
  EXPECT_EQ(Bytes(path), QByteArray("caf\xE9\r\n\r\n"));
  const QString japanese = QString::fromUtf8("\xE6\x97\xA5");
  // A character outside the code page switches the whole file to UTF-8 with a mark.
  WriteTextFileLines(path, {japanese});
  EXPECT_EQ(Bytes(path), QByteArray("\xEF\xBB\xBF\xE6\x97\xA5\r\n"));
  EXPECT_EQ(ReadTextFileLines(path), QStringList{japanese});
}

TEST(TextFile, FailedWriteLeavesTheOldFileWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("keep.txt"));
  WriteTextFileLines(path, {QStringLiteral("old")});
  // A file cannot be written where a folder of that name stands in the way.
  const QString blocked = dir.filePath(QStringLiteral("sub/inner.txt"));
  Put(dir.filePath(QStringLiteral("sub")), "not a folder");
  EXPECT_THROW(WriteTextFileLines(blocked, {QStringLiteral("new")}), EFileError);
  EXPECT_EQ(Bytes(path), QByteArray("old\r\n"));
  // A missing file is an error on read, not an empty list.
  EXPECT_THROW(ReadTextFileLines(dir.filePath(QStringLiteral("missing"))), EFileError);
  // No temporary files are left behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(TextFile, RefusesWhatIsNotARegularFileOrTooLarge) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
  EXPECT_THROW(ReadFileBytes(pipe), EFileError);  // would wait forever for a writer
  EXPECT_THROW(ReadFileBytes(dir.path()), EFileError);
  // The 1024-byte limit is what ends the endless read from /dev/zero.
  EXPECT_THROW(ReadFileBytes(QStringLiteral("/dev/zero"), 1024), EFileError);
  const QString path = dir.filePath(QStringLiteral("big"));
  Put(path, QByteArray(100, 'x'));
  // The size limit is inclusive: 100 bytes fail a limit of 99 and pass a limit of 100.
  EXPECT_THROW(ReadFileBytes(path, 99), EFileError);
  EXPECT_EQ(ReadFileBytes(path, 100).size(), 100);
}

TEST(TextFile, FullDiskKeepsTheOldBytesAndLeavesNoTemporaryFile) {
  const TSmallDisk disk;
  SKIP_UNLESS_MOUNTED(disk);
  const QString path = disk.FilePath(QStringLiteral("Ann.txt"));
  const QByteArray old("the old note\r\n\xE9\r\n");
  Put(path, old);
  // With the disk filled, the longer text cannot be written.
  disk.Fill();
  const QStringList longer(200, QStringLiteral("a longer note than the old one"));
  try {
    WriteTextFileLines(path, longer);
    ADD_FAILURE() << "a write to a full disk reported success";
  } catch (const EFileError& error) {
    // The error text must name the system's reason for the failure.
    EXPECT_TRUE(error.Message().contains(NoSpaceLeftReason())) << error.Message().toStdString();
  }
  // The old bytes stay, and only the filler file and the note remain on the disk.
  EXPECT_EQ(Bytes(path), old);
  // No temporary file is left behind.
  EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral(".filler"), QStringLiteral("Ann.txt")}));
}

TEST(TextFile, WriteCutShortByTheSystemKeepsTheOldBytes) {
  // The file size limit makes the system take only part of a write and then
  // refuse the rest, as a disk that fills up meanwhile does; it needs no root.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("settings.ini"));
  const QByteArray old("[PATHS]\r\nGD Save Path=/home/me/save/\r\n");
  Put(path, old);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // SIGXFSZ is ignored so that going over the limit returns an error instead of ending the test
  // process.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // With 100 bytes allowed, the system takes part of the 5000-byte write and then refuses the
  // rest.
  limited.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  bool raised = false;
  try {
    WriteFileBytesAtomic(path, QByteArray(5000, 'x'));
  } catch (const EFileError&) {
    raised = true;
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The old limit and handler are put back before any check runs, so later tests write without the
  // 100-byte limit.
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_TRUE(raised);
  EXPECT_EQ(Bytes(path), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")});
}

TEST(TextFile, ReplacedFileKeepsItsPermissionsAndItsLink) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("private.txt"));
  Put(path, "old");
  const QByteArray nativePath = QFile::encodeName(path);
  ASSERT_EQ(::chmod(nativePath.constData(), 0640), 0);
  WriteTextFile(path, QStringLiteral("new"));
  struct stat status {};
  ASSERT_EQ(::stat(nativePath.constData(), &status), 0);
  // Only the permission bits are compared, and the 0640 mode must survive the replacement.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  const QString link = dir.filePath(QStringLiteral("link.txt"));
  ASSERT_TRUE(QFile::link(path, link));
  // Writing through the symlink replaces its target's content and leaves the link a link.
  WriteTextFile(link, QStringLiteral("through the link"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(Bytes(path), QByteArray("through the link"));
}

TEST(TextFile, RecognisesLeftoverTemporaryFilesOfReplacements) {
  struct Case {
    const char* name;
    bool leftover;
  };
  // A leftover name is a listed extension, then a dot and exactly six letters or digits, ending
  // the name. Another length, a hyphen, an unlisted extension or text after it does not count.
  const Case cases[] = {
      {"Ann.txt.a1B2c3", true},
      {"Quillmark.ini.Zz9Yy8", true},
      {"GeneralNotes.doc.000000", true},
      {"Ann.txt", false},
      {"Ann.a1B2c3", false},
      {"Ann.txt.a1B2c", false},
      {"Ann.txt.a1B2c3d", false},
      {"Ann.png.a1B2c3", false},
      {"Ann.txt.a1B2-3", false},
      {"Thor.txt.abcdef.txt", false},
  };
  const QStringList ours{QStringLiteral("txt"), QStringLiteral("ini"), QStringLiteral("doc")};
  QTemporaryDir dir;
  int expectedRemoved = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(IsLeftoverReplacementFile(QString::fromLatin1(c.name), ours), c.leftover) << c.name;
    Put(dir.filePath(QString::fromLatin1(c.name)), "x");
    expectedRemoved += c.leftover ? 1 : 0;
  }
  // The removal returns how many files it deleted, here 3, and leaves every other file in place.
  EXPECT_EQ(RemoveLeftoverReplacementFiles(dir.path(), ours), expectedRemoved);
  for (const Case& c : cases) {
    EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromLatin1(c.name))), !c.leftover) << c.name;
  }
}

TEST(TextFile, ReadsUtf8WithoutAMarkAndWindows1252Otherwise) {
  for (const TForeignTextCase& c : ForeignTextCases()) {
    EXPECT_EQ(DecodeText(c.Bytes), c.Text) << c.Label;
    // The same decoding must hold with a CRLF appended to the bytes.
    EXPECT_EQ(DecodeText(c.Bytes + "\r\n"), c.Text + "\r\n") << c.Label;
  }
}

TEST(TextFile, WhatIsWrittenReadsBackAsTyped) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("typed.txt"));
  for (const TTypedTextCase& c : TypedTextCases()) {
    // The bytes written must be the expected encoding plus CRLF, and they must read back as the
    // typed text.
    WriteTextFileLines(path, {c.Text});
    EXPECT_EQ(Bytes(path), c.Bytes + "\r\n") << c.Label;
    EXPECT_EQ(ReadTextFileLines(path), QStringList{c.Text}) << c.Label;
  }
}
