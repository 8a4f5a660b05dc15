#include "economy/ShopReset.h"

#include "player/BalanceLines.h"
#include "player/Database.h"

using namespace engine;

Ptr<ShopReset> ShopReset::create() {
    Ptr<ShopReset> shop(new ShopReset());
    return shop->init() ? shop : nullptr;
}

int ShopReset::getStock() {
    return Database::getInstance()->resetCount;
}

int ShopReset::getCost() {
    return Database::getInstance()->balance(Balance::ResetPrice);
}

std::string ShopReset::getDetail() {
    return "Go back all move in game. It's usefull when you want to go back to start position.";
}

void ShopReset::BuyItem() {
    Database* db = Database::getInstance();
    buyOne({"Reset", db->resetCount, db->balance(Balance::MostResets), false});
}
