#include "economy/ShopUndo.h"

#include "player/Database.h"

using namespace engine;

namespace {
constexpr int kUndoPrice = 39; // balance line: coins per undo
constexpr int kMostUndos = 40; // balance line: undos a player may hold
} // namespace

Ptr<ShopUndo> ShopUndo::create() {
    Ptr<ShopUndo> shop(new ShopUndo());
    return shop->init() ? shop : nullptr;
}

int ShopUndo::getStock() {
    return Database::getInstance()->undoCount;
}

int ShopUndo::getCost() {
    return Database::getInstance()->balance(kUndoPrice);
}

std::string ShopUndo::getDetail() {
    return "Go back one move in game. It's usefull when you want to backup a move.";
}

void ShopUndo::BuyItem() {
    Database* db = Database::getInstance();
    buyOne({"Undo", db->undoCount, db->balance(kMostUndos), false});
}
