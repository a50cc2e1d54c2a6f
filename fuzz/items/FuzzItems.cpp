// Reads the fuzzer's bytes as a stash file and as a character save with all
// its items (bags and personal stash): any input must end in contents or an
// error, never a crash, a hang or a huge allocation.
#include "character/UCharacter.h"
#include "character/UStashFile.h"
#include "core/platform/Errors.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    const TStashContents stash = ReadStash(bytes);
    (void)stash.Items.size();
  } catch (const EError&) {
  }
  try {
    const TCharacter character(bytes, QStringLiteral("fuzz.gdc"), TCharacterContent::WithItems);
    (void)character.Items().size();
  } catch (const EError&) {
  }
  return 0;
}
