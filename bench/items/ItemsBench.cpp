// The item search: what the index adds to a refresh of 200 characters of
// about 30 KB with full bags and personal stashes plus a 70 KB shared stash
// (target: at most 30 % more than the same refresh without it), and one
// keystroke of a two-word search over 50,000 items through the Items
// window's filter (target: at most 10 ms a keystroke). Everything is generated when the
// benchmarks start.
#include "BenchSaveFolder.h"
#include "FinishedWorkers.h"
#include "app/UItemsWindow.h"
#include "character/UCharacter.h"
#include "character/UCharacterGatherer.h"
#include "character/UItemIndex.h"
#include "character/UItemLookup.h"
#include "character/UModels.h"
#include "core/platform/TextFile.h"
#include "writers/gdc/GdcWriter.h"
#include "writers/stash/StashWriter.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

const char* const Words[] = {"leather", "helm",  "ritual", "blade", "iron",   "storm",   "wrath",  "spirit", "blood",
                             "chaos",   "ember", "frost",  "grim",  "vile",   "ancient", "warden", "mantle", "greaves",
                             "sigil",   "ring",  "band",   "totem", "hammer", "crown",   "eye"};

QByteArray RandomPath(QRandomGenerator& random, const char* folder) {
  return QByteArray("records/items/") + folder + '/' + Words[random.bounded(int(std::size(Words)))] + '_' +
         QByteArray::number(random.bounded(2000)) + ".dbr";
}

TGdcItem RandomItem(QRandomGenerator& random) {
  TGdcItem item = MakeItem(RandomPath(random, "gearweapons"), RandomPath(random, "lootaffixes/prefix"),
                           RandomPath(random, "lootaffixes/suffix"));
  item.Seed = random.generate();
  return item;
}

TGdcStashTab RandomTab(QRandomGenerator& random, int items) {
  TGdcStashTab tab;
  for (int i = 0; i < items; ++i) tab.Items.push_back({RandomItem(random), float(i % 10), float(i / 10)});
  return tab;
}

// About 30 KB: sixteen equipped items, a main bag and two extra bags, and a
// personal stash of three tabs, every item with both affixes.
TGdcSave FullSave(int index) {
  QRandomGenerator random(static_cast<quint32>(index) + 7);
  TGdcSave save;
  save.Seed = random.generate();
  save.Name = QStringLiteral("Hero%1").arg(index, 4, 10, QLatin1Char('0'));
  save.InventoryVersion = 11;
  for (TGdcItem& item : save.Equipped) item = RandomItem(random);
  for (int b = 0; b < 3; ++b) {
    TGdcBag bag;
    for (std::uint32_t i = 0; i < 22; ++i) bag.Items.push_back({RandomItem(random), i % 8, i / 8});
    save.Bags.push_back(bag);
  }
  save.PersonalStashVersion = 11;
  for (int t = 0; t < 3; ++t) save.PersonalStashTabs.push_back(RandomTab(random, 22));
  return save;
}

struct TFolder {
  QTemporaryDir Root;
  qint64 SaveBytes = 0;
  qint64 StashBytes = 0;

  explicit TFolder(int characters) {
    for (int i = 0; i < characters; ++i) {
      SaveBytes += QFileInfo(WriteCharacterSave(Root.path(), QStringLiteral("Hero%1").arg(i), FullSave(i))).size();
    }
    QRandomGenerator random(99);
    TGstFile stash = MakeSharedStash(11, {});
    for (int t = 0; t < 6; ++t) stash.Tabs.push_back(RandomTab(random, 56));
    const QByteArray bytes = WriteGst(stash);
    StashBytes = bytes.size();
    WriteFileBytesAtomic(Root.filePath(QStringLiteral("transfer.gst")), bytes);
  }
  QString SavePath() const { return Root.path(); }
  QString MainPath() const { return Root.filePath(QStringLiteral("main")); }
};

const TFolder& Folder() {
  static const TFolder folder(200);
  return folder;
}

const TItemLookup& Lookup() {
  static const TItemLookup lookup{TItemNames()};
  return lookup;
}

struct TRefreshOutcome {
  std::size_t Rows = 0;
  std::size_t Items = 0;
};

// One refresh of the folder. With AIndex, as the window does it: the workers
// also collect every item, and the index of the refresh before is freed once
// the new one is taken.
TRefreshOutcome RefreshOnce(std::unique_ptr<TItemIndex>* AIndex) {
  const TFolder& folder = Folder();
  if (AIndex == nullptr) return {GatherCharacters(folder.MainPath(), Lookup()).Characters.size(), 0};
  TItemCollector collector;
  collector.ReadSharedStashes(folder.SavePath());
  const TGatherResult result = GatherCharacters(folder.MainPath(), Lookup(), &collector);
  *AIndex = std::make_unique<TItemIndex>(collector.Take());
  return {result.Characters.size(), (*AIndex)->Items().size()};
}

void SetFolderCounters(benchmark::State& state) {
  const TFolder& folder = Folder();
  state.counters["save_KB"] = double(folder.SaveBytes) / 200 / 1024;
  state.counters["stash_KB"] = double(folder.StashBytes) / 1024;
}

void Refresh(benchmark::State& state, bool withIndex) {
  TRefreshOutcome outcome;
  std::unique_ptr<TItemIndex> index;
  // The CPU time of the whole process (every worker thread included).
  const std::clock_t cpuStart = std::clock();
  for (auto _ : state) {
    outcome = RefreshOnce(withIndex ? &index : nullptr);
    state.PauseTiming();
    FreeFinishedWorkers();
    state.ResumeTiming();
  }
  const double cpuMs = double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
  state.counters["process_cpu_ms"] = cpuMs / double(state.iterations());
  if (outcome.Rows != 200) state.SkipWithError("characters are missing");
  SetFolderCounters(state);
  if (withIndex) state.counters["items"] = double(outcome.Items);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// What the index adds, measured in pairs: each iteration times a refresh
// without the index and one with it, in turn first, so that whatever else
// the machine does weighs on both alike. added_pct (the target: at most 30)
// compares the medians of the two.
void BM_IndexShareOfRefresh(benchmark::State& state) {
  std::vector<double> without;
  std::vector<double> with;
  std::unique_ptr<TItemIndex> index;
  TRefreshOutcome outcome;
  auto timed = [&](bool withIndex) {
    const auto start = std::chrono::steady_clock::now();
    outcome = RefreshOnce(withIndex ? &index : nullptr);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    FreeFinishedWorkers();
    (withIndex ? with : without).push_back(spent.count());
    if (outcome.Rows != 200) state.SkipWithError("characters are missing");
  };
  for (auto _ : state) {
    const bool indexFirst = state.iterations() % 2 == 1;
    timed(indexFirst);
    timed(!indexFirst);
  }
  state.counters["without_ms"] = Median(without);
  state.counters["with_ms"] = Median(with);
  state.counters["added_pct"] = (Median(with) / Median(without) - 1) * 100;
  state.counters["items"] = double(outcome.Items);
  SetFolderCounters(state);
}
BENCHMARK(BM_IndexShareOfRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// The refresh as the list has it, then the same with the item index.
void BM_RefreshWithoutIndex(benchmark::State& state) { Refresh(state, false); }
BENCHMARK(BM_RefreshWithoutIndex)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
void BM_RefreshWithIndex(benchmark::State& state) { Refresh(state, true); }
BENCHMARK(BM_RefreshWithIndex)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The index alone, without the waits of the refresh: every save and the
// shared stash read with all items, on this thread.
void BM_BuildIndexOnOneThread(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildItemIndex(Folder().SavePath()).Items().size());
}
BENCHMARK(BM_BuildIndexOnOneThread)->Unit(benchmark::kMillisecond);

// 50,000 items: 250 owners of 200 items each.
TItemIndex LargeIndex() {
  TItemIndex index;
  QRandomGenerator random(5);
  for (int c = 0; c < 250; ++c) {
    TGdcSave save = FullSave(c);
    save.Bags.resize(1);
    save.Bags[0].Items.clear();
    for (std::uint32_t i = 0; i < 184; ++i) save.Bags[0].Items.push_back({RandomItem(random), i % 8, i / 8});
    save.PersonalStashVersion = 0;
    index.AddCharacter(TCharacter(WriteGdc(save), QStringLiteral("bench.gdc"), TCharacterContent::WithItems),
                       QStringLiteral("bench.gdc"));
  }
  return index;
}

const TItemIndex& LargeIndexOnce() {
  static const TItemIndex index = LargeIndex();
  return index;
}

// Typing "blade iron" letter by letter into the empty search box of a
// window that has searched nothing yet: the time per keystroke.
void BM_TypingTwoWordsPerKeystroke(benchmark::State& state) {
  TFItems window;
  const QString text = QStringLiteral("blade iron");
  for (auto _ : state) {
    state.PauseTiming();
    window.SetSearchText(QString());
    window.SetIndex(LargeIndexOnce(), Lookup());
    state.ResumeTiming();
    for (qsizetype length = 1; length <= text.size(); ++length) window.SetSearchText(text.left(length));
  }
  state.counters["keystrokes"] = double(text.size());
  state.counters["shown"] = double(window.Model().Shown().size());
}
BENCHMARK(BM_TypingTwoWordsPerKeystroke)->Unit(benchmark::kMillisecond);

// The worst keystroke: a two-word search no earlier one narrows (pasted, or
// a word changed in the middle), so every row is read.
void BM_PastedTwoWordsThroughTheWindow(benchmark::State& state) {
  TFItems window;
  window.SetIndex(LargeIndexOnce(), Lookup());
  const QString searches[] = {QStringLiteral("blade iron"), QStringLiteral("helm storm")};
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window.SetIndex(LargeIndexOnce(), Lookup());  // forgets the earlier searches
    state.ResumeTiming();
    window.SetSearchText(searches[i++ % 2]);
  }
  state.counters["shown"] = double(window.Model().Shown().size());
}
BENCHMARK(BM_PastedTwoWordsThroughTheWindow)->Unit(benchmark::kMillisecond);

// The search alone over the rows, without the window.
void BM_FilterRowsTwoWords(benchmark::State& state) {
  const std::vector<TItemRow> rows = MakeItemRows(LargeIndexOnce(), Lookup());
  std::vector<int> all(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) all[i] = static_cast<int>(i);
  const TItemSearch search(QStringLiteral("blade iro"), false);
  for (auto _ : state) benchmark::DoNotOptimize(FilterItemRows(rows, all, search).size());
}
BENCHMARK(BM_FilterRowsTwoWords)->Unit(benchmark::kMillisecond);

}  // namespace
