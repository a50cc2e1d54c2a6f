// Gathering the characters: building the item name table from a full-size
// table (target: at most 50 ms for 14,418 lines) and a whole refresh of
// writer-made characters of about 30 KB with it (targets: 200 characters at
// most 60 ms wall and at most 6 times what `cat` takes to read the same
// files, measured in the same run and reported as "x_cat"; 1,000 characters
// at most 250 ms), the same through `quillmark-cli list`, and 300 sparse
// saves of 60 MB. The table and the save folders are generated when the
// benchmarks start. Peak memory is the process's high-water mark (VmHWM)
// after the benchmark ran: run one benchmark alone (--benchmark_filter) for
// its own figure.
#include "BenchSaveFolder.h"
#include "FinishedWorkers.h"
#include "character/UCharacterGatherer.h"
#include "character/UItemLookup.h"
#include "character/UModels.h"
#include "writers/gdc/GdcWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int TableLines = 14418;

// Groups of record paths below "records/items/" with their share of lines.
struct TPathGroup {
  const char* Folder;
  int Lines;
};
constexpr TPathGroup PathGroups[] = {{"bonusitems", 3},
                                     {"crafting/blueprints/armor", 875},
                                     {"enchants", 340},
                                     {"enemygear", 183},
                                     {"faction/rings", 636},
                                     {"gearaccessories/rings", 968},
                                     {"gearfeet", 104},
                                     {"gearhands", 121},
                                     {"gearhead", 412},
                                     {"gearlegs", 168},
                                     {"gearrelic", 84},
                                     {"gearshoulders", 358},
                                     {"geartorso", 323},
                                     {"gearweapons/swords1h", 2162},
                                     {"lootaffixes/prefix", 2716},
                                     {"lootaffixes/suffix", 3196},
                                     {"lootaffixes/broken", 5},
                                     {"lootchests", 523},
                                     {"loreobjects", 322},
                                     {"materia", 108},
                                     {"misc", 18},
                                     {"questitems", 68},
                                     {"rewards", 2},
                                     {"transmutes", 99},
                                     {"upgraded/gearweapons", 604}};

const char* const Words[] = {"Leather", "Helm",  "Ritual", "Blade", "Iron",  "Storm",   "Wrath",     "Spirit", "Blood",
                             "Chaos",   "Ember", "Frost",  "Grim",  "Vile",  "Ancient", "Soldier's", "Warden", "Mantle",
                             "Greaves", "Sigil", "Ring",   "Band",  "Totem", "Hammer",  "Crown",     "Eye"};

QString DisplayName(QRandomGenerator& random, const QString& folder) {
  if (random.bounded(32) == 0) return QString();  // about 3% have none
  QStringList words;
  if (folder.endsWith(QLatin1String("suffix"))) words.append(QStringLiteral("of"));
  const int count = 1 + int(random.bounded(folder.contains(QLatin1String("affixes")) ? 2 : 4));
  for (int i = 0; i < count; ++i) words.append(QString::fromLatin1(Words[random.bounded(int(std::size(Words)))]));
  return words.join(QLatin1Char(' '));
}

// Generated "record path=display name" lines that, with the built-in ones,
// make a table of TableLines lines; shuffled, as a game installation gives
// them in no useful order.
const QStringList& GeneratedLines() {
  static const QStringList lines = [] {
    QRandomGenerator random(20240611);
    QStringList all;
    int number = 0;
    for (const TPathGroup& group : PathGroups) {
      const QString folder = QString::fromLatin1(group.Folder);
      for (int i = 0; i < group.Lines; ++i, ++number) {
        const QString word = QString::fromLatin1(Words[random.bounded(int(std::size(Words)))]).toLower();
        const QString path = QStringLiteral("records/items/") + folder + QLatin1Char('/') +
                             QChar(u'a' + random.bounded(26)) +
                             QStringLiteral("%1_%2_%3.dbr")
                                 .arg(random.bounded(100), 2, 10, QLatin1Char('0'))
                                 .arg(word)
                                 .arg(number, 5, 10, QLatin1Char('0'));
        all.append(path + QLatin1Char('=') + DisplayName(random, folder));
      }
    }
    all.resize(TableLines - TItemNames().Count());
    for (qsizetype i = all.size() - 1; i > 0; --i) all.swapItemsAt(i, random.bounded(i + 1));
    return all;
  }();
  return lines;
}

const TItemNames& FullTable() {
  static const TItemNames table(GeneratedLines());
  return table;
}

void BM_BuildItemNames(benchmark::State& state) {
  const QStringList& extra = GeneratedLines();
  int count = 0;
  for (auto _ : state) {
    const TItemNames table(extra);
    count = table.Count();
    benchmark::DoNotOptimize(table.Names().constData());
  }
  state.counters["lines"] = count;
  if (count != TableLines) state.SkipWithError("the table has another size");
}
BENCHMARK(BM_BuildItemNames)->Unit(benchmark::kMillisecond);

// A record path of the table below the given folder.
QByteArray PathFrom(const QStringList& paths, QRandomGenerator& random, const char* folder) {
  for (;;) {
    const QString& path = paths[random.bounded(paths.size())];
    if (path.contains(QLatin1String(folder))) return path.toLatin1();
  }
}

TGdcItem RandomItem(const QStringList& paths, QRandomGenerator& random) {
  TGdcItem item = MakeItem(PathFrom(paths, random, "/gear"), PathFrom(paths, random, "/prefix/"),
                           PathFrom(paths, random, "/suffix/"));
  item.Seed = random.generate();
  return item;
}

// About 30 KB: sixteen equipped items with both affixes and two bags of items.
TGdcSave RealisticSave(int index, const QStringList& paths) {
  QRandomGenerator random(static_cast<quint32>(index) + 1);
  TGdcSave save;
  save.Seed = random.generate();
  save.Name = QStringLiteral("Hero%1").arg(index, 4, 10, QLatin1Char('0'));
  save.InventoryVersion = 11;
  save.Money = random.bounded(5000000);
  save.GreatestDifficulty = static_cast<std::uint8_t>(random.bounded(3));
  for (TGdcItem& item : save.Equipped) item = RandomItem(paths, random);
  for (int b = 0; b < 2; ++b) {
    TGdcBag bag;
    for (std::uint32_t i = 0; i < 56; ++i) bag.Items.push_back({RandomItem(paths, random), i % 8, i / 8});
    save.Bags.push_back(bag);
  }
  return save;
}

struct TSaveFolder {
  QTemporaryDir Root;
  qint64 Bytes = 0;
  QStringList Files;

  explicit TSaveFolder(int characters) {
    const QStringList& paths = FullTable().RecordPaths();
    for (int i = 0; i < characters; ++i) {
      Files.append(WriteCharacterSave(Root.path(), QStringLiteral("Hero%1").arg(i), RealisticSave(i, paths)));
      Bytes += QFileInfo(Files.last()).size();
    }
  }
  QString MainPath() const { return Root.filePath(QStringLiteral("main")); }
};

const TSaveFolder& SaveFolder(int characters) {
  static std::map<int, std::unique_ptr<TSaveFolder>> folders;
  std::unique_ptr<TSaveFolder>& folder = folders[characters];
  if (!folder) folder = std::make_unique<TSaveFolder>(characters);
  return *folder;
}

// The process's peak resident memory in MB.
double PeakResidentMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  return 0;
}

// Milliseconds a program takes with these arguments, its output discarded;
// the best of a few runs. Negative when it cannot be run.
double ProgramMilliseconds(const QString& program, const QStringList& arguments, int runs = 5) {
  double best = -1;
  for (int run = 0; run < runs; ++run) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    best = best < 0 ? ms : std::min(best, ms);
  }
  return best;
}

// What `cat` takes to read every save of the folder, for the ratio.
double CatMilliseconds(const TSaveFolder& folder) { return ProgramMilliseconds(QStringLiteral("cat"), folder.Files); }

void ReportAgainstCat(benchmark::State& state, const TSaveFolder& folder, double wallMs) {
  const double cat = CatMilliseconds(folder);
  state.counters["cat_ms"] = cat;
  if (cat > 0) state.counters["x_cat"] = wallMs / cat;
}

void BM_Refresh(benchmark::State& state) {
  const int characters = static_cast<int>(state.range(0));
  const TItemLookup lookup(FullTable());
  const TSaveFolder& folder = SaveFolder(characters);
  std::size_t rows = 0;
  double wallMs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const TGatherResult result = GatherCharacters(folder.MainPath(), lookup);
    wallMs += double(clock.nsecsElapsed()) / 1e6;
    rows = result.Characters.size();
    state.PauseTiming();
    FreeFinishedWorkers();
    state.ResumeTiming();
  }
  if (rows != static_cast<std::size_t>(characters)) state.SkipWithError("characters are missing");
  state.counters["save_KB"] = double(folder.Bytes) / characters / 1024;
  state.counters["peak_MB"] = PeakResidentMegabytes();
  ReportAgainstCat(state, folder, wallMs / double(state.iterations()));
}
BENCHMARK(BM_Refresh)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// `quillmark-cli list` of the folder as a separate process, start-up included.
void BM_CliList(benchmark::State& state) {
  const int characters = static_cast<int>(state.range(0));
  const TSaveFolder& folder = SaveFolder(characters);
  const QString cli = QStringLiteral(QUILLMARK_CLI_PROGRAM);
  const QStringList arguments{QStringLiteral("list"), folder.Root.path()};
  double wallMs = 0;
  for (auto _ : state) {
    const double ms = ProgramMilliseconds(cli, arguments, 1);
    if (ms < 0) {
      state.SkipWithError("quillmark-cli did not run");
      return;
    }
    wallMs += ms;
  }
  ReportAgainstCat(state, folder, wallMs / double(state.iterations()));
}
BENCHMARK(BM_CliList)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// 300 saves padded to 60 MB with holes: each is read whole, so the number
// of workers at once bounds the peak memory.
void BM_RefreshSparseSaves(benchmark::State& state) {
  const int characters = static_cast<int>(state.range(0));
  QTemporaryDir root;
  const QStringList& paths = FullTable().RecordPaths();
  for (int i = 0; i < characters; ++i) {
    QFile file(WriteCharacterSave(root.path(), QStringLiteral("Sparse%1").arg(i), RealisticSave(i, paths)));
    if (!file.resize(qint64(60) * 1024 * 1024)) {
      state.SkipWithError("cannot make sparse files here");
      return;
    }
  }
  const TItemLookup lookup(FullTable());
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = GatherCharacters(root.filePath(QStringLiteral("main")), lookup).Characters.size();
    state.PauseTiming();
    FreeFinishedWorkers();
    state.ResumeTiming();
  }
  if (rows != static_cast<std::size_t>(characters)) state.SkipWithError("characters are missing");
  state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_RefreshSparseSaves)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
