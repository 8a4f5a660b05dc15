#include "engine/PixelRows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The sums are SDL's own (see BlendSums), so a picture looks the same
// whoever puts it down.

namespace engine {

namespace {

// One pixel at a time: the tails the vector loops leave, and every pixel
// where the processor has no vectors.

std::uint32_t divide255(std::uint32_t x) {
    return x / 255;
}

struct Channels {
    std::uint32_t b, g, r, a;
};

Channels channelsOf(std::uint32_t pixel) {
    return {pixel & 0xff, (pixel >> 8) & 0xff, (pixel >> 16) & 0xff, pixel >> 24};
}

std::uint32_t pixelOf(Channels c) {
    return c.b | (c.g << 8) | (c.r << 16) | (c.a << 24);
}

Channels tinted(std::uint32_t pixel, PixelTint tint) {
    Channels c = channelsOf(pixel);
    return {divide255(c.b * tint.b), divide255(c.g * tint.g), divide255(c.r * tint.r),
            divide255(c.a * tint.a)};
}

std::uint32_t blendPlainPixel(std::uint32_t source, std::uint32_t target) {
    const Channels s = channelsOf(source), d = channelsOf(target);
    if (s.a == 255) {
        return source;
    }
    const std::uint32_t keep = 255 - s.a;
    auto mix = [&](std::uint32_t from, std::uint32_t to) { return ((from * s.a) >> 8) + ((to * keep) >> 8); };
    return pixelOf({mix(s.b, d.b), mix(s.g, d.g), mix(s.r, d.r), mix(255, d.a)});
}

std::uint32_t blendExactPixel(std::uint32_t source, std::uint32_t target, PixelTint tint) {
    const Channels s = tinted(source, tint), d = channelsOf(target);
    const std::uint32_t keep = 255 - s.a;
    auto mix = [&](std::uint32_t from, std::uint32_t to) {
        return divide255(from * s.a) + divide255(to * keep);
    };
    return pixelOf({mix(s.b, d.b), mix(s.g, d.g), mix(s.r, d.r), s.a + divide255(d.a * keep)});
}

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
// Four pixels at a time: each pixel's channels widened to 16-bit lanes, two
// pixels to a register, so products of two channels fit.
namespace four {

__m128i alphaBits() {
    return _mm_set1_epi32(static_cast<int>(0xff000000u));
}

// The colour lanes of a widened pair, and 255 in its alpha lanes.
__m128i colourLanes() {
    return _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
}

__m128i fullAlphaLanes() {
    return _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
}

// x / 255 rounded down, exact for every 16-bit x.
__m128i divide255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

__m128i timesOver255(__m128i x, __m128i y) {
    return divide255(_mm_mullo_epi16(x, y));
}

__m128i timesOver256(__m128i x, __m128i y) {
    return _mm_srli_epi16(_mm_mullo_epi16(x, y), 8);
}

// Each pixel's alpha in all four of its lanes.
__m128i alphaLanes(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

__m128i tintLanes(PixelTint t) {
    return _mm_setr_epi16(t.b, t.g, t.r, t.a, t.b, t.g, t.r, t.a);
}

// All bits set in each pixel whose alpha is `alpha`.
__m128i alphaIs(__m128i pixels, __m128i alpha) {
    return _mm_cmpeq_epi32(_mm_and_si128(pixels, alphaBits()), alpha);
}

bool all(__m128i mask) {
    return _mm_movemask_epi8(mask) == 0xffff;
}

__m128i select(__m128i mask, __m128i chosen, __m128i other) {
    return _mm_or_si128(_mm_and_si128(mask, chosen), _mm_andnot_si128(mask, other));
}

__m128i load(const std::uint32_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

void store(std::uint32_t* at, __m128i pixels) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), pixels);
}

// Applies a sum on widened lanes to the low and the high pair of pixels.
template <typename Lanes> __m128i onPairs(__m128i source, __m128i target, Lanes lanes) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low = lanes(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero));
    __m128i high = lanes(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero));
    return _mm_packus_epi16(low, high);
}

__m128i blendPlain(__m128i s, __m128i d) {
    const __m128i a = alphaLanes(s);
    const __m128i sourceWeight = _mm_or_si128(_mm_and_si128(a, colourLanes()), fullAlphaLanes());
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(timesOver256(s, sourceWeight), timesOver256(d, keep));
}

__m128i blendExact(__m128i s, __m128i d, __m128i tints) {
    s = timesOver255(s, tints);
    const __m128i a = alphaLanes(s);
    const __m128i sourceWeight = _mm_or_si128(_mm_and_si128(a, colourLanes()), fullAlphaLanes());
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(timesOver255(s, sourceWeight), timesOver255(d, keep));
}

} // namespace four
#endif

} // namespace

void replaceRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint) {
    if (tint.isNone()) {
        std::memcpy(target, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i tints = four::tintLanes(tint);
    for (; i + 4 <= count; i += 4) {
        four::store(target + i,
                    four::onPairs(four::load(source + i), _mm_setzero_si128(),
                                  [&](__m128i s, __m128i) { return four::timesOver255(s, tints); }));
    }
#endif
    for (; i < count; ++i) {
        target[i] = pixelOf(tinted(source[i], tint));
    }
}

void blendRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint, BlendSums sums) {
    const bool untinted = tint.isNone();
    const bool plain = untinted && sums == BlendSums::Plain;
    int i = 0;
#if defined(__SSE2__)
    const __m128i tints = four::tintLanes(tint);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = four::load(source + i);
        const __m128i clear = four::alphaIs(s, _mm_setzero_si128());
        if (four::all(clear)) {
            continue;
        }
        const __m128i opaque = four::alphaIs(s, four::alphaBits());
        if (untinted && four::all(opaque)) {
            four::store(target + i, s);
            continue;
        }
        const __m128i d = four::load(target + i);
        if (!plain) {
            four::store(target + i, four::onPairs(s, d, [&](__m128i sw, __m128i dw) {
                            return four::blendExact(sw, dw, tints);
                        }));
            continue;
        }
        const __m128i blended = four::onPairs(s, d, four::blendPlain);
        four::store(target + i, four::select(opaque, s, four::select(clear, d, blended)));
    }
#endif
    for (; i < count; ++i) {
        if (!isTransparent(source[i])) {
            target[i] =
                plain ? blendPlainPixel(source[i], target[i]) : blendExactPixel(source[i], target[i], tint);
        }
    }
}

void addRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i tints = four::tintLanes(tint);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = four::load(source + i);
        if (four::all(four::alphaIs(s, _mm_setzero_si128()))) {
            continue;
        }
        // What each pixel adds: its colour times its alpha, nothing to the alpha.
        const __m128i added = four::onPairs(s, _mm_setzero_si128(), [&](__m128i sw, __m128i) {
            sw = four::timesOver255(sw, tints);
            return four::timesOver255(sw, _mm_and_si128(four::alphaLanes(sw), four::colourLanes()));
        });
        four::store(target + i, _mm_adds_epu8(four::load(target + i), added));
    }
#endif
    for (; i < count; ++i) {
        if (!isTransparent(source[i])) {
            target[i] = addPixel(source[i], target[i], tint);
        }
    }
}

} // namespace engine
