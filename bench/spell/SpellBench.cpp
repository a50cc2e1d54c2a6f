// Speed of the built-in dictionary and of a spell check without errors.
#include "core/QZ_Dictionary.h"
#include "widgets/DialogSeam.h"
#include "widgets/QZ_SpellChk.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Keeps the user's custom words out of the figures.
class EmptyDataFolder {
public:
  // FDir is a member, so it exists before the body runs and its path is valid when the variable is
  // set. The destructor removes the variable rather than setting it back.
  EmptyDataFolder() { qputenv("XDG_DATA_HOME", FDir.path().toLocal8Bit()); }
  ~EmptyDataFolder() { qunsetenv("XDG_DATA_HOME"); }

private:
  // The temporary folder is deleted when the object is destroyed, after the variable is unset.
  QTemporaryDir FDir;
};

// A fresh TDictionary is built and destroyed each iteration, so the full load is measured every
// time.
void BM_LoadDictionary(benchmark::State& state) {
  EmptyDataFolder data;
  for (auto _ : state) {
    TDictionary dictionary;
    benchmark::DoNotOptimize(dictionary.DictionaryCount());
  }
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

// The dictionary loads once, outside the timing. The counter reports the number of suggestions
// from the last call.
void BM_SuggestionsForMisspeltTenLetterWord(benchmark::State& state) {
  EmptyDataFolder data;
  TDictionary dictionary;
  TStringList suggestions;
  for (auto _ : state) {
    const bool known = dictionary.SpellCheck(QStringLiteral("beleivable"), &suggestions);
    benchmark::DoNotOptimize(known);
  }
  state.counters["suggestions"] = suggestions.Count();
}
BENCHMARK(BM_SuggestionsForMisspeltTenLetterWord)->Unit(benchmark::kMillisecond);

// 2,000 words of the word list that the engine knows, spread over the list,
// separated by spaces and punctuation as in prose.
QString TextWithoutErrors(TSpellChecker& checker) {
  TDictionary loadResource;  // registers the word list resource
  QFile list(QStringLiteral(":/ENGLISH_DICT"));
  list.open(QIODevice::ReadOnly);
  // Each line keeps its trailing '\r' if it has one; trimmed() removes it below.
  const QList<QByteArray> lines = list.readAll().split('\n');
  const char* separators[] = {" ", " ", " ", ", ", ". ", "\r\n"};
  QString text;
  // Steps 31 lines at a time, wrapping modulo lines.size() - 1, so the words come from across the
  // whole list. The last piece after the final '\n' is left out. Words the checker rejects are
  // skipped, so the loop runs until 2000 words are accepted.
  for (int i = 0, line = 0, words = 0; words < 2000; ++i, line = (line + 31) % int(lines.size() - 1)) {
    const QString word = QString::fromLatin1(lines[line].trimmed());
    if (!checker.CheckWordSpelling(word)) continue;
    text += word;
    // The separators cycle every six words: three spaces, a comma, a period and a line break.
    text += QLatin1String(separators[words++ % 6]);
  }
  return text;
}

// The text is built with the same checker that does the check, so it holds only words that engine
// accepts.
void CheckTextWithoutErrors(benchmark::State& state, TSpellCheckerEngine engine) {
  EmptyDataFolder data;
  TSpellChecker checker;
  checker.SetCompletedMessage(false);
  checker.SetEngine(engine);
  // SetEngine may leave another engine in place, so the engine is read back before it is trusted.
  if (checker.Engine() != engine || !checker.Active()) {
    state.SkipWithError("engine not available on this machine");
    return;
  }
  const QString original = TextWithoutErrors(checker);
  int dialogs = 0;
  // Any dialog counts as an unknown word, and a count above zero after the loop marks the run as
  // an error.
  ScopedDialogHandler noDialogs([&dialogs](QDialog&) {
    ++dialogs;
    return 0;  // the close box: ends the check
  });
  for (auto _ : state) {
    // A new copy every iteration, because CheckTextSpelling takes the text by non-const reference.
    QString text = original;
    checker.CheckTextSpelling(text, nullptr);
    benchmark::DoNotOptimize(text);
  }
  if (dialogs > 0) state.SkipWithError("the text has a word the engine does not know");
}

void BM_CheckTwoThousandWordText_Dictionary(benchmark::State& state) { CheckTextWithoutErrors(state, engQuazel); }
BENCHMARK(BM_CheckTwoThousandWordText_Dictionary)->Unit(benchmark::kMillisecond);

void BM_CheckTwoThousandWordText_SystemService(benchmark::State& state) { CheckTextWithoutErrors(state, engMicrosoft); }
BENCHMARK(BM_CheckTwoThousandWordText_SystemService)->Unit(benchmark::kMillisecond);

}  // namespace
