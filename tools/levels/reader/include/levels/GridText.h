// The text of a grid file as the game reads it, shared by the game and the
// level tool. The reading is lenient, as the game's always was: every line
// trimmed and cut at tabs (runs of tabs count as one), each piece read for
// its leading integer, lines without pieces skipped. Whether a board made of
// these rows can be played is decided above this: the game's check and the
// tool's stricter one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace levels {

// One piece of a row: its text and the value the game reads from it (the
// leading integer with an optional sign after any white space; 0 when there
// is none; out of the range of int, the nearest end of it).
struct GridPiece {
    std::string text;
    int value = 0;
};

// One row of the board, with the number of its line in the file (from 1).
struct GridRow {
    int line = 0;
    std::vector<GridPiece> pieces;
};

// The rows of a grid file's lines, the bottom row first.
std::vector<GridRow> readGridRows(const std::vector<std::string>& lines);

// A file's lines as the game's text reading gives them: cut at "\n", no extra
// line after a final "\n", each line right-trimmed of spaces, tabs, "\r".
std::vector<std::string> splitLines(std::string_view text);
// The non-empty pieces between separators.
std::vector<std::string> splitFields(std::string_view text, char separator);
// The text without white space at either end.
std::string trim(std::string_view text);
// The value the game reads from a piece (see GridPiece).
int leadingInteger(const std::string& text);

} // namespace levels
