/*
 * Serialises a game database (.arz). TArzRecordSpec collects a record's path, class and typed
 * fields. TArzWriter interns every path, key and string value into one string table shared by all
 * records. It then encodes each record's fields, compresses them as one LZ4 block and lays out the
 * header, record data, record table, string table and footer. The header and the footer of four
 * Adler-32 values are patched last, because they hold offsets and checksums of the later parts.
 * The little-endian helpers here are also used by the archive writer.
 */
#include "writers/gamedata/ArzWriter.h"

#include "gamedata/Adler32.h"

#include <QtEndian>

#include <lz4.h>
#include <bit>
#include <stdexcept>

namespace {

// The header holds six u32 fields, at offsets 0 to 20, all patched in Build.
constexpr std::uint32_t HeaderSize = 24;

void AppendU16(QByteArray& bytes, std::uint16_t value) {
  char buffer[2];
  qToLittleEndian(value, buffer);
  bytes.append(buffer, 2);
}

std::uint32_t U32At(const QByteArray& bytes, std::size_t offset) {
  return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

}  // namespace

QByteArray CompressLz4Block(const QByteArray& data) {
  // LZ4_compressBound gives the worst-case output size, so the buffer cannot run short; it is
  // truncated to the real size afterwards.
  QByteArray block(LZ4_compressBound(int(data.size())), Qt::Uninitialized);
  const int size = LZ4_compress_default(data.constData(), block.data(), int(data.size()), int(block.size()));
  // LZ4_compress_default reports failure by returning 0.
  if (size <= 0) throw std::runtime_error("LZ4 compression failed");
  block.truncate(size);
  return block;
}

void AppendU32(QByteArray& bytes, std::uint32_t value) {
  char buffer[4];
  qToLittleEndian(value, buffer);
  bytes.append(buffer, 4);
}

void PatchU32(QByteArray& bytes, std::size_t offset, std::uint32_t value) {
  // The four bytes must lie inside the array; on a 24-byte array, 20 is the last offset allowed.
  if (offset + 4 > std::size_t(bytes.size())) throw std::out_of_range("PatchU32 outside the file");
  qToLittleEndian(value, bytes.data() + offset);
}

void RewriteArzFooter(QByteArray& bytes) {
  // The footer is the last 16 bytes, four u32 checksums; the region offsets are read back from the
  // header fields that Build wrote.
  const std::size_t footer = std::size_t(bytes.size()) - 16;
  // The fields are widened to 64 bits so that offset + size cannot wrap when a damaged header
  // holds huge values.
  const std::uint64_t recordTable = U32At(bytes, 4);
  const std::uint64_t recordTableSize = U32At(bytes, 8);
  const std::uint64_t stringTable = U32At(bytes, 16);
  const std::uint64_t stringTableSize = U32At(bytes, 20);
  const char* data = bytes.constData();
  // A region that a damaged header puts outside the file gets no checksum.
  auto sum = [&](std::uint64_t offset, std::uint64_t size) {
    return offset + size <= footer ? Adler32(data + offset, std::size_t(size)) : 0u;
  };
  // The four checksums, in footer order, cover: everything before the footer, the string table,
  // the record data between the header and the record table, and the record table.
  const std::uint32_t sums[4] = {
      sum(0, footer),
      sum(stringTable, stringTableSize),
      recordTable >= HeaderSize ? sum(HeaderSize, recordTable - HeaderSize) : 0u,
      sum(recordTable, recordTableSize),
  };
  for (int i = 0; i < 4; ++i) PatchU32(bytes, footer + 4 * std::size_t(i), sums[i]);
}

TArzRecordSpec::TArzRecordSpec(QByteArray path, QByteArray className)
    : FPath(std::move(path)), FClass(std::move(className)) {}

// A single string is stored as a one-element list, so String and Strings encode alike.
TArzRecordSpec& TArzRecordSpec::String(const QByteArray& key, const QByteArray& value) { return Strings(key, {value}); }

TArzRecordSpec& TArzRecordSpec::Strings(const QByteArray& key, const QList<QByteArray>& values) {
  FFields.push_back({TArzFieldType::String, key, {}, values});
  return *this;
}

TArzRecordSpec& TArzRecordSpec::Integer(const QByteArray& key, std::int32_t value) {
  // Integers and floats are kept as their bit patterns; -1 becomes 0xFFFFFFFF and 12.5f becomes
  // 0x41480000.
  FFields.push_back({TArzFieldType::Integer, key, {std::bit_cast<std::uint32_t>(value)}, {}});
  return *this;
}

TArzRecordSpec& TArzRecordSpec::Float(const QByteArray& key, float value) {
  FFields.push_back({TArzFieldType::Float, key, {std::bit_cast<std::uint32_t>(value)}, {}});
  return *this;
}

TArzRecordSpec& TArzRecordSpec::Boolean(const QByteArray& key, bool value) {
  FFields.push_back({TArzFieldType::Boolean, key, {value ? 1u : 0u}, {}});
  return *this;
}

TArzRecordSpec& TArzRecordSpec::RawData(QByteArray data) {
  FRawData = std::move(data);
  return *this;
}

TArzRecordSpec& TArzRecordSpec::RawStored(QByteArray stored, std::uint32_t size) {
  FRawStored = std::move(stored);
  FRawStoredSize = size;
  return *this;
}

TArzRecordSpec& TArzWriter::AddRecord(QByteArray path, QByteArray className) {
  // The path is interned here because Build looks its index up with FStringIndex.value, which
  // would give 0 for a path never interned.
  Intern(path);
  // The returned reference points into FRecords, which may reallocate on the next AddRecord, so a
  // record's fields must be added before another record is added.
  return FRecords.emplace_back(std::move(path), std::move(className));
}

// A duplicate gets its existing index. A new string gets the next index, which is also its
// position in the string table.
std::uint32_t TArzWriter::Intern(const QByteArray& text) {
  const auto found = FStringIndex.constFind(text);
  if (found != FStringIndex.constEnd()) return found.value();
  const auto index = std::uint32_t(FStrings.size());
  FStrings << text;
  FStringIndex.insert(text, index);
  return index;
}

// Each field takes a u16 type, a u16 value count, a u32 key index, then one u32 per value: 8 + 4 *
// count bytes, so String("itemNameTag", "tagHelmA01") takes 12. Encoding interns keys and values
// as a side effect.
QByteArray TArzWriter::EncodeFields(const TArzRecordSpec& record) {
  QByteArray data;
  for (const TArzRecordSpec::TField& field : record.FFields) {
    const bool isString = field.Type == TArzFieldType::String;
    AppendU16(data, std::uint16_t(field.Type));
    // The count is the number of strings for a string field; each numeric setter stores exactly
    // one number.
    AppendU16(data, std::uint16_t(isString ? field.Texts.size() : qsizetype(field.Numbers.size())));
    AppendU32(data, Intern(field.Key));
    if (isString) {
      for (const QByteArray& text : field.Texts) AppendU32(data, Intern(text));
    } else {
      for (std::uint32_t number : field.Numbers) AppendU32(data, number);
    }
  }
  return data;
}

QByteArray TArzWriter::StringTable() const {
  QByteArray table;
  // Strings are split into blocks of ceil(size / blocks). For example, 10 strings in 3 blocks give
  // 4, 4 and 2. With more blocks than strings, the surplus blocks get a count of 0: 2 strings in 4
  // blocks give 1, 1, 0, 0.
  const qsizetype blocks = std::max(1, FStringBlocks);
  const qsizetype perBlock = (FStrings.size() + blocks - 1) / blocks;
  for (qsizetype start = 0, block = 0; block < blocks; ++block, start += perBlock) {
    const qsizetype end = std::min(FStrings.size(), start + perBlock);
    const qsizetype count = std::max<qsizetype>(0, end - start);
    // Each block is a u32 count, then for each string a u32 length and its bytes, with no
    // terminator.
    AppendU32(table, std::uint32_t(count));
    for (qsizetype i = start; i < start + count; ++i) {
      AppendU32(table, std::uint32_t(FStrings[i].size()));
      table += FStrings[i];
    }
  }
  return table;
}

QByteArray TArzWriter::Build(TArzLayout* layout) {
  struct TStored {
    QByteArray Bytes;
    std::uint32_t Size = 0;
    std::uint32_t Offset = 0;
  };
  // Encoding all records first interns every field string, so StringTable, called later, sees the
  // complete set.
  std::vector<TStored> stored(FRecords.size());
  for (std::size_t i = 0; i < FRecords.size(); ++i) {
    const TArzRecordSpec& record = FRecords[i];
    // RawStored wins over RawData; the stored bytes go in unchanged, with the size the caller
    // claimed.
    if (record.FRawStored) {
      stored[i] = {*record.FRawStored, record.FRawStoredSize, 0};
      continue;
    }
    const QByteArray data = record.FRawData ? *record.FRawData : EncodeFields(record);
    stored[i] = {CompressLz4Block(data), std::uint32_t(data.size()), 0};
  }

  QByteArray file(HeaderSize, '\0');
  for (std::size_t n = 0; n < stored.size(); ++n) {
    // Reversing changes only where the data lies; the record table below stays in record order.
    const std::size_t i = FReverseDataOrder ? stored.size() - 1 - n : n;
    // Data offsets are relative to the end of the header; the layout adds HeaderSize back to give
    // absolute positions.
    stored[i].Offset = std::uint32_t(file.size()) - HeaderSize;
    file += stored[i].Bytes;
  }

  TArzLayout local;
  TArzLayout& where = layout ? *layout : local;
  where = TArzLayout{};
  where.RecordTableOffset = std::uint32_t(file.size());
  for (std::size_t i = 0; i < FRecords.size(); ++i) {
    where.RecordEntryOffsets.push_back(std::uint32_t(file.size()));
    where.RecordDataOffsets.push_back(stored[i].Offset + HeaderSize);
    AppendU32(file, FStringIndex.value(FRecords[i].FPath));
    // The class name is written inline, length-prefixed, not through the string table.
    AppendU32(file, std::uint32_t(FRecords[i].FClass.size()));
    file += FRecords[i].FClass;
    AppendU32(file, stored[i].Offset);
    AppendU32(file, std::uint32_t(stored[i].Bytes.size()));
    AppendU32(file, stored[i].Size);
    AppendU32(file, 0x2A3B4C5D);  // modification time, low and high
    AppendU32(file, 0x01D9A000);
  }
  where.RecordTableSize = std::uint32_t(file.size()) - where.RecordTableOffset;
  where.StringTableOffset = std::uint32_t(file.size());
  file += StringTable();
  where.StringTableSize = std::uint32_t(file.size()) - where.StringTableOffset;
  where.FooterOffset = std::uint32_t(file.size());
  // A zeroed placeholder for the footer, filled by RewriteArzFooter once the header is in place.
  file += QByteArray(16, '\0');

  // The first header field packs 2 into the low 16 bits and 3 into the high 16 bits, giving
  // 0x00030002.
  PatchU32(file, 0, 2 | (3u << 16));
  PatchU32(file, 4, where.RecordTableOffset);
  PatchU32(file, 8, where.RecordTableSize);
  PatchU32(file, 12, std::uint32_t(FRecords.size()));
  PatchU32(file, 16, where.StringTableOffset);
  PatchU32(file, 20, where.StringTableSize);
  // The footer goes last because its first checksum covers the header patched just above.
  RewriteArzFooter(file);
  return file;
}
