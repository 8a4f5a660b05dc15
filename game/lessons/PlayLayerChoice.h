#pragma once
// Which play layer a level starts with: the lesson that belongs to the level
// while that lesson is not done, else the plain play layer. A lesson that
// teaches an item hands the player the items it needs first.

#include "engine/Ref.h"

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
