/*
 * Replaces, blends and adds pixel rows in registers of eight, with no loop of single pixels at the
 * end. The single-row functions let RowLoops do the whole registers, then give what its count
 * leaves over to throughPartRegister, and return the sum of the two. The functions for many rows
 * go through eachRow, which works out the split and the lane mask once for all rows. Both ways end
 * in inPartRegister, with a lambda that supplies the sums for one register. Nothing here asks
 * whether the processor has AVX2, so the caller must have done so.
 */
#include "engine/PixelRowsAvx2.h"

#include "engine/PixelLanes.h"

#include <immintrin.h>

namespace engine::avx2 {

namespace {

// Eight pixels to a register; widening and narrowing work within each half,
// so the pixels come back in their order.
struct Avx2 {
    using Reg = __m256i;
    static constexpr int kPixels = 8;

    static Reg load(const std::uint32_t* at) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    }
    static void store(std::uint32_t* at, Reg r) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), r); }
    static Reg zero() { return _mm256_setzero_si256(); }
    static Reg set32(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static Reg set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    // The values are listed from the lowest lane up, and blue is a pixel's lowest byte, so they
    // line up with pixels widened by widenLow and widenHigh.
    static Reg lanes16(short b, short g, short r, short a) {
        return _mm256_setr_epi16(b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a);
    }
    static Reg tintLanes(PixelTint t) { return lanes16(t.b, t.g, t.r, t.a); }
    // This takes pixels 0, 1, 4 and 5, and widenHigh takes 2, 3, 6 and 7. narrow packs by halves
    // as well, which puts them back as 0 to 7; a step in between that moved lanes across the
    // halves would break the order.
    static Reg widenLow(Reg r) { return _mm256_unpacklo_epi8(r, zero()); }
    static Reg widenHigh(Reg r) { return _mm256_unpackhi_epi8(r, zero()); }
    // The lanes are read as signed 16-bit numbers and capped to 0..255, so a sum must be below
    // 32768 when it gets here.
    static Reg narrow(Reg low, Reg high) { return _mm256_packus_epi16(low, high); }
    static Reg multiply16(Reg x, Reg y) { return _mm256_mullo_epi16(x, y); }
    static Reg multiplyHigh16(Reg x, Reg y) { return _mm256_mulhi_epu16(x, y); }
    static Reg shiftRight16(Reg x, int bits) { return _mm256_srli_epi16(x, bits); }
    static Reg add16(Reg x, Reg y) { return _mm256_add_epi16(x, y); }
    static Reg subtract16(Reg x, Reg y) { return _mm256_sub_epi16(x, y); }
    static Reg addSaturated8(Reg x, Reg y) { return _mm256_adds_epu8(x, y); }
    static Reg bitAnd(Reg x, Reg y) { return _mm256_and_si256(x, y); }
    static Reg bitOr(Reg x, Reg y) { return _mm256_or_si256(x, y); }
    static Reg bitAndNot(Reg mask, Reg x) { return _mm256_andnot_si256(mask, x); }
    static Reg equal32(Reg x, Reg y) { return _mm256_cmpeq_epi32(x, y); }
    // The mask has one bit for each of the 32 bytes, and all of them set make the int -1.
    static bool allSet(Reg mask) { return _mm256_movemask_epi8(mask) == -1; }
    // Each half holds two widened pixels; shufflelo spreads the alpha of the first over its four
    // lanes and shufflehi that of the second.
    static Reg alphaLanes(Reg wide) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)),
                                      _MM_SHUFFLE(3, 3, 3, 3));
    }
};

// The lanes of a register that a row's last `count` pixels (fewer than eight) fill.
__m256i firstLanes(int count) {
    // Each lane compares count with its own index: a count of 3 sets lanes 0, 1 and 2 to all ones
    // and clears the rest, and 0 clears all eight. Masked loads and stores go by the top bit of
    // each lane.
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// A row's last few pixels in one register loaded and stored in part: the
// lanes past the row read as clear pixels (which change nothing) and are
// not written back.
template <typename Pixels>
void inPartRegister(const std::uint32_t* source, std::uint32_t* target, __m256i lanes, Pixels pixels) {
    // Lanes that are masked out are not read from memory, so the register may reach past the end
    // of the buffer without a fault.
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source), lanes);
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(target), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(target), lanes, pixels(s, d));
}

template <typename Pixels>
int throughPartRegister(const std::uint32_t* source, std::uint32_t* target, int count, Pixels pixels) {
    // A full register or more is not for this path, and 0 adds nothing to the caller's count.
    if (count <= 0 || count >= Avx2::kPixels) {
        return 0;
    }
    inPartRegister(source, target, firstLanes(count), pixels);
    return count;
}

// Rows of `count` pixels each: whole registers by `wholeRow`, the last few
// pixels of every row through `pixels` in a register loaded in part.
template <typename WholeRow, typename Pixels>
void eachRow(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* target,
             std::ptrdiff_t targetStride, int count, int rows, WholeRow wholeRow, Pixels pixels) {
    // The division drops the rest: 21 pixels give 21 / 8 * 8 = 16 and leave 5 for the masked
    // register. Below eight pixels whole is 0 and the entire row goes through the mask.
    const int whole = count / Avx2::kPixels * Avx2::kPixels;
    // When the count divides by eight this mask is empty, and the test in the loop keeps it from
    // being used.
    const __m256i lanes = firstLanes(count - whole);
    for (int row = 0; row < rows; ++row, source += sourceStride, target += targetStride) {
        wholeRow(source, target, whole);
        if (whole < count) {
            inPartRegister(source + whole, target + whole, lanes, pixels);
        }
    }
}

} // namespace

int replaceRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint) {
    // The count that the loop returns marks where the rest begins, so it must be the number of
    // pixels really written.
    const int whole = RowLoops<Avx2>::replace(source, target, count, tint);
    const __m256i tints = Avx2::tintLanes(tint);
    // The second register holds the target's old pixels, which a replacement does not need.
    return whole +
           throughPartRegister(source + whole, target + whole, count - whole,
                               [&](__m256i s, __m256i) { return RowLoops<Avx2>::replaced(s, tints); });
}

int blendRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint, BlendSums sums) {
    const int whole = RowLoops<Avx2>::blend(source, target, count, tint, sums);
    // Plain implies untinted, but not the other way round: an untinted picture may still ask for
    // the Exact sums, so both are passed on.
    const bool untinted = tint.isNone(), plain = untinted && sums == BlendSums::Plain;
    const __m256i tints = Avx2::tintLanes(tint);
    return whole +
           throughPartRegister(source + whole, target + whole, count - whole, [&](__m256i s, __m256i d) {
               return RowLoops<Avx2>::blended(s, d, tints, untinted, plain);
           });
}

int addRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint) {
    const int whole = RowLoops<Avx2>::add(source, target, count, tint);
    const __m256i tints = Avx2::tintLanes(tint);
    return whole +
           throughPartRegister(source + whole, target + whole, count - whole,
                               [&](__m256i s, __m256i d) { return RowLoops<Avx2>::added(s, d, tints); });
}

void blendRows(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* target,
               std::ptrdiff_t targetStride, int count, int rows, PixelTint tint, BlendSums sums) {
    const bool untinted = tint.isNone(), plain = untinted && sums == BlendSums::Plain;
    const __m256i tints = Avx2::tintLanes(tint);
    // The lambdas hold the tint and flags by reference, which works because eachRow runs them
    // before it returns.
    eachRow(
        source, sourceStride, target, targetStride, count, rows,
        [&](const std::uint32_t* s, std::uint32_t* t, int whole) {
            // Here whole is a multiple of eight, so no rest is left and the returned count can be
            // ignored.
            RowLoops<Avx2>::blend(s, t, whole, tint, sums);
        },
        [&](__m256i s, __m256i d) { return RowLoops<Avx2>::blended(s, d, tints, untinted, plain); });
}

void addRows(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* target,
             std::ptrdiff_t targetStride, int count, int rows, PixelTint tint) {
    const __m256i tints = Avx2::tintLanes(tint);
    // The strides move the pointers from row start to row start, however many pixels of a row were
    // done.
    eachRow(
        source, sourceStride, target, targetStride, count, rows,
        [&](const std::uint32_t* s, std::uint32_t* t, int whole) { RowLoops<Avx2>::add(s, t, whole, tint); },
        [&](__m256i s, __m256i d) { return RowLoops<Avx2>::added(s, d, tints); });
}

} // namespace engine::avx2
