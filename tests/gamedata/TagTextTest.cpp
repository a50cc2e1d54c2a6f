// Tag files: encodings, line ends, skipped lines, the split at the first "="
// and the removal of colour codes; and the table that later files override.
#include "GameDataTestSupport.h"
#include "gamedata/ArcArchive.h"
#include "gamedata/TagTable.h"
#include "gamedata/TagText.h"
#include "writers/gamedata/ArcWriter.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

namespace {

using TTags = QList<QPair<QString, QString>>;

TTags TagsOf(const QByteArray& file) {
  TTags tags;
  // Pairs are kept in the order ForEachTag reports them, so the cases also check the order.
  ForEachTag(file, [&](const QString& tag, const QString& text) { tags.append({tag, text}); });
  return tags;
}

struct TTagCase {
  const char* Name;
  QByteArray File;
  TTags Expected;
};

class TagFile : public ::testing::TestWithParam<TTagCase> {};

TEST_P(TagFile, GivesItsTagsInOrder) { EXPECT_EQ(TagsOf(GetParam().File), GetParam().Expected); }

const QString Cafe = QStringLiteral("Caf\u00E9");

// In MixedLineEnds, the "\n\r" between d and e ends two lines, and the empty one is skipped. In
// ColourCodes, a trailing lone "^" stays, and "Gold Ring " is trimmed only after the codes are
// removed. Bytes that are not valid UTF-8 are read as Windows-1252, even after a UTF-8 byte order
// mark.
const TTagCase TagCases[] = {
    {"ByteOrderMarkIsNotPartOfTheFirstTag",
     "\xEF\xBB\xBFtagA=Alpha\r\ntagB=Beta\r\n",
     {{"tagA", "Alpha"}, {"tagB", "Beta"}}},
    {"MixedLineEnds", "a=1\rb=2\nc=3\r\nd=4\n\re=5", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}},
    {"BlankCommentAndPlainLinesSkipped", "\r\n# note=not a tag\r\n \t \r\nno equals sign\r\na=1", {{"a", "1"}}},
    {"SplitAtTheFirstEquals", "formula=a=b+c", {{"formula", "a=b+c"}}},
    {"TagAndTextTrimmed", "  tagA \t=  Leather Helm  \r\n", {{"tagA", "Leather Helm"}}},
    {"EmptyTextKeptEmptyTagSkipped", "tagEmpty=\r\n=orphan\r\n", {{"tagEmpty", ""}}},
    {"ColourCodesRemoved",
     "a={^y}Gold^w Ring \r\nb=^rRed{^n}\r\nc={^E}\r\nd=Cost 50^",
     {{"a", "Gold Ring"}, {"b", "Red"}, {"c", ""}, {"d", "Cost 50^"}}},
    {"Utf8", "a=Caf\xC3\xA9", {{"a", Cafe}}},
    {"Windows1252WhenNotUtf8",
     "a=Caf\xE9\r\nb=\x93quoted\x94",
     {{"a", Cafe}, {"b", QStringLiteral("\u201Cquoted\u201D")}}},
    {"Windows1252AfterAByteOrderMark",
     "\xEF\xBB\xBF"
     "a=Caf\xE9",
     {{"a", Cafe}}},
    {"Empty", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Lines, TagFile, ::testing::ValuesIn(TagCases), TCaseName());

TEST(TagTable, LaterFilesOverrideTagsAndUnknownTagsHaveNoText) {
  TTagTable texts;
  texts.AddFile("tagA=Alpha\r\ntagB=Beta\r\n");
  texts.AddFile("tagB=Better\r\ntagC=\r\n");
  // Three tags remain, because tagB from the second file replaces the first file's tagB rather
  // than adding a fourth tag.
  EXPECT_EQ(texts.Count(), 3);
  EXPECT_EQ(texts.Text("tagA"), QStringLiteral("Alpha"));
  EXPECT_EQ(texts.Text("tagB"), QStringLiteral("Better"));
  EXPECT_TRUE(texts.Text("tagC").isEmpty());
  // A known tag with empty text gives an empty but non-null string, while an unknown tag gives a
  // null one, so callers can tell the two apart.
  EXPECT_FALSE(texts.Text("tagC").isNull());
  EXPECT_TRUE(texts.Text("tagMissing").isNull());
}

TEST(TagTable, ArchiveClaimingMoreTextThanAnyGameArchiveIsRefusedBeforeUnpacking) {
  // Nine files of 4 MiB each compress to a few kilobytes but claim 36 MiB.
  TArcWriter writer;
  writer.AddFile(QStringLiteral("tags_small.txt"), "tagA=Alpha\r\n");
  const QByteArray zeros(4 << 20, '\0');
  for (int i = 0; i < 9; ++i) writer.AddFile(QStringLiteral("tags_%1.txt").arg(i), zeros, 1 << 20);
  const QByteArray bytes = writer.Build();
  // The archive itself stays under 1 MiB, so the refusal can only come from the sizes its files
  // claim.
  ASSERT_LT(bytes.size(), 1 << 20);
  const TArcArchive archive = TArcArchive::FromBytes(bytes, QStringLiteral("game/Text_EN.arc"));

  TTagTable table;
  QStringList problems;
  table.AddArchive(archive, problems);
  ASSERT_EQ(problems.size(), 1);
  // The problem begins with the archive's file name and reports the claimed total.
  EXPECT_TRUE(problems[0].contains(QStringLiteral("Text_EN.arc: its files add up to"))) << problems[0].toStdString();
  // The refusal covers the whole archive: even the small tag file adds no tag.
  EXPECT_EQ(table.Count(), 0);
}

}  // namespace
