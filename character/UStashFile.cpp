#include "character/UStashFile.h"

#include "character/UFileReader.h"
#include "core/platform/Errors.h"
#include "core/platform/RegularFile.h"

namespace {

constexpr std::uint32_t ReagentKind = 1;
constexpr std::uint32_t SharedStashKind = 2;
constexpr std::uint32_t SharedStashBlock = 18;
constexpr std::uint32_t ReagentBlock = 20;
// A reagent frame holds at least its id, length, empty path, count and trailer.
constexpr std::uint32_t ReagentFrameSize = 20;

[[noreturn]] void Raise(const QString& message) { throw EError(message); }

void CheckNothingFollows(const TCharacterFile& file) {
  if (file.Remaining() != 0) Raise(QStringLiteral("Bytes after the end of the stash"));
}

// Block 18: version, zero, mod name, expansion flags (versions 5 and 11),
// tab count, tab frames.
void ReadSharedStash(TCharacterFile& file, TStashContents& contents) {
  const std::uint32_t length = file.ReadBlockStart(SharedStashBlock);
  const std::uint32_t start = file.Position();
  contents.Version = file.ReadInt(true);
  const std::uint32_t version = contents.Version;
  if (version != 4 && version != 5 && version != 11) {
    Raise(QStringLiteral("Unknown shared stash version %1").arg(version));
  }
  if (file.ReadInt(false) != 0) Raise(QStringLiteral("Invalid shared stash header"));
  file.ReadAnsiString();  // the mod's name, empty for the base game
  if (version >= 5) file.ReadByte();
  const bool extended = TCharacterFile::HasExtendedItems(version);
  file.ReadItemBlock(extended, &contents.Items, [&] {
    file.ReadStashTabs(extended, TItemContainer::SharedStash, file.BlockEnd(start, length), contents.Items,
                       &contents.TabItemCounts);
    file.CheckBlockEnd(start, length, "Bad shared stash size", "Bad shared stash crc");
  });
}

// Block 20: version 1, zero, mod name, entry count, entry frames (record
// path and count).
void ReadReagents(TCharacterFile& file, TStashContents& contents) {
  const std::uint32_t length = file.ReadBlockStart(ReagentBlock);
  const std::uint32_t start = file.Position();
  contents.Version = file.ReadInt(true);
  if (contents.Version != 1) Raise(QStringLiteral("Unknown reagent stash version %1").arg(contents.Version));
  if (file.ReadInt(false) != 0) Raise(QStringLiteral("Invalid reagent stash header"));
  file.ReadAnsiString();
  const std::uint32_t count = file.ReadInt(true);
  file.CheckCount(count, ReagentFrameSize, file.BlockEnd(start, length));
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t entryLength = file.ReadBlockStart(0);
    const std::uint32_t entryStart = file.Position();
    TReagentEntry entry;
    entry.Record = file.ReadAnsiString();
    entry.Count = file.ReadInt(true);
    file.CheckBlockEnd(entryStart, entryLength, "Bad reagent entry size", "Bad reagent entry crc");
    contents.Reagents.push_back(std::move(entry));
  }
  file.CheckBlockEnd(start, length, "Bad reagent stash size", "Bad reagent stash crc");
}

// Read as a character save is: never blocking on something that is not a
// regular file (a FIFO put in its place), and bounded in size.
QByteArray ReadWholeStash(const QString& fileName) {
  return ReadFileBytes(fileName, TCharacterFile::MaxFileSize,
                       QStringLiteral("File too large for a stash (over 64 MB)"));
}

}  // namespace

TStashContents ReadStash(QByteArray AData) {
  TCharacterFile file(std::move(AData), {SharedStashKind, ReagentKind});
  TStashContents contents;
  const std::uint32_t kind = file.ReadInt(true);
  if (kind == SharedStashKind) {
    contents.Kind = TStashKind::SharedStash;
    ReadSharedStash(file, contents);
  } else if (kind == ReagentKind) {
    contents.Kind = TStashKind::Reagents;
    ReadReagents(file, contents);
  } else {
    Raise(QStringLiteral("Not a stash file"));
  }
  CheckNothingFollows(file);
  return contents;
}

TStashContents ReadStashFile(const QString& AFileName) { return ReadStash(ReadWholeStash(AFileName)); }
