// A set of board cells as bits, cell i being bit i. One 64-bit word holds a board of up
// to 8 x 8; the game's largest board, 12 x 12, needs three. The searches are written once
// for any width and run on the narrowest set that fits the board (see `forBoardSize`).
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace levels {

template <int Words> class BasicCellSet {
  public:
    static constexpr int kBits = Words * 64;

    constexpr BasicCellSet() = default;
    [[nodiscard]] static constexpr BasicCellSet of(int cell) {
        BasicCellSet s;
        s.set(cell);
        return s;
    }
    // The cells 0 .. n - 1.
    [[nodiscard]] static constexpr BasicCellSet firstCells(int n) {
        BasicCellSet s;
        for (int i = 0; i < Words; ++i) {
            const int left = n - 64 * i;
            s.w_[i] = left >= 64 ? ~std::uint64_t{0} : left <= 0 ? 0 : (std::uint64_t{1} << left) - 1;
        }
        return s;
    }

    [[nodiscard]] constexpr bool test(int cell) const { return (w_[word(cell)] >> (cell & 63)) & 1; }
    constexpr void set(int cell) { w_[word(cell)] |= std::uint64_t{1} << (cell & 63); }
    constexpr void reset(int cell) { w_[word(cell)] &= ~(std::uint64_t{1} << (cell & 63)); }

    [[nodiscard]] constexpr bool any() const {
        std::uint64_t all = 0;
        for (std::uint64_t x : w_)
            all |= x;
        return all != 0;
    }
    constexpr explicit operator bool() const { return any(); }
    [[nodiscard]] constexpr int count() const {
        int n = 0;
        for (std::uint64_t x : w_)
            n += std::popcount(x);
        return n;
    }
    // The lowest cell of the set; kBits when it is empty.
    [[nodiscard]] constexpr int first() const {
        for (int i = 0; i < Words; ++i)
            if (w_[i])
                return 64 * i + std::countr_zero(w_[i]);
        return kBits;
    }
    // Takes the lowest cell out (for walking a set cell by cell).
    constexpr void dropFirst() {
        for (auto& x : w_)
            if (x) {
                x &= x - 1;
                return;
            }
    }
    // Calls f(cell) for each cell of the set, lowest first.
    template <class F> constexpr void forEach(F&& f) const {
        for (int i = 0; i < Words; ++i)
            for (std::uint64_t x = w_[i]; x; x &= x - 1)
                f(64 * i + std::countr_zero(x));
    }
    [[nodiscard]] constexpr BasicCellSet lowest() const { return any() ? of(first()) : BasicCellSet{}; }

    constexpr BasicCellSet& operator&=(const BasicCellSet& o) {
        for (int i = 0; i < Words; ++i)
            w_[i] &= o.w_[i];
        return *this;
    }
    constexpr BasicCellSet& operator|=(const BasicCellSet& o) {
        for (int i = 0; i < Words; ++i)
            w_[i] |= o.w_[i];
        return *this;
    }
    friend constexpr BasicCellSet operator&(BasicCellSet a, const BasicCellSet& b) { return a &= b; }
    friend constexpr BasicCellSet operator|(BasicCellSet a, const BasicCellSet& b) { return a |= b; }
    constexpr BasicCellSet operator~() const {
        BasicCellSet s;
        for (int i = 0; i < Words; ++i)
            s.w_[i] = ~w_[i];
        return s;
    }
    friend constexpr bool operator==(const BasicCellSet&, const BasicCellSet&) = default;

    // Every cell moved up (towards higher indices) or down by n, 0 < n < 64, as a round
    // over the board moves it (by one cell or one row); cells past either end fall off.
    // Without the general shift's word indexing, a set stays in registers.
    [[nodiscard]] constexpr BasicCellSet movedUp(int n) const {
        BasicCellSet s;
        s.w_[0] = w_[0] << n;
        for (int i = 1; i < Words; ++i)
            s.w_[i] = (w_[i] << n) | (w_[i - 1] >> (64 - n));
        return s;
    }
    [[nodiscard]] constexpr BasicCellSet movedDown(int n) const {
        BasicCellSet s;
        for (int i = 0; i + 1 < Words; ++i)
            s.w_[i] = (w_[i] >> n) | (w_[i + 1] << (64 - n));
        s.w_[Words - 1] = w_[Words - 1] >> n;
        return s;
    }

    // Every cell moved up by n (towards higher indices); cells past the top fall off.
    constexpr BasicCellSet operator<<(int n) const {
        BasicCellSet s;
        if (n > 0 && n < 64) // by less than a word, as a flood over the board moves
            return movedUp(n);
        const int words = n / 64, bits = n % 64;
        for (int i = Words - 1; i >= words; --i) {
            std::uint64_t x = w_[i - words] << bits;
            if (bits && i - words - 1 >= 0)
                x |= w_[i - words - 1] >> (64 - bits);
            s.w_[i] = x;
        }
        return s;
    }
    constexpr BasicCellSet operator>>(int n) const {
        BasicCellSet s;
        if (n > 0 && n < 64)
            return movedDown(n);
        const int words = n / 64, bits = n % 64;
        for (int i = 0; i + words < Words; ++i) {
            std::uint64_t x = w_[i + words] >> bits;
            if (bits && i + words + 1 < Words)
                x |= w_[i + words + 1] << (64 - bits);
            s.w_[i] = x;
        }
        return s;
    }

  private:
    static constexpr int word(int cell) { return Words == 1 ? 0 : cell >> 6; }
    std::array<std::uint64_t, Words> w_{};
};

// The narrowest set that holds the game's largest board, and the one-word set of the
// boards up to 8 x 8 (the sizes shipped so far), on which the searches run fastest.
using CellSet = BasicCellSet<3>;
using SmallCellSet = BasicCellSet<1>;

// Calls run(SetType{}) with the narrowest set type that holds a board of the given cells.
template <class Run> decltype(auto) forBoardSize(int cells, Run&& run) {
    if (cells <= SmallCellSet::kBits)
        return run(SmallCellSet{});
    if (cells <= BasicCellSet<2>::kBits)
        return run(BasicCellSet<2>{});
    return run(CellSet{});
}

} // namespace levels
