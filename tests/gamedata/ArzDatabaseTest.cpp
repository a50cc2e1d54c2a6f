// The database reader on databases made by our writer: typed fields, string
// tables in several blocks, data stored out of table order, and every kind of
// damage to the tables, the records and the checksums.
#include "GameDataTestSupport.h"
#include "gamedata/ArzDatabase.h"
#include "writers/gamedata/ArzWriter.h"

#include <QtEndian>

#include <utility>

#include <gtest/gtest.h>

namespace {

// Every error must name this path; the databases are built in memory, so it never exists on disk.
const QString DatabaseName = QStringLiteral("test/database.arz");

// One record has a field of each type, including a three-string list ending in an empty string;
// one has no fields and an empty class; one has a single string field.
TArzWriter ThreeRecords() {
  TArzWriter writer;
  writer.AddRecord("records/items/gearhead/a01_head001.dbr", "ArmorProtective_Head")
      .String("itemNameTag", "tagHelmA01")
      .Integer("levelRequirement", -7)
      .Float("defensiveProtection", 12.5f)
      .Boolean("hidePrefixName", true)
      .Strings("itemSkillName", {"records/skills/a.dbr", "records/skills/b.dbr", ""});
  writer.AddRecord("records/creatures/bios/summon.dbr", "");
  writer.AddRecord("records/items/gearrelic/d001_relic.dbr", "ItemRelic").String("description", "tagRelicD001");
  return writer;
}

TEST(ArzDatabase, ReadsRecordsWithTypedFieldsFromBlocksAndOutOfOrderData) {
  TArzWriter writer = ThreeRecords();
  // Three string blocks and data written in reverse order make sure the reader follows the stored
  // offsets instead of assuming table order.
  writer.SetStringBlocks(3);
  writer.SetReverseDataOrder(true);
  const TArzDatabase database = TArzDatabase::FromBytes(writer.Build(), DatabaseName);

  // A database as the writer builds it must pass every checksum.
  EXPECT_TRUE(database.ChecksumProblem().isEmpty()) << database.ChecksumProblem().toStdString();
  ASSERT_EQ(database.RecordCount(), 3);
  EXPECT_EQ(database.RecordPath(1), "records/creatures/bios/summon.dbr");
  EXPECT_EQ(database.RecordClass(1), "");
  EXPECT_EQ(database.RecordClass(2), "ItemRelic");
  // The record with no fields reads as zero fields, not as an error.
  EXPECT_EQ(database.ReadRecord(1).FieldCount(), 0);

  const TArzRecord helm = database.ReadRecord(0);
  ASSERT_EQ(helm.FieldCount(), 5);
  const TArzField* level = database.FindField(helm, "levelRequirement");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Type, TArzFieldType::Integer);
  // The second argument picks a value within the field; the integer field holds one value, so
  // index 1 throws EListError.
  EXPECT_EQ(helm.Integer(*level, 0), -7);
  EXPECT_FLOAT_EQ(helm.Float(*database.FindField(helm, "defensiveProtection"), 0), 12.5f);
  EXPECT_TRUE(helm.Boolean(*database.FindField(helm, "hidePrefixName"), 0));
  const TArzField* skills = database.FindField(helm, "itemSkillName");
  ASSERT_NE(skills, nullptr);
  ASSERT_EQ(skills->Count, 3);
  // String fields hold indices into the database's string table, and the empty third entry comes
  // back as an empty string.
  EXPECT_EQ(database.String(helm.StringIndex(*skills, 1)), "records/skills/b.dbr");
  EXPECT_EQ(database.String(helm.StringIndex(*skills, 2)), "");
  EXPECT_EQ(database.FindField(helm, "description"), nullptr);
  EXPECT_THROW(helm.Integer(*level, 1), EListError);

  // The relic is found by its path instead of by its position.
  const TArzRecord relic = database.ReadRecord(database.IndexOfRecord("records/items/gearrelic/d001_relic.dbr"));
  EXPECT_EQ(database.String(relic.StringIndex(*database.FindField(relic, "description"), 0)), "tagRelicD001");
}

// A writer with no records still builds a database that parses and passes its checksums.
TEST(ArzDatabase, ReadsAnEmptyDatabase) {
  TArzWriter writer;
  const TArzDatabase database = TArzDatabase::FromBytes(writer.Build(), DatabaseName);
  EXPECT_EQ(database.RecordCount(), 0);
  EXPECT_TRUE(database.ChecksumProblem().isEmpty());
}

// Changing one letter of a string keeps every offset valid, so the file parses and only the
// checksums disagree; records must stay readable despite that.
TEST(ArzDatabase, DamageOutsideTheTablesIsReportedByTheChecksumsAndRecordsStayReadable) {
  TArzWriter writer = ThreeRecords();
  TArzLayout layout;
  QByteArray bytes = writer.Build(&layout);
  // A letter of a path in the string table: the file still parses.
  const qsizetype letter = bytes.indexOf("summon.dbr", layout.StringTableOffset);
  ASSERT_GT(letter, 0);
  // The capital S changes the bytes but not the length, so no offset moves.
  bytes[letter] = 'S';
  const TArzDatabase database = TArzDatabase::FromBytes(bytes, DatabaseName);
  EXPECT_EQ(database.ChecksumProblem(),
            QStringLiteral("the checksum of the whole file, the string table does not match"));
  EXPECT_EQ(database.ReadRecord(0).FieldCount(), 5);
}

struct TArzFault {
  const char* Name;
  // Builds the database (records may carry faulty data) and damages its bytes.
  std::function<QByteArray()> Make;
  const char* Message;
};

// A valid database of three records, with its layout, damaged by `damage`;
// the footer is rewritten so that only the structural damage remains.
QByteArray Damaged(const std::function<void(QByteArray&, const TArzLayout&)>& damage) {
  TArzWriter writer = ThreeRecords();
  writer.SetStringBlocks(2);
  TArzLayout layout;
  QByteArray bytes = writer.Build(&layout);
  damage(bytes, layout);
  // The TooShort case cuts the file to 30 bytes, below this bound, so those bytes are left exactly
  // as cut.
  if (bytes.size() >= 40) RewriteArzFooter(bytes);
  return bytes;
}

// A database whose only record has these decompressed bytes.
QByteArray WithRecordData(const std::function<QByteArray(TArzWriter&)>& data) {
  TArzWriter writer;
  // The writer is passed in so that the faulty data can intern key strings into the same string
  // table.
  writer.AddRecord("records/items/bad.dbr", "ItemRelic").RawData(data(writer));
  return writer.Build();
}

// Builds one field: a 2-byte type, a 2-byte count, a 4-byte key index and one 4-byte value per
// entry, all little-endian; for example, Field(0, 1, k, {5}) is 12 bytes.
QByteArray Field(std::uint16_t type, std::uint16_t count, std::uint32_t key,
                 std::initializer_list<std::uint32_t> values) {
  QByteArray bytes(8 + 4 * qsizetype(values.size()), '\0');
  qToLittleEndian(type, bytes.data());
  qToLittleEndian(count, bytes.data() + 2);
  qToLittleEndian(key, bytes.data() + 4);
  qsizetype at = 8;
  // std::exchange writes at the current position and advances it by 4 in the same expression.
  for (std::uint32_t v : values) qToLittleEndian(v, bytes.data() + std::exchange(at, at + 4));
  return bytes;
}

const TArzFault ArzFaults[] = {
    {"TooShort", [] { return Damaged([](QByteArray& b, const TArzLayout&) { b.truncate(30); }); },
     "too short to be a game database"},
    {"UnknownHeader", [] { return Damaged([](QByteArray& b, const TArzLayout&) { PatchU32(b, 0, 0x00040002); }); },
     "not a game database of a known version (header 2, 4)"},
    {"RecordTableOutside", [] { return Damaged([](QByteArray& b, const TArzLayout&) { PatchU32(b, 4, 0xFFFFFF00); }); },
     "its record table"},
    {"RecordTableInHeader", [] { return Damaged([](QByteArray& b, const TArzLayout&) { PatchU32(b, 4, 8); }); },
     "its record table"},
    {"StringTableOutside",
     [] { return Damaged([](QByteArray& b, const TArzLayout& l) { PatchU32(b, 20, l.StringTableSize + 17); }); },
     "its string table"},
    {"TablesOverlap",
     [] {
       // The table offset at 16 is pointed at the record table itself, so the two regions overlap.
       return Damaged([](QByteArray& b, const TArzLayout& l) {
         PatchU32(b, 16, l.RecordTableOffset);
         PatchU32(b, 20, 8);
       });
     },
     "overlap"},
    {"HugeRecordCount", [] { return Damaged([](QByteArray& b, const TArzLayout&) { PatchU32(b, 12, 0xFFFFFFFF); }); },
     "cannot hold the 4294967295 records"},
    {"RecordTableLeftover", [] { return Damaged([](QByteArray& b, const TArzLayout&) { PatchU32(b, 12, 2); }); },
     "bytes after its last record"},
    {"HugeStringBlock",
     [] { return Damaged([](QByteArray& b, const TArzLayout& l) { PatchU32(b, l.StringTableOffset, 0x40000000); }); },
     "cannot fit in it"},
    {"StringPastTheTable",
     [] {
       // The word just after the start of the string table is made huge, so reading strings runs
       // past the table's end.
       return Damaged([](QByteArray& b, const TArzLayout& l) { PatchU32(b, l.StringTableOffset + 4, 0x7FFFFFFF); });
     },
     "the string table is cut short"},
    {"PathIndexOutside",
     [] { return Damaged([](QByteArray& b, const TArzLayout& l) { PatchU32(b, l.RecordEntryOffsets[0], 9999); }); },
     "names record 0 by string 9999"},
    {"ClassPastTheTable",
     [] {
       return Damaged([](QByteArray& b, const TArzLayout& l) { PatchU32(b, l.RecordEntryOffsets[2] + 4, 0x10000); });
     },
     "the record table is cut short"},
    {"DataOutside",
     [] {
       // Record 1's data offset, the word at 8 in its entry, is pointed at the record table,
       // outside the region that holds record data.
       return Damaged(
           [](QByteArray& b, const TArzLayout& l) { PatchU32(b, l.RecordEntryOffsets[1] + 8, l.RecordTableOffset); });
     },
     "lies outside the record data"},
    {"HugeRecordSize",
     [] {
       // The word at 16 in record 1's entry is its size; 0x7FFFFFFF appears in the message as
       // 2147483647 bytes.
       return Damaged(
           [](QByteArray& b, const TArzLayout& l) { PatchU32(b, l.RecordEntryOffsets[1] + 16, 0x7FFFFFFF); });
     },
     "claims 2147483647 bytes"},
    {"RecordDoesNotDecompress",
     [] {
       TArzWriter w;
       // RawStored takes the stored bytes and the size they claim to expand to: 40 bytes of 0xFF
       // said to expand to 100.
       w.AddRecord("records/items/bad.dbr", "ItemRelic").RawStored(QByteArray(40, '\xFF'), 100);
       return w.Build();
     },
     "\"records/items/bad.dbr\" does not decompress"},
    {"RecordShorterThanClaimed",
     [] {
       TArzWriter w;
       // The 64 letters compress correctly but claim 80 bytes, so decompressing yields fewer bytes
       // than stated, which must count as failing.
       w.AddRecord("records/items/bad.dbr", "ItemRelic").RawStored(CompressLz4Block(QByteArray(64, 'a')), 80);
       return w.Build();
     },
     "does not decompress"},
    {"FieldOfUnknownType",
     [] { return WithRecordData([](TArzWriter& w) { return Field(7, 1, w.Intern("key"), {0}); }); }, "unknown type 7"},
    {"FieldKeyOutside", [] { return WithRecordData([](TArzWriter&) { return Field(0, 1, 5000, {0}); }); },
     "names a field by string 5000"},
    {"FieldValuesOverrun",
     [] { return WithRecordData([](TArzWriter& w) {
            // A count of 60000 needs 240000 bytes of values, but only two values follow, so
            // reading runs off the end of the record.
            return Field(0, 60000, w.Intern("key"), {1, 2});
          }); },
     "ends inside a field's values"},
    {"FieldHeaderCut",
     [] { return WithRecordData([](TArzWriter& w) { return Field(0, 1, w.Intern("key"), {1}) + "\x01\x00\x01"; }); },
     "ends inside a field header"},
    {"StringValueOutside",
     [] { return WithRecordData([](TArzWriter& w) {
            // The second value, 777, is an index past the end of the string table.
            return Field(2, 2, w.Intern("description"), {0, 777});
          }); },
     "refers to a string beyond the string table"},
};

class ArzDatabaseFault : public ::testing::TestWithParam<TArzFault> {};

// The lambda also reads every record, so faults found only when record data is decoded surface as
// well as those found on opening.
TEST_P(ArzDatabaseFault, IsAClearErrorNamingTheFile) {
  const QByteArray bytes = GetParam().Make();
  ExpectGameDataError(
      [&] {
        const TArzDatabase database = TArzDatabase::FromBytes(bytes, DatabaseName);
        for (int i = 0; i < database.RecordCount(); ++i) database.ReadRecord(i);
      },
      DatabaseName, QString::fromUtf8(GetParam().Message));
}

INSTANTIATE_TEST_SUITE_P(Damaged, ArzDatabaseFault, ::testing::ValuesIn(ArzFaults), TCaseName());

}  // namespace
