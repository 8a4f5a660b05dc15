/*
 * Sets up what the screen tests share: saves written as text, a running scene to look into, and
 * taps and drags sent as touches. SetUp installs makers that hand each screen a plain layer and
 * note the opening, with its closing callback, in storeOpenings or shopOpenings. The lookups need
 * a running scene, so show or showStartMap comes first. A save has to be written before the code
 * that reads it is run.
 */
#include "ScreensTest.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "screens/MapScene.h"
#include "screens/SelectLevelScreen.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace engine;

void ScreensTest::SetUp() {
    GameTest::SetUp();
    setStoreMaker([this](StorePreviusScreenIs previous, StoreTypeIs goods, WhenClosed whenClosed) {
        auto layer = Layer::create();
        storeOpenings.push_back({previous, goods, layer.get(), std::move(whenClosed)});
        return layer;
    });
    setItemShopMaker([this](ShopItem item, int level, WhenClosed whenClosed) {
        auto layer = Layer::create();
        shopOpenings.push_back({item, level, layer.get(), std::move(whenClosed)});
        return layer;
    });
}

void ScreensTest::TearDown() {
    // The makers capture this fixture, so they are taken out before it goes away.
    setStoreMaker(nullptr);
    setItemShopMaker(nullptr);
    GameTest::TearDown();
}

void ScreensTest::withoutEconomy() {
    setStoreMaker([](StorePreviusScreenIs, StoreTypeIs, WhenClosed) { return Ptr<Layer>(); });
    setItemShopMaker([](ShopItem, int, WhenClosed) { return Ptr<Layer>(); });
}

void ScreensTest::writeStars(const std::vector<int>& stars) {
    std::string text;
    for (int i = 0; i < kLevels; ++i) {
        // Stars {3, 0} become 3, 0 and then -1 for the other 98 levels; entries past kLevels are
        // left out.
        int v = static_cast<std::size_t>(i) < stars.size() ? stars[static_cast<std::size_t>(i)] : -1;
        text += (i ? "\n" : "") + std::to_string(v);
    }
    writeSave("Map/level.txt", text);
}

void ScreensTest::writeReachedLevel(int reached, int earned) {
    // reached must be at least 1; 4 gives three entries of earned and then the open 0.
    std::vector<int> stars(static_cast<std::size_t>(reached - 1), earned);
    stars.push_back(0);
    writeStars(stars);
}

std::vector<int> ScreensTest::savedStars() const {
    std::vector<int> stars;
    std::istringstream lines(readSave("Map/level.txt"));
    for (std::string line; std::getline(lines, line);) {
        stars.push_back(std::stoi(line));
    }
    return stars;
}

std::string ScreensTest::savedLine(const std::string& file, int line) const {
    std::istringstream lines(readSave(file));
    std::string text;
    for (int i = 0; std::getline(lines, text); ++i) {
        if (i == line) {
            return text;
        }
    }
    return {};
}

void ScreensTest::show(const Ptr<Scene>& scene) {
    director().runWithScene(scene);
    runFrames(1);
}

SelectLevelScreen& ScreensTest::showStartMap() {
    show(createMapScene());
    return *SelectLevelScreen::inScene(&scene());
}

Scene& ScreensTest::scene() const {
    return *director().getRunningScene();
}

Node* ScreensTest::child(const std::string& name) const {
    return scene().getChildByName(name);
}

void ScreensTest::finishPageTurn() {
    runFrames(1);
    while (director().isInTransition()) {
        runFrames(1);
    }
}

void ScreensTest::tapNode(const Node* node) {
    ASSERT_NE(node, nullptr);
    tap(node->worldPosition());
}

std::vector<std::string> ScreensTest::effectsPlayed() {
    std::vector<std::string> files;
    for (const auto& effect : audio().takeEffectLog()) {
        files.push_back(effect.file);
    }
    return files;
}

void ScreensTest::slideKnob(const ButtonX* knob, float x) {
    ASSERT_NE(knob, nullptr);
    Vec2 finger = knob->worldPosition();
    touchDown(finger);
    // Moves at most 4 units at a time, so from 10 to 19 the finger stops at 14, 18 and 19. The
    // tolerance ends the loop despite float rounding.
    while (std::abs(finger.x - x) > 0.01f) {
        float step = std::clamp(x - finger.x, -4.0f, 4.0f);
        finger.x += step;
        touchMove(finger);
    }
    touchUp(finger);
    runFrames(1);
}
