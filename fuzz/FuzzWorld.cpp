#include "FuzzWorld.h"

#include "RecordingServices.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MessageBox.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "engine/View.h"
#include "player/Database.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace fuzz {
namespace {

constexpr std::time_t kStart = 1767225600; // 2026-01-01 00:00 UTC, as scripted runs start

struct World {
    std::string root, overlay, save;
    RecordingServices* services = nullptr; // owned by the game's service slot
};

void removeFolderContent(const std::string& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        fs::remove_all(entry.path(), ignored);
    }
}

World& world();

// Made before the clean-up is registered, so it outlives it.
std::string& rootToRemove() {
    static std::string root;
    return root;
}

// At the fuzzer's end, however many inputs it ran: the engine lets go of
// everything it holds (so the leak check sees only real leaks) and the
// folder goes.
void tearDown() {
    Database::destroyInstance();
    engine::director().reset();
    engine::director().setView(nullptr);
    engine::textures().clear();
    engine::closeAllFonts();
    engine::audio().reset();
    setServices(nullptr);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    std::error_code ignored;
    fs::remove_all(rootToRemove(), ignored);
}

World& world() {
    static World w = [] {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        World made;
        // In memory when the machine has it: the saves' flushes to disk would
        // otherwise take most of the time of an input.
        std::string pattern =
            (fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/candytrail-fuzz-XXXXXX");
        made.root = mkdtemp(pattern.data());
        made.overlay = made.root + "/assets/";
        made.save = made.root + "/save/";
        fs::create_directories(made.overlay);
        fs::create_directories(made.save);
        engine::files().setSearchPaths({made.overlay, CANDYTRAIL_ASSET_DIR});
        engine::files().setWritablePath(made.save);
        engine::director().setView(std::make_unique<engine::OffscreenView>("fuzz", engine::Size(440, 660)));
        auto services = std::make_unique<RecordingServices>();
        made.services = services.get();
        setServices(std::move(services));
        // The engine's singletons are made before the clean-up is registered,
        // so they are still there when it runs.
        Database::destroyInstance();
        engine::audio().reset();
        engine::textures().clear();
        engine::closeAllFonts();
        rootToRemove() = made.root;
        std::atexit(tearDown);
        return made;
    }();
    return w;
}

void writeFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// What an input may have left: the record, the scene, the sounds, the
// messages it showed, the calls it made to the outside services.
void forgetTheInput() {
    Database::destroyInstance();
    engine::director().reset();
    engine::audio().reset();
    engine::clearShownMessages();
    world().services->calls.clear();
}

} // namespace

FreshWorld::FreshWorld() {
    World& w = world();
    forgetTheInput();
    engine::clock().useManualTime(kStart);
    engine::random().seed(1);
    removeFolderContent(w.overlay);
    removeFolderContent(w.save);
}

FreshWorld::~FreshWorld() {
    forgetTheInput();
}

void writeAsset(const std::string& name, const std::string& content) {
    writeFile(world().overlay + name, content);
}

void writeSave(const std::string& name, const std::string& content) {
    writeFile(world().save + name, content);
}

std::string saveFolder() {
    return world().save;
}

void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::director().mainLoopStep(1.0f / 60.0f);
        engine::clock().advance(1.0 / 60.0);
    }
}

std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> pieces(const std::string& input, std::size_t count) {
    static const std::string separator = "\n@@\n";
    std::vector<std::string> out;
    std::size_t start = 0;
    while (out.size() + 1 < count) {
        std::size_t at = input.find(separator, start);
        if (at == std::string::npos) {
            break;
        }
        out.push_back(input.substr(start, at - start));
        start = at + separator.size();
    }
    out.push_back(start <= input.size() ? input.substr(start) : std::string{});
    out.resize(count);
    return out;
}

} // namespace fuzz
