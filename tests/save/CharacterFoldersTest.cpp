// Which entries of a save directory's main folder are character folders.
#include "SaveTestSupport.h"

#include "character/UCharacterRows.h"
#include "writers/gdc/GdcWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(CharacterFolders, OnlyUnderscoreFoldersHoldingAPlayerFileCount) {
  QTemporaryDir save;
  const QDir root(save.path());
  // Every file gets the same bytes of a default save, so only name and location decide which files
  // are found.
  const QByteArray bytes = WriteGdc(TGdcSave());
  // A fatal assertion inside this lambda returns only from the lambda. The test itself goes on.
  auto touch = [&](const QString& relative) {
    ASSERT_TRUE(root.mkpath(QFileInfo(root.filePath(relative)).path()));
    QFile file(root.filePath(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  touch(QStringLiteral("main/_Beta/player.gdc"));
  touch(QStringLiteral("main/_Alpha/player.gdc"));
  touch(QStringLiteral("main/Gamma/player.gdc"));                        // no "_"
  touch(QStringLiteral("main/_Delta/other.gdc"));                        // no player.gdc
  touch(QStringLiteral("main/_file"));                                   // a file, not a folder
  touch(QStringLiteral("main/.hidden_/player.gdc"));                     // hidden
  // This creates a folder named player.gdc rather than a file. Its parent has the underscore but
  // must still not count.
  ASSERT_TRUE(root.mkpath(QStringLiteral("main/_Epsilon/player.gdc")));  // a folder named player.gdc

  const QString main = MainFolder(save.path());
  EXPECT_EQ(QDir::cleanPath(main), QDir::cleanPath(root.filePath(QStringLiteral("main"))));
  // Only _Alpha and _Beta qualify. _Alpha is listed first although it was written second, so the
  // result is expected in name order.
  const QStringList files = FindCharacterFiles(main);
  EXPECT_EQ(files, (QStringList{QDir(main).filePath(QStringLiteral("_Alpha/player.gdc")),
                                QDir(main).filePath(QStringLiteral("_Beta/player.gdc"))}));
}

// MainFolder names a folder that was never created here. Searching it gives an empty list instead
// of an error.
TEST(CharacterFolders, AMissingMainFolderHasNoCharacters) {
  QTemporaryDir save;
  EXPECT_TRUE(FindCharacterFiles(MainFolder(save.path())).isEmpty());
}
