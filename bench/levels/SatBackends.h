// The SAT solvers the level proofs are measured against, behind one small interface: each
// is linked in-process, so that the time of its search alone can be taken around its
// solve call. A solver missing from the machine when the benchmark was built is listed
// with installed() false (scripts/install-deps.sh installs all three).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bench {

// One incremental solver instance: clauses are added between runs.
class SatBackend {
  public:
    virtual ~SatBackend() = default;
    // Variables are 1 .. variables; a literal is +var or -var.
    virtual void addClause(const std::vector<int>& literals) = 0;
    // Runs the search on the clauses so far; true when they are satisfiable.
    virtual bool solve() = 0;
    // After solve() returned true: the variable's value in the model.
    [[nodiscard]] virtual bool value(int variable) const = 0;
};

struct SatSolverKind {
    std::string name; // with its version when installed
    bool installed;   //
    // A fresh instance for the given number of variables; null when not installed.
    std::unique_ptr<SatBackend> (*make)(int variables);
};

// PicoSAT, CaDiCaL and CryptoMiniSat, in that order.
const std::vector<SatSolverKind>& satSolvers();

} // namespace bench
