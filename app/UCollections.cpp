/*
 * Creates a default collections file with one empty section per item category, and shows such a
 * file as a read-only tree. CreateDefaultCollections writes only bracketed section headers,
 * sorted. The form reads the file named by SetCollectionsFile each time it is shown, so that name
 * must be set before the form appears.
 */
#include "app/UCollections.h"

#include "core/platform/IniFile.h"
#include "core/platform/StringList.h"
#include "core/platform/TextFile.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The item categories of a new collections file.
const char* const DefaultCategories[] = {
    "Amulets",    "Axes - 1 Hand", "Axes - 2 Hand",  "Belts",           "Bonespikes",
    "Boots",      "Chest Armor",   "Crossbows",      "Daggers",         "Faction Warrants",
    "Gloves",     "Head Gear",     "Maces - 1 Hand", "Maces - 2 Hand",  "Medals",
    "Off Hands",  "Pants",         "Pistols",        "Rifles",          "Rings",
    "Scepters",   "Shields",       "Shoulders",      "Swords - 1 Hand", "Swords - 2 Hand",
    "Yeti Horns",
};

}  // namespace

// Writes section headers only, such as "[Rings]", with no keys under them; the categories start
// out with no collectors.
void CreateDefaultCollections(const QString& AFileName) {
  TStringList headers;
  for (const char* category : DefaultCategories) {
    headers.Add(QLatin1Char('[') + QLatin1String(category) + QLatin1Char(']'));
  }
  // Sorted before writing, so the file's order depends on the sort and not on the order of the
  // table.
  headers.Sort();
  WriteTextFileLines(AFileName, headers.ToStringList());
}

TFCollections::TFCollections(QObject* AOwner, QWidget* AParent)
    : TDialogedForm(AOwner, AParent), tvCollections(new QTreeWidget(this)) {
  setWindowTitle(QStringLiteral("Specialised Collectors"));
  SetFixedClientSize(301, 562);

  tvCollections->setObjectName(QStringLiteral("tvCollections"));
  tvCollections->setHeaderHidden(true);
  tvCollections->setIndentation(19);
  tvCollections->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvCollections->setFont(BoldListFont());
  QPalette palette = tvCollections->palette();
  palette.setColor(QPalette::Text, QColor(0, 128, 0));
  tvCollections->setPalette(palette);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->addWidget(tvCollections);
}

// Cleared first, so showing the form again rebuilds the tree without repeating nodes.
void TFCollections::FormShow() {
  tvCollections->clear();
  const TIniFile ini(FCollectionsFile);
  // One reading of the file, however many sections it holds.
  for (const TIniSection& section : ini.ReadAllSections()) {
    auto* category = new QTreeWidgetItem(tvCollections, QStringList(section.Name));
    // Each key of a section becomes one child node under that section's category.
    for (const QString& character : section.Keys) new QTreeWidgetItem(category, QStringList(character));
  }
}
