// A frozen set of boards: 1.txt, 2.txt, ... in one folder, read in order up
// to the first number missing. A file that is not a board stops the program
// with its name and why, as `program: file: fault`.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "levels/Grid.h"

namespace bench {

inline std::vector<levels::Grid> readBoardSet(const std::string& dir, const char* program) {
    std::vector<levels::Grid> grids;
    for (int i = 1;; ++i) {
        const std::string file = dir + "/" + std::to_string(i) + ".txt";
        if (!std::filesystem::exists(file))
            break;
        const levels::ParseResult r = levels::readGridFile(file);
        if (!r.grid) {
            std::fprintf(stderr, "%s: %s: %s\n", program, file.c_str(), r.error.c_str());
            std::exit(2);
        }
        grids.push_back(*r.grid);
    }
    return grids;
}

} // namespace bench
