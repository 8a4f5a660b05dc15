/*
 * Gives each engine test its own state and clears it away afterwards. SetUp starts SDL once per
 * process, then makes the temporary folder, whose path the file settings need, and resets the
 * engine's shared objects. Tests then move time on only through runFrames, and TearDown empties
 * the engine before deleting the folder.
 */
#include "EngineFixture.h"

#include "TempFolder.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MessageBox.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

using namespace engine;

void EngineTest::SetUp() {
    static bool ready = [] {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
    folder_ = makeTempFolder("engine");
    files().setSearchPaths({folder_ + "/assets", CANDYTRAIL_ASSET_DIR});
    files().setWritablePath(folder_ + "/save");
    director().reset();
    director().setView(std::make_unique<OffscreenView>("test", Size(440, 660)));
    audio().reset();
    textures().clear();
    clearShownMessages();
    engine::clock().useManualTime(1767225600);
    engine::random().seed(1);
}

void EngineTest::TearDown() {
    director().reset();
    textures().clear();
    closeAllFonts();
    director().setView(nullptr);
    // With an error code passed in, a folder that cannot be deleted throws nothing and does not
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void EngineTest::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // A fixed step keeps timings exact: 30 frames are half a second.
        director().mainLoopStep(1.0f / 60.0f);
    }
}

Ptr<Scene> EngineTest::startScene() {
    auto scene = Scene::create();
    director().runWithScene(scene);
    return scene;
}

void EngineTest::writeFile(const std::string& relativePath, const std::string& content) const {
    // A path under "assets/" lands in the first search folder.
    std::filesystem::path path = std::filesystem::path(folder_) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}
