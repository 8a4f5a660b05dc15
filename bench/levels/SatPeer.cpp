/*
 * Counts a board's solutions up to a cap by asking a SAT solver for one set of steps after
 * another. The clauses from encode() only fix how many steps meet at each cell, so a model can
 * hold closed loops beside the path. satCount() finds them with loopsOf(), forbids them and solves
 * again; a model without loops is counted and then forbidden as well. Clauses are only added, so
 * one solver instance serves the whole count.
 */
#include "SatPeer.h"

#include <bit>
#include <chrono>
#include <vector>

namespace bench {

namespace {

using levels::Grid;

// One step between two neighbouring cells that are not bricks; its variable is its index + 1.
struct Step {
    int a, b;
};

struct Encoding {
    std::vector<Step> steps;
    std::vector<std::vector<int>> stepsAt; // per cell, the variables of its steps
    std::vector<std::vector<int>> clauses;
};

// Exactly `want` of the variables are true (want 1 or 2, at most four variables): no
// want + 1 of them together, and among every size - want + 1 of them at least one.
void exactly(Encoding& e, const std::vector<int>& vars, int want) {
    const int n = static_cast<int>(vars.size());
    if (n < want) {
        // A candy with a single open neighbour ends here, and the board then counts 0 solutions.
        e.clauses.push_back({}); // cannot hold: the empty clause
        return;
    }
    for (unsigned subset = 1; subset < (1u << n); ++subset) {
        const int size = std::popcount(subset);
        // Both signs are tried since one size can need both: for 2 of 4, each three give a clause
        // of negations (not all) and a positive one (at least one). For 2 of 2 only the single
        // variables remain, each forced true.
        for (const int sign : {-1, 1}) {
            if (size != (sign < 0 ? want + 1 : n - want + 1))
                continue;
            std::vector<int> clause;
            for (int i = 0; i < n; ++i)
                if (subset >> i & 1)
                    clause.push_back(sign * vars[static_cast<std::size_t>(i)]);
            e.clauses.push_back(std::move(clause));
        }
    }
}

// None or two: no three together, and each one true needs another.
void noneOrTwo(Encoding& e, const std::vector<int>& vars) {
    const int n = static_cast<int>(vars.size());
    for (unsigned subset = 1; subset < (1u << n); ++subset)
        if (std::popcount(subset) == 3) {
            std::vector<int> clause;
            for (int i = 0; i < n; ++i)
                if (subset >> i & 1)
                    clause.push_back(-vars[static_cast<std::size_t>(i)]);
            e.clauses.push_back(std::move(clause));
        }
    // With one variable the clause is just its negation, so a bonus cell in a dead end is left
    // out.
    for (int i = 0; i < n; ++i) {
        std::vector<int> clause{-vars[static_cast<std::size_t>(i)]};
        for (int j = 0; j < n; ++j)
            if (j != i)
                clause.push_back(vars[static_cast<std::size_t>(j)]);
        e.clauses.push_back(std::move(clause));
    }
}

Encoding encode(const Grid& g) {
    Encoding e;
    e.stepsAt.resize(static_cast<std::size_t>(g.size()));
    auto walkable = [&](int c) { return g.cells[static_cast<std::size_t>(c)] != levels::kBrick; };
    for (int c = 0; c < g.size(); ++c)
        for (int m : g.neighbours(c))
            if (m > c && walkable(c) && walkable(m)) {
                // m > c takes each pair of neighbours once. Pushing before reading the size makes
                // the first variable 1, leaving 0 free to mean "no step" in loopsOf().
                e.steps.push_back({c, m});
                const int var = static_cast<int>(e.steps.size());
                e.stepsAt[static_cast<std::size_t>(c)].push_back(var);
                e.stepsAt[static_cast<std::size_t>(m)].push_back(var);
            }
    // A second pass, because a cell's list is complete only when all its neighbours have been
    // visited.
    for (int c = 0; c < g.size(); ++c) {
        const auto& vars = e.stepsAt[static_cast<std::size_t>(c)];
        const int v = g.cells[static_cast<std::size_t>(c)];
        if (v == levels::kHero)
            exactly(e, vars, 1);
        else if (v == levels::kCandy)
            exactly(e, vars, 2);
        else if (v == levels::kBonus || v == levels::kDoubleBonus)
            noneOrTwo(e, vars);
    }
    return e;
}

// The steps of a model split into the path from the boy and loops; returns the loops, each
// as its steps' variables.
std::vector<std::vector<int>> loopsOf(const Grid& g, const Encoding& e, const std::vector<bool>& taken) {
    std::vector<bool> visited(e.steps.size() + 1, false);
    // Follows taken steps from the cell until none is left unvisited. A cell has at most two taken
    // steps, so at most one leads on; a loop ends back at its first cell.
    auto walkFrom = [&](int cell, int firstVar) {
        std::vector<int> vars;
        int var = firstVar, at = cell;
        while (var && !visited[static_cast<std::size_t>(var)]) {
            visited[static_cast<std::size_t>(var)] = true;
            vars.push_back(var);
            const Step& s = e.steps[static_cast<std::size_t>(var - 1)];
            at = s.a == at ? s.b : s.a;
            int next = 0;
            for (int w : e.stepsAt[static_cast<std::size_t>(at)])
                if (taken[static_cast<std::size_t>(w)] && !visited[static_cast<std::size_t>(w)])
                    next = w;
            var = next;
        }
        return vars;
    };
    // The path goes first: its steps are marked visited, so that what remains taken can only be
    // loops.
    for (int w : e.stepsAt[static_cast<std::size_t>(g.start)])
        if (taken[static_cast<std::size_t>(w)])
            walkFrom(g.start, w);
    std::vector<std::vector<int>> loops;
    for (std::size_t var = 1; var <= e.steps.size(); ++var)
        if (taken[var] && !visited[var])
            loops.push_back(walkFrom(e.steps[var - 1].a, static_cast<int>(var)));
    return loops;
}

} // namespace

// The kind must be an installed one, as make returns null otherwise.
SatCount satCount(const Grid& grid, int cap, const SatSolverKind& kind) {
    const Encoding e = encode(grid);
    SatCount count;
    count.variables = static_cast<int>(e.steps.size());
    count.clauses = static_cast<int>(e.clauses.size());
    const auto solver = kind.make(count.variables);
    for (const auto& clause : e.clauses)
        solver->addClause(clause);
    std::vector<bool> taken(e.steps.size() + 1);
    // Below the cap the count is exact, proved by a last unsatisfiable run; at a cap of 2, the
    // result 2 means two or more.
    while (count.solutions < cap) {
        const auto begin = std::chrono::steady_clock::now();
        const bool satisfiable = solver->solve();
        count.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++count.solverCalls;
        if (!satisfiable)
            break;
        std::vector<int> model;
        for (std::size_t var = 1; var <= e.steps.size(); ++var) {
            // Values are read before any clause is added, while the model still holds.
            taken[var] = solver->value(static_cast<int>(var));
            if (taken[var])
                model.push_back(-static_cast<int>(var));
        }
        const auto loops = loopsOf(grid, e, taken);
        // Forbids all steps of a loop together, which loses no solution, since none contains a
        // loop.
        for (const auto& loop : loops) {
            std::vector<int> cut;
            for (int var : loop)
                cut.push_back(-var);
            solver->addClause(cut);
            ++count.loopsCut;
        }
        if (loops.empty()) {
            ++count.solutions;
            // Naming only the taken steps is enough: a model with these and more could add only
            // loops over bonus cells off the path.
            solver->addClause(model); // not these steps again
        }
    }
    return count;
}

} // namespace bench
