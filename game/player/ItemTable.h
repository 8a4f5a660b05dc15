#pragma once
// The three items, one row each: what the item shops, the preparation popup
// and the play layer know of an item. A new item is a new row (and its shop
// class); its numbers live here and nowhere else.

#include "player/BalanceLines.h"

#include <array>
#include <string>

class Database;

// The items a player can hold, in the order of their rows.
enum class ShopItem { Undo, Reset, Hammer };

struct ItemTableRow {
    ShopItem item;
    const char* icon;            // the item's picture, on its buttons and in its shop
    const char* detail;          // what the shop says the item does
    const char* analyticsAction; // the action of the shop's analytics event
    Balance::Line priceLine;     // its price
    Balance::Line mostHeldLine;  // the most a player may hold
    bool paidInDiamonds;         // else in coins
    int Database::*count;        // the player's count of it in the record
    int lessonLevel;             // the level whose lesson teaches it; it shows from there on
};

// Every item, in the order of the shop's kinds: undo, reset, hammer.
const std::array<ItemTableRow, 3>& itemRows();
const ItemTableRow& itemRow(ShopItem item);

// What an item's row says, read from the player record.
int heldOf(const ItemTableRow& row);
int priceOf(const ItemTableRow& row);
int mostHeldOf(const ItemTableRow& row);
// The picture of the currency the item is paid in.
std::string currencyIcon(const ItemTableRow& row);
