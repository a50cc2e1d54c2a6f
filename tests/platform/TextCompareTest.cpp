/*
 * Checks the case-ignoring text comparisons. Every pair of a mixed list must order the same by
 * TextSortKey as by CompareTextLocale. Both the locale and the ASCII comparison must ignore letter
 * case.
 */
#include "core/platform/TextCompare.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <algorithm>
#include <vector>

// Tables sorted once by key are searched by comparison later, so the two
// must agree in every locale the tests run under (C and de_DE).
TEST(TextCompare, SortKeysOrderAsTheComparisonDoes) {
  const QStringList texts = {"records/b.dbr=X",
                             "Records/A.dbr=y",
                             "records/a.dbr=Y",
                             "B2=4",
                             "b=2",
                             "_under",
                             "Zed",
                             "adam",
                             "ADAM",
                             "Äpfel",
                             "apfel",
                             "straße",
                             "STRASSE",
                             "item 10",
                             "item 9",
                             "",
                             " lead",
                             "a-b",
                             "ab",
                             "a'b"};
  for (const QString& a : texts) {
    for (const QString& b : texts) {
      const int byCompare = CompareTextLocale(a, b);
      const int byKey = TextSortKey(a).compare(TextSortKey(b));
      // The key comparison's sign is reduced to -1, 0 or 1 (a result of 37 becomes 1) to match
      // CompareTextLocale, which must return one of those three.
      EXPECT_EQ((byKey > 0) - (byKey < 0), byCompare) << a.toStdString() << " vs " << b.toStdString();
    }
  }
}

TEST(TextCompare, IgnoresLetterCase) {
  EXPECT_EQ(CompareTextLocale(QStringLiteral("Leather Helm"), QStringLiteral("leather HELM")), 0);
  EXPECT_LT(CompareTextLocale(QStringLiteral("apple"), QStringLiteral("Banana")), 0);
  EXPECT_EQ(CompareTextAscii(QStringLiteral("Zed"), QStringLiteral("zED")), 0);
  // é and É still differ for the ASCII comparison, which folds only the letters A to Z.
  EXPECT_NE(CompareTextAscii(QString(QChar(0xE9)), QString(QChar(0xC9))), 0);
}
