/*
 * Prepares a game in which the real shops and stores run, and gives the tests a purse, an open
 * shop and the events sent. Setting up must come first: it puts the real makers in place and
 * writes the achievements before the tests use the record. The purse, the shop and the scene are
 * then all reached through the shared record and the running scene.
 */
#include "EconomyTest.h"

#include "engine/Director.h"
#include "engine/Layer.h"

using namespace engine;

void EconomyTest::SetUp() {
    ScreensTest::SetUp();
    // Empty makers: the real shops and stores.
    setStoreMaker(nullptr);
    setItemShopMaker(nullptr);
    // Spending and wealth pay achievement rewards in diamonds; the economy's
    // own sums are easier to read with those already granted.
    std::string granted;
    for (int index = 0; index < 17; ++index) {
        // Index 3, the first purchase, stays open, so the purchase tests still see its reward
        // paid.
        bool spendingOrWealth = index == 1 || index == 2 || index == 7 || index == 8;
        granted += (index ? "\n" : "") + std::string(spendingOrWealth ? "1" : "0");
    }
    writeSave("Achiev_Data.txt", granted);
}

void EconomyTest::givePurse(int coins, int diamonds) {
    // Sets the record in memory only and writes no save.
    db().money = coins;
    db().diamond = diamonds;
}

Shop* EconomyTest::shop() const {
    return dynamic_cast<Shop*>(child("shop"));
}

Shop& EconomyTest::openShop(ShopItem item, int level, const Ptr<Node>& under, WhenClosed whenClosed) {
    auto root = Scene::create();
    if (under) {
        root->addChild(under, 0, "gaming");
    }
    show(root);
    EXPECT_TRUE(addItemShop(&scene(), item, level, std::move(whenClosed)));
    // A new shop ignores taps at first; waiting here lets tests tap at once.
    waitOutOpeningGrace();
    return *shop();
}

std::vector<std::string> EconomyTest::events() {
    std::vector<std::string> lines;
    for (const auto& call : recorded().named("sendEvent")) {
        std::string line;
        for (const auto& argument : call.arguments) {
            // Gives, for example, "Shop/Undo/1/0".
            line += (line.empty() ? "" : "/") + argument;
        }
        lines.push_back(line);
    }
    return lines;
}
