#pragma once
// The layout of "database.txt": 31 lines, one decimal integer each, in a
// fixed order (lives, life stamp, coins, diamonds, ad-life stamp, sound
// settings, play count, items, three spare values, lesson flags).

#include <string>
#include <vector>

class Database;

inline constexpr int kSaveLineCount = 31;

// The record's saved fields as the 31 lines of the file.
std::vector<std::string> saveLines(const Database& record);

// Puts a new player's values into the saved fields: 5 lives, both stamps now,
// sound on at half volume, only the dark-mode lesson marked done.
void setNewPlayer(Database& record);

// Sets the saved fields from the lines of the file. A line that is missing or
// holds no number leaves its field as it was (call setNewPlayer first, so it
// keeps the new player's value); the six lines of a stamp are taken together
// or not at all. Returns the first such line, or -1 when every line was read.
int readSaveLines(const std::vector<std::string>& lines, Database& record);
