/*
 * Cuts raw text into lines, lines into tab-separated pieces and pieces into numbers. readGridRows
 * takes lines that are already cut, as splitLines gives them, and puts them through trim,
 * splitFields and leadingInteger in that order. Nothing here reports an error, so judging the
 * result is left to the caller.
 */
#include "levels/GridText.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace levels {

namespace {
bool isSpace(char ch) {
    // std::isspace is undefined for a negative char, so the byte goes through unsigned char first.
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}
} // namespace

std::vector<GridRow> readGridRows(const std::vector<std::string>& lines) {
    std::vector<GridRow> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> pieces = splitFields(trim(lines[i]), '\t');
        if (pieces.empty()) {
            continue;
        }
        GridRow row{static_cast<int>(i + 1), {}};
        row.pieces.reserve(pieces.size());
        for (auto& piece : pieces) {
            // The value is read before the text is moved out of piece.
            const int value = leadingInteger(piece);
            row.pieces.push_back({std::move(piece), value});
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty line in the middle is kept: "a\n\nb\n" gives "a", "" and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line(text.substr(start, end - start));
        while (!line.empty() &&
               (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' || line.back() == '\n')) {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> splitFields(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char ch : text) {
        if (ch == separator) {
            if (!piece.empty()) {
                pieces.push_back(piece);
            }
            piece.clear();
        } else {
            piece += ch;
        }
    }
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::string trim(std::string_view text) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && isSpace(text[first])) {
        ++first;
    }
    while (end > first && isSpace(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(first, end - first));
}

int leadingInteger(const std::string& text) {
    // Where long is 32 bits, strtol itself stops at the ends of the range; where it is wider, the
    // tests below do.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace levels
