#pragma once
// The files the game keeps in its save folder, named by their place in it:
// the one list of them. Work that adds a file of the game's own adds its name
// here, so that start-up tidying knows it for the game's.

#include "engine/WindowPlacement.h"

#include <string>
#include <vector>

inline constexpr const char* kRecordFile = "database.txt";
inline constexpr const char* kAchievementFile = "Achiev_Data.txt";
inline constexpr const char* kLevelListFile = "Map/level.txt";
// The player's own scores on the leaderboards, where no phone's game services keep them.
inline constexpr const char* kScoreFile = "scores.txt";
// The journal of a change of several saves at once.
inline constexpr const char* kSaveJournalFile = "save.journal";
// The desktop window's size, place and full screen state (the engine keeps it).
inline constexpr const char* kWindowFile = engine::kWindowPlacementFile;

// Copies kept of one damaged save: NAME.bak, NAME.bak2, ... NAME.bak100.
inline constexpr int kMostBackups = 100;

const std::vector<std::string>& gameSaveFiles();

// The name of copy `number` (1 to kMostBackups) of a damaged save.
std::string backupName(const std::string& save, int number);

// True for one of the game's files, or a copy of one, by its place in the save
// folder ("Map/level.txt", "database.txt.bak3"; separators are '/').
bool isGameSaveFile(const std::string& name);
