/*
 * Builds a fixed set of example characters as TGdcSave values and writes them as .gdc files. Base
 * fills a save from a compact TDemo row and derives stats from the level. Equip and Bag place
 * items made from the record paths in path::. DemoSaves assembles eight characters, and
 * WriteDemoSaveFolder writes each under main/_Name/player.gdc in a save folder. WriteFuzzSeeds
 * writes four small variants of one plain save. Saves are built in memory and written one at a
 * time, and a folder that cannot be created raises EFileError.
 */
#include "writers/gdc/DemoSaves.h"

#include "character/UModels.h"
#include "core/platform/Errors.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Record paths whose display names the program carries.
namespace path {
const QByteArray LeatherHelm = "records/items/gearhead/a01_head001.dbr";
const QByteArray RitualBlade = "records/items/gearweapons/caster/a08_dagger001.dbr";
const QByteArray Enlightening = "records/items/lootaffixes/prefix/aa002a_exp_01.dbr";
const QByteArray OfCorrosion = "records/items/lootaffixes/suffix/a032b_off_dmg%acid_08_je.dbr";
const QByteArray Broken = "records/items/lootaffixes/broken/broken_weapon01.dbr";
const QByteArray SlithRing = "records/storyelements/rewards/q003_ring_slithring.dbr";
const QByteArray SlithRingElite = "records/storyelements/rewards/q003b_ring_slithring.dbr";
const QByteArray SistersAmulet = "records/storyelements/rewards/q001_necklace.dbr";
const QByteArray SistersAmuletUltimate = "records/storyelements/rewards/q001c_necklace.dbr";
const QByteArray NormalShield = "records/endlessdungeon/scriptentities/portal_s01.dbr";
const QByteArray LeovinusRing = "records/endlessdungeon/items/a001_ring.dbr";
const QByteArray WornClothing = "records/creatures/npcs/npcgear/npc_torso002.dbr";
const QByteArray LokarrsGaze = "records/storyelements/signs/sinh.dbr";
const QByteArray LokarrsCoat = "records/storyelements/signs/sint.dbr";
const QByteArray LokarrsMantle = "records/storyelements/signs/sins.dbr";
const QByteArray LokarrsBoots = "records/storyelements/signs/sinf.dbr";
const QByteArray MissGazerMan = "records/endlessdungeon/items/q001_torso.dbr";
const QByteArray AmusingBox = "records/endlessdungeon/items/z001_test.dbr";
const QByteArray GazerMan = "records/storyelements/questassets/q000_torso.dbr";
const QByteArray HartsAmulet = "records/storyelements/questitems/sq_amulet_harts_amulet";
const QByteArray Wargem = "records/storyelementsgdx2/questassets/areag_n.dbr";
}  // namespace path

// The columns of a demo row in order; Amara's row reads name, "0109", sex 0, level 100, not
// hardcore, greatest difficulty 2, money 2450118, devotion 55, then versions 2, 8, 5 and 11.
struct TDemo {
  const char* Name;
  const char* ClassDigits;  // "" classless, "05" one class, "0109" two
  std::uint8_t Sex;
  std::uint32_t Level;
  std::uint8_t Hardcore;
  std::uint8_t GreatestDifficulty;
  std::uint32_t Money;
  std::uint32_t Devotion;
  std::uint32_t HeaderVersion;
  std::uint32_t FileVersion;
  std::uint32_t InfoVersion;
  std::uint32_t InventoryVersion;
};

TGdcSave Base(const TDemo& d, std::uint32_t seed) {
  TGdcSave s;
  s.Seed = seed;
  s.Name = QString::fromLatin1(d.Name);
  // The tag is the prefix followed by the class digits; a classless character gets the bare
  // prefix.
  s.Tag = QByteArray("tagSkillClassName") + d.ClassDigits;
  s.Sex = d.Sex;
  s.Level = d.Level;
  s.StatsLevel = d.Level;
  s.Hardcore = d.Hardcore;
  s.GreatestDifficulty = d.GreatestDifficulty;
  // The current difficulty is set to the greatest reached.
  s.Difficulty = d.GreatestDifficulty;
  s.Money = d.Money;
  s.TotalDevotion = d.Devotion;
  // Integer division: devotion 55 gives 11 points and 38 gives 7.
  s.DevotionPoints = d.Devotion / 5;
  // Experience is level squared times 1000; level 100 gives 10,000,000.
  s.Experience = d.Level * d.Level * 1000;
  s.HeaderVersion = d.HeaderVersion;
  s.FileVersion = d.FileVersion;
  s.InfoVersion = d.InfoVersion;
  s.InventoryVersion = d.InventoryVersion;
  // At level 100, physique is 850, cunning and spirit 450, health 4250 and energy 1850.
  s.Physique = 50.0f + 8.0f * static_cast<float>(d.Level);
  s.Cunning = 50.0f + 4.0f * static_cast<float>(d.Level);
  s.Spirit = 50.0f + 4.0f * static_cast<float>(d.Level);
  s.Health = 250.0f + 40.0f * static_cast<float>(d.Level);
  s.Energy = 250.0f + 16.0f * static_cast<float>(d.Level);
  s.Texture = "creatures/pc/hero02.tex";
  return s;
}

// Items get x positions 0, 2, 4 and so on in the order given, with 0 in the last field.
TGdcBag Bag(std::initializer_list<TGdcItem> items) {
  TGdcBag bag;
  std::uint32_t x = 0;
  for (const TGdcItem& item : items) {
    bag.Items.push_back({item, x, 0});
    x += 2;
  }
  return bag;
}

void Equip(TGdcSave& s, TEquipmentSlot slot, TGdcItem item) {
  // The slot enum is converted to an index into Equipped, replacing whatever item was there.
  s.Equipped[static_cast<std::size_t>(slot)] = std::move(item);
}

}  // namespace

std::vector<TGdcSave> DemoSaves() {
  std::vector<TGdcSave> saves;

  TGdcSave amara = Base({"Amara", "0109", 0, 100, 0, 2, 2450118, 55, 2, 8, 5, 11}, 0x3A91C2E5u);
  Equip(amara, esHead, MakeItem(path::LokarrsGaze));
  Equip(amara, esChest, MakeItem(path::LokarrsCoat));
  Equip(amara, esShoulder, MakeItem(path::LokarrsMantle));
  Equip(amara, esFeet, MakeItem(path::LokarrsBoots));
  Equip(amara, esAmulet, MakeItem(path::SistersAmuletUltimate));
  Equip(amara, esRing1, MakeItem(path::SlithRing));
  Equip(amara, esRing2, MakeItem(path::LeovinusRing));
  Equip(amara, esMedal, MakeItem(path::Wargem));
  // The second and third arguments take the prefix and suffix paths; other calls pass {} in the
  // middle position to give only the third.
  Equip(amara, esWeapon1, MakeItem(path::RitualBlade, path::Enlightening, path::OfCorrosion));
  Equip(amara, esWeapon2, MakeItem(path::NormalShield));
  // Two bags: one with two items, one with one.
  amara.Bags = {Bag({MakeItem(path::LeatherHelm), MakeItem(path::RitualBlade, {}, path::OfCorrosion)}),
                Bag({MakeItem(path::SlithRingElite)})};
  saves.push_back(amara);

  // A hardcore character with an item in the alternate weapon slot and a weapon carrying the path
  // from lootaffixes/broken.
  TGdcSave brannoc = Base({"Brannoc", "0208", 1, 72, 1, 1, 812400, 38, 2, 8, 5, 4}, 0x7C04E119u);
  Equip(brannoc, esHead, MakeItem(path::LeatherHelm, path::Enlightening));
  Equip(brannoc, esChest, MakeItem(path::GazerMan));
  Equip(brannoc, esAmulet, MakeItem(path::HartsAmulet));
  Equip(brannoc, esRing1, MakeItem(path::SlithRingElite));
  Equip(brannoc, esRelic, MakeItem(path::AmusingBox));
  Equip(brannoc, esWeapon1, MakeItem(path::RitualBlade, path::Broken));
  Equip(brannoc, esWeapon1Alt, MakeItem(path::RitualBlade, path::Enlightening, path::OfCorrosion));
  brannoc.Bags = {Bag({MakeItem(path::WornClothing)})};
  saves.push_back(brannoc);

  TGdcSave celestine = Base({"Celestine", "05", 0, 23, 0, 0, 15730, 6, 2, 8, 5, 4}, 0x11E0A7D3u);
  Equip(celestine, esHead, MakeItem(path::LeatherHelm));
  Equip(celestine, esChest, MakeItem(path::WornClothing));
  Equip(celestine, esAmulet, MakeItem(path::SistersAmulet));
  Equip(celestine, esWeapon1, MakeItem(path::RitualBlade, {}, path::OfCorrosion));
  saves.push_back(celestine);

  // A classless level-1 character with no money, no devotion and a single item.
  TGdcSave dusk = Base({"Dusk", "", 1, 1, 0, 0, 0, 0, 2, 8, 5, 4}, 0x5D2B9F60u);
  Equip(dusk, esChest, MakeItem(path::WornClothing));
  saves.push_back(dusk);

  TGdcSave elowen = Base({"Elowen", "0607", 0, 85, 1, 2, 1304877, 50, 2, 8, 4, 4}, 0x2468ACE1u);
  Equip(elowen, esHead, MakeItem(path::LokarrsGaze));
  Equip(elowen, esChest, MakeItem(path::MissGazerMan));
  Equip(elowen, esRing1, MakeItem(path::LeovinusRing));
  Equip(elowen, esRing2, MakeItem(path::SlithRing));
  Equip(elowen, esMedal, MakeItem(path::Wargem));
  Equip(elowen, esWeapon1, MakeItem(path::RitualBlade, path::Enlightening));
  Equip(elowen, esWeapon2, MakeItem(path::NormalShield));
  saves.push_back(elowen);

  // Older versions: header 1, file 7 and info 4.
  TGdcSave fenwick = Base({"Fenwick", "0304", 1, 64, 0, 1, 398050, 31, 1, 7, 4, 4}, 0x0F1E2D3Cu);
  Equip(fenwick, esHead, MakeItem(path::LeatherHelm, {}, path::OfCorrosion));
  Equip(fenwick, esFeet, MakeItem(path::LokarrsBoots));
  Equip(fenwick, esAmulet, MakeItem(path::HartsAmulet));
  Equip(fenwick, esWeapon1, MakeItem(path::RitualBlade, path::Enlightening, path::OfCorrosion));
  Equip(fenwick, esWeapon2, MakeItem(path::RitualBlade));
  saves.push_back(fenwick);

  TGdcSave greta = Base({"Greta", "0406", 0, 94, 0, 2, 3187342, 55, 2, 8, 5, 4}, 0x6B8D1F42u);
  Equip(greta, esHead, MakeItem(path::LeatherHelm, path::Enlightening, path::OfCorrosion));
  Equip(greta, esChest, MakeItem(path::LokarrsCoat));
  Equip(greta, esShoulder, MakeItem(path::LokarrsMantle));
  Equip(greta, esAmulet, MakeItem(path::SistersAmuletUltimate));
  Equip(greta, esRing1, MakeItem(path::SlithRing));
  Equip(greta, esRing2, MakeItem(path::SlithRingElite));
  Equip(greta, esRelic, MakeItem(path::AmusingBox));
  Equip(greta, esWeapon1, MakeItem(path::RitualBlade, {}, path::OfCorrosion));
  Equip(greta, esWeapon2, MakeItem(path::RitualBlade, path::Enlightening));
  saves.push_back(greta);

  TGdcSave hollis = Base({"Hollis", "0708", 1, 40, 1, 0, 90212, 14, 1, 7, 3, 4}, 0x4C3B2A19u);
  // Hollis is the only demo whose LootMode is set, here to 1.
  hollis.LootMode = 1;
  Equip(hollis, esHead, MakeItem(path::LeatherHelm));
  Equip(hollis, esChest, MakeItem(path::GazerMan));
  Equip(hollis, esWeapon1, MakeItem(path::RitualBlade, path::Enlightening));
  saves.push_back(hollis);

  return saves;
}

QString DemoSaveFile(const QString& ASaveDir, const TGdcSave& ASave) {
  // For a save folder "/saves", Amara's file is "/saves/main/_Amara/player.gdc".
  return QDir(ASaveDir).filePath(QStringLiteral("main/_%1/player.gdc").arg(ASave.Name));
}

void WriteDemoSaveFolder(const QString& ASaveDir) {
  for (const TGdcSave& save : DemoSaves()) {
    const QString file = DemoSaveFile(ASaveDir, save);
    // mkpath also succeeds when the folder already exists. On failure it throws, so later saves
    // are not written while earlier ones stay on disk.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
      throw EFileError(QStringLiteral("Cannot create the folder of %1").arg(file));
    }
    WriteGdcFile(file, save);
  }
}

void WriteFuzzSeeds(const QString& AFolder) {
  if (!QDir().mkpath(AFolder)) throw EFileError(QStringLiteral("Cannot create the folder %1").arg(AFolder));
  std::vector<TGdcSave> seeds;
  TGdcSave plain;
  // The plain seed keeps TGdcSave's default fields apart from a helm with two affixes; each later
  // seed starts as a copy of it.
  plain.Equipped[esHead] = MakeItem(path::LeatherHelm, path::Enlightening, path::OfCorrosion);
  seeds.push_back(plain);

  TGdcSave oldest = plain;
  // This seed sets the lowest versions of all the seeds, an explicit KeyConstant and a one-class
  // tag.
  oldest.HeaderVersion = 1;
  oldest.FileVersion = 6;
  oldest.InfoVersion = 3;
  oldest.KeyConstant = 0x6D3A0F27u;
  oldest.Tag = "tagSkillClassName05";
  seeds.push_back(oldest);

  TGdcSave extended = plain;
  extended.InfoVersion = 4;
  extended.InventoryVersion = 11;
  // The second bag is empty, so a bag with no items is covered.
  extended.Bags = {Bag({MakeItem(path::RitualBlade, path::Broken)}), TGdcBag()};
  seeds.push_back(extended);

  TGdcSave empty = plain;
  // No items, a classless tag and two extra bytes of info data.
  empty.HasItems = 0;
  empty.Tag = "tagSkillClassName";
  empty.InfoExtra = "\x01\x02";
  seeds.push_back(empty);

  for (std::size_t i = 0; i < seeds.size(); ++i) {
    // Files are named seed-1.gdc to seed-4.gdc, numbered from 1 in the order the seeds were
    // pushed.
    WriteGdcFile(QDir(AFolder).filePath(QStringLiteral("seed-%1.gdc").arg(i + 1)), seeds[i]);
  }
}
