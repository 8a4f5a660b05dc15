#pragma once
// The layout of "database.txt": 31 lines, one decimal integer each, in a
// fixed order (lives, life stamp, coins, diamonds, ad-life stamp, sound
// settings, play count, items, three spare values, lesson flags). Each line's
// field and the values it may hold are named once, in the table of SaveFile.cpp.

#include <string>
#include <vector>

class Database;

inline constexpr int kSaveLineCount = 31;

// The record's saved fields as the 31 lines of the file.
std::vector<std::string> saveLines(const Database& record);

// Puts a new player's values into the saved fields: 5 lives, both stamps now,
// sound on at half volume, only the dark-mode lesson marked done.
void setNewPlayer(Database& record);

// The first line of a save that could not be used, and why.
struct SaveDamage {
    int line = -1; // -1: every line was read
    std::string why;

    bool found() const { return line >= 0; }
};

// Sets the saved fields from the lines of the file. A line that is missing,
// holds no number, holds more than a number (spaces after it aside) or a value
// its field cannot have leaves its field as it was (call setNewPlayer first,
// so it keeps the new player's value); the six lines of a stamp are taken
// together or not at all. The item counts are checked against the caps of
// the balance values, so load those first.
SaveDamage readSaveLines(const std::vector<std::string>& lines, Database& record);
