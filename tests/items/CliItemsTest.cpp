// quillmark-cli items: the same rows as the Items window, in the three
// formats, searched, and an exit status that tells whether every file was read.
#include "CliRun.h"
#include "ItemTestFolder.h"
#include "QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// The test folder without its unreadable hardcore stash.
class TReadableFolder : public TItemSaveFolder {
public:
  // Removing the hardcore stash leaves only readable files, so a run over this folder should end
  // with status 0 and nothing on stderr.
  TReadableFolder() { QFile::remove(QDir(Path()).filePath(QStringLiteral("transfer.gsh"))); }
};

QString NamesFile(const QTemporaryDir& dir) {
  // Writes a two-line name table, naming the ring base and the fire prefix, and returns its path
  // for the --item-names option.
  const QString file = dir.filePath(QStringLiteral("names.txt"));
  WriteFileBytesAtomic(file,
                       "records/items/gearaccessories/rings/a01_ring.dbr=Band of Ash\n"
                       "records/items/lootaffixes/prefix/ad_fire.dbr=Fiery\n");
  return file;
}

}  // namespace

TEST(CliItems, JsonLinesCarryEveryFieldAndTheSearchApplies) {
  const TReadableFolder folder;
  const QTemporaryDir dir;
  // The search "fiery BAND" uses another case and word order than the name, and both words must
  // still match.
  const TCliRun run =
      RunCli({"items", folder.Path(), "--format", "json", "--search", "fiery BAND", "--item-names", NamesFile(dir)});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, QString());
  const QStringList lines = Lines(run.out);
  // Two rows match: the ring in the inventory and the same ring equipped.
  ASSERT_EQ(lines.size(), 2);
  const QJsonObject first = Json(lines[0]);
  // The suffix record has no line in this names file, so that part of the name is not a display
  // name but the text shown here.
  EXPECT_EQ(first["name"].toString(), "Fiery Band of Ash of_storms");
  EXPECT_EQ(first["base"].toString(), "records/items/gearaccessories/rings/a01_ring.dbr");
  EXPECT_EQ(first["prefix"].toString(), "records/items/lootaffixes/prefix/ad_fire.dbr");
  EXPECT_EQ(first["owner"].toString(), "Ada");
  EXPECT_EQ(first["container"].toString(), "inventory");
  EXPECT_EQ(first["index"].toInt(), 0);
  EXPECT_EQ(first["hardcore"].toBool(), false);
  EXPECT_EQ(first["stack"].toInt(), 1);
  EXPECT_EQ(Json(lines[1])["container"].toString(), "equipped");
  // The equipped ring is reported by its slot index, 6.
  EXPECT_EQ(Json(lines[1])["index"].toInt(), 6);
}

TEST(CliItems, TableAndCsvListDuplicatesAndAnUnreadableStashFailsTheStatus) {
  const TItemSaveFolder folder;
  // Without --format the output is the table. --duplicates keeps only rows whose item also appears
  // in another row.
  const TCliRun table = RunCli({"items", folder.Path(), "--duplicates", "--search", "sword"});
  // Status 1 comes from transfer.gsh, which this folder still holds. The rows from the readable
  // files are printed anyway.
  EXPECT_EQ(table.status, 1) << "the hardcore stash could not be read";
  EXPECT_TRUE(table.err.contains(QStringLiteral("transfer.gsh: Unknown shared stash version 12")))
      << table.err.toStdString();
  const QStringList lines = Lines(table.out);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Item  ")));
  EXPECT_TRUE(lines[1].contains(QStringLiteral("Personal stash tab 3")));
  EXPECT_TRUE(lines[2].contains(QStringLiteral("Shared stash tab 5")));

  const TCliRun csv = RunCli({"items", folder.Path(), "--format", "csv", "--search", "ember"});
  // CSV lines end in CR LF and the header names the six columns. The ember's stack cell is 12.
  EXPECT_EQ(csv.out, QStringLiteral("Item,Record,Owner,Where,Mode,Stack\r\n"
                                    "compa_ember,records/items/materia/compa_ember.dbr,Ada,"
                                    "Bag 1,Softcore,12\r\n"));
}

TEST(CliItems, UsageErrorsAndAMissingFolder) {
  // Status 2 marks usage errors: no folder, an unknown format, and an option missing its value.
  // Because /nowhere does not exist yet these give 2 rather than 1, usage is checked before any
  // folder is opened.
  EXPECT_EQ(RunCli({"items"}).status, 2);
  EXPECT_EQ(RunCli({"items", "/nowhere", "--format", "xml"}).status, 2);
  EXPECT_EQ(RunCli({"items", "/nowhere", "--search"}).status, 2);
  // A well-formed command on a folder that does not exist ends with status 1 and a message on
  // stderr.
  const TCliRun missing = RunCli({"items", "/nowhere/at/all"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("no folder"))) << missing.err.toStdString();
}
