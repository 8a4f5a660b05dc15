#pragma once
// Numbers and times as display text, and the small string helpers the game's
// text files are read with.

#include <string>
#include <vector>

// n as decimal text ("%d").
std::string integer2string(int n);
// The decimal text of n cut or padded with zeros on the left to exactly
// `width` characters: 7 → "07", 123 → "12" (width 2); width 0 gives "".
std::string integer2string(int n, int width);
// "MM:SS"; from 60 minutes on it stays at "59:59".
std::string getTimeString(int minutes, int seconds);
std::string getTimeString(int totalSeconds);

// The non-empty pieces between separators, in order.
std::vector<std::string> Split(const std::string& text, char separator);
std::string ltrim(std::string text);
std::string rtrim(std::string text);
std::string trim(std::string text);

// The leading integer of a text the way the standard conversion reads it:
// white space skipped, an optional sign, the digits; no digits reads as 0.
int toInt(const std::string& text);
// The leading decimal number of a text; none reads as 0.
float toFloat(const std::string& text);
