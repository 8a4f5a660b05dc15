#include "lessons/PlayLayerChoice.h"

#include "board/GamingArcade.h"
#include "lessons/GuideArcade.h"
#include "lessons/GuideDark.h"
#include "player/Database.h"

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

engine::Ptr<GamingArcade> createPlayLayerFor(int level) {
    Database* record = Database::getInstance();
    switch (choosePlayLayer(level, *record)) {
    case PlayLayerKind::GuideArcade:
        return GuideArcade::create();
    case PlayLayerKind::GuideDark:
        return GuideDark::create();
    case PlayLayerKind::GuideUndo:
        record->undoCount = 2;
        break;
    case PlayLayerKind::GuideReset:
        record->resetCount = 1;
        break;
    case PlayLayerKind::GuideHammer:
        record->hammerCount = 2;
        break;
    case PlayLayerKind::Arcade:
        break;
    }
    // The other lessons play on the plain layer until their scripts exist.
    return GamingArcade::create();
}

engine::Ptr<engine::Scene> createPlayScene(int level) {
    auto layer = createPlayLayerFor(level);
    if (!layer || !layer->MapInit(level)) {
        return nullptr;
    }
    auto scene = engine::Scene::create();
    scene->addChild(layer, 0, "gaming");
    return scene;
}
