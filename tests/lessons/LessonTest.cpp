#include "LessonTest.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "lessons/PlayLayerChoice.h"

using namespace engine;

GamingArcade* LessonTest::open(int level) {
    Database& r = record();
    for (std::size_t i = 0; i < r.stars.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        r.stars[i] = number < level ? 3 : number == level ? 0 : -1;
    }
    r.guideArcadeDone = level != 1;
    r.guideDarkDone = level != 10;
    r.guideUndoDone = level != 5;
    r.guideResetDone = level != 15;
    r.guideHammerDone = level != 20;
    auto scene = createPlayScene(level);
    if (!scene) {
        ADD_FAILURE() << "level " << level << " was refused";
        return nullptr;
    }
    layer_ = Ptr<GamingArcade>(dynamic_cast<GamingArcade*>(scene->getChildByName("gaming")));
    director().runWithScene(scene);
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

std::vector<std::string> LessonTest::effects() {
    std::vector<std::string> files;
    for (const auto& effect : audio().takeEffectLog()) {
        files.push_back(effect.file);
    }
    return files;
}
