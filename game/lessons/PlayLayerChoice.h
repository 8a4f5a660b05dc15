#pragma once
// Which play layer a level starts with: the lesson that belongs to the level
// while that lesson is not done, else the plain play layer. A lesson that
// teaches an item plays with items of its own. The preparation
// popup's play button and `candytrail --level N` both open a level this way.

#include "board/PlayLayerOpener.h"
#include "engine/Layer.h"

#include <memory>

class Database;
class GamingArcade;

enum class PlayLayerKind { Arcade, GuideArcade, GuideDark, GuideUndo, GuideReset, GuideHammer };

// The layer for a level by the record's lesson flags: level 1 the first
// lesson, 10 the dark lesson, 5 undo, 15 reset, 20 hammer, each until done.
PlayLayerKind choosePlayLayer(int level, const Database& record);

// Makes the layer for a level (not yet set up with MapInit). The record is
// left as it is: an item lesson brings its own items (2 undo, 1 reset or 2
// hammers) and leaves the player what it has not used once it is done.
// `opener` shows the level's result, pause popup and shops.
engine::Ptr<GamingArcade> createPlayLayerFor(int level, std::shared_ptr<PlayLayerOpener> opener);

// A new scene holding the level's layer, set up with MapInit, as "gaming";
// null when the level's files are broken (a message box has said why).
engine::Ptr<engine::Scene> createPlayScene(int level, std::shared_ptr<PlayLayerOpener> opener);
