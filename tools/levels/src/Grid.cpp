/*
 * Turns board text into a Grid and back, and answers questions about its cells. Cells lie in one
 * flat list, row after row, so a cell number is row times width plus column. Reading goes from
 * file bytes through rows and pieces to checked integers, and the first fault ends it with a
 * message and no grid. Start and goal come from the reading order of the two hero cells.
 */
#include "levels/Grid.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace levels {

bool Grid::adjacent(int a, int b) const {
    // Both cells must be on the board. Comparing rows and columns keeps a row's end from touching
    // the next row's start: at width 3, cells 2 and 3 differ by 1 but are not adjacent.
    if (a < 0 || b < 0 || a >= size() || b >= size())
        return false;
    const int dr = row(a) - row(b);
    const int dc = col(a) - col(b);
    return (dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1));
}

int Grid::count(int value) const {
    int n = 0;
    for (int v : cells)
        n += v == value ? 1 : 0;
    return n;
}

std::vector<int> Grid::objectCells() const {
    std::vector<int> out;
    // Scanning upwards keeps the result ascending; a position in it is the object number that
    // lesson scripts use.
    for (int i = 0; i < size(); ++i) {
        const int v = cells[static_cast<std::size_t>(i)];
        if (v == kCandy || v == kBonus || v == kDoubleBonus)
            out.push_back(i);
    }
    return out;
}

std::vector<int> Grid::neighbours(int cell) const {
    std::vector<int> out;
    const int r = row(cell), c = col(cell);
    // The order is up, left, right, down. Bricks are included, and the given cell is not
    // range-checked here.
    if (r > 0)
        out.push_back(cell - cols);
    if (c > 0)
        out.push_back(cell - 1);
    if (c + 1 < cols)
        out.push_back(cell + 1);
    if (r + 1 < rows)
        out.push_back(cell + cols);
    return out;
}

namespace {

// A piece is a value when it is a plain integer, possibly with white space around it
// (which the game's conversion skips or ignores alike).
std::optional<int> parseValue(const std::string& piece) {
    const std::string t = trim(piece);
    // The limit of nine characters keeps stoi from overflowing: the largest value is 999999999,
    // which fits a 32-bit int.
    if (t.empty() || t.size() > 9)
        return std::nullopt;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size())
        return std::nullopt;
    for (std::size_t j = i; j < t.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(t[j])))
            return std::nullopt;
    return std::stoi(t);
}

} // namespace

ParseResult parseGrid(std::string_view text) {
    Grid g;
    std::vector<std::vector<int>> rows;
    for (const GridRow& read : readGridRows(splitLines(text))) {
        const std::string lineNo = std::to_string(read.line);
        std::vector<int> row;
        for (const GridPiece& piece : read.pieces) {
            const auto v = parseValue(piece.text);
            if (!v)
                return {std::nullopt, "line " + lineNo + ": '" + piece.text + "' is not an integer"};
            if (*v < 0 || *v > 4)
                return {std::nullopt,
                        "line " + lineNo + ": value " + std::to_string(*v) + " is not a cell value (0 to 4)"};
            row.push_back(*v);
        }
        if (!rows.empty() && row.size() != rows.front().size())
            return {std::nullopt, "line " + lineNo + ": " + std::to_string(row.size()) +
                                      " values, the first row has " + std::to_string(rows.front().size()) +
                                      " (rows must be rectangular)"};
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        return {std::nullopt, "no rows (the file is empty or blank)"};
    g.rows = static_cast<int>(rows.size());
    g.cols = static_cast<int>(rows.front().size());
    if (g.rows > kMaxSide || g.cols > kMaxSide)
        return {std::nullopt, "board of " + std::to_string(g.rows) + " rows and " + std::to_string(g.cols) +
                                  " columns: the game refuses more than " + std::to_string(kMaxSide) +
                                  " of either"};
    for (const auto& row : rows)
        g.cells.insert(g.cells.end(), row.begin(), row.end());
    int heroes = 0;
    for (int i = 0; i < g.size(); ++i) {
        if (g.cells[static_cast<std::size_t>(i)] != kHero)
            continue;
        ++heroes;
        // Both fields are negative until set, so the first hero in reading order becomes the start
        // and the second the goal. A third is counted but not stored, and the check below then
        // refuses the board.
        if (g.start < 0)
            g.start = i;
        else if (g.goal < 0)
            g.goal = i;
    }
    if (heroes != 2)
        return {std::nullopt, std::to_string(heroes) +
                                  " cells of value 1 (a board needs exactly two: the boy and the girl)"};
    return {std::move(g), {}};
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    // With an empty file this sets the fail bit of ss, yet str() still gives an empty string, so
    // parseGrid reports missing rows rather than an unreadable file.
    ss << in.rdbuf();
    return ss.str();
}

ParseResult readGridFile(const std::string& path) {
    const auto text = readFile(path);
    if (!text)
        return {std::nullopt, "cannot read " + path};
    return parseGrid(*text);
}

std::string formatGrid(const Grid& grid) {
    std::string out;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            if (c)
                out += '\t';
            out += std::to_string(grid.at(r, c));
        }
        out += '\n';
    }
    return out;
}

} // namespace levels
