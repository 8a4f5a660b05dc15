#include "lessons/PlayLayerChoice.h"

#include "board/GamingArcade.h"
#include "lessons/GuideArcade.h"
#include "lessons/GuideDark.h"
#include "lessons/GuideHammer.h"
#include "lessons/GuideReset.h"
#include "lessons/GuideUndo.h"
#include "player/Database.h"

namespace {
engine::Ptr<GamingArcade> createLayerOfKind(PlayLayerKind kind) {
    switch (kind) {
    case PlayLayerKind::GuideArcade:
        return GuideArcade::create();
    case PlayLayerKind::GuideDark:
        return GuideDark::create();
    case PlayLayerKind::GuideUndo:
        return GuideUndo::create();
    case PlayLayerKind::GuideReset:
        return GuideReset::create();
    case PlayLayerKind::GuideHammer:
        return GuideHammer::create();
    case PlayLayerKind::Arcade:
        break;
    }
    return GamingArcade::create();
}
} // namespace

PlayLayerKind choosePlayLayer(int level, const Database& record) {
    if (level == 1 && !record.guideArcadeDone) {
        return PlayLayerKind::GuideArcade;
    }
    if (level == 10 && !record.guideDarkDone) {
        return PlayLayerKind::GuideDark;
    }
    if (level == 5 && !record.guideUndoDone) {
        return PlayLayerKind::GuideUndo;
    }
    if (level == 15 && !record.guideResetDone) {
        return PlayLayerKind::GuideReset;
    }
    if (level == 20 && !record.guideHammerDone) {
        return PlayLayerKind::GuideHammer;
    }
    return PlayLayerKind::Arcade;
}

engine::Ptr<GamingArcade> createPlayLayerFor(int level, std::shared_ptr<PlayLayerOpener> opener) {
    engine::Ptr<GamingArcade> layer = createLayerOfKind(choosePlayLayer(level, *Database::getInstance()));
    if (layer) {
        layer->setOpener(std::move(opener));
    }
    return layer;
}

engine::Ptr<engine::Scene> createPlayScene(int level, std::shared_ptr<PlayLayerOpener> opener) {
    auto layer = createPlayLayerFor(level, std::move(opener));
    if (!layer || !layer->MapInit(level)) {
        return nullptr;
    }
    auto scene = engine::Scene::create();
    scene->addChild(layer, 0, "gaming");
    return scene;
}
