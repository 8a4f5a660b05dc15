/*
 * Opens a lesson level on a player record prepared for it, then lets a test act on the layer and
 * observe it. A test calls open first, because the cell and message helpers go through the layer
 * it stores. Results are read from named nodes, from screenshot pixels and from the audio effect
 * log.
 */
#include "LessonTest.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "lessons/PlayLayerChoice.h"
#include "screens/PlayLayerScreens.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

using namespace engine;

GamingArcade* LessonTest::open(int level) {
    Database& r = record();
    // For level 5, levels 1 to 4 get 3 stars, level 5 gets 0 and later ones get -1.
    for (std::size_t i = 0; i < r.stars.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        r.stars[i] = number < level ? 3 : number == level ? 0 : -1;
    }
    r.guideArcadeDone = level != 1;
    r.guideDarkDone = level != 10;
    r.guideUndoDone = level != 5;
    r.guideResetDone = level != 15;
    r.guideHammerDone = level != 20;
    auto scene = createPlayScene(level, playLayerScreens());
    if (!scene) {
        ADD_FAILURE() << "level " << level << " was refused";
        return nullptr;
    }
    layer_ = Ptr<GamingArcade>(dynamic_cast<GamingArcade*>(scene->getChildByName("gaming")));
    director().runWithScene(scene);
    // Drops the effects logged while opening, so a test's first reading starts from here.
    effects();
    return layer_;
}

Vec2 LessonTest::cellCentre(int index) const {
    return layer_->getCells().at(static_cast<std::size_t>(index))->getPosition();
}

void LessonTest::tapAside() {
    tap({5, director().getWinSize().height * 0.2f});
}

std::string LessonTest::message() const {
    auto* label = dynamic_cast<Label*>(layer_->getChildByName("guideText"));
    return label ? label->getString() : "";
}

ResultScreen* LessonTest::result() const {
    Scene* scene = director().getRunningScene();
    return scene ? dynamic_cast<ResultScreen*>(scene->getChildByName("result")) : nullptr;
}

std::vector<std::uint8_t> LessonTest::pixelsIn(const Rect& box) {
    const std::string path = saveFolder() + "/frame.png";
    std::vector<std::uint8_t> pixels;
    // The first drawing after frames have run can differ from the next ones;
    // the second is the frame's settled look.
    if (!director().saveScreenshot(path) || !director().saveScreenshot(path)) {
        ADD_FAILURE() << "no picture of the frame";
        return pixels;
    }
    SDL_Surface* shot = IMG_Load(path.c_str());
    // The conversion fixes four bytes per pixel in R, G, B, A order whatever the file held; the
    // offsets of 4 below rely on it.
    SDL_Surface* rgba = shot ? SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba) {
        const int height = rgba->h;
        const int left = std::max(0, static_cast<int>(box.minX())),
                  right = std::min(rgba->w, static_cast<int>(box.maxX()));
        // Image rows count down from the top, the box counts up from the bottom: at height 660, y
        // 100 to 150 becomes rows 510 to 560.
        const int top = std::max(0, height - static_cast<int>(box.maxY()));
        const int bottom = std::min(height, height - static_cast<int>(box.minY()));
        for (int row = top; row < bottom; ++row) {
            // Rows lie pitch bytes apart, which can be more than width times 4.
            const auto* line = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
            pixels.insert(pixels.end(), line + left * 4, line + right * 4);
        }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    return pixels;
}

std::vector<std::string> LessonTest::effects() {
    std::vector<std::string> files;
    for (const auto& effect : audio().takeEffectLog()) {
        files.push_back(effect.file);
    }
    return files;
}
