#pragma once
// The saved lists of the player record ("Map/level.txt", "Achiev_Data.txt"),
// checked against the list the game ships. A saved list shorter than the
// shipped one, or with an entry outside its range, is damaged: each missing or
// damaged entry takes the new player's value (the shipped entry). Entries are
// read as the record reads numbers otherwise: a blank line or a word is 0.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct EntryRange {
    int least;
    int most;
};

struct ListRule {
    std::function<EntryRange(std::size_t index)> range;
    // The new player's value of an entry past the end of the shipped list.
    std::string pastShipped;
};

struct CheckedList {
    std::vector<std::string> entries;
    // Empty when the save was whole or missing; else what is wrong, as the
    // start of a sentence about the file: "is damaged (40 of its 100 entries)".
    std::string damage;
};

// The list as saved (or shipped, when there is no save), repaired.
CheckedList loadCheckedList(const std::string& name, const ListRule& rule);
