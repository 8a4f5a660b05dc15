/*
 * Puts PicoSAT, CaDiCaL and CryptoMiniSat behind SatBackend, so that one caller can feed them the
 * same signed clauses and read their models alike. The HAVE_ macros choose which adapters are
 * compiled, and PicoSAT must also load at run time to be listed as installed. Callers reach the
 * adapters through the function pointers in satSolvers(), then alternate adding clauses with
 * solving, reading values only after a satisfiable run.
 */
#include "SatBackends.h"

#include <cstdint>
#include <cstdlib>

#ifdef HAVE_PICOSAT
#include <dlfcn.h>

#include <type_traits>
extern "C" {
#include <picosat/picosat.h>
}
#endif
#ifdef HAVE_CADICAL
#include <cadical.hpp>
#endif
#ifdef HAVE_CRYPTOMINISAT
#include <cryptominisat5/cryptominisat.h>
#endif

namespace bench {

namespace {

#ifdef HAVE_PICOSAT
// CryptoMiniSat carries a PicoSAT of its own, built differently, under the same names.
// Linked in beside it, one of the two would serve both, and CryptoMiniSat stops on the
// first board whose simplification asks its copy for something ours lacks; so Debian's
// PicoSAT is loaded at run time, bound to its own functions, and called through these.
struct PicoSatLibrary {
    // dlsym returns untyped addresses, so each signature here must match picosat.h; the cast in
    // load() checks nothing.
    PicoSAT* (*init)() = nullptr;
    void (*reset)(PicoSAT*) = nullptr;
    int (*adjust)(PicoSAT*, int) = nullptr;
    int (*add)(PicoSAT*, int) = nullptr;
    int (*sat)(PicoSAT*, int) = nullptr;
    int (*deref)(PicoSAT*, int) = nullptr;
    const char* (*version)() = nullptr;

    // Null when the library cannot be loaded. The library stays loaded until the end.
    static const PicoSatLibrary* get() {
        // Loaded once, on the first call; a failure is kept too, as null, and not tried again.
        static const PicoSatLibrary* const loaded = load();
        return loaded;
    }

  private:
    static const PicoSatLibrary* load() {
        // RTLD_NOW makes an unresolved function fail here and not during a search; RTLD_LOCAL and
        // RTLD_DEEPBIND keep the two PicoSATs' names apart in both directions.
        void* handle = dlopen(PICOSAT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (!handle)
            return nullptr;
        static PicoSatLibrary library;
        bool found = true;
        auto bind = [&](auto& function, const char* name) {
            // One missing name leaves found false for good, so a half-filled table is not handed
            // out.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            found = found && function;
        };
        bind(library.init, "picosat_init");
        bind(library.reset, "picosat_reset");
        bind(library.adjust, "picosat_adjust");
        bind(library.add, "picosat_add");
        bind(library.sat, "picosat_sat");
        bind(library.deref, "picosat_deref");
        bind(library.version, "picosat_version");
        return found ? &library : nullptr;
    }
};

class PicoSat final : public SatBackend {
  public:
    // Needs get() to be non-null, which satSolvers() checks before listing this class. lib_ is
    // declared before solver_ because solver_ is initialised through it.
    explicit PicoSat(int variables) : lib_(*PicoSatLibrary::get()), solver_(lib_.init()) {
        lib_.adjust(solver_, variables);
    }
    ~PicoSat() override { lib_.reset(solver_); }
    PicoSat(const PicoSat&) = delete;
    PicoSat& operator=(const PicoSat&) = delete;
    void addClause(const std::vector<int>& literals) override {
        for (int lit : literals)
            lib_.add(solver_, lit);
        // 0 ends the clause, so an empty list adds the empty clause and solve() then returns
        // false.
        lib_.add(solver_, 0);
    }
    bool solve() override { return lib_.sat(solver_, -1) == PICOSAT_SATISFIABLE; }
    // deref gives 1, -1, or 0 for unknown; unknown reads as false.
    [[nodiscard]] bool value(int variable) const override { return lib_.deref(solver_, variable) > 0; }

  private:
    const PicoSatLibrary& lib_;
    PicoSAT* solver_; // owned
};
#endif

#ifdef HAVE_CADICAL
class Cadical final : public SatBackend {
  public:
    explicit Cadical(int /*variables*/) { solver_.set("quiet", 1); }
    void addClause(const std::vector<int>& literals) override {
        for (int lit : literals)
            solver_.add(lit);
        solver_.add(0);
    }
    // 10 is satisfiable, 20 unsatisfiable, 0 undecided.
    bool solve() override { return solver_.solve() == 10; }
    [[nodiscard]] bool value(int variable) const override {
        return const_cast<CaDiCaL::Solver&>(solver_).val(variable) > 0;
    }

  private:
    CaDiCaL::Solver solver_;
};
#endif

#ifdef HAVE_CRYPTOMINISAT
class CryptoMiniSat final : public SatBackend {
  public:
    explicit CryptoMiniSat(int variables) { solver_.new_vars(static_cast<std::size_t>(variables)); }
    void addClause(const std::vector<int>& literals) override {
        clause_.clear();
        // Variables count from 0 here and the sign is a flag: 3 becomes (2, false), -3 becomes (2,
        // true).
        for (int lit : literals)
            clause_.emplace_back(static_cast<std::uint32_t>(std::abs(lit) - 1), lit < 0);
        solver_.add_clause(clause_);
    }
    bool solve() override { return solver_.solve() == CMSat::l_True; }
    [[nodiscard]] bool value(int variable) const override {
        return solver_.get_model()[static_cast<std::size_t>(variable - 1)] == CMSat::l_True;
    }

  private:
    CMSat::SATSolver solver_; // one thread, its default
    std::vector<CMSat::Lit> clause_;
};
#endif

template <class Solver> [[maybe_unused]] std::unique_ptr<SatBackend> make(int variables) {
    return std::make_unique<Solver>(variables);
}

[[maybe_unused]] std::unique_ptr<SatBackend> missing(int /*variables*/) {
    return nullptr;
}

} // namespace

// Built on the first call and not changed after, so pointers to its entries stay valid while the
// program runs.
const std::vector<SatSolverKind>& satSolvers() {
    static const std::vector<SatSolverKind> kinds{
#ifdef HAVE_PICOSAT
        PicoSatLibrary::get()
            ? SatSolverKind{std::string("PicoSAT ") + PicoSatLibrary::get()->version(), true, make<PicoSat>}
            : SatSolverKind{"PicoSAT", false, missing},
#else
        {"PicoSAT", false, missing},
#endif
#ifdef HAVE_CADICAL
        {std::string("CaDiCaL ") + CaDiCaL::Solver::version(), true, make<Cadical>},
#else
        {"CaDiCaL", false, missing},
#endif
#ifdef HAVE_CRYPTOMINISAT
        {std::string("CryptoMiniSat ") + CMSat::SATSolver::get_version(), true, make<CryptoMiniSat>},
#else
        {"CryptoMiniSat", false, missing},
#endif
    };
    return kinds;
}

} // namespace bench
