/*
 * Sets up and tears down the engine around each test, and lets a test drive it by hand. SetUp
 * makes a temporary root holding an overlay folder and a save folder, points the engine's file
 * lookup at them and installs a recording services object; TearDown takes these away and deletes
 * the root. In between, runFrames moves the director and the clock together, and touches go
 * straight to the director.
 */
#include "GameTest.h"

#include "TempFolder.h"

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MessageBox.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "player/Database.h"
#include "services/ServiceReports.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// An ofstream creates a file but no folders, so the parent is made first; a name such as
// "Map/level.txt" then works. Binary mode keeps "\r\n" exactly as given.
void writeFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}
} // namespace

engine::Vec2 inkCentreInWindow(const engine::Label& label) {
    engine::Rect ink = label.getInkBox();
    return label.convertToWorldSpace({ink.midX(), ink.midY()});
}

// Searches depth first: a match deep inside the first child is found before the second child
// itself.
const engine::Label* labelReading(const engine::Node& node, const std::string& text) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node); label && label->getString() == text) {
        return label;
    }
    for (const auto& child : node.getChildren()) {
        if (const engine::Label* found = labelReading(*child, text)) {
            return found;
        }
    }
    return nullptr;
}

void GameTest::SetUp() {
    // A local static is initialised once per process, so later tests skip this start-up.
    static bool sdlReady = [] {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)sdlReady;
    root_ = makeTempFolder("test");
    overlay_ = root_ + "/assets/";
    writable_ = root_ + "/save/";
    fs::create_directories(overlay_);
    // The overlay comes first so that a fixture is found before the built asset.
    engine::files().setSearchPaths({overlay_, CANDYTRAIL_ASSET_DIR});
    engine::files().setWritablePath(writable_);
    engine::director().reset();
    engine::director().setView(std::make_unique<engine::OffscreenView>("test", engine::Size(440, 660)));
    engine::audio().reset();
    engine::textures().clear();
    engine::clearShownMessages();
    engine::clock().useManualTime(kStart);
    engine::random().seed(1);
    auto services = std::make_unique<RecordingServices>();
    // Taken before the move, which leaves the unique_ptr empty; recorded() reads through this
    // pointer until TearDown.
    services_ = services.get();
    setServices(std::move(services));
    // As the game does at start-up: the player record pays the videos.
    setVideoRewardPayer([] { Database::getInstance()->payVideoReward(); });
    Database::destroyInstance();
}

void GameTest::TearDown() {
    Database::destroyInstance();
    engine::director().reset();
    engine::textures().clear();
    engine::closeAllFonts();
    engine::director().setView(nullptr);
    engine::audio().reset();
    setServices(nullptr);
    services_ = nullptr;
    // With an error_code, remove_all reports failure there instead of throwing, so a folder that
    // cannot be deleted does not fail the test.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void GameTest::writeAsset(const std::string& name, const std::string& content) {
    writeFile(overlay_ + name, content);
}

void GameTest::writeSave(const std::string& name, const std::string& content) {
    writeFile(writable_ + name, content);
}

std::string GameTest::readSave(const std::string& name) const {
    // A missing file reads as "", just like an empty one; saveExists tells them apart.
    std::ifstream in(writable_ + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameTest::saveExists(const std::string& name) const {
    return fs::exists(writable_ + name);
}

void GameTest::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // The frame runs before the clock advances, so it sees the time at its start.
        engine::director().mainLoopStep(1.0f / 60.0f);
        engine::clock().advance(1.0 / 60.0);
    }
}

void GameTest::runSeconds(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.01 s is 0.6 frames, becomes 1.1
    // and runs one.
    runFrames(static_cast<int>(seconds * 60.0 + 0.5));
}

void GameTest::touchDown(engine::Vec2 at) {
    engine::director().touchBegan(at);
}
void GameTest::touchMove(engine::Vec2 at) {
    engine::director().touchMoved(at);
}
void GameTest::touchUp(engine::Vec2 at) {
    engine::director().touchEnded(at);
}

void GameTest::tap(engine::Vec2 at) {
    touchDown(at);
    runFrames(1);
    touchUp(at);
    runFrames(1);
}

void GameTest::pressBack() {
    engine::director().keyReleased(engine::KeyCode::Back);
}

bool GameTest::tapMessageBoxOk() {
    engine::MessagePopup* box = engine::director().messageBoxes().open();
    // An open box without an OK button also gives false, and no frame runs.
    if (!box || !box->okButton()) {
        return false;
    }
    tap(box->okButton()->worldPosition());
    return true;
}
