/*
 * Replaces, blends or adds rows of pixels. An untinted replacement is a plain memory copy; other
 * calls are handed over whole where AVX2 is built in, present and allowed. Otherwise one index, i,
 * runs through up to three stages that each take up where the last stopped: the SSE2 loop, a
 * padded register for the remainder, then single pixels. The stages must agree to the bit, or the
 * end of a row would look different from its start. The functions for many rows make the AVX2
 * choice themselves and fall back on the single-row ones.
 */
#include "engine/PixelRows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include "engine/PixelLanes.h"

#include <emmintrin.h>
#endif
#if defined(CANDYTRAIL_AVX2_ROWS)
#include "engine/PixelRowsAvx2.h"
#endif

// The sums are SDL's own (see BlendSums), so a picture looks the same
// whoever puts it down. A row goes eight pixels at a time where the
// processor has AVX2, then four (SSE2), the last few with room around them
// to make four; one at a time only where the processor has no vectors.

namespace engine {

namespace {

// One pixel at a time: the tails the vector loops leave, and every pixel
// where the processor has no vectors.

std::uint32_t divide255(std::uint32_t x) {
    // Whole-number division drops the fraction. The product of two channels is at most 255 * 255 =
    // 65025, so the result is at most 255 again.
    return x / 255;
}

// Held in 32 bits each, so that products and sums of channels do not wrap before they are divided
// or capped.
struct Channels {
    std::uint32_t b, g, r, a;
};

// Blue is the lowest byte: 0x80FF4020 gives b 0x20, g 0x40, r 0xFF and a 0x80. Alpha needs no
// mask, since the shift leaves nothing above it.
Channels channelsOf(std::uint32_t pixel) {
    return {pixel & 0xff, (pixel >> 8) & 0xff, (pixel >> 16) & 0xff, pixel >> 24};
}

// Nothing is masked here, so each channel must already be at most 255; a larger one would spill
// into its neighbour's bits.
std::uint32_t pixelOf(Channels c) {
    return c.b | (c.g << 8) | (c.r << 16) | (c.a << 24);
}

// A factor of 128 turns 200 into 25600 / 255 = 100. Alpha is scaled as well, so whoever weighs by
// alpha afterwards must take it from this result and not from the source pixel.
Channels tinted(std::uint32_t pixel, PixelTint tint) {
    Channels c = channelsOf(pixel);
    return {divide255(c.b * tint.b), divide255(c.g * tint.g), divide255(c.r * tint.r),
            divide255(c.a * tint.a)};
}

// Dividing by 256 loses a little: white over opaque white at alpha 128 gives (255 * 128 >> 8) +
// (255 * 127 >> 8) = 127 + 126 = 253. At alpha 0 the target would darken too, from 255 to 254, so
// blendRow passes over transparent pixels before it calls this.
std::uint32_t blendPlainPixel(std::uint32_t source, std::uint32_t target) {
    const Channels s = channelsOf(source), d = channelsOf(target);
    // By the sums below an opaque 255 would come out as 254.
    if (s.a == 255) {
        return source;
    }
    const std::uint32_t keep = 255 - s.a;
    auto mix = [&](std::uint32_t from, std::uint32_t to) { return ((from * s.a) >> 8) + ((to * keep) >> 8); };
    // Alpha goes through the same sum with 255 as its source value, so that the source's alpha
    // counts once and not squared.
    return pixelOf({mix(s.b, d.b), mix(s.g, d.g), mix(s.r, d.r), mix(255, d.a)});
}

// White over opaque white at alpha 128 gives 128 + 127 = 255 here, with no loss. Where the tint
// brings alpha down to 0, keep is 255 and the target comes back unchanged.
std::uint32_t blendExactPixel(std::uint32_t source, std::uint32_t target, PixelTint tint) {
    const Channels s = tinted(source, tint), d = channelsOf(target);
    const std::uint32_t keep = 255 - s.a;
    auto mix = [&](std::uint32_t from, std::uint32_t to) {
        return divide255(from * s.a) + divide255(to * keep);
    };
    return pixelOf({mix(s.b, d.b), mix(s.g, d.g), mix(s.r, d.r), s.a + divide255(d.a * keep)});
}

// Tint comes first, then alpha: an untinted red of 200 at alpha 128 adds 25600 / 255 = 100, so a
// target red of 180 would reach 280 and stops at 255.
std::uint32_t addPixel(std::uint32_t source, std::uint32_t target, PixelTint tint) {
    const Channels s = tinted(source, tint), d = channelsOf(target);
    auto add = [&](std::uint32_t to, std::uint32_t from) {
        return std::min(255u, to + divide255(from * s.a));
    };
    return pixelOf({add(d.b, s.b), add(d.g, s.g), add(d.r, s.r), d.a});
}

bool isTransparent(std::uint32_t pixel) {
    return (pixel >> 24) == 0;
}

#if defined(__SSE2__)
// Four pixels to a register: there on every x86-64.
struct Sse2 {
    using Reg = __m128i;
    static constexpr int kPixels = 4;

    // Loads and stores are the unaligned kind, since a row may begin at any pixel.
    static Reg load(const std::uint32_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
    static void store(std::uint32_t* at, Reg r) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), r); }
    static Reg zero() { return _mm_setzero_si128(); }
    static Reg set32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static Reg set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static Reg lanes16(short b, short g, short r, short a) { return _mm_setr_epi16(b, g, r, a, b, g, r, a); }
    static Reg tintLanes(PixelTint t) { return lanes16(t.b, t.g, t.r, t.a); }
    // Zero bytes set between the pixels' own make 16-bit lanes b, g, r, a: two pixels here, the
    // other two in widenHigh. A product of two channels, at most 65025, then fits a lane.
    static Reg widenLow(Reg r) { return _mm_unpacklo_epi8(r, zero()); }
    static Reg widenHigh(Reg r) { return _mm_unpackhi_epi8(r, zero()); }
    // Packing reads the lanes as signed and caps them to 0..255, so they must be below 32768 to
    // come through as meant.
    static Reg narrow(Reg low, Reg high) { return _mm_packus_epi16(low, high); }
    static Reg multiply16(Reg x, Reg y) { return _mm_mullo_epi16(x, y); }
    static Reg multiplyHigh16(Reg x, Reg y) { return _mm_mulhi_epu16(x, y); }
    static Reg shiftRight16(Reg x, int bits) { return _mm_srli_epi16(x, bits); }
    static Reg add16(Reg x, Reg y) { return _mm_add_epi16(x, y); }
    static Reg subtract16(Reg x, Reg y) { return _mm_sub_epi16(x, y); }
    static Reg addSaturated8(Reg x, Reg y) { return _mm_adds_epu8(x, y); }
    static Reg bitAnd(Reg x, Reg y) { return _mm_and_si128(x, y); }
    static Reg bitOr(Reg x, Reg y) { return _mm_or_si128(x, y); }
    // The mask is the operand that is inverted: x stays where the mask is clear.
    static Reg bitAndNot(Reg mask, Reg x) { return _mm_andnot_si128(mask, x); }
    static Reg equal32(Reg x, Reg y) { return _mm_cmpeq_epi32(x, y); }
    static bool allSet(Reg mask) { return _mm_movemask_epi8(mask) == 0xffff; }
    // Spreads the fourth lane of each widened pixel, its alpha, over all four, so that one
    // multiplication weighs whole pixels.
    static Reg alphaLanes(Reg wide) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)),
                                   _MM_SHUFFLE(3, 3, 3, 3));
    }
};

// The last pixels of a row, fewer than a register holds, through the same
// vector loop by way of a register's worth of room: the source padded with
// clear pixels (which change nothing), only `count` pixels written back.
template <typename Loop>
int throughRoom(const std::uint32_t* source, std::uint32_t* target, int count, Loop loop) {
    // Either nothing is left or a full register is, which is not for this path; 0 leaves the
    // caller's index where it was.
    if (count <= 0 || count >= Sse2::kPixels) {
        return 0;
    }
    std::uint32_t from[Sse2::kPixels] = {}, onto[Sse2::kPixels] = {};
    std::copy_n(source, count, from);
    std::copy_n(target, count, onto);
    // The loop sees only the copies, so its full-width reads and writes cannot run past the end of
    // the row.
    loop(from, onto);
    std::copy_n(onto, count, target);
    return count;
}
#endif

bool widestAllowed = true;

#if defined(CANDYTRAIL_AVX2_ROWS)
// The processor is asked once, at the first call, but the switch is read each time, so
// allowWidestVectors acts from the next call on.
bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && widestAllowed;
}
#endif

} // namespace

void allowWidestVectors(bool allowed) {
    widestAllowed = allowed;
}

void replaceRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint) {
    if (tint.isNone()) {
        // The count must not be negative: the cast would turn it into a huge size.
        std::memcpy(target, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    int i = 0;
#if defined(CANDYTRAIL_AVX2_ROWS)
    if (hasAvx2()) {
        avx2::replaceRow(source, target, count, tint); // the whole row, its last few pixels too
        return;
    }
#endif
#if defined(__SSE2__)
    i += RowLoops<Sse2>::replace(source + i, target + i, count - i, tint);
    // Of 11 pixels the loop above takes 8 and this the other 3, which leaves nothing for the loop
    // of single pixels.
    i += throughRoom(source + i, target + i, count - i, [&](const std::uint32_t* s, std::uint32_t* t) {
        RowLoops<Sse2>::replace(s, t, Sse2::kPixels, tint);
    });
#endif
    for (; i < count; ++i) {
        target[i] = pixelOf(tinted(source[i], tint));
    }
}

void blendRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint, BlendSums sums) {
    int i = 0;
#if defined(CANDYTRAIL_AVX2_ROWS)
    if (hasAvx2()) {
        avx2::blendRow(source, target, count, tint, sums); // the whole row, its last few pixels too
        return;
    }
#endif
#if defined(__SSE2__)
    i += RowLoops<Sse2>::blend(source + i, target + i, count - i, tint, sums);
    i += throughRoom(source + i, target + i, count - i, [&](const std::uint32_t* s, std::uint32_t* t) {
        RowLoops<Sse2>::blend(s, t, Sse2::kPixels, tint, sums);
    });
#endif
    // A tint brings in the exact sums even where Plain is asked for, as the plain ones have no
    // place for it.
    const bool plain = tint.isNone() && sums == BlendSums::Plain;
    for (; i < count; ++i) {
        if (!isTransparent(source[i])) {
            target[i] =
                plain ? blendPlainPixel(source[i], target[i]) : blendExactPixel(source[i], target[i], tint);
        }
    }
}

void addRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint) {
    int i = 0;
#if defined(CANDYTRAIL_AVX2_ROWS)
    if (hasAvx2()) {
        avx2::addRow(source, target, count, tint); // the whole row, its last few pixels too
        return;
    }
#endif
#if defined(__SSE2__)
    i += RowLoops<Sse2>::add(source + i, target + i, count - i, tint);
    i += throughRoom(source + i, target + i, count - i, [&](const std::uint32_t* s, std::uint32_t* t) {
        RowLoops<Sse2>::add(s, t, Sse2::kPixels, tint);
    });
#endif
    for (; i < count; ++i) {
        // Alpha 0 would add nothing anyway; the test only saves the work, unlike the one in
        // blendRow.
        if (!isTransparent(source[i])) {
            target[i] = addPixel(source[i], target[i], tint);
        }
    }
}

void blendRows(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* target,
               std::ptrdiff_t targetStride, int count, int rows, PixelTint tint, BlendSums sums) {
#if defined(CANDYTRAIL_AVX2_ROWS)
    if (hasAvx2()) {
        avx2::blendRows(source, sourceStride, target, targetStride, count, rows, tint, sums);
        return;
    }
#endif
    // The strides are added to pixel pointers, so they count pixels and not bytes.
    for (int row = 0; row < rows; ++row, source += sourceStride, target += targetStride) {
        blendRow(source, target, count, tint, sums);
    }
}

void addRows(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* target,
             std::ptrdiff_t targetStride, int count, int rows, PixelTint tint) {
#if defined(CANDYTRAIL_AVX2_ROWS)
    if (hasAvx2()) {
        avx2::addRows(source, sourceStride, target, targetStride, count, rows, tint);
        return;
    }
#endif
    for (int row = 0; row < rows; ++row, source += sourceStride, target += targetStride) {
        addRow(source, target, count, tint);
    }
}

} // namespace engine
