#pragma once
// What the player owns, read from a save folder the way the next start reads
// it: lives, coins, diamonds, the three items, the lesson flags, the
// achievement marks and the stars of every level. Timers, sound settings and
// the ad count are left out: they are not value the player can lose.

#include <filesystem>
#include <string>
#include <vector>

struct PlayerValue {
    int lives = 0, coins = 0, diamonds = 0;
    int undos = 0, resets = 0, hammers = 0;
    std::vector<int> lessonsDone;  // the five flags, in their save file's order
    std::vector<int> achievements; // one entry per achievement index
    std::vector<int> stars;        // per level: -1 locked, 0 open, 1 to 3 won

    bool operator==(const PlayerValue& other) const = default;
};

// The saves of a folder as the player's value, or why they are not whole.
struct SaveReading {
    PlayerValue value;
    std::string damage; // empty when the three saves are whole
};

// Reads "database.txt", "Achiev_Data.txt" and "Map/level.txt" from the save
// folder; the last two fall back to the shipped copies in the asset folder
// while the game has not written its own.
SaveReading readPlayerValue(const std::filesystem::path& saveFolder,
                            const std::filesystem::path& assetFolder);

// The fields in which two values differ, as "coins 300 -> 50, achievement 1 0 -> 1";
// empty when they are equal.
std::string differences(const PlayerValue& from, const PlayerValue& to);
