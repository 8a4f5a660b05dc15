#include "economy/ShopUndo.h"

#include "player/BalanceLines.h"
#include "player/Database.h"

using namespace engine;

Ptr<ShopUndo> ShopUndo::create() {
    Ptr<ShopUndo> shop(new ShopUndo());
    return shop->init() ? shop : nullptr;
}

int ShopUndo::getStock() {
    return Database::getInstance()->undoCount;
}

int ShopUndo::getCost() {
    return Database::getInstance()->balance(Balance::UndoPrice);
}

std::string ShopUndo::getDetail() {
    return "Go back one move in game. It's usefull when you want to backup a move.";
}

void ShopUndo::BuyItem() {
    Database* db = Database::getInstance();
    buyOne({"Undo", db->undoCount, db->balance(Balance::MostUndos), false});
}
