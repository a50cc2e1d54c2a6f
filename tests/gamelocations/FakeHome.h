#pragma once

// A home folder built by a test, and the table case that lays one out.

#include "gamedata/GameLocations.h"

#include "core/platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <string>

// Where Steam lives in a Windows home.
inline const QString WindowsSteam = QStringLiteral("Program Files (x86)/Steam");

// A home folder built by a test; paths are relative to it.
class TFakeHome {
public:
  TFakeHome() { EXPECT_TRUE(FFolder.isValid()); }

  QString Path(const QString& relative = QString()) const {
    return relative.isEmpty() ? FFolder.path() : FFolder.filePath(relative);
  }
  // The path as the search reports it (links resolved).
  QString Canonical(const QString& relative) const { return QFileInfo(Path(relative)).canonicalFilePath(); }

  void Folder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(Path(relative))); }
  // A game folder: the base game's database is what makes one.
  void Game(const QString& relative) const {
    Folder(relative + QStringLiteral("/database"));
    WriteFileBytesAtomic(Path(relative + QStringLiteral("/database/database.arz")), "ARZ");
  }
  void File(const QString& relative, const QByteArray& bytes) const {
    Folder(QFileInfo(relative).path());
    WriteFileBytesAtomic(Path(relative), bytes);
  }
  void Link(const QString& relative, const QString& targetRelative) const {
    Folder(QFileInfo(relative).path());
    ASSERT_TRUE(QFile::link(Path(targetRelative), Path(relative)));
  }
  // The Steam root's libraryfolders.vdf listing the given absolute paths.
  void LibraryList(const QString& rootRelative, const QStringList& libraries) const {
    QByteArray text = "\"libraryfolders\"\n{\n";
    for (qsizetype i = 0; i < libraries.size(); ++i) {
      QByteArray path = libraries[i].toUtf8();
      path.replace("\\", "\\\\");
      text += "\t\"" + QByteArray::number(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + path + "\"\n\t}\n";
    }
    Folder(rootRelative + QStringLiteral("/steamapps"));
    WriteFileBytesAtomic(Path(rootRelative + QStringLiteral("/steamapps/libraryfolders.vdf")), text + "}\n");
  }

  TGameLocations Linux() const { return TGameLocations(UsualGameSearchPlaces(TGamePlatform::Linux, Path())); }
  // Windows with its Steam inside the fake home.
  TGameLocations Windows() const {
    TGameSearchPlaces places = UsualGameSearchPlaces(TGamePlatform::Windows, Path());
    places.SteamRoots = {Path(WindowsSteam)};
    return TGameLocations(places);
  }

private:
  QTemporaryDir FFolder;
};

// One layout of a fake home and the answer it should give.
struct TLayoutCase {
  const char* Name;
  std::function<void(const TFakeHome&)> Build;
  // The answer relative to the home folder; empty for none.
  QString Expected;
  bool Windows = false;
};

inline void PrintTo(const TLayoutCase& c, std::ostream* out) { *out << c.Name; }

inline std::string CaseName(const ::testing::TestParamInfo<TLayoutCase>& test) { return test.param.Name; }
