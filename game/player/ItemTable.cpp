/*
 * Holds the fixed facts of the three items and reads their changing numbers from the player
 * record. A row stores no price, limit or count, only the balance lines and the record field where
 * they are found. Callers pick a row with itemRow or itemRows and pass it to the functions below.
 */
#include "player/ItemTable.h"

#include "player/BalanceLines.h"
#include "player/Database.h"

namespace {
// The count is a pointer to a member, so the table can be constant and needs no record to exist.
const std::array<ItemTableRow, 3> kItems{{
    {.item = ShopItem::Undo,
     .icon = "images/item_undo.png",
     .detail = "Go back one move in game. It's usefull when you want to backup a move.",
     .analyticsAction = "Undo",
     .priceLine = Balance::UndoPrice,
     .mostHeldLine = Balance::MostUndos,
     .paidInDiamonds = false,
     .count = &Database::undoCount,
     .lessonLevel = 5},
    {.item = ShopItem::Reset,
     .icon = "images/item_restart.png",
     .detail = "Go back all move in game. It's usefull when you want to go back to start position.",
     .analyticsAction = "Reset",
     .priceLine = Balance::ResetPrice,
     .mostHeldLine = Balance::MostResets,
     .paidInDiamonds = false,
     .count = &Database::resetCount,
     .lessonLevel = 15},
    {.item = ShopItem::Hammer,
     .icon = "images/item_hammer.png",
     .detail = "Pick up an item. It's usefull when you want to pass an imposible move.",
     .analyticsAction = "Hammer",
     .priceLine = Balance::HammerPrice,
     .mostHeldLine = Balance::MostHammers,
     .paidInDiamonds = true,
     .count = &Database::hammerCount,
     .lessonLevel = 20},
}};
} // namespace

const std::array<ItemTableRow, 3>& itemRows() {
    return kItems;
}

const ItemTableRow& itemRow(ShopItem item) {
    for (const ItemTableRow& row : kItems) {
        if (row.item == item) {
            return row;
        }
    }
    // A value that matches no row gets the Undo row, so the returned reference is always valid.
    return kItems.front();
}

int heldOf(const ItemTableRow& row) {
    return Database::getInstance()->*row.count;
}

int priceOf(const ItemTableRow& row) {
    return Database::getInstance()->balance(row.priceLine);
}

int mostHeldOf(const ItemTableRow& row) {
    return Database::getInstance()->balance(row.mostHeldLine);
}

std::string currencyIcon(const ItemTableRow& row) {
    return row.paidInDiamonds ? "images/diamond.png" : "images/coin.png";
}
