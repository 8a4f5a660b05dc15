/*
 * Builds a level from text written by the test, runs it as the scene and plays it through touches.
 * The test calls writeLevel first and then play, which keeps the layer that the lookups, drawing
 * and waiting helpers work on. Lookups turn a row and column into a cell and find objects by
 * comparing positions, so they find an object while it lies exactly on its cell's centre.
 */
#include "BoardTest.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "screens/PlayLayerScreens.h"
#include "util/TextUtils.h"

#include <sstream>

using namespace engine;

std::string gridFile(std::initializer_list<std::string> rows) {
    std::string text;
    for (const auto& row : rows) {
        std::istringstream values(row);
        std::string value;
        std::string line;
        while (values >> value) {
            line += (line.empty() ? "" : "\t") + value;
        }
        text += line + "\n";
    }
    return text;
}

void BoardTest::SetUp() {
    GameTest::SetUp();
    // These nine lines must agree with the reward constants in the header: 10 to 20 for kind 1,
    // then 30, 40, 50, 1, 2, 70 and 80. The loop fills the file up to 45 lines.
    std::string balance = "10\n20\n30\n40\n50\n1\n2\n70\n80\n";
    for (int line = 9; line < 45; ++line) {
        balance += "5\n";
    }
    writeAsset("balance.txt", balance);
    std::string achievements;
    for (int index = 0; index < 17; ++index) {
        achievements += "0\n";
    }
    writeAsset("Achiev_Data.txt", achievements);
}

void BoardTest::writeLevel(int level, const std::string& grid, const std::string& listLine) {
    writeAsset("Map/" + integer2string(level) + ".txt", grid);
    std::string list;
    for (int n = 1; n <= 100; ++n) {
        list += (n < level ? "3" : n == level ? listLine : "-1") + std::string("\n");
    }
    writeAsset("Map/level.txt", list);
}

GamingArcade* BoardTest::play(int level, Ptr<GamingArcade> layer) {
    layer_ = layer ? layer : GamingArcade::create();
    layer_->setOpener(playLayerScreens());
    if (!layer_->MapInit(level)) {
        ADD_FAILURE() << "level " << level << " was refused";
        return nullptr;
    }
    auto scene = Scene::create();
    scene->addChild(layer_, 0, "gaming");
    director().runWithScene(scene);
    // Empties the effect log, so the next call reports what sounded after the level had started.
    effects();
    return layer_;
}

Cell* BoardTest::cell(At at) const {
    const int columns = static_cast<int>(layer_->getGrid().front().size());
    return layer_->getCells().at(static_cast<std::size_t>(at.row * columns + at.column));
}

Vec2 BoardTest::centre(At at) const {
    return cell(at)->getPosition();
}

Sprite* BoardTest::objectOn(At at) const {
    for (const auto& object : layer_->getObjects()) {
        if (object->getPosition() == centre(at)) {
            return object;
        }
    }
    return nullptr;
}

int BoardTest::kindOn(At at) const {
    const auto& objects = layer_->getObjects();
    // Objects and kinds are parallel lists, so the index of the matching object also finds its
    // kind.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->getPosition() == centre(at)) {
            return layer_->getObjectKinds()[i];
        }
    }
    return 0;
}

void BoardTest::draw(std::initializer_list<At> cells) {
    auto at = cells.begin();
    // The list must hold at least one cell, as its first is read without a check.
    touchDown(centre(*at));
    for (++at; at != cells.end(); ++at) {
        touchMove(centre(*at));
    }
    touchUp(centre(*(cells.end() - 1)));
}

void BoardTest::tapNode(const Node* node) {
    tap(node->getPosition());
}

void BoardTest::waitForBoy(int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        const bool still = layer_->getBoyHead()->getNumberOfRunningActions() == 0;
        // Standing still is not enough: he may rest before the path's end.
        if (still && layer_->getBoyHead()->getPosition() == layer_->getPath().back()) {
            runFrames(1);
            return;
        }
        runFrames(1);
    }
    ADD_FAILURE() << "the boy never reached the end of the path";
}

ResultScreen* BoardTest::result() const {
    Scene* scene = director().getRunningScene();
    return scene ? dynamic_cast<ResultScreen*>(scene->getChildByName("result")) : nullptr;
}

std::vector<std::string> BoardTest::effects() {
    std::vector<std::string> files;
    for (const auto& effect : audio().takeEffectLog()) {
        files.push_back(effect.file);
    }
    return files;
}
