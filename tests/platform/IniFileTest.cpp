/*
 * Checks TIniFile against real files in a temporary folder. It covers defaults for missing files
 * and keys, and lookup that ignores case. It covers writes that keep comments, blank lines and
 * order while writing CRLF, several keys in one write, creating a missing file, refusing to
 * replace an unreadable file, and reading all sections at once. Bytes reads a file whole so
 * results can be compared byte for byte.
 */
#include "core/platform/Errors.h"
#include "core/platform/IniFile.h"
#include "core/platform/TextFile.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

}  // namespace

TEST(IniFile, MissingValuesGiveTheDefault) {
  QTemporaryDir dir;
  TIniFile ini(dir.filePath(QStringLiteral("none.ini")));
  EXPECT_EQ(ini.ReadString("PATHS", "GD Save Path", "c:"), QStringLiteral("c:"));
  EXPECT_EQ(ini.ReadInteger("FORM", "Width", 480), 480);
  EXPECT_TRUE(ini.ReadSections().isEmpty());
  WriteTextFileLines(ini.FileName(), {"[FORM]", "Width=wide", "Height = 600 "});
  // Width=wide does not parse, so the default returns. The next read shows that key case is
  // ignored and that spaces around key and value are trimmed.
  EXPECT_EQ(ini.ReadInteger("form", "width", 480), 480);
  EXPECT_EQ(ini.ReadInteger("FORM", "HEIGHT", 0), 600);
}

TEST(IniFile, WritesKeepOtherLinesAndFileOrder) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("c.ini"));
  WriteTextFileLines(path, {"; comment", "[Rings]", "Ann=1", "", "[medals]", "bob=yes"});
  TIniFile ini(path);
  ini.WriteString("RINGS", "Cid", "1");
  ini.WriteString("Medals", "BOB", "1");
  ini.WriteInteger("New", "Count", -3);
  // Cid goes after Rings' last key, before its blank line. BOB replaces bob under the file's own
  // [medals] header, and New is appended as a whole section.
  EXPECT_EQ(Bytes(path), QByteArray("; comment\r\n[Rings]\r\nAnn=1\r\nCid=1\r\n\r\n[medals]\r\nBOB=1\r\n"
                                    "[New]\r\nCount=-3\r\n"));
  EXPECT_EQ(ini.ReadSections(), (QStringList{"Rings", "medals", "New"}));
  EXPECT_EQ(ini.ReadSection("rings"), (QStringList{"Ann", "Cid"}));
  // Deleting a missing key, or any key of a missing section, does nothing and raises nothing.
  ini.DeleteKey("Rings", "ann");
  ini.DeleteKey("Rings", "nobody");
  ini.DeleteKey("Nowhere", "ann");
  EXPECT_EQ(ini.ReadSection("Rings"), QStringList{"Cid"});
  EXPECT_TRUE(ini.SectionExists("MEDALS"));
  EXPECT_TRUE(ini.ValueExists("medals", "bob"));
}

// Several keys in one replacement end as the same writes one by one would:
// existing keys replaced in place, new ones after the section's last line, a
// new section with all of them.
TEST(IniFile, SeveralKeysAtOnceEndAsOneByOne) {
  QTemporaryDir dir;
  const QStringList start{"[Rings]", "Ann=1", "", "[medals]", "bob=yes"};
  // Cid is given twice, so its later value 3 must win, as two separate writes would.
  const std::vector<std::pair<QString, QString>> entries{{"bob", "no"}, {"Cid", "2"}, {"Cid", "3"}};
  for (const bool atOnce : {false, true}) {
    for (const char* section : {"MEDALS", "New"}) {
      // The false pass runs first and writes the 0- files. Each at-once write in the true pass is
      // then compared with the matching 0- file.
      const QString path = dir.filePath(QStringLiteral("%1-%2.ini").arg(atOnce).arg(section));
      WriteTextFileLines(path, start);
      TIniFile ini(path);
      if (atOnce) {
        ini.WriteStrings(section, entries);
        EXPECT_EQ(Bytes(path), Bytes(dir.filePath(QStringLiteral("0-%1.ini").arg(section)))) << section;
      } else {
        for (const auto& [key, value] : entries) ini.WriteString(section, key, value);
      }
    }
  }
  EXPECT_EQ(Bytes(dir.filePath("0-New.ini")), QByteArray("[Rings]\r\nAnn=1\r\n\r\n[medals]\r\nbob=yes\r\n"
                                                         "[New]\r\nbob=no\r\nCid=3\r\n"));
}

TEST(IniFile, WriteCreatesTheFile) {
  QTemporaryDir dir;
  TIniFile ini(dir.filePath(QStringLiteral("new.ini")));
  ini.WriteString("PATHS", "GD Save Path", "/games/save/");
  EXPECT_EQ(Bytes(ini.FileName()), QByteArray("[PATHS]\r\nGD Save Path=/games/save/\r\n"));
}

TEST(IniFile, WriteRefusesToReplaceAFileItCannotRead) {
  // Permissions do not stop root, so the file would be read and the refusal never tested.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("locked.ini"));
  WriteTextFileLines(path, {"[A]", "x=1"});
  // Write-only, so the file cannot be read. The permissions are given back after the throw so the
  // unchanged bytes can be checked.
  QFile::setPermissions(path, QFileDevice::WriteOwner);
  TIniFile ini(path);
  EXPECT_THROW(ini.WriteString("B", "y", "2"), EFileError);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(Bytes(path), QByteArray("[A]\r\nx=1\r\n"));
}

TEST(IniFile, AllSectionsInOneReadingMatchSectionBySection) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("c.ini"));
  WriteTextFileLines(path, {"before=any section", "[Rings]", "Zed=1", "; comment=not a key", "amy", "", "[ Empty ]",
                            "[rings]", "Late=1", "[Amulets]", "Bob=1", "[Broken", "Cid=1"});
  const TIniFile ini(path);
  const std::vector<TIniSection> sections = ini.ReadAllSections();
  QStringList names;
  for (const TIniSection& section : sections) {
    names << section.Name;
    EXPECT_EQ(section.Keys, ini.ReadSection(section.Name)) << section.Name.toStdString();
  }
  EXPECT_EQ(names, ini.ReadSections());
  // The repeated [rings] adds no name, and its Late key is not listed under Rings. "[ Empty ]" is
  // trimmed to Empty.
  EXPECT_EQ(names, (QStringList{"Rings", "Empty", "Amulets"}));
  // The key line without = (amy) counts, while the comment and the line before any section do not.
  EXPECT_EQ(sections[0].Keys, (QStringList{"Zed", "amy"}));
  // [Broken lacks its closing bracket, so it is read as a key of Amulets. A missing file gives no
  // sections.
  EXPECT_EQ(sections[2].Keys, (QStringList{"Bob", "[Broken", "Cid"}));
  EXPECT_TRUE(TIniFile(dir.filePath(QStringLiteral("missing.ini"))).ReadAllSections().empty());
}
