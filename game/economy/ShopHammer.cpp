#include "economy/ShopHammer.h"

#include "engine/Director.h"
#include "player/BalanceLines.h"
#include "player/Database.h"

using namespace engine;

Ptr<ShopHammer> ShopHammer::create() {
    Ptr<ShopHammer> shop(new ShopHammer());
    return shop->init() ? shop : nullptr;
}

int ShopHammer::getStock() {
    return Database::getInstance()->hammerCount;
}

int ShopHammer::getCost() {
    return Database::getInstance()->balance(Balance::HammerPrice);
}

std::string ShopHammer::getDetail() {
    return "Pick up an item. It's usefull when you want to pass an imposible move.";
}

void ShopHammer::BuyItem() {
    Database* db = Database::getInstance();
    buyOne({"Hammer", db->hammerCount, db->balance(Balance::MostHammers), true});
}

void ShopHammer::CloseShop() {
    Ptr<Node> keepAlive(this);
    Scene* scene = director().getRunningScene();
    removeFromParent(true);
    // The level paused itself when it opened the shop.
    if (Node* playLayer = scene ? scene->getChildByName("gaming") : nullptr) {
        playLayer->resume();
    }
}
