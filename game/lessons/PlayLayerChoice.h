#pragma once
// Which play layer a level starts with: the lesson that belongs to the level
// while that lesson is not done, else the plain play layer. A lesson that
// teaches an item hands the player the items it needs first. The preparation
// popup's play button and `candytrail --level N` both open a level this way.

#include "engine/Layer.h"

class Database;
class GamingArcade;

enum class PlayLayerKind { Arcade, GuideArcade, GuideDark, GuideUndo, GuideReset, GuideHammer };

// The layer for a level by the record's lesson flags: level 1 the first
// lesson, 10 the dark lesson, 5 undo, 15 reset, 20 hammer, each until done.
PlayLayerKind choosePlayLayer(int level, const Database& record);

// Makes the layer for a level (not yet set up with MapInit), after setting
// the item counts its lesson uses: 2 undo, 1 reset or 2 hammers. The counts
// are set, not added, and saved with the record's next write.
engine::Ptr<GamingArcade> createPlayLayerFor(int level);

// A new scene holding the level's layer, set up with MapInit, as "gaming";
// null when the level's files are broken (a message box has said why).
engine::Ptr<engine::Scene> createPlayScene(int level);
