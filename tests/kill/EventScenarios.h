#pragma once
// The game's events that change what the player owns, each as a scenario of
// the real game: a prepared save and the player's steps, as script text. The
// game rests between two steps; a kill at any moment must leave the saves at
// one of those resting points.

#include "PlayerValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The save a scenario starts from: the levels before `furthestLevel` won with
// three stars, that one open, the rest locked; the lesson flags and the
// achievements given; the life timer a day ahead of the scripted clock, so no
// life comes back by itself during a run.
struct PreparedSave {
    int lives = 10, coins = 0, diamonds = 0;
    int furthestLevel = 20;
    std::vector<int> lessonsDone{1, 1, 1, 1, 1}; // first, dark, undo, reset, hammer
    std::vector<int> achievements; // the granted indexes among 0 to 8; 9 to 12 follow the levels
};

// The save files of a prepared save, by their names in the save folder.
std::map<std::string, std::string> saveFilesOf(const PreparedSave& save);

struct EventScenario {
    std::string name;
    PreparedSave save;
    std::vector<std::string> steps; // script text of each of the player's steps
    // What the finished run lacks of the event, or empty when the event
    // happened as the player expects.
    std::function<std::string(const PlayerValue& before, const PlayerValue& after)> missing;
};

// The names of every scenario, for the test's cases.
std::vector<std::string> eventScenarioNames();

// Builds a scenario. The ones that play a level first run the game in
// `workFolder` to find where the buttons and cells are on the screen.
EventScenario eventScenarioNamed(const std::string& name, const std::filesystem::path& workFolder);

// Writes the prepared save into "save/" of a folder, replacing what was there.
void writePreparedSave(const std::filesystem::path& folder, const PreparedSave& save);
