/*
 * Turns numbers and times into text, and cuts, trims and converts text read from files. The
 * functions keep no state of their own; the times rest on the padded integer2string.
 */
#include "util/TextUtils.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {
// Written out because std::isspace is undefined for negative char values, which bytes of UTF-8
// letters can be.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

std::string integer2string(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

std::string integer2string(int n, int width) {
    std::string digits = integer2string(n);
    std::string result;
    // Digits are appended first, then zeros go in at the front: 7 with width 3 grows as "7", "07",
    // "007".
    for (int i = 0; i < width; ++i) {
        if (static_cast<std::size_t>(i) < digits.size()) {
            result += digits[static_cast<std::size_t>(i)];
        } else {
            result.insert(result.begin(), '0');
        }
    }
    return result;
}

std::string getTimeString(int minutes, int seconds) {
    // Both parts are capped together; capping the minutes alone would make 60:00 read as 59:00.
    if (minutes > 59) {
        minutes = 59;
        seconds = 59;
    }
    return integer2string(minutes, 2) + ":" + integer2string(seconds, 2);
}

std::string getTimeString(int totalSeconds) {
    // 125 seconds become 2 and 5, shown as "02:05".
    return getTimeString(totalSeconds / 60, totalSeconds % 60);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (c == separator) {
            // Skipping empty pieces means positions are not kept: "1,,2," cut at ',' gives just
            // "1" and "2".
            if (!piece.empty()) {
                pieces.push_back(piece);
            }
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::string ltrim(std::string text) {
    std::size_t first = 0;
    while (first < text.size() && isSpace(text[first])) {
        ++first;
    }
    return text.substr(first);
}

std::string rtrim(std::string text) {
    while (!text.empty() && isSpace(text.back())) {
        text.pop_back();
    }
    return text;
}

std::string trim(std::string text) {
    return ltrim(rtrim(std::move(text)));
}

int toInt(const std::string& text) {
    errno = 0;
    // strtol clamps to the range of long. Where long is wider than int the checks below do the
    // rest, so "3000000000" gives INT_MAX either way.
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Out of range saturates instead of wrapping.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

float toFloat(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}
