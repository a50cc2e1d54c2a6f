#pragma once

// Items as the save and stash files hold them, and where each one lies.

#include <QString>

#include <cstdint>
#include <vector>

// One item record: the record paths that name it, its stack count and its
// cell in the container (0 for equipped items).
struct TItemRecord {
  QString Base;
  QString Prefix;
  QString Suffix;
  QString Relic;
  QString Augment;
  std::uint32_t Stack = 0;
  int X = 0;
  int Y = 0;
};

// The kinds of place an item can lie in.
enum class TItemContainer : std::uint8_t { Equipped, Inventory, Bag, PersonalStash, SharedStash };

// An item and its place: the container and the index within its kind (the
// equipment slot, the bag's position, the stash tab).
struct TPlacedItem {
  TItemRecord Item;
  TItemContainer Container = TItemContainer::Inventory;
  int Index = 0;
};

using TPlacedItems = std::vector<TPlacedItem>;

// "equipped", "inventory", "bag", "personal-stash", "shared-stash".
QString ContainerKey(TItemContainer AContainer);
// The place as a player reads it: "Equipped: Ring 1", "Inventory", "Bag 2",
// "Personal stash tab 3", "Shared stash tab 5" (bags and tabs counted from 1).
QString PlaceText(TItemContainer AContainer, int AIndex);
