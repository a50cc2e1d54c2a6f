// Writes small valid stash files and saves with bags and personal stash tabs
// as seeds for fuzz_items.
#include "core/platform/TextFile.h"
#include "writers/gdc/GdcWriter.h"
#include "writers/stash/StashWriter.h"

#include <QDir>

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_item_seeds <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  auto write = [&](const char* name, const QByteArray& bytes) {
    WriteFileBytesAtomic(folder + QLatin1Char('/') + QLatin1String(name), bytes);
  };
  // One shared stash seed for each version ReadSharedStash accepts: 4, 5 and 11.
  for (const std::uint32_t version : {4u, 5u, 11u}) {
    TGstFile stash = MakeSharedStash(version, {2, 0, 1});
    stash.Tabs[0].Items[0].Item.ExtraPath1 = "records/a.dbr";
    write(qPrintable(QStringLiteral("transfer-v%1.gst").arg(version)), WriteGst(stash));
  }
  // A reagent stash with a single entry whose count is 9.
  write("reagents.gst", WriteGst(MakeReagentStash({{"records/items/crafting/a.dbr", 9}})));

  for (const std::uint32_t version : {5u, 6u, 11u}) {
    TGdcSave save;
    // Save version 11 pairs with inventory version 11; versions 5 and 6 use inventory version 4.
    save.InventoryVersion = version == 11 ? 11 : 4;
    TGdcBag bag;
    bag.Items.push_back({MakeItem("records/items/a.dbr", "records/p.dbr"), 1, 2});
    // The second bag is empty, so each seed also holds an empty container.
    save.Bags = {bag, TGdcBag()};
    save.Equipped[6] = MakeItem("records/items/ring.dbr");
    save.PersonalStashVersion = version;
    TGdcStashTab tab;
    tab.Items.push_back({MakeItem("records/items/b.dbr"), 1, 1});
    // The stash item stores its extra slots as the values 1 and 2.
    tab.Items[0].Item.ExtraSlotsAsValues = true;
    tab.Items[0].Item.ExtraValues = {1, 2};
    save.PersonalStashTabs = {tab, TGdcStashTab()};
    // The file name carries the personal stash version, for example player-stash-v6.gdc.
    write(qPrintable(QStringLiteral("player-stash-v%1.gdc").arg(version)), WriteGdc(save));
  }
  return 0;
}
