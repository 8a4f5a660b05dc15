// The reference the level proofs are measured against: the same question put to a SAT
// solver (PicoSAT, CaDiCaL or CryptoMiniSat, linked in-process) in the standard encoding of a path on a grid.
// One variable per step between two neighbouring cells; the boy and the girl take exactly one step, a candy
// exactly two, a bonus cell none or two. A model can still hold loops beside the path: each loop found is
// forbidden by a clause and the solver runs again. A model without loops is a solution; a clause forbidding
// its steps then asks for another.
#pragma once

#include "SatBackends.h"
#include "levels/Grid.h"

namespace bench {

struct SatCount {
    int solutions = 0;   // up to the cap
    int solverCalls = 0; // runs of the solver, one per loop cut and per solution
    int loopsCut = 0;    //
    double seconds = 0;  // time inside the solver, summed over its runs
    int variables = 0;   //
    int clauses = 0;     // of the encoding, before any cut
};

// Counts the solutions of the board up to cap by the encoding above, with an installed
// solver. Only the solver's runs are timed: making the clauses, adding them and reading
// the models are not.
SatCount satCount(const levels::Grid& grid, int cap, const SatSolverKind& solver);

} // namespace bench
