#pragma once

// A small writer-made save folder for the item search tests, and the names
// of its items.

#include "character/UItemIndex.h"
#include "character/UItemLookup.h"
#include "character/UModels.h"
#include "core/platform/TextFile.h"
#include "writers/gdc/GdcWriter.h"
#include "writers/stash/StashWriter.h"

#include <QDir>
#include <QTemporaryDir>

inline const QByteArray Ring = "records/items/gearaccessories/rings/a01_ring.dbr";
inline const QByteArray Prefix = "records/items/lootaffixes/prefix/ad_fire.dbr";
inline const QByteArray Suffix = "records/items/lootaffixes/suffix/of_storms.dbr";
inline const QByteArray Sword = "records/items/gearweapons/swords1h/b02_sword.dbr";

inline TItemLookup ItemTestNames() {
  return TItemLookup(
      {QString::fromLatin1(Prefix), QString::fromLatin1(Ring), QString::fromLatin1(Sword), QString::fromLatin1(Suffix)},
      {QStringLiteral("Fiery"), QStringLiteral("Band of Ash"), QStringLiteral("Rusted Blade"),
       QStringLiteral("of Storms")});
}

// A save folder: "Ada" (softcore) wears the ring and holds the same ring in
// her bag and a sword in her stash; "Hal" (hardcore) holds the ring without
// affixes; the softcore shared stash holds a sword; the hardcore one is of
// a version no reader knows.
class TItemSaveFolder {
public:
  TItemSaveFolder() {
    TGdcSave ada;
    ada.Name = QStringLiteral("Ada");
    ada.Equipped[esRing1] = MakeItem(Ring, Prefix, Suffix);
    TGdcBag main;
    main.Items.push_back({MakeItem(Ring, Prefix, Suffix), 0, 0});
    ada.Bags = {main, TGdcBag()};
    ada.Bags[1].Items.push_back({MakeItem("records/items/materia/compa_ember.dbr"), 2, 3});
    ada.Bags[1].Items[0].Item.Stack = 12;
    ada.PersonalStashVersion = 6;
    TGdcStashTab tab;
    tab.Items.push_back({MakeItem(Sword), 0, 0});
    ada.PersonalStashTabs = {TGdcStashTab(), TGdcStashTab(), tab};
    Write("_Ada", ada);

    TGdcSave hal;
    hal.Name = QStringLiteral("Hal");
    hal.Hardcore = 1;
    hal.Bags = {TGdcBag()};
    hal.Bags[0].Items.push_back({MakeItem(Ring), 1, 1});
    Write("_Hal", hal);

    TGstFile stash = MakeSharedStash(11, {0, 0, 0, 0, 0});
    stash.Tabs[4].Items.push_back({MakeItem(Sword), 1, 1});
    WriteFileBytesAtomic(FDir.filePath(QStringLiteral("transfer.gst")), WriteGst(stash));
    WriteFileBytesAtomic(FDir.filePath(QStringLiteral("transfer.gsh")), WriteGst(MakeSharedStash(12, {1})));
  }
  QString Path() const { return FDir.path(); }

private:
  void Write(const char* folder, const TGdcSave& save) {
    const QString dir = FDir.filePath(QStringLiteral("main/") + QLatin1String(folder));
    QDir().mkpath(dir);
    WriteGdcFile(dir + QStringLiteral("/player.gdc"), save);
  }
  QTemporaryDir FDir;
};
