/*
 * Tests TSpellChecker: how it chooses and activates an engine with and without the system spelling
 * service, single-word checks, splitting text into words, and the rich-text, memo and plain-string
 * checks with their closing messages, correction callbacks, custom words and dialog placement.
 * TTestSpellChecker stands in for a machine with or without the service by overriding
 * StartSystemSpeller and counts each start. A ScopedDataFolder keeps the custom-word file in a
 * temporary folder, and a DialogScript answers each dialog in order and records what it showed.
 * Tests of the real service skip themselves when Enchant has no English dictionary.
 */
#include "widgets/QZ_SpellChk.h"

#include "DialogScript.h"
#include "ScopedDataFolder.h"
#include "core/platform/GeneralError.h"
#include "core/platform/TextFile.h"
#include "widgets/QZ_SystemSpeller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Answer = DialogScript::Answer;

namespace {

// A spell checker on a machine with or without the system's English
// spelling service, counting how often it tries to start it.
class TTestSpellChecker : public TSpellChecker {
public:
  // With ASystemService false, every start of the system speller yields null, as if the service
  // were missing.
  explicit TTestSpellChecker(bool ASystemService) : FSystemService(ASystemService) {}
  // Incremented on each StartSystemSpeller call, including the calls that return null.
  int Starts = 0;

protected:
  std::unique_ptr<TSystemSpeller> StartSystemSpeller() override {
    ++Starts;
    return FSystemService ? TSpellChecker::StartSystemSpeller() : nullptr;
  }

private:
  bool FSystemService;
};

// A fresh checker's letters: the default each word-splitting case falls back to unless it names
// its own set.
std::bitset<256> DefaultLetters() { return TSpellChecker().LetterChars(); }

bool SystemEnglishInstalled() {
  // Probed once per process through the function-local static, so the tests that skip do not each
  // start Enchant again.
  static const bool installed = TSystemSpeller::Start(QStringLiteral("en_US")) != nullptr;
  return installed;
}

#define SKIP_WITHOUT_SYSTEM_ENGLISH() \
  if (!SystemEnglishInstalled()) GTEST_SKIP() << "Enchant has no English dictionary here"

// Summary("Complete", 2), for instance, gives "Spell Check Complete\r\n2 words changed", the text
// of the closing message box.
QString Summary(const char* status, int count) {
  return QStringLiteral("Spell Check %1\r\n%2 words changed").arg(QLatin1String(status)).arg(count);
}

// The dictionary engine, as on a machine without the system service.
class SpellCheckerTest : public ::testing::Test {
protected:
  // Without the service, Loaded turns the default auto-detect into the dictionary engine; FData is
  // declared first, so the data folder is already redirected by then.
  SpellCheckerTest() : FChecker(false) { FChecker.Loaded(); }

  ScopedDataFolder FData;
  TTestSpellChecker FChecker;
  QPlainTextEdit FEdit;
};

TEST(SpellCheckerEngine, ActivationWithoutTheSystemService) {
  struct Case {
    TSpellCheckerEngine requested, engine;
    bool active;
  } const cases[] = {
      {engAutoDetect, engQuazel, true},
      {engMicrosoft, engMicrosoft, false},
      {engQuazel, engQuazel, true},
      {engDisabled, engDisabled, false},
  };
  ScopedDataFolder data;
  // Each case takes a new checker, inactive until Loaded; the engine is set before Loaded, so
  // activation is judged only after it.
  for (const Case& c : cases) {
    TTestSpellChecker checker(false);
    EXPECT_FALSE(checker.Active());
    checker.SetEngine(engDisabled);
    checker.SetEngine(c.requested);
    checker.Loaded();
    EXPECT_EQ(checker.Engine(), c.engine) << int(c.requested);
    EXPECT_EQ(checker.Active(), c.active) << int(c.requested);
  }
}

TEST(SpellCheckerEngine, ActivationWithTheSystemService) {
  SKIP_WITHOUT_SYSTEM_ENGLISH();
  struct Case {
    TSpellCheckerEngine requested, engine;
    bool active;
  } const cases[] = {
      {engAutoDetect, engMicrosoft, true},
      {engMicrosoft, engMicrosoft, true},
      {engQuazel, engQuazel, true},
      {engDisabled, engDisabled, false},
  };
  ScopedDataFolder data;
  for (const Case& c : cases) {
    TTestSpellChecker checker(true);
    // Switching to another engine first makes the requested one a real change, since setting the
    // engine already in use does not restart it; here SetEngine alone, without Loaded, decides
    // activation.
    checker.SetEngine(c.requested == engDisabled ? engQuazel : engDisabled);
    checker.SetEngine(c.requested);
    EXPECT_EQ(checker.Engine(), c.engine) << int(c.requested);
    EXPECT_EQ(checker.Active(), c.active) << int(c.requested);
  }
}

TEST(SpellCheckerEngine, DefaultsAndLanguageIdentifiers) {
  TSpellChecker checker;
  EXPECT_EQ(checker.Engine(), engAutoDetect);
  EXPECT_FALSE(checker.Active());
  EXPECT_EQ(checker.Language(), wdEnglishUS);
  EXPECT_TRUE(checker.CompletedMessage());
  EXPECT_EQ(checker.Dictionary(), QStringLiteral("CUSTOM.DIC"));
  EXPECT_EQ(checker.ReplaceDialog(), repDefault);
  // The 52 are a-z and A-Z; the apostrophe is no letter, yet Words keeps it between letters, as
  // the splitting test shows.
  EXPECT_EQ(checker.LetterChars().count(), 52u);
  EXPECT_TRUE(checker.LetterChars().test('q') && checker.LetterChars().test('Q'));
  EXPECT_FALSE(checker.LetterChars().test('\''));

  struct Case {
    TSpellCheckerLanguage language;
    int id;
  } const cases[] = {{wdLanguageNone, 0}, {wdNoProofing, 1024}, {wdEnglishUS, 1033},         {wdEnglishUK, 2057},
                     {wdGerman, 1031},    {wdFrench, 1036},     {wdSpanishModernSort, 3082}, {wdSwissItalian, 2064}};
  // LanguageIdentifier maps each language enumerator to its numeric identifier, checked here for a
  // sample of them.
  for (const Case& c : cases) EXPECT_EQ(LanguageIdentifier(c.language), c.id) << int(c.language);
}

TEST_F(SpellCheckerTest, SettingTheSameEngineDoesNotRestartIt) {
  ASSERT_EQ(FChecker.Engine(), engQuazel);
  // A word added to the file now is only known to a dictionary loaded later.
  WriteTextFileLines(FData.CustomFile(), {QStringLiteral("blorftq")});
  // The engine is already engQuazel, so this call keeps the dictionary that was loaded before the
  // file was written.
  FChecker.SetEngine(engQuazel);
  EXPECT_FALSE(FChecker.CheckWordSpelling(QStringLiteral("blorftq")));
  FChecker.SetEngine(engDisabled);
  // Passing through engDisabled makes the next engQuazel a change, which loads the dictionary
  // again and reads the new word.
  FChecker.SetEngine(engQuazel);
  EXPECT_TRUE(FChecker.CheckWordSpelling(QStringLiteral("blorftq")));

  // The service is absent, so this start fails and the engine stays inactive; the repeated call
  // for the same engine does not try again.
  FChecker.SetEngine(engMicrosoft);
  FChecker.SetEngine(engMicrosoft);
  EXPECT_EQ(FChecker.Starts, 2);  // auto-detect at Loaded, then engMicrosoft once
}

TEST_F(SpellCheckerTest, WordChecksAndSynonymsWithTheDictionary) {
  TStringList list;
  list.Add(QStringLiteral("stale"));
  // A known word clears the list, dropping the stale entry.
  EXPECT_TRUE(FChecker.CheckWordSpelling(QStringLiteral("house"), &list));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(FChecker.CheckWordSpelling(QStringLiteral("Hosue"), &list));
  // Suggestions follow the capital of the misspelt word, so House rather than house.
  EXPECT_THAT(list.ToStringList(), Contains(QStringLiteral("House")));

  list.Add(QStringLiteral("stale"));
  // The dictionary engine has no synonyms: the call fails and empties the list.
  EXPECT_FALSE(FChecker.GetSynonyms(QStringLiteral("house"), &list));
  EXPECT_EQ(list.Count(), 0);

  FChecker.SetEngine(engDisabled);
  // A disabled checker reports even a known word as wrong.
  EXPECT_FALSE(FChecker.CheckWordSpelling(QStringLiteral("house"), &list));
}

TEST_F(SpellCheckerTest, DialogAnswersInATextControl) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    const char* text;
    const char* status;
    int changes;
  } const cases[] = {
      {"Esc and Ignore leave every word",
       {{Answer::Escape}, {Answer::Ignore}, {Answer::Ignore}},
       "Teh cat jumpd over teh dog",
       "Complete",
       0},
      {"typed and picked corrections",
       {{Answer::Change, QStringLiteral("The")},
        {Answer::Enter, QStringLiteral("jumped")},
        {Answer::Change, {}, QStringLiteral("the")}},
       "The cat jumped over the dog",
       "Complete",
       3},
      {"the close box aborts, keeping what was changed",
       {{Answer::Change, QStringLiteral("The")}, {Answer::CloseBox}},
       "The cat jumpd over teh dog",
       "ABORTED!",
       1},
      {"an unchanged word counts nothing, a change of case counts",
       {{Answer::Change}, {Answer::Change, QStringLiteral("JUMPD")}, {Answer::Ignore}},
       "Teh cat JUMPD over teh dog",
       "Complete",
       1},
  };
  // Three words are flagged in order: Teh, jumpd and teh. Escape answers like Ignore while the
  // close box aborts; a Change with nothing typed keeps Teh and counts nothing, but JUMPD for
  // jumpd differs in case and counts as one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FEdit.setPlainText(QStringLiteral("Teh cat jumpd over teh dog"));
    // Cleared so that isModified afterwards shows whether any change reached the document.
    FEdit.document()->setModified(false);
    int afterCalls = 0;
    // Replaced for each case; it fires once per counted change and only when the word really
    // changed, so its count must equal the summary's.
    FChecker.SetAfterCorrection([&](TSpellChecker* sender, const QString& word, const QString& corrected) {
      EXPECT_EQ(sender, &FChecker);
      EXPECT_NE(word, corrected);
      ++afterCalls;
    });
    // A new script per case, so its destructor checks at the end of each case that all of that
    // case's answers were used.
    DialogScript script(c.answers, &FEdit);
    FChecker.CheckRichTextSpelling(&FEdit, nullptr);

    EXPECT_EQ(FEdit.toPlainText(), QString::fromUtf8(c.text));
    EXPECT_THAT(script.Messages, ElementsAre(Summary(c.status, c.changes)));
    EXPECT_EQ(afterCalls, c.changes);
    EXPECT_EQ(script.Words, script.Selections);  // the word shown is the one selected
    // A word changed to itself leaves the document untouched.
    EXPECT_EQ(FEdit.document()->isModified(), c.changes > 0);
  }
}

TEST_F(SpellCheckerTest, WordsOfferedWithSuggestionsAndEvents) {
  // The memo check carries on across the line break; jumpd on the second line is ignored, and only
  // the two changes raise AfterCorrection, each with the word and what replaced it.
  FEdit.setPlainText(QStringLiteral("Teh cat\njumpd over teh dog."));
  std::vector<std::pair<QString, QString>> after;
  FChecker.SetAfterCorrection(
      [&](TSpellChecker*, const QString& word, const QString& corrected) { after.emplace_back(word, corrected); });
  DialogScript script(
      {{Answer::Change, {}, QStringLiteral("The")}, {Answer::Ignore}, {Answer::Change, QStringLiteral("the")}}, &FEdit);
  FChecker.CheckMemoTextSpelling(&FEdit, nullptr);

  EXPECT_THAT(script.Words, ElementsAre(QStringLiteral("Teh"), QStringLiteral("jumpd"), QStringLiteral("teh")));
  EXPECT_THAT(script.Suggestions[0], Contains(QStringLiteral("The")));
  EXPECT_THAT(script.Suggestions[1], Contains(QStringLiteral("jumped")));
  EXPECT_THAT(script.Suggestions[2], Contains(QStringLiteral("the")));
  EXPECT_EQ(FEdit.toPlainText(), QStringLiteral("The cat\njumpd over the dog."));
  EXPECT_THAT(after, ElementsAre(std::pair(QStringLiteral("Teh"), QStringLiteral("The")),
                                 std::pair(QStringLiteral("teh"), QStringLiteral("the"))));
  EXPECT_THAT(script.Messages, ElementsAre(Summary("Complete", 2)));
}

TEST_F(SpellCheckerTest, BeforeCorrectionCanEditTheSuggestionsOrAbort) {
  int calls = 0;
  // Called before each dialog: it swaps the suggestions for Tea, and for jumpd it clears carryOn,
  // which ends the whole check before that word's dialog opens.
  FChecker.SetBeforeCorrection([&](TSpellChecker*, const QString& word, TStringList& suggestions, bool& carryOn) {
    ++calls;
    if (word == QStringLiteral("jumpd")) {
      carryOn = false;
      return;
    }
    suggestions.Clear();
    suggestions.Add(QStringLiteral("Tea"));
  });
  FEdit.setPlainText(QStringLiteral("Teh cat jumpd over teh dog"));
  DialogScript script({{Answer::Change, {}, QStringLiteral("Tea")}}, &FEdit);
  FChecker.CheckRichTextSpelling(&FEdit, nullptr);

  // Only Teh and jumpd reach the callback: the abort at jumpd means the second teh is never
  // reached, and the summary reports ABORTED with the one change made.
  EXPECT_EQ(calls, 2);
  EXPECT_THAT(script.Suggestions, ElementsAre(QStringList{QStringLiteral("Tea")}));
  EXPECT_EQ(FEdit.toPlainText(), QStringLiteral("Tea cat jumpd over teh dog"));
  EXPECT_THAT(script.Messages, ElementsAre(Summary("ABORTED!", 1)));
}

// The three text checks share their messages: inactive, empty text, no letters.
TEST_F(SpellCheckerTest, MessagesOfAllThreeChecks) {
  // An inactive checker shows its message even with CompletedMessage off; only the closing summary
  // obeys that flag.
  struct Case {
    const char* name;
    TSpellCheckerEngine engine;
    const char* text;
    bool completedMessage;
    QStringList messages;
  } const cases[] = {
      {"inactive", engDisabled, "Teh", true, {QStringLiteral("Spell Check not Active")}},
      {"inactive, no summary wanted", engDisabled, "Teh", false, {QStringLiteral("Spell Check not Active")}},
      {"system service missing", engMicrosoft, "Teh", true, {QStringLiteral("Spell Check not Active")}},
      {"empty", engQuazel, "", true, {Summary("Complete", 0)}},
      {"empty, no summary wanted", engQuazel, "", false, {}},
      {"digits only: one empty word", engQuazel, " 123 456\n", true, {Summary("Complete", 0)}},
      {"known words, no summary wanted", engQuazel, "a cat", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set per case; engMicrosoft stays inactive here because this checker has no system service.
    FChecker.SetEngine(c.engine);
    FChecker.SetCompletedMessage(c.completedMessage);
    const QString text = QString::fromUtf8(c.text);
    // The same text goes through the rich-text, memo and plain-string checks, each with a script
    // holding no answers, so any correction dialog would fail.
    for (int operation = 0; operation < 3; ++operation) {
      DialogScript script({}, &FEdit);
      FEdit.setPlainText(text);
      // CheckTextSpelling takes its text by reference, so it gets a copy of the case's text.
      QString plain = text;
      switch (operation) {
        case 0:
          FChecker.CheckRichTextSpelling(&FEdit, nullptr);
          break;
        case 1:
          FChecker.CheckMemoTextSpelling(&FEdit, nullptr);
          break;
        case 2:
          FChecker.CheckTextSpelling(plain, nullptr);
          break;
      }
      EXPECT_EQ(script.Messages, c.messages) << "operation " << operation;
      EXPECT_TRUE(script.Words.empty());
    }
  }
}

TEST_F(SpellCheckerTest, UserCorrectionEditsAStringWithoutTheDialog) {
  // repUser hands each flagged word by reference to OnUserCorrection instead of opening the
  // dialog; the script has no answers and no control, so a dialog would fail.
  FChecker.SetReplaceDialog(repUser);
  QStringList asked;
  FChecker.SetOnUserCorrection([&](TSpellChecker*, QString& word) {
    asked << word;
    if (word != QStringLiteral("jumpd")) word = word.toUpper();  // jumpd stays as it is
  });
  int afterCalls = 0;
  FChecker.SetAfterCorrection([&](TSpellChecker*, const QString&, const QString&) { ++afterCalls; });

  DialogScript script({});
  QString text = QStringLiteral("teh cat jumpd, teh dog");
  FChecker.CheckTextSpelling(text, nullptr);

  EXPECT_EQ(text, QStringLiteral("TEH cat jumpd, TEH dog"));
  EXPECT_EQ(asked, (QStringList{QStringLiteral("teh"), QStringLiteral("jumpd"), QStringLiteral("teh")}));
  // jumpd came back unchanged, so only the two teh count, for AfterCorrection and the summary
  // alike.
  EXPECT_EQ(afterCalls, 2);
  EXPECT_THAT(script.Messages, ElementsAre(Summary("Complete", 2)));
}

TEST_F(SpellCheckerTest, WordsAreRunsOfLettersOfAnyScriptWithApostrophesInside) {
  std::bitset<256> withDigits = FChecker.LetterChars();
  // Adds the digits 0-9, so x2y stays one word in the case that uses this set.
  for (char c = '0'; c <= '9'; ++c) withDigits.set(size_t(c));
  // Apostrophes count only between letters: leading, trailing and doubled ones split words or drop
  // out, while letters of any script, combining marks and characters outside the first plane stay
  // in their word.
  struct Case {
    const char* name;
    const char* text;
    QStringList words;
    std::bitset<256> letters = DefaultLetters();
  } const cases[] = {
      {"contractions", "I doesn't know; we've", {"I", "doesn't", "know", "we've"}},
      {"a name with an apostrophe", "O'Brien's pen", {"O'Brien's", "pen"}},
      {"the typographic apostrophe", "doesn\u2019t", {"doesn\u2019t"}},
      {"accented and non-Latin letters", "café naïve Łukasz", {"café", "naïve", "Łukasz"}},
      {"a combining mark stays in its word", "nai\u0308ve", {"nai\u0308ve"}},
      {"a letter outside the first plane", "\U00010437ab cd", {"\U00010437ab", "cd"}},
      {"apostrophes at either end are quotes", "'tis the dogs' toys '", {"tis", "the", "dogs", "toys"}},
      {"dashes, digits and double apostrophes split", "teh\u2014caat x2y it''s", {"teh", "caat", "x", "y", "it", "s"}},
      {"LetterChars add characters", "x2y", {"x2y"}, withDigits},
      {"no letters at all", "42 -- 7", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set in every case, so the withDigits set does not carry into the cases after it; the others
    // restore DefaultLetters.
    FChecker.SetLetterChars(c.letters);
    EXPECT_EQ(FChecker.Words(QString::fromUtf8(c.text)), c.words);
  }
}

// Each engine is given whole words: a flagged word is offered whole, and a
// chosen suggestion replaces the whole word, never a part of it.
TEST(SpellCheckerBothEngines, WholeWordsAreCheckedAndReplaced) {
  // Redirects the custom-word file for every checker made below.
  ScopedDataFolder data;
  struct Case {
    const char* text;
    const char* flagged;  // the one word offered, or null when none is
  };
  const std::vector<Case> known = {
      {"It doesn't matter, we've seen O'Brien.", nullptr},
      {"She isn't here and they won't go.", nullptr},
  };
  const std::vector<Case> misspelt = {
      {"She dosn't know.", "dosn't"},
      {"Their wolrd's end.", "wolrd's"},
      {"A cafë here.", "cafë"},
  };
  for (const bool system : {false, true}) {
    // The system engine runs only where English is installed; the dictionary engine always does.
    if (system && !SystemEnglishInstalled()) continue;
    SCOPED_TRACE(system ? "system engine" : "dictionary engine");
    TTestSpellChecker checker(system);
    checker.Loaded();
    for (const Case& c : known) {
      // No answers: any dialog for these sentences would fail, and the text must come back
      // unchanged.
      DialogScript script({});
      QString text = QString::fromUtf8(c.text);
      checker.CheckTextSpelling(text, nullptr);
      EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    for (const Case& c : misspelt) {
      SCOPED_TRACE(c.text);
      QPlainTextEdit edit;
      edit.setPlainText(QString::fromUtf8(c.text));
      // Enter takes the first suggestion once it is picked; the list starts on it.
      DialogScript first(std::vector<Answer>{{Answer::Ignore}});
      QString probe = QString::fromUtf8(c.text);
      // A plain-string check answered with Ignore only learns the first suggestion, which the
      // rich-text check below then picks.
      checker.CheckTextSpelling(probe, nullptr);
      ASSERT_EQ(first.Suggestions.size(), 1u);
      ASSERT_FALSE(first.Suggestions[0].isEmpty());
      const QString choice = first.Suggestions[0].first();

      DialogScript script({{Answer::Change, {}, choice}}, &edit);
      checker.CheckRichTextSpelling(&edit, nullptr);
      EXPECT_THAT(script.Words, ElementsAre(QString::fromUtf8(c.flagged)));
      QString expected = QString::fromUtf8(c.text);
      // Each flagged word occurs once in its text, so this replace builds the expected result.
      expected.replace(QString::fromUtf8(c.flagged), choice);
      EXPECT_EQ(edit.toPlainText(), expected);
      ASSERT_EQ(script.Shapes.size(), 1u);
      // The list starts on its first suggestion, and that row lies in view.
      EXPECT_EQ(script.Shapes[0].CurrentRow, 0);
      EXPECT_TRUE(script.Shapes[0].FirstRowVisible);
    }
  }
}

// The built-in list knows only a-z: other letters are unknown until added.
TEST_F(SpellCheckerTest, WordsOutsideAToZAreUnknownUntilAddedToCustom) {
  for (const char* word : {"café", "naïve", "Łukasz"}) {
    SCOPED_TRACE(word);
    // Each word is unknown at first; AddToCustom with nothing typed leaves the text as it is and
    // makes the word known at once.
    EXPECT_FALSE(FChecker.CheckWordSpelling(QString::fromUtf8(word)));
    QPlainTextEdit edit;
    edit.setPlainText(QString::fromUtf8(word));
    DialogScript script({{Answer::AddToCustom}}, &edit);
    FChecker.CheckRichTextSpelling(&edit, nullptr);
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8(word));
    EXPECT_TRUE(FChecker.CheckWordSpelling(QString::fromUtf8(word)));
  }
  // Written so that the next session reads them back as typed.
  TTestSpellChecker next(false);
  next.Loaded();
  // The upper-case form is accepted, so the lookup ignores case beyond a-z as well.
  EXPECT_TRUE(next.CheckWordSpelling(QString::fromUtf8("ŁUKASZ")));
}

// The dialog goes beside or below the word when, centred, it would cover it,
// and always stays on the screen.
TEST_F(SpellCheckerTest, CorrectionDialogNeverCoversTheWord) {
  // The available geometry leaves out the parts of the screen the system reserves, and the dialog
  // must stay within it.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QStringList lines;
  for (int i = 1; i <= 30; ++i) lines << QStringLiteral("line %1 with some words").arg(i);
  struct Case {
    const char* name;
    int line;  // 1-based
    QRect window;
  } const cases[] = {
      {"line 12 of a window in the middle", 12, QRect(screen.center() - QPoint(300, 250), QSize(600, 500))},
      {"line 1 of a window at the top", 1, QRect(screen.topLeft(), QSize(screen.width(), 300))},
      {"line 30 of a window filling the screen", 30, screen},
      {"line 12 of a narrow window at the right", 12, QRect(screen.right() - 250, screen.top(), 250, screen.height())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.setGeometry(c.window);
    auto* edit = new QPlainTextEdit(&window);
    edit->setGeometry(QRect(QPoint(0, 0), c.window.size()));
    QStringList text = lines;
    // Only this line holds a misspelt word, so exactly one dialog opens.
    text[c.line - 1] = QStringLiteral("line %1 with teh words").arg(c.line);
    edit->setPlainText(text.join(u'\n'));
    window.show();
    // The window must be on the screen before the check, so the selected word has a screen
    // rectangle for the script to record.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    DialogScript script({{Answer::Ignore}}, edit);
    FChecker.CheckRichTextSpelling(edit, &window);
    ASSERT_EQ(script.Shapes.size(), 1u);
    const DialogScript::Shape& shape = script.Shapes[0];
    ASSERT_FALSE(shape.Word.isNull());
    EXPECT_FALSE(shape.Window.intersects(shape.Word)) << "window " << shape.Window.x() << "," << shape.Window.y()
                                                      << " word " << shape.Word.x() << "," << shape.Word.y();
    EXPECT_TRUE(screen.contains(shape.Window));
  }
}

TEST_F(SpellCheckerTest, AddToCustomStoresTheWordAndChangesToIt) {
  FEdit.setPlainText(QStringLiteral("blorft and blorft, Qwxz"));
  // blorft is added at its first occurrence, so the second is never offered; for Qwxz the typed
  // Qwxzy is added, stored in lower case, and replaces the word, the one counted change.
  DialogScript script({{Answer::AddToCustom}, {Answer::AddToCustom, QStringLiteral("Qwxzy")}}, &FEdit);
  FChecker.CheckRichTextSpelling(&FEdit, nullptr);

  EXPECT_THAT(script.Words, ElementsAre(QStringLiteral("blorft"), QStringLiteral("Qwxz")));
  EXPECT_EQ(FEdit.toPlainText(), QStringLiteral("blorft and blorft, Qwxzy"));
  // The file lists the added words sorted, one per CRLF line.
  EXPECT_EQ(ReadFileBytes(FData.CustomFile()), QByteArray("blorft\r\nqwxzy\r\n"));
  EXPECT_THAT(script.Messages, ElementsAre(Summary("Complete", 1)));
}

TEST_F(SpellCheckerTest, AddToCustomThatCannotWriteReportsAndKeepsTheDialogOpen) {
  QStringList reported;
  // Error messages are collected here instead of being reported.
  const GeneralErrorHandler previous = SetGeneralErrorHandler([&](const QString& message) { reported << message; });
  // A folder where the file should be written.
  ASSERT_TRUE(QDir().mkpath(FData.CustomFile()));

  FEdit.setPlainText(QStringLiteral("blorft"));
  DialogScript script({{Answer::AddToCustom}}, &FEdit);
  FChecker.CheckRichTextSpelling(&FEdit, nullptr);
  // Restored before any ASSERT can return early, which would leave the handler holding the local
  // list.
  SetGeneralErrorHandler(previous);

  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].contains(FData.CustomFile()));
  // The failed add leaves the dialog open; the script counts it and closes it with Ignore, so
  // nothing changes.
  EXPECT_EQ(script.LeftOpen, 1);
  EXPECT_THAT(script.Messages, ElementsAre(Summary("Complete", 0)));
}

TEST_F(SpellCheckerTest, DictionaryEngineDialogLayout) {
  FEdit.setPlainText(QStringLiteral("Teh"));
  // No control is given, so the word's screen rectangle and the selections are not recorded.
  DialogScript script(std::vector<Answer>{{Answer::Ignore}});
  FChecker.CheckRichTextSpelling(&FEdit, nullptr);
  ASSERT_EQ(script.Shapes.size(), 1u);
  const DialogScript::Shape& shape = script.Shapes[0];
  EXPECT_EQ(shape.Title, QStringLiteral("Spell Check"));
  EXPECT_EQ(shape.Client.height(), 260);
  EXPECT_EQ(shape.Edit.topLeft(), QPoint(8, 8));
  EXPECT_EQ(shape.Edit.width(), 240);
  EXPECT_EQ(shape.List, QRect(8, 32, 240, 193));
  EXPECT_EQ(shape.Ignore.topLeft(), QPoint(8, 232));
  EXPECT_EQ(shape.Change.topLeft(), QPoint(88, 232));
  // The caption fits: at least the designed 80 pixels, and as wide as it needs.
  EXPECT_EQ(shape.Add.topLeft(), QPoint(169, 232));
  EXPECT_EQ(shape.Add.width(), std::max(80, QPushButton(QStringLiteral("Add to Custom")).sizeHint().width()));
  EXPECT_LE(shape.Add.right(), shape.Client.width());
}

// The system's spelling service through Enchant, when this machine has English.
class SystemSpellCheckerTest : public ::testing::Test {
protected:
  // Skips the whole test without English; otherwise Loaded auto-detects the service and picks
  // engMicrosoft.
  void SetUp() override {
    SKIP_WITHOUT_SYSTEM_ENGLISH();
    FChecker.Loaded();
    ASSERT_EQ(FChecker.Engine(), engMicrosoft);
  }
  ScopedDataFolder FData;
  TSpellChecker FChecker;
  QPlainTextEdit FEdit;
};

TEST_F(SystemSpellCheckerTest, WordChecksAndSynonyms) {
  TStringList list;
  EXPECT_TRUE(FChecker.CheckWordSpelling(QStringLiteral("house"), &list));
  EXPECT_EQ(list.Count(), 0);
  // An empty word counts as spelt right under the system engine.
  EXPECT_TRUE(FChecker.CheckWordSpelling(QString(), &list));
  EXPECT_FALSE(FChecker.CheckWordSpelling(QStringLiteral("hosue"), &list));
  EXPECT_THAT(list.ToStringList(), Contains(QStringLiteral("house")));
  // The list is optional; without one only the verdict comes back.
  EXPECT_FALSE(FChecker.CheckWordSpelling(QStringLiteral("hosue")));

  list.Add(QStringLiteral("stale"));
  EXPECT_FALSE(FChecker.GetSynonyms(QStringLiteral("house"), &list));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(SystemSpellCheckerTest, CorrectionsOfferAddToCustom) {
  // 42 has no letters and is not checked, so hosue is the only word offered.
  FEdit.setPlainText(QStringLiteral("The hosue is 42 years old"));
  DialogScript script({{Answer::Change, {}, QStringLiteral("house")}}, &FEdit);
  FChecker.CheckRichTextSpelling(&FEdit, nullptr);

  EXPECT_EQ(FEdit.toPlainText(), QStringLiteral("The house is 42 years old"));
  EXPECT_THAT(script.Words, ElementsAre(QStringLiteral("hosue")));
  EXPECT_THAT(script.Messages, ElementsAre(Summary("Complete", 1)));
  ASSERT_EQ(script.Shapes.size(), 1u);
  const DialogScript::Shape& shape = script.Shapes[0];
  EXPECT_EQ(shape.Edit.width(), 240);
  EXPECT_EQ(shape.List, QRect(8, 32, 240, 193));
  EXPECT_EQ(shape.Change.topLeft(), QPoint(88, 232));
  // The Add button appears with the system engine too.
  EXPECT_FALSE(shape.Add.isNull());
  EXPECT_LE(shape.Add.right(), shape.Client.width());
}

// Game words added once are never flagged again, in this session or the
// next; words already in QZ_Custom.dict are accepted from the start.
TEST_F(SystemSpellCheckerTest, CustomWordsAreAcceptedAndAdded) {
  // Disabling first makes the later engMicrosoft a real change, which starts the engine again
  // after the file is written, so it picks up the word.
  FChecker.SetEngine(engDisabled);
  // The data folder is created so the file can be written into it.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(FData.CustomFile()).absolutePath()));
  WriteTextFileLines(FData.CustomFile(), {QStringLiteral("nightblade")});
  FChecker.SetEngine(engMicrosoft);
  ASSERT_EQ(FChecker.Engine(), engMicrosoft);

  FEdit.setPlainText(QStringLiteral("My Nightblade took Oathkeeper and Oathkeeper's shield"));
  DialogScript script({{Answer::AddToCustom}}, &FEdit);
  FChecker.CheckRichTextSpelling(&FEdit, nullptr);
  // Nightblade is accepted from the file despite its capital; only Oathkeeper is offered, and once
  // added, its possessive later in the text is not.
  EXPECT_THAT(script.Words, ElementsAre(QStringLiteral("Oathkeeper")));
  EXPECT_EQ(FEdit.toPlainText(), QStringLiteral("My Nightblade took Oathkeeper and Oathkeeper's shield"));
  // The new word joins the file in lower case, after the word already there.
  EXPECT_EQ(ReadFileBytes(FData.CustomFile()), QByteArray("nightblade\r\noathkeeper\r\n"));

  // A new checker, like a new session, reads the file back.
  TSpellChecker next;
  next.Loaded();
  ASSERT_EQ(next.Engine(), engMicrosoft);
  for (const char* word : {"Oathkeeper", "oathkeeper", "Nightblade", "Oathkeeper's"}) {
    EXPECT_TRUE(next.CheckWordSpelling(QString::fromUtf8(word))) << word;
  }
  // A near miss of an added word is still flagged.
  EXPECT_FALSE(next.CheckWordSpelling(QStringLiteral("Oathkeepr")));
}

}  // namespace
