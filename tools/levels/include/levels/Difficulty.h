// How hard a board is for a person, not for the solver. A model player draws the path
// from the boy, cell by cell. Moves that plainly fail are ruled out, never drawn: entering
// the girl too early, leaving a candy with no way in and out, or cutting the board so that
// a candy or the girl can no longer be reached. Among the moves left the player picks at
// random, and a wrong one is drawn on until every way from it has failed, then taken back.
// The measure is the player's effort until the path is right, on average: one for every
// cell drawn (the path itself and the wrong turns) and one for every move ruled out. It
// grows with the board, and on boards of one size with the deductions the path needs and
// the trial and error that the obvious moves leave.
#pragma once

#include <cstdint>

#include "levels/Grid.h"

namespace levels {

struct Difficulty {
    double effort = 0;  // the measure: cells drawn and moves ruled out, on average
    double wasted = 0;  // of it, the effort spent on wrong turns
    int forced = 0;     // steps of the path with one sensible move
    int choices = 0;    // steps with more than one sensible move: where the player must try
    int deductions = 0; // moves ruled out along the path
    bool solved = true; // some path wins; false on an unsolvable board (the figures are 0)
    bool exact = true;  // false when the node budget ran out: the board is harder than the figures
                        // (and, when no win was found within it, effort is what was tried)
};

// nodeLimit bounds the cells the model player may draw in all (wrong turns included).
Difficulty measureDifficulty(const Grid& grid, std::uint64_t nodeLimit = 20'000'000);

} // namespace levels
