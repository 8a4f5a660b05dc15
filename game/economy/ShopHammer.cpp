#include "economy/ShopHammer.h"

#include "player/Database.h"

using namespace engine;

namespace {
constexpr int kHammerPrice = 43; // balance line: diamonds per hammer
constexpr int kMostHammers = 44; // balance line: hammers a player may hold
} // namespace

Ptr<ShopHammer> ShopHammer::create() {
    Ptr<ShopHammer> shop(new ShopHammer());
    return shop->init() ? shop : nullptr;
}

int ShopHammer::getStock() {
    return Database::getInstance()->hammerCount;
}

int ShopHammer::getCost() {
    return Database::getInstance()->balance(kHammerPrice);
}

std::string ShopHammer::getDetail() {
    return "Pick up an item. It's usefull when you want to pass an imposible move.";
}

void ShopHammer::BuyItem() {
    Database* db = Database::getInstance();
    buyOne({"Hammer", db->hammerCount, db->balance(kMostHammers), true});
}

void ShopHammer::CloseShop() {
    leave();
}
