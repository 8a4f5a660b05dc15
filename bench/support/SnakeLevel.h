#pragma once
// The 8 x 8 board both game benchmarks play, made here rather than read from
// the shipped levels so that making the levels again changes nothing measured.

#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

constexpr int kSnakeSide = 8;

// Row by row from the bottom: the start bottom left, the destination where a
// snake through every row ends (top left), a few bonuses among the candies.
inline std::string snakeLevel() {
    std::string text;
    for (int r = 0; r < kSnakeSide; ++r) {
        for (int c = 0; c < kSnakeSide; ++c) {
            const bool end = c == 0 && (r == 0 || r == kSnakeSide - 1);
            const bool bonus = (r * kSnakeSide + c) % 9 == 4;
            text += std::string(c ? "\t" : "") + (end ? "1" : bonus ? "2" : "0");
        }
        text += "\n";
    }
    return text;
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// An asset folder under `root` in which the snake is level `level`, the
// levels before it won with three stars and the rest locked.
inline void writeSnakeAssets(const std::filesystem::path& root, int level) {
    writeFile(root / "assets/Map" / (std::to_string(level) + ".txt"), snakeLevel());
    std::string list;
    for (int each = 1; each <= 100; ++each) {
        list += each < level ? "3\n" : each == level ? "0\n" : "-1\n";
    }
    writeFile(root / "assets/Map/level.txt", list);
}

} // namespace bench
