// Writes small valid archives, databases and tag texts as seeds for fuzz_gamedata.
#include "core/platform/TextFile.h"
#include "writers/gamedata/ArcWriter.h"
#include "writers/gamedata/ArzWriter.h"

#include <QDir>

#include <cstdio>

// Without exactly one folder argument it prints the usage line and returns 2, writing nothing.
int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_gamedata_seeds <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // mkpath also creates any missing parent folders, and each seed is written under the folder by
  // its given name.
  QDir().mkpath(folder);
  auto write = [&](const char* name, const QByteArray& bytes) {
    WriteFileBytesAtomic(folder + QLatin1Char('/') + QLatin1String(name), bytes);
  };
  // The text mixes a UTF-8 byte order mark, a comment line, CRLF, bare LF and a trailing bare CR,
  // so the seeds cover each line-ending form.
  const QByteArray tags = "\xEF\xBB\xBF# items\r\ntagHelm={^y}Helm^w\r\ntagStyle=Leather\ntagRelic=Ascension\r";

  TArcWriter archive;
  archive.AddFile(QStringLiteral("tags_items.txt"), tags + tags + tags, 64);
  // Besides one file stored through compression and one stored raw, the archive gets leftover data
  // from AddLeftover.
  archive.AddLeftover();
  archive.AddFile(QStringLiteral("raw.txt"), "tagRaw=Raw", 0, TArcWriter::TStorage::Raw);
  write("archive.arc", archive.Build());
  // An archive with no files at all serves as an edge-case seed.
  write("archive-empty.arc", TArcWriter().Build());

  TArzWriter database;
  database.SetStringBlocks(2);
  database.SetReverseDataOrder(true);
  database.AddRecord("records/items/gearhead/a01_head001.dbr", "ArmorProtective_Head")
      .String("itemStyleTag", "tagStyle")
      .String("itemQualityTag", "tagQuality")
      .String("itemNameTag", "tagHelm")
      .Integer("levelRequirement", 3)
      .Float("defensiveProtection", 1.5f)
      .Boolean("hidden", false);
  database.AddRecord("records/items/lootaffixes/prefix/a01.dbr", "LootRandomizer")
      .String("lootRandomizerName", "tagAffix");
  database.AddRecord("records/items/gearrelic/d001.dbr", "ItemRelic").String("description", "tagRelic");
  // A record with an empty class name gives the database reader an edge case.
  database.AddRecord("records/creatures/monster.dbr", "");
  write("database.arz", database.Build());

  write("tags.txt", tags);
  return 0;
}
