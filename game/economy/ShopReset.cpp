#include "economy/ShopReset.h"

#include "player/Database.h"

using namespace engine;

namespace {
constexpr int kResetPrice = 41; // balance line: coins per reset
constexpr int kMostResets = 42; // balance line: resets a player may hold
} // namespace

Ptr<ShopReset> ShopReset::create() {
    Ptr<ShopReset> shop(new ShopReset());
    return shop->init() ? shop : nullptr;
}

int ShopReset::getStock() {
    return Database::getInstance()->resetCount;
}

int ShopReset::getCost() {
    return Database::getInstance()->balance(kResetPrice);
}

std::string ShopReset::getDetail() {
    return "Go back all move in game. It's usefull when you want to go back to start position.";
}

void ShopReset::BuyItem() {
    Database* db = Database::getInstance();
    buyOne({"Reset", db->resetCount, db->balance(kMostResets), false});
}
