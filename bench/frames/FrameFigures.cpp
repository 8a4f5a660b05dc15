// Frame figures of the built game as a player meets them, drawn by the
// engine's software renderer at 440 x 660: the map, a frame of an 8 x 8 level
// in play, a page turn, and the longest frame after tapping Home, Replay and
// Next. Beside them, the time of copying one frame's worth of memory on the
// same machine in the same run, the floor that no frame can go below.
//
// Prints one figure per line, "name milliseconds", each the median of the
// frames it measured. bench/run runs this several times and takes medians.

#include "board/GamingArcade.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MessageBox.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "lessons/PlayLayerChoice.h"
#include "player/Database.h"
#include "screens/MapScene.h"
#include "screens/PlayLayerScreens.h"
#include "services/DesktopServices.h"
#include "support/SnakeLevel.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

using namespace engine;

namespace {

constexpr int kLevel = 8; // an 8 x 8 board of our own, so regenerated levels change nothing here
constexpr int kSide = bench::kSnakeSide;
constexpr float kFrame = 1.0f / 60.0f;

using Stopwatch = std::chrono::steady_clock;

double millisecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void print(const char* name, double milliseconds) {
    std::printf("%s %.3f\n", name, milliseconds);
}

// A player who has won levels 1 to 7 and is to play level 8, with no save yet.
void setUpGame(const std::filesystem::path& root) {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    bench::writeSnakeAssets(root, kLevel);
    files().setSearchPaths({(root / "assets/").string(), CANDYTRAIL_ASSET_DIR});
    files().setWritablePath((root / "save/").string());
    setMessageBoxStyle(MessageBoxStyle::Print);
    audio().setBackend(makeSilentAudioBackend());
    engine::clock().useManualTime(1767225600);
    engine::random().seed(1);
    DesktopServices::Options services;
    services.answerByItself = false;
    setServices(std::make_unique<DesktopServices>(services));
    director().setView(std::make_unique<OffscreenView>("figures", Size(440, 660)));
}

Renderer& renderer() {
    return director().getView()->renderer();
}

void step() {
    director().mainLoopStep(kFrame);
    engine::clock().advance(kFrame);
}

// Draws the current frame as the window would, and waits for the pixels.
double drawTimed() {
    auto start = Stopwatch::now();
    director().drawFrame(renderer());
    SDL_RenderFlush(renderer().sdl());
    return millisecondsSince(start);
}

void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        step();
    }
}

double frameCopy() {
    const std::size_t bytes = 440 * 660 * 4;
    std::vector<unsigned char> from(bytes, 7), to(bytes);
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        auto start = Stopwatch::now();
        std::memcpy(to.data(), from.data(), bytes);
        // Keep the copy from being optimised away.
        asm volatile("" : : "r"(to.data()) : "memory");
        times.push_back(millisecondsSince(start));
        from[static_cast<std::size_t>(i)] = to[bytes - 1 - static_cast<std::size_t>(i)];
    }
    return median(times);
}

// The first node under `node` that shows the image, in drawing order.
Node* withImage(Node& node, const std::string& image) {
    if (node.imageName() == image && node.isVisible()) {
        return &node;
    }
    for (Node* child : node.sortedChildren()) {
        if (Node* found = withImage(*child, image)) {
            return found;
        }
    }
    return nullptr;
}

Vec2 centreOf(const Node& node) {
    Rect box = node.worldBoundingBox();
    return {box.midX(), box.midY()};
}

// A finger down and up on a node; the frame in which it lifts and the ones
// after it, till the page turn it starts has ended, each timed with its
// drawing. Returns the longest.
double longestFrameAfterTapping(Node& node) {
    Vec2 at = centreOf(node);
    director().touchBegan(at);
    step();
    drawTimed();
    auto start = Stopwatch::now();
    director().touchEnded(at);
    step();
    director().drawFrame(renderer());
    SDL_RenderFlush(renderer().sdl());
    double longest = millisecondsSince(start);
    for (int i = 0; i < 45; ++i) {
        auto frame = Stopwatch::now();
        step();
        director().drawFrame(renderer());
        SDL_RenderFlush(renderer().sdl());
        longest = std::max(longest, millisecondsSince(frame));
    }
    return longest;
}

Ptr<Scene> levelScene() {
    auto scene = createPlayScene(kLevel, playLayerScreens());
    if (!scene) {
        std::fprintf(stderr, "level %d cannot be built\n", kLevel);
        std::exit(1);
    }
    return scene;
}

GamingArcade& playLayer() {
    return *static_cast<GamingArcade*>(director().getRunningScene()->getChildByName("gaming"));
}

// Every level entered spends a life; Replay and Next need one left.
Ptr<Scene> levelSceneWithLives() {
    Database::getInstance()->life = 5;
    return levelScene();
}

// Level 8 as the running scene, settled, its pause popup open.
Node& openPausePopup() {
    director().replaceScene(levelSceneWithLives());
    runFrames(30);
    drawTimed();
    Vec2 pause = centreOf(*playLayer().getPauseButton());
    director().touchBegan(pause);
    step();
    director().touchEnded(pause);
    runFrames(30);
    drawTimed();
    return *director().getRunningScene();
}

// The snake drawn through every cell of level 8.
void drawSnake() {
    auto at = [&](int r, int c) {
        return playLayer().getCells()[static_cast<std::size_t>(r * kSide + c)]->worldPosition();
    };
    director().touchBegan(at(0, 0));
    step();
    for (int r = 0; r < kSide; ++r) {
        for (int i = 0; i < kSide; ++i) {
            director().touchMoved(at(r, r % 2 == 0 ? i : kSide - 1 - i));
        }
    }
    director().touchEnded(at(kSide - 1, 0));
}

// Level 8 won: its result popup settled on the screen.
Node* wonLevel() {
    director().replaceScene(levelSceneWithLives());
    runFrames(30);
    drawSnake();
    for (int i = 0; i < 1200 && !director().getRunningScene()->getChildByName("result"); ++i) {
        step();
    }
    runFrames(90);
    drawTimed();
    return director().getRunningScene()->getChildByName("result");
}

} // namespace

int main() {
    char pattern[] = "/tmp/candytrail-figures-XXXXXX";
    const std::filesystem::path root = mkdtemp(pattern);
    setUpGame(root);
    print("frame_copy", frameCopy());

    // Start-up: the map built and drawn for the first time (nothing cached).
    auto start = Stopwatch::now();
    director().runWithScene(createMapScene());
    step();
    print("map_build_first", millisecondsSince(start));
    print("map_first_frame", drawTimed());

    std::vector<double> map;
    for (int i = 0; i < 120; ++i) {
        step();
        map.push_back(drawTimed());
    }
    print("map_frame", median(map));

    // Into the level with a page turn forwards, and back home with one backwards.
    std::vector<double> turn;
    director().replaceScene(levelScene(), PageTurn{0.5f, false});
    step();
    while (director().isInTransition()) {
        turn.push_back(drawTimed());
        step();
    }
    runFrames(30);
    drawSnake();
    std::vector<double> level;
    for (int i = 0; i < 240; ++i) {
        step();
        level.push_back(drawTimed());
    }
    print("level_frame", median(level));
    director().replaceScene(createMapScene(kLevel, 0, kLevel, false), PageTurn{0.5f, true});
    step();
    while (director().isInTransition()) {
        turn.push_back(drawTimed());
        step();
    }
    print("turn_frame", median(turn));

    // Each button pressed a few times, from a fresh level each time.
    std::vector<double> home, replay, next;
    for (int i = 0; i < 3; ++i) {
        if (Node* button = withImage(openPausePopup(), "images/home_green.png")) {
            home.push_back(longestFrameAfterTapping(*button));
        }
        if (Node* button = withImage(openPausePopup(), "images/replay_green.png")) {
            replay.push_back(longestFrameAfterTapping(*button));
        }
        if (Node* result = wonLevel()) {
            if (Node* button = withImage(*result, "images/next_blue.png")) {
                next.push_back(longestFrameAfterTapping(*button));
            }
        }
    }
    print("home_longest_frame", median(home));
    print("replay_longest_frame", median(replay));
    print("next_longest_frame", median(next));
    if (home.empty() || replay.empty() || next.empty()) {
        std::fprintf(stderr, "a button was not found: home %zu, replay %zu, next %zu\n", home.size(),
                     replay.size(), next.size());
    }

    director().reset();
    director().setView(nullptr);
    setServices(nullptr);
    audio().setBackend(nullptr);
    std::filesystem::remove_all(root);
    return 0;
}
