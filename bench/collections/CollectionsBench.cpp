// Reading a collections file of many categories, as the collector windows
// do: every section with its keys from one reading of the file, against the
// baseline of one reading per section (which grows with the square of the
// file and took 34 s for 10,000 sections).
#include "core/platform/IniFile.h"
#include "core/platform/TextFile.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>

namespace {

// A collections file of the given number of categories with two collectors each.
QString WriteCollections(const QTemporaryDir& ADir, int ASections) {
  QStringList lines;
  for (int i = 0; i < ASections; ++i) {
    lines << QStringLiteral("[Category %1]").arg(i) << QStringLiteral("Ann=1") << QStringLiteral("Bob=1");
  }
  const QString fileName = ADir.filePath(QStringLiteral("Collections.ini"));
  WriteTextFileLines(fileName, lines);
  return fileName;
}

void BM_AllSectionsInOneReading(benchmark::State& state) {
  QTemporaryDir dir;
  const TIniFile ini(WriteCollections(dir, int(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(ini.ReadAllSections());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AllSectionsInOneReading)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The baseline: the section list, then each section's keys by their own reading.
void BM_OneReadingPerSection(benchmark::State& state) {
  QTemporaryDir dir;
  const TIniFile ini(WriteCollections(dir, int(state.range(0))));
  for (auto _ : state) {
    for (const QString& section : ini.ReadSections()) benchmark::DoNotOptimize(ini.ReadSection(section));
  }
}
BENCHMARK(BM_OneReadingPerSection)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
