/*
 * Picks the play layer a level opens with and wraps it in a scene. A table ties each lesson to a
 * level, a done flag and a maker; the choice reads the flag, and the same table then turns the
 * chosen kind into a layer. A kind with no row becomes the plain layer. The scene is built last,
 * once the layer has taken its opener and loaded the level.
 */
#include "lessons/PlayLayerChoice.h"

#include "board/GamingArcade.h"
#include "lessons/GuideArcade.h"
#include "lessons/GuideDark.h"
#include "lessons/GuideHammer.h"
#include "lessons/GuideReset.h"
#include "lessons/GuideUndo.h"
#include "player/Database.h"
#include "player/ItemTable.h"

#include <algorithm>
#include <array>

namespace {
// One row a lesson: the level it belongs to, the record's flag that says it
// is done, and how its layer is made. A new lesson is a new row.
struct LessonRow {
    PlayLayerKind kind;
    int level;
    bool Database::*done;
    engine::Ptr<GamingArcade> (*create)();
};

// A pointer to a function returning Ptr<GuideUndo> does not convert to one returning
// Ptr<GamingArcade>, so this wrapper converts the returned pointer and gives every row one maker
// type.
template <typename Lesson> engine::Ptr<GamingArcade> createLesson() {
    return Lesson::create();
}

const std::array<LessonRow, 5>& lessonRows() {
    // Built on the first call, so itemRow is not asked during static initialisation.
    static const std::array<LessonRow, 5> rows{{
        {PlayLayerKind::GuideArcade, 1, &Database::guideArcadeDone, &createLesson<GuideArcade>},
        {PlayLayerKind::GuideDark, 10, &Database::guideDarkDone, &createLesson<GuideDark>},
        {PlayLayerKind::GuideUndo, itemRow(ShopItem::Undo).lessonLevel, &Database::guideUndoDone,
         &createLesson<GuideUndo>},
        {PlayLayerKind::GuideReset, itemRow(ShopItem::Reset).lessonLevel, &Database::guideResetDone,
         &createLesson<GuideReset>},
        {PlayLayerKind::GuideHammer, itemRow(ShopItem::Hammer).lessonLevel, &Database::guideHammerDone,
         &createLesson<GuideHammer>},
    }};
    return rows;
}
} // namespace

PlayLayerKind choosePlayLayer(int level, const Database& record) {
    for (const LessonRow& lesson : lessonRows()) {
        // The first open lesson wins: level 10 gives GuideDark until guideDarkDone is set, then
        // falls through to Arcade.
        if (lesson.level == level && !(record.*lesson.done)) {
            return lesson.kind;
        }
    }
    return PlayLayerKind::Arcade;
}

engine::Ptr<GamingArcade> createPlayLayerFor(int level, std::shared_ptr<PlayLayerOpener> opener) {
    const PlayLayerKind kind = choosePlayLayer(level, *Database::getInstance());
    const auto& lessons = lessonRows();
    const auto lesson = std::find_if(lessons.begin(), lessons.end(),
                                     [kind](const LessonRow& row) { return row.kind == kind; });
    engine::Ptr<GamingArcade> layer = lesson != lessons.end() ? lesson->create() : GamingArcade::create();
    if (layer) {
        layer->setOpener(std::move(opener));
    }
    return layer;
}

engine::Ptr<engine::Scene> createPlayScene(int level, std::shared_ptr<PlayLayerOpener> opener) {
    auto layer = createPlayLayerFor(level, std::move(opener));
    // MapInit runs after the opener is set; if it fails, the layer is dropped and no scene is
    // made.
    if (!layer || !layer->MapInit(level)) {
        return nullptr;
    }
    auto scene = engine::Scene::create();
    scene->addChild(layer, 0, "gaming");
    return scene;
}
