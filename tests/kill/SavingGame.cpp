// A game that saves again and again until it is killed: it wins the next
// level from the map (stars, unlock, coins), changes the volumes, buys an undo
// in the item shop, and is granted the level achievements with their
// rewards, each a real save of the player record. Before each step it notes "begin N" in its journal, after
// it "done N" with the record as it now stands, so the kill test knows what the saves may hold whenever the
// game is killed.
//
//   kill_saving_game SAVE_FOLDER SEED

#include "economy/ShopUndo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/View.h"
#include "player/Database.h"
#include "screens/MapScene.h"
#include "services/DesktopServices.h"
#include "util/FileHelpers.h"
#include "util/Saturating.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

namespace {

// Appends one line to the journal. A plain write: the kernel keeps it when
// the process is killed straight after.
void note(int journal, const std::string& line) {
    std::string text = line + "\n";
    (void)::write(journal, text.data(), text.size());
}

int wonLevels(const Database& record) {
    int won = 0;
    for (int s : record.stars) {
        won += s > 0 ? 1 : 0;
    }
    return won;
}

int grantedLevelAchievements(const Database& record) {
    int granted = 0;
    for (int index = 12; index <= 16; ++index) {
        granted += record.getAchieData(index) == 1 ? 1 : 0;
    }
    return granted;
}

std::string state(const Database& record) {
    return std::to_string(record.getMoney()) + " " + std::to_string(record.getDiamond()) + " " +
           std::to_string(record.getMusicVol()) + " " + std::to_string(wonLevels(record)) + " " +
           std::to_string(grantedLevelAchievements(record)) + " " + std::to_string(record.undoCount);
}

void winNextLevel(Database& record) {
    int level = record.getHighestLevel();
    if (level >= static_cast<int>(record.stars.size()) && record.stars.back() > 0) {
        return; // every level is won
    }
    // The result popup's next button: the map records the stars and unlocks the next level...
    engine::director().runWithScene(createMapScene(level, 3, level + 1, false));
    engine::director().mainLoopStep(1.0f / 60.0f);
    // ...and the popup has paid the coins of the level.
    record.setMoney(saturatingAdd(record.getMoney(), 25));
}

void changeVolumes(Database& record, std::mt19937& random) {
    record.setMusicVol(std::uniform_int_distribution<int>(0, 100)(random));
    record.setSoundFXVol(std::uniform_int_distribution<int>(0, 100)(random));
    record.Write();
}

// The undo shop opened from the preparation popup, and its buy button.
void buyUndo(Database& record) {
    auto scene = engine::Scene::create();
    auto shop = ShopUndo::create();
    shop->LayerInit(record.getHighestLevel());
    scene->addChild(shop, 2, "shop");
    engine::director().runWithScene(scene);
    engine::director().mainLoopStep(1.0f / 60.0f);
    shop->BuyItem();
}

void grantLevelAchievement(Database& record, std::mt19937& random) {
    int index = std::uniform_int_distribution<int>(12, 16)(random);
    if (record.getAchieData(index) == 0) {
        record.grantAchievement(index);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kill_saving_game SAVE_FOLDER SEED\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));

    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    engine::files().setSearchPaths({CANDYTRAIL_ASSET_DIR});
    engine::files().setWritablePath(folder);
    engine::director().setView(std::make_unique<engine::OffscreenView>("kill", engine::Size(440, 660)));
    DesktopServices::Options quiet;
    quiet.answerByItself = false;
    setServices(std::make_unique<DesktopServices>(quiet));

    int journal = ::open((folder + "../journal.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    removeStaleTemporaries();
    Database& record = *Database::getInstance();
    note(journal, "start " + state(record));
    for (long step = 1;; ++step) {
        note(journal, "begin " + std::to_string(step));
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
            winNextLevel(record);
            break;
        case 1:
            changeVolumes(record, random);
            break;
        case 2:
            buyUndo(record);
            break;
        default:
            grantLevelAchievement(record, random);
            break;
        }
        note(journal, "done " + std::to_string(step) + " " + state(record));
    }
}
