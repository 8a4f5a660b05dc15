// The shops and stores played by the built game from the scripts in
// scripts/, each from a save written first, checked through their dumps,
// "services.log" and the saved files.

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#ifndef CANDYTRAIL_ECONOMY_SCRIPTS
#error "CANDYTRAIL_ECONOMY_SCRIPTS must name the folder of the economy's scripts"
#endif

using nlohmann::json;

namespace {

// A line of one of the game's data files, as an integer.
int assetNumber(const std::string& file, int line) {
    // Lines count from 0. A missing line makes at() throw and text that is no number makes stoi()
    // throw, so a changed data file fails the test instead of giving a wrong expectation.
    return std::stoi(textLines(readTextFile(std::string(CANDYTRAIL_ASSET_DIR) + "/" + file))
                         .at(static_cast<std::size_t>(line)));
}
int balance(int line) {
    return assetNumber("balance.txt", line);
}

// Lines of "database.txt".
constexpr int kLifeLine = 0, kCoinsLine = 7, kDiamondsLine = 8, kUndoLine = 20, kHammerLine = 22;

// The player a script starts from: level 20 is the furthest open level,
// every lesson is done, and the achievements for touching a store, spending
// and wealth are granted already, so that only the economy moves the purse.
struct PlayerSave {
    // Ten counts as full lives in these tests; a script that has to see lives added starts lower,
    // as "videos" does with 5.
    int lives = 10;
    int coins = 0;
    int diamonds = 0;
    bool boughtBefore = true; // the first-purchase achievement is granted
};

// Builds the three files of a save, keyed by their paths inside the save folder. Each holds one
// value a line, and the newline goes before every value but the first, so no file ends in an empty
// line. The order of the values is the format: one added or dropped in the middle shifts all that
// follow.
std::map<std::string, std::string> saveFiles(const PlayerSave& player) {
    // The life timer's stamp lies a day after the scripted clock's start, so
    // no life is refilled during a run in any time zone.
    const std::vector<int> stamp{0, 0, 0, 2, 0, 126};
    std::vector<int> record{player.lives};
    record.insert(record.end(), stamp.begin(), stamp.end());
    record.push_back(player.coins);
    record.push_back(player.diamonds);
    record.insert(record.end(), stamp.begin(), stamp.end());
    for (int value : {1, 50, 1, 50, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}) {
        record.push_back(value);
    }
    std::string database, levels, achievements;
    for (std::size_t i = 0; i < record.size(); ++i) {
        database += (i ? "\n" : "") + std::to_string(record[i]);
    }
    for (int level = 1; level <= 100; ++level) {
        // Levels 1 to 19 get 3, level 20 gets 0 and levels 21 to 100 get -1, which keeps them
        // closed.
        levels += (level > 1 ? "\n" : "") + std::string(level < 20 ? "3" : level == 20 ? "0" : "-1");
    }
    for (int index = 0; index < 17; ++index) {
        // Index 3 is the first purchase. It alone depends on the player, because its reward is
        // paid in diamonds and would otherwise add to the price of a pack.
        bool granted = index == 0 || index == 1 || index == 2 || index == 7 || index == 8 ||
                       (index == 3 && player.boughtBefore);
        achievements += (index ? "\n" : "") + std::string(granted ? "1" : "0");
    }
    return {{"database.txt", database}, {"Map/level.txt", levels}, {"Achiev_Data.txt", achievements}};
}

// Looks only at the scene's direct children and gives the first of that name, or null. The pointer
// leads into the dump passed in, so the dump has to be kept in a variable for as long as the
// pointer is read.
const json* childNamed(const json& dump, const std::string& name) {
    for (const auto& child : dump["scene"]["children"]) {
        if (child["name"] == name) {
            return &child;
        }
    }
    return nullptr;
}

// The buttons under a node that show a look.
int buttonsShowing(const json& under, const std::string& image) {
    int count = 0;
    for (const auto* node : allNodes(under)) {
        // The comparison adds 1 or 0. A node without an image yields a null value, which equals no
        // string, so it is passed over without an error.
        count += (*node)["type"] == "ButtonX" && node->value("image", json()) == image;
    }
    return count;
}

// The text of a label of the map's top bar, by the counter it stands in.
std::string counterText(const json& dump, float x) {
    // The labels carry no names of their own, so a counter is found by place: a direct child of
    // the map whose box spans x and whose lower edge lies above 600 in the 660 high window.
    // Without a match the text is empty.
    const json* map = childNamed(dump, "select");
    for (const auto& node : (*map)["children"]) {
        const auto& box = node["box"];
        if (node["type"] == "Label" && box[0].get<float>() <= x && x <= box[2].get<float>() &&
            box[1].get<float>() > 600) {
            return node["text"];
        }
    }
    return {};
}
// Positions across the usual window, 440 wide. They are the places where the row test below taps,
// there written in tenths of the width: 2.15 * 44 = 94.6, 5.6 * 44 = 246.4 and 8.75 * 44 = 385.
constexpr float kLifeCounter = 94, kDiamondCounter = 246, kCoinCounter = 385;

// Each test plays a script first; the helpers then read the dumps, shots, log and save that the
// finished game left in the folder of `run`. Nothing here talks to a game that is still running.
class EconomyScriptTest : public ::testing::Test {
  protected:
    // Writes the save, plays the named script to its end and keeps the result in `run`. A failed
    // ASSERT leaves only this method, not the test that called it, so the checks after it still
    // run and report as well.
    void play(const std::string& script, const PlayerSave& player) {
        std::string text = readTextFile(std::string(CANDYTRAIL_ECONOMY_SCRIPTS) + "/" + script + ".txt");
        ASSERT_FALSE(text.empty()) << script;
        run = runGameScriptFromSave(saveFiles(player), text);
        ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    }
    json dump(const std::string& name) const {
        json read = readJsonFile(run.folder + "/" + name + ".json");
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. The game's
        // error output goes into the message because a missing dump often has its reason there.
        EXPECT_TRUE(read.is_object()) << name << ": " << run.errorOutput;
        return read;
    }
    // Reads the record as it stands after the game has ended, so it tells the final state and not
    // that of an earlier dump. Lines count from 0, as in kLifeLine and its neighbours.
    int saved(int line) const {
        return std::stoi(
            textLines(readTextFile(run.folder + "/save/database.txt")).at(static_cast<std::size_t>(line)));
    }
    // The calls of "services.log" of one name, in order.
    std::vector<json> calls(const std::string& name) const {
        std::vector<json> found;
        for (const auto& line : textLines(readTextFile(run.folder + "/save/services.log"))) {
            // With exceptions turned off, a line that is not JSON parses to a discarded value,
            // which is no object, and is skipped like any call of another name.
            json call = json::parse(line, nullptr, false);
            if (call.is_object() && call["call"] == name) {
                found.push_back(call);
            }
        }
        return found;
    }
    // A shot the script took; kept where CANDYTRAIL_SHOT_DIR says, to be looked at.
    void expectShot(const std::string& name) const {
        const std::string shot = run.folder + "/" + name;
        // Must come before file_size(), which throws for a missing file. The lower bound of 1000
        // bytes then catches a shot that was created but hardly written.
        ASSERT_TRUE(std::filesystem::exists(shot)) << name;
        EXPECT_GT(std::filesystem::file_size(shot), 1000u) << name;
        // The folder has to exist already, as copy_file() makes none. Shots of an earlier run are
        // replaced.
        if (const char* keep = std::getenv("CANDYTRAIL_SHOT_DIR")) {
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // The last game played. The test of both window sizes assigns it anew for each size, and the
    // helpers then read the newer folder.
    GameRun run;
};

} // namespace

TEST_F(EconomyScriptTest, EachCounterOfTheMapOpensItsStoreAndClosingGivesTheMapBack) {
    play("stores_from_map", {});
    for (auto [file, name] :
         {std::pair{"life", "storeLife"}, {"gold", "storeGold"}, {"diamond", "storeDiamond"}}) {
        json opened = dump(file);
        const json* store = childNamed(opened, name);
        ASSERT_NE(store, nullptr) << name;
        EXPECT_EQ((*store)["type"], "Store");
        EXPECT_EQ((*store)["z"], 5);
        // The map and one store: a store left over from the counter tapped before would make it
        // three.
        EXPECT_EQ(opened["scene"]["children"].size(), 2u) << name;
        expectShot(std::string("store_") + file + ".png");
    }
    json closed = dump("closed");
    EXPECT_EQ(closed["scene"]["children"].size(), 1u);
    const json* before = findNodeOfType(closed["scene"], "ScrollContainer");
    json scrolled = dump("scrolled");
    const json* after = findNodeOfType(scrolled["scene"], "ScrollContainer");
    ASSERT_TRUE(before && after);
    // The container has to move by more than 100 between the two dumps, which it can do only if
    // the map takes the finger again after the last store has closed.
    EXPECT_GT((*after)["y"].get<double>(), (*before)["y"].get<double>() + 100);
    // Three names in the whole run, as many as stores were opened; closing one adds none.
    EXPECT_EQ(calls("setScreenName").size(), 3u);
}

// The edge of the price check: a purse equal to the price is enough. Starting from no coins, the
// player ends with just the pack's coins, both on the map's counters and in the saved record.
TEST_F(EconomyScriptTest, GoldBoughtWithExactlyThePriceInDiamondsLeavesNone) {
    play("gold_with_diamonds", {.diamonds = balance(11)});
    json bought = dump("bought");
    EXPECT_EQ(counterText(bought, kCoinCounter), std::to_string(balance(12)));
    EXPECT_EQ(counterText(bought, kDiamondCounter), "0");
    EXPECT_EQ(saved(kCoinsLine), balance(12));
    EXPECT_EQ(saved(kDiamondsLine), 0);
}

// The other side of the edge. With one diamond too few nothing is charged, and the diamond store
// is laid over the gold store, which stays in the scene and has to be usable again once the upper
// one closes.
TEST_F(EconomyScriptTest, OneDiamondShortOpensTheDiamondStoreOverTheGoldStore) {
    play("gold_one_short", {.diamonds = balance(11) - 1});
    json shortOf = dump("short");
    const json* diamonds = childNamed(shortOf, "storeDiamond");
    ASSERT_NE(diamonds, nullptr);
    EXPECT_EQ((*diamonds)["z"], 5);
    ASSERT_NE(childNamed(shortOf, "storeGold"), nullptr);

    // The finger presses the diamond store's row, never the gold store's beneath.
    json under = dump("under");
    // "button_.png" is the look of a button held down. Counting it under each store tells which of
    // the two heard the finger.
    EXPECT_EQ(buttonsShowing(*childNamed(under, "storeGold"), "images/button_.png"), 0);
    EXPECT_EQ(buttonsShowing(*childNamed(under, "storeDiamond"), "images/button_.png"), 1);
    json reopened = dump("reopened");
    EXPECT_EQ(childNamed(reopened, "storeDiamond"), nullptr);
    // With the diamond store closed, the same look turns up in the gold store, so its touches were
    // given back.
    json pressing = dump("pressing");
    EXPECT_EQ(buttonsShowing(*childNamed(pressing, "storeGold"), "images/button_.png"), 1);

    // The purse is as it was at the start, and the row pressed in the diamond store has not led to
    // a purchase.
    EXPECT_EQ(saved(kCoinsLine), 0);
    EXPECT_EQ(saved(kDiamondsLine), balance(11) - 1);
    EXPECT_TRUE(calls("purchase").empty());
    expectShot("store_diamond_over_gold.png");
}

// A pack that could add nothing must not be charged: lives stay at 10 and diamonds at 100. The
// event is sent all the same, exactly once, and the store stays open.
TEST_F(EconomyScriptTest, ALifePackAtFullLivesOnlySendsItsEvent) {
    play("life_at_full", {.lives = 10, .diamonds = 100});
    EXPECT_EQ(saved(kLifeLine), 10);
    EXPECT_EQ(saved(kDiamondsLine), 100);
    auto events = calls("sendEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["category"], "Store - Life");
    EXPECT_EQ(events[0]["action"], "Life 1");
    EXPECT_EQ(events[0]["label"], "20");
    EXPECT_NE(childNamed(dump("after"), "storeLife"), nullptr);
}

TEST_F(EconomyScriptTest, EveryWatchedVideoPaysItsOffersKind) {
    // Each amount starts at a different number above 0, so a reward that replaced the amount, or
    // went to the wrong kind, would give another sum than one that is added.
    play("videos", {.lives = 5, .coins = 3, .diamonds = 4});
    EXPECT_EQ(counterText(dump("gold_once"), kCoinCounter), std::to_string(3 + balance(10)));
    EXPECT_EQ(counterText(dump("gold_twice"), kCoinCounter), std::to_string(3 + 2 * balance(10)));
    json end = dump("end");
    EXPECT_EQ(counterText(end, kDiamondCounter), std::to_string(4 + 2 * balance(17)));
    // The lives counter reads "07| 04:59": two digits, then the wait.
    EXPECT_EQ(std::stoi(counterText(end, kLifeCounter).substr(0, 2)), 5 + 2 * balance(24));
    EXPECT_EQ(saved(kCoinsLine), 3 + 2 * balance(10));
    EXPECT_EQ(saved(kLifeLine), 5 + 2 * balance(24));
    EXPECT_EQ(saved(kDiamondsLine), 4 + 2 * balance(17));
    auto videos = calls("showRewardedVideo");
    // Three requests against six payments, two of each kind: the offers are paid by the reports of
    // watched videos, not by the number of requests.
    ASSERT_EQ(videos.size(), 3u);
    EXPECT_EQ(videos[0]["prePopup"], true);
    EXPECT_EQ(videos[0]["postPopup"], true);
}

// The player has not bought before, so the first success pays the achievement's diamonds on top of
// the pack's. The script asks for three packs, and just the first is answered with a success.
TEST_F(EconomyScriptTest, ADiamondPackIsCreditedOnlyWhenThePurchaseSucceeds) {
    play("diamond_pack_answers", {.boughtBefore = false});
    json asked = dump("asked");
    ASSERT_EQ(asked["messages"].size(), 1u);
    EXPECT_EQ(asked["messages"][0]["title"], "store");
    EXPECT_EQ(asked["messages"][0]["text"], "Small gems");
    EXPECT_EQ(counterText(asked, kDiamondCounter), "0");
    // The box stands over the store, as the scene's top child, with its OK
    // where the script taps.
    const json* box = childNamed(asked, "messageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ((*box)["type"], "MessagePopup");
    EXPECT_NE(childNamed(asked, "storeDiamond"), nullptr);
    EXPECT_EQ(asked["messageBox"]["text"], "Small gems");
    // The script taps a fixed point, so the button's place is checked too: 220 is the middle of
    // the 440 wide window. If the box is laid out anew, this fails here and not later as a box
    // that does not close.
    const auto& ok = asked["messageBox"]["ok"];
    EXPECT_NEAR(ok[0].get<double>(), 220, 2);
    EXPECT_NEAR(ok[1].get<double>(), 275, 2);
    expectShot("message_box_purchase.png");

    const int firstPurchaseReward = assetNumber("Achiev_Reward.txt", 3);
    const std::string paid = std::to_string(balance(19) + firstPurchaseReward);
    json success = dump("success");
    EXPECT_EQ(counterText(success, kDiamondCounter), paid);
    // The diamonds are on the counter while the box still stands: the credit does not wait for the
    // player's OK.
    EXPECT_NE(childNamed(success, "messageBox"), nullptr);
    json closed = dump("closed");
    EXPECT_EQ(childNamed(closed, "messageBox"), nullptr);
    EXPECT_TRUE(closed["messageBox"].is_null());
    // The failed and cancelled packs, and an answer with nothing waiting, add nothing.
    json end = dump("end");
    EXPECT_EQ(counterText(end, kDiamondCounter), paid);
    // One message for each pack asked for. The answers of the service, good or bad, add no message
    // of their own.
    EXPECT_EQ(end["messages"].size(), 3u);
    EXPECT_EQ(saved(kDiamondsLine), balance(19) + firstPurchaseReward);
    EXPECT_EQ(calls("unlockAchievement").size(), 1u);
    std::vector<std::string> products;
    // All three requests reached the service, in the order they were made, so the two unpaid packs
    // were refused by the answer and not lost before it.
    for (const auto& call : calls("purchase")) {
        products.push_back(call["product"]);
    }
    EXPECT_EQ(products, (std::vector<std::string>{"Small gems", "Medium gems", "Greate gems"}));
    EXPECT_EQ(textLines(readTextFile(run.folder + "/save/Achiev_Data.txt")).at(3), "1");
}

// Both packs are asked for before either is answered. A credit taken from the pack asked for last
// would pay balance(23) for the first answer; the dump "first" wants balance(19). The default
// player has bought before, so no achievement adds to the sums.
TEST_F(EconomyScriptTest, TwoPacksAskedForTogetherAreEachPaidTheirOwnDiamonds) {
    play("diamond_packs_in_flight", {});
    EXPECT_EQ(counterText(dump("first"), kDiamondCounter), std::to_string(balance(19)));
    EXPECT_EQ(counterText(dump("second"), kDiamondCounter), std::to_string(balance(19) + balance(23)));
    EXPECT_EQ(saved(kDiamondsLine), balance(19) + balance(23));
    EXPECT_TRUE(calls("unlockAchievement").empty());
}

// Follows the whole round: preparation popup, undo shop, gold store, back to the shop, and a popup
// again. The player has one coin too few for an undo and exactly the diamonds for a gold pack.
TEST_F(EconomyScriptTest, TheUndoShopSendsAPlayerShortOfCoinsToTheGoldStoreAndBack) {
    const int price = balance(39);
    play("undo_shop", {.coins = price - 1, .diamonds = balance(11)});
    json opened = dump("shop");
    const json* shop = childNamed(opened, "shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ((*shop)["type"], "ShopUndo");
    // The shop takes the popup's place instead of covering it.
    EXPECT_EQ(childNamed(opened, "prepare"), nullptr);

    json store = dump("store");
    const json* gold = childNamed(store, "storeGold");
    ASSERT_NE(gold, nullptr);
    // The store, by contrast, lies over the shop, which has to be there to return to.
    EXPECT_NE(childNamed(store, "shop"), nullptr);

    json bought = dump("bought");
    EXPECT_EQ(childNamed(bought, "storeGold"), nullptr);
    const json* shopAfter = childNamed(bought, "shop");
    ASSERT_NE(shopAfter, nullptr);
    bool showsOne = false;
    // The stock is searched by its text, in any node under the shop, so the check does not hang on
    // where the label sits.
    for (const auto* node : allNodes(*shopAfter)) {
        showsOne = showsOne || node->value("text", json()) == "x1";
    }
    EXPECT_TRUE(showsOne);

    json prepare = dump("prepare");
    EXPECT_EQ(childNamed(prepare, "shop"), nullptr);
    const json* popup = childNamed(prepare, "prepare");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((*popup)["type"], "PrepareGame");
    bool levelTwenty = false;
    for (const auto* node : allNodes(*popup)) {
        levelTwenty = levelTwenty || node->value("text", json()) == "Level 20";
    }
    EXPECT_TRUE(levelTwenty);

    EXPECT_EQ(saved(kUndoLine), 1);
    // The price cancels out: one coin less than the pack holds is left. With a price of 50 and a
    // pack of 200 that is 49 + 200 - 50 = 199.
    EXPECT_EQ(saved(kCoinsLine), price - 1 + balance(12) - price);
    EXPECT_EQ(saved(kDiamondsLine), 0);
    expectShot("shop_undo.png");
    expectShot("shop_reset.png");
}

// Here the shop is opened from a running level, so closing it has to resume the level and bring
// its hammer count up to date, not open a preparation popup.
TEST_F(EconomyScriptTest, AHammerBoughtDuringALevelShowsWhenTheLevelGoesOn) {
    play("hammer_in_level", {.diamonds = balance(43)});
    json shop = dump("shop");
    const json* hammerShop = childNamed(shop, "shop");
    ASSERT_NE(hammerShop, nullptr);
    EXPECT_EQ((*hammerShop)["type"], "ShopHammer");
    EXPECT_EQ((*hammerShop)["z"], 3);

    json resumed = dump("resumed");
    EXPECT_EQ(childNamed(resumed, "shop"), nullptr);
    const json* level = childNamed(resumed, "gaming");
    ASSERT_NE(level, nullptr);
    bool countShown = false;
    for (const auto& node : (*level)["children"]) {
        // The label must be visible as well as read "1", since a hidden node is still part of the
        // dump.
        countShown =
            countShown || (node["type"] == "Label" && node["text"] == "1" && node["visible"] == true);
    }
    EXPECT_TRUE(countShown);
    // The level takes touches again: the hammer is armed.
    json armed = dump("armed");
    for (const auto& node : (*childNamed(armed, "gaming"))["children"]) {
        if (node["type"] == "ButtonX" && node["image"] == "images/item_hammer.png") {
            EXPECT_EQ(node["opacity"], 127);
        }
    }
    EXPECT_EQ(saved(kHammerLine), 1);
    EXPECT_EQ(saved(kDiamondsLine), 0);
    expectShot("shop_hammer.png");
}

// The script quits right after buying, and a second game then starts from the same save. The
// diamonds can reach its map only if the purchase was written to disk before the quit.
TEST_F(EconomyScriptTest, APurchaseIsKeptByAGameThatEndsRightAfterIt) {
    play("purchase_then_quit", {});
    GameRun next = runGameScriptAgain(
        run, readTextFile(std::string(CANDYTRAIL_ECONOMY_SCRIPTS) + "/map_after_purchase.txt"));
    ASSERT_EQ(next.exitStatus, 0) << next.errorOutput;
    // dump() still reads the folder of the first run, where the second game has left "map.json".
    EXPECT_EQ(counterText(dump("map"), kDiamondCounter), std::to_string(balance(19)));
}

// Every row of the life, gold and diamond stores holds its icons, amounts,
// price and button inside its frame, and the frames keep apart inside the
// list, at the usual 440 x 660 and at 720 x 1280.
TEST_F(EconomyScriptTest, EveryStoreRowHoldsItsPartsInsideItsFrameAtBothWindowSizes) {
    // Edges of a node in window coordinates, with y growing upwards.
    struct Box {
        double minX, minY, maxX, maxY;
        bool holds(const Box& o) const {
            // Half a pixel of play on each side, so that rounding in the layout does not count as
            // sticking out.
            return o.minX >= minX - 0.5 && o.maxX <= maxX + 0.5 && o.minY >= minY - 0.5 &&
                   o.maxY <= maxY + 0.5;
        }
        // Used to find the row a part belongs to. A part that sticks out a little still has its
        // centre in its row, so the failure can name the row and by how much it is missed.
        bool holdsCentreOf(const Box& o) const {
            const double x = (o.minX + o.maxX) / 2, y = (o.minY + o.maxY) / 2;
            return x >= minX && x <= maxX && y >= minY && y <= maxY;
        }
        bool meets(const Box& o) const {
            // Strict comparisons: frames that only share an edge do not meet.
            return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
        }
    };
    auto boxOf = [](const json& node) {
        const auto& b = node["box"];
        return Box{b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
    };
    for (auto [width, height] : {std::pair{440, 660}, {720, 1280}}) {
        // The taps are worked out from the window, as the screens are laid out in proportion to
        // it. For 440 x 660, u is 44 and the counters' height 660 - 25.74 = 634.26; the close
        // button lies at about 377, 506.
        const double u = width / 10.0, y = height - 0.585 * u;
        const double closeX = 6.0 * width / 7, closeY = 2.3 * height / 3;
        std::ostringstream script;
        script << "wait 30\n";
        for (auto [file, x] : {std::pair{"life", 2.15 * u}, {"gold", 8.75 * u}, {"diamond", 5.6 * u}}) {
            // Each store is opened, dumped, shot and closed before the next. The waits matter: a
            // store takes no tap in its first moment, and a close tap lost there would leave it
            // open over the next counter.
            script << "tap " << x << " " << y << "\nwait 30\ndump " << file << ".json\nshot store_" << file
                   << "_" << width << "x" << height << ".png\ntap " << closeX << " " << closeY
                   << "\nwait 30\n";
        }
        script << "quit\n";
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        // Not play(), since the script is made here and the window size has to be handed over.
        run = runGameScriptFromSave(saveFiles({}), script.str(), {"--window", size});
        ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;

        for (auto [file, name] :
             {std::pair{"life", "storeLife"}, {"gold", "storeGold"}, {"diamond", "storeDiamond"}}) {
            json opened = dump(file);
            const json* store = childNamed(opened, name);
            ASSERT_NE(store, nullptr) << size << " " << name;
            const json* list = findNodeOfType(*store, "ScrollView");
            ASSERT_NE(list, nullptr);
            std::vector<Box> frames, parts;
            for (const json* node : allNodes(*list)) {
                // The list and its container span all rows and would fit in no single frame, so
                // they are neither frame nor part.
                if (node == list || (*node)["type"] == "ScrollContainer") {
                    continue;
                }
                (node->value("image", json()) == "images/border_item_lv.png" ? frames : parts)
                    .push_back(boxOf(*node));
            }
            ASSERT_EQ(frames.size(), 4u) << size << " " << name;
            for (std::size_t i = 0; i < frames.size(); ++i) {
                // All four rows have to lie within the list's own box, so the player sees them
                // without scrolling.
                EXPECT_TRUE(boxOf(*list).holds(frames[i])) << size << " " << name << " row " << i;
                // Starting at i + 1 compares each pair once: six pairs for four rows.
                for (std::size_t j = i + 1; j < frames.size(); ++j) {
                    EXPECT_FALSE(frames[i].meets(frames[j]))
                        << size << " " << name << " rows " << i << ", " << j;
                }
            }
            for (const Box& part : parts) {
                const auto frame = std::find_if(frames.begin(), frames.end(),
                                                [&](const Box& f) { return f.holdsCentreOf(part); });
                // Has to stop the test, as the next lines read through the iterator.
                ASSERT_NE(frame, frames.end()) << size << " " << name << ": a part outside every row";
                EXPECT_TRUE(frame->holds(part))
                    << size << " " << name << ": a part of " << part.minX << ", " << part.minY << " .. "
                    << part.maxX << ", " << part.maxY << " sticks out of its row's frame " << frame->minX
                    << ", " << frame->minY << " .. " << frame->maxX << ", " << frame->maxY;
            }
            expectShot("store_" + std::string(file) + "_" + size + ".png");
        }
    }
}
