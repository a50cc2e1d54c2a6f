// quillmark-cli's commands: output formats and exit statuses.
#include "SaveTestSupport.h"

#include "CliRun.h"
#include "core/platform/TextFile.h"
#include "writers/gdc/DemoSaves.h"
#include "writers/gdc/GdcWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// A save directory with the demo characters plus, optionally, a broken one.
class CliSaveDir : public testing::Test {
protected:
  // Runs before each test and writes the demo characters into a fresh temporary directory, so
  // every test starts from the same listing of DemoSaves().
  void SetUp() override { WriteDemoSaveFolder(FDir.path()); }
  QString Path() const { return FDir.path(); }
  // Writes the bytes as main/<folder>/player.gdc, creating the directories on the way. It returns
  // the path because error lines are checked to begin with it.
  QString AddSave(const QString& folder, const QByteArray& bytes) {
    const QString path = QDir(FDir.path()).filePath(QStringLiteral("main/%1/player.gdc").arg(folder));
    QDir().mkpath(QFileInfo(path).path());
    WriteFileBytesAtomic(path, bytes);
    return path;
  }
  // QTemporaryDir deletes its directory when the fixture is destroyed, so saves added by one test
  // never reach another.
  QTemporaryDir FDir;
};

}  // namespace

// The JSON format prints one object per line, one per character. Numeric fields are JSON numbers,
// while difficulty and hardcore are strings. QJsonObject does not keep key order, so the raw line
// is checked to see that name and title come first.
TEST_F(CliSaveDir, ListJsonHasOneObjectPerCharacterWithNumbersAsNumbers) {
  const TCliRun run = RunCli({"list", Path(), "--format", "json"});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  const QStringList lines = Lines(run.out);
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(DemoSaves().size()));
  const QJsonObject amara = Json(lines[0]);
  EXPECT_EQ(amara.keys().size(), 11);  // the ten row fields and "equipment"
  EXPECT_EQ(amara["name"].toString(), QStringLiteral("Amara"));
  EXPECT_EQ(amara["title"].toString(), QStringLiteral("Warlord"));
  EXPECT_TRUE(amara["level"].isDouble());
  EXPECT_EQ(amara["level"].toInt(), 100);
  EXPECT_EQ(amara["iron"].toInt(), 2450118);
  EXPECT_EQ(amara["devotions"].toInt(), 55);
  EXPECT_EQ(amara["difficulty"].toString(), QStringLiteral("Ultimate"));
  EXPECT_EQ(amara["hardcore"].toString(), QStringLiteral("N"));
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("{\"name\":\"Amara\",\"title\"")));
}

// With no --format, the output is a table: a header row and then one row per demo character,
// padded into columns.
TEST_F(CliSaveDir, ListTableAndCsvShowTheColumns) {
  const TCliRun table = RunCli({"list", Path()});
  EXPECT_EQ(table.status, 0);
  const QStringList rows = Lines(table.out);
  ASSERT_EQ(rows.size(), static_cast<qsizetype>(DemoSaves().size()) + 1);
  EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Name ")));
  for (const char* column :
       {"Title", "Level", "Sex", "Class 1", "Class 2", "Iron", "Devotions", "Difficulty", "Hardcore"}) {
    EXPECT_TRUE(rows[0].contains(QLatin1String(column))) << column;
  }
  // Columns line up: the title column starts at the same place in every row.
  const qsizetype titleAt = rows[0].indexOf(QStringLiteral("Title"));
  // The first data row is Amara, whose title is Warlord, so her title must start under the
  // header's Title.
  EXPECT_EQ(rows[1].indexOf(QStringLiteral("Warlord")), titleAt);

  // The name holds a comma and quotes, to exercise CSV quoting. Every other field keeps the
  // TGdcSave defaults, which the expected row shows as Blademaster, level 50, Male.
  AddSave(QStringLiteral("_Quoted"), [] {
    TGdcSave save;
    save.Name = QStringLiteral("Smith, \"Jr\"");
    return WriteGdc(save);
  }());
  const TCliRun csv = RunCli({"list", Path(), "--format=csv"});
  EXPECT_EQ(csv.status, 0);
  // CSV rows end in CRLF. A field containing a comma or quote is wrapped in quotes, with inner
  // quotes doubled.
  EXPECT_TRUE(csv.out.startsWith(
      QStringLiteral("Name,Title,Level,Sex,Class 1,Class 2,Iron,Devotions,Difficulty,Hardcore\r\n")));
  EXPECT_TRUE(csv.out.contains(QStringLiteral("\r\n\"Smith, \"\"Jr\"\"\",Blademaster,50,Male,")));
}

// One save has a wrong header checksum and another is two bytes long. Listing still prints every
// demo character, reports each bad path with its message on stderr, and exits 1.
TEST_F(CliSaveDir, ListSkipsCharactersThatFailAndExitsNonZero) {
  TGdcSave broken;
  broken.HeaderChecksum = 1;
  const QString brokenPath = AddSave(QStringLiteral("_Broken"), WriteGdc(broken));
  const QString shortPath = AddSave(QStringLiteral("_Short"), QByteArray("ab"));
  const TCliRun run = RunCli({"list", Path(), "--format", "json"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out).size(), static_cast<qsizetype>(DemoSaves().size()));
  EXPECT_TRUE(run.err.contains(brokenPath + QStringLiteral(": Invalid header checksum")));
  // A file too short to open is one more unreadable save, not the end of the listing.
  EXPECT_TRUE(run.err.contains(shortPath + QStringLiteral(": Read beyond end of file")));
}

// inspect prints one JSON line per argument, in argument order. A file that fails becomes a {file,
// error} object. Any failure makes the status 1, but the following files are still inspected.
TEST_F(CliSaveDir, InspectReportsEachFileAndCarriesOnAfterErrors) {
  TGdcSave save;
  save.Equipped[0] = MakeItem("records/items/gearhead/a01_head001.dbr", "records/p.dbr", "records/s.dbr");
  save.InventoryVersion = 11;
  const QString good = AddSave(QStringLiteral("_Good"), WriteGdc(save));
  // This is the same save with an unsupported file version, written to a second folder.
  save.FileVersion = 9;
  const QString bad = AddSave(QStringLiteral("_Bad"), WriteGdc(save));
  const QString missing = QDir(Path()).filePath(QStringLiteral("main/_None/player.gdc"));

  const TCliRun run = RunCli({"inspect", good, bad, missing});
  EXPECT_EQ(run.status, 1);
  const QStringList lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3);

  const QJsonObject first = Json(lines[0]);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("{\"file\":")));
  // Checked on the raw text because the key order is visible only there: file comes first, and
  // hardcore is directly followed by headerVersion.
  EXPECT_TRUE(lines[0].contains(QStringLiteral("\"hardcore\":\"N\",\"headerVersion\":2,")));
  EXPECT_EQ(first["file"].toString(), good);
  EXPECT_EQ(first["name"].toString(), QStringLiteral("Writer"));
  EXPECT_EQ(first["inventoryVersion"].toInt(), 11);
  EXPECT_EQ(first["headerVersion"].toInt(), 2);
  const QJsonObject equipment = first["equipment"].toObject();
  // All 16 slots are present even when empty; unset parts are empty strings, as Weapon2Alt shows.
  EXPECT_EQ(equipment.size(), 16);
  EXPECT_EQ(equipment["Head"].toObject()["base"].toString(), QStringLiteral("records/items/gearhead/a01_head001.dbr"));
  EXPECT_EQ(equipment["Head"].toObject()["prefix"].toString(), QStringLiteral("records/p.dbr"));
  EXPECT_EQ(equipment["Head"].toObject()["suffix"].toString(), QStringLiteral("records/s.dbr"));
  EXPECT_EQ(equipment["Weapon2Alt"].toObject()["base"].toString(), QString());

  EXPECT_EQ(Json(lines[1]), (QJsonObject{{"file", bad}, {"error", "Invalid file version 9"}}));
  EXPECT_EQ(Json(lines[2])["file"].toString(), missing);
  EXPECT_FALSE(Json(lines[2])["error"].toString().isEmpty());
  EXPECT_FALSE(run.err.contains(QStringLiteral("Unable to process CHAR file"))) << "a missing file ends nothing";

  // With only the good file, the status is 0.
  EXPECT_EQ(RunCli({"inspect", good}).status, 0);
}

// /dev/full opens, but each write to it fails. Every command must notice that its output was not
// written and exit non-zero with that message. Systems without the device skip the test.
TEST_F(CliSaveDir, OutputThatCannotBeWrittenIsAFailure) {
  QFile full(QStringLiteral("/dev/full"));
  if (!full.open(QIODevice::WriteOnly)) GTEST_SKIP() << "no /dev/full on this system";
  const QString save = QDir(Path()).filePath(QStringLiteral("main/_Amara/player.gdc"));
  for (const QStringList& args :
       {QStringList{"list", Path()}, QStringList{"list", Path(), "--format", "json"}, QStringList{"inspect", save}}) {
    SCOPED_TRACE(args.join(u' ').toStdString());
    QString errors;
    QTextStream out(&full);
    QTextStream err(&errors);
    // Calls the runner directly rather than RunCli, so that stdout can be bound to /dev/full.
    const int status = RunQuillmarkCli(args, out, err);
    FreeFinishedWorkers();
    EXPECT_NE(status, 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("quillmark-cli: cannot write the output"))) << errors.toStdString();
  }
}

// Usage errors exit 2 and print a usage line. The cases are: no command, an unknown command, a
// missing or extra path, and an unknown or missing format value.
TEST(Cli, UsageErrorsExitWithTwo) {
  const QStringList cases[] = {{},
                               {"frobnicate"},
                               {"inspect"},
                               {"list"},
                               {"list", "a", "b"},
                               {"list", "a", "--format", "xml"},
                               {"list", "a", "--format"}};
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("usage:")));
  }
  QTemporaryDir empty;
  // A directory without a main folder is a runtime failure, exit 1, rather than a usage error, and
  // nothing is printed on stdout.
  const TCliRun noMain = RunCli({"list", empty.path()});
  EXPECT_EQ(noMain.status, 1);
  EXPECT_TRUE(noMain.out.isEmpty());
}

TEST(Cli, JsonTextsAreEscaped) {
  QTemporaryDir dir;
  TGdcSave save;
  save.Name = QStringLiteral("a\"b\\c\td") + QChar(0x01) + QChar(0xD800) + QStringLiteral("é");
  const QString path = dir.filePath(QStringLiteral("player.gdc"));
  WriteGdcFile(path, save);
  const TCliRun run = RunCli({"inspect", path});
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.contains(QStringLiteral("\"name\":\"a\\\"b\\\\c\\td\\u0001\\ud800é\"")));
  // Despite the lone surrogate, the line must still parse as a non-empty JSON object.
  EXPECT_FALSE(Json(Lines(run.out)[0]).isEmpty());
}
