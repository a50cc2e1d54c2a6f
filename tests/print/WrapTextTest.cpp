/*
 * Checks WrapText, which splits a line into pieces no wider than a width measured by a
 * caller-supplied function. It breaks at spaces or tabs and cuts inside a word only when the word
 * alone is too wide. Every UTF-16 unit measures 10 here.
 */
#include "core/QZ_WrapText.h"

#include <gtest/gtest.h>

namespace {

// Every UTF-16 unit 10 pixels wide.
int Monospaced(const QString& AText) { return int(AText.size()) * 10; }

// In "one two three four" at width 90, "one two" measures 70. Adding " three" would make 130, so
// the line breaks. "three four" measures 100, so it breaks again.
TEST(WrapText, BreaksBetweenWordsAndOnlyInsideAWordTooWideAlone) {
  struct Case {
    const char* name;
    QString text;
    int width;
    QStringList pieces;
  } const cases[] = {
      {"an empty line stays one empty line", "", 50, {""}},
      {"a line that fits stays whole", "one two", 70, {"one two"}},
      {"breaks after the last word that fits", "one two three four", 90, {"one two", "three", "four"}},
      {"the spaces at a break are dropped", "one   two", 40, {"one", "two"}},
      {"a space right after the fitting part breaks there", "abcd efgh", 40, {"abcd", "efgh"}},
      {"a word wider than the line is cut between letters", "abcdefghij kl", 40, {"abcd", "efgh", "ij", "kl"}},
      {"leading indentation stays on the first piece", "  ab cd ef", 60, {"  ab", "cd ef"}},
      {"tabs count as spaces between words", "ab\tcd", 30, {"ab", "cd"}},
      {"a surrogate pair is never split",
       QString::fromUtf8("ab\U00010437cd"),
       30,
       {"ab", QString::fromUtf8("\U00010437c"), "d"}},
      {"a width too small for one character still makes progress", "abc", 5, {"a", "b", "c"}},
  };
  // The surrogate case is "ab" (20), then the pair, whose two units measure 20. "ab" plus the pair
  // is 40, over 30, so "ab" ends; the pair plus "c" fits in 30.
  for (const Case& c : cases) {
    EXPECT_EQ(WrapText(c.text, c.width, Monospaced), c.pieces) << c.name;
  }
}

}  // namespace
