#pragma once
// The vector loops of PixelRows, written once for any width of register.
// `V` names the registers and the operations on them (SSE2's four pixels,
// AVX2's eight); each loop does whole registers and says how many pixels
// that was, leaving the rest of the row to a narrower one. Each pixel's
// channels are widened to 16-bit lanes so that products of two channels fit.
//
// Everything here has internal linkage: the file built for AVX2 includes it
// too, and its copies must never stand in for the ones every processor runs.

#include "engine/PixelRows.h"

#include <cstdint>

namespace engine {
namespace {

template <typename V> struct RowLoops {
    using R = typename V::Reg;

    static R alphaBits() { return V::set32(0xff000000u); }
    // The colour lanes of a widened pixel, and 255 in its alpha lane.
    static R colourLanes() { return V::lanes16(-1, -1, -1, 0); }
    static R fullAlphaLanes() { return V::lanes16(0, 0, 0, 255); }

    // x / 255 rounded down, exact for every 16-bit x.
    static R divide255(R x) { return V::shiftRight16(V::multiplyHigh16(x, V::set16(0x8081)), 7); }
    static R timesOver255(R x, R y) { return divide255(V::multiply16(x, y)); }
    static R timesOver256(R x, R y) { return V::shiftRight16(V::multiply16(x, y), 8); }

    // All bits set in each pixel whose alpha is `alpha` (given in alphaBits).
    static R alphaIs(R pixels, R alpha) { return V::equal32(V::bitAnd(pixels, alphaBits()), alpha); }
    static R select(R mask, R chosen, R other) {
        return V::bitOr(V::bitAnd(mask, chosen), V::bitAndNot(mask, other));
    }

    // A sum on widened lanes applied to the low and the high pixels of each register.
    template <typename Lanes> static R onPairs(R source, R target, Lanes lanes) {
        return V::narrow(lanes(V::widenLow(source), V::widenLow(target)),
                         lanes(V::widenHigh(source), V::widenHigh(target)));
    }

    static R blendPlain(R s, R d) {
        const R a = V::alphaLanes(s);
        const R sourceWeight = V::bitOr(V::bitAnd(a, colourLanes()), fullAlphaLanes());
        const R keep = V::subtract16(V::set16(255), a);
        return V::add16(timesOver256(s, sourceWeight), timesOver256(d, keep));
    }

    static R blendExact(R s, R d, R tints, bool tinted) {
        if (tinted) {
            s = timesOver255(s, tints);
        }
        const R a = V::alphaLanes(s);
        const R sourceWeight = V::bitOr(V::bitAnd(a, colourLanes()), fullAlphaLanes());
        const R keep = V::subtract16(V::set16(255), a);
        return V::add16(timesOver255(s, sourceWeight), timesOver255(d, keep));
    }

    // What a register of pixels becomes: the source tinted in place of the
    // target, blended onto it, or added to it. The loops below do rows of
    // whole registers with them; a row's last few go through them in
    // registers loaded and stored in part (PixelRowsAvx2).
    static R replaced(R s, R tints) {
        return onPairs(s, V::zero(), [&](R sw, R) { return timesOver255(sw, tints); });
    }

    static R blended(R s, R d, R tints, bool untinted, bool plain) {
        const R clear = alphaIs(s, V::zero());
        if (V::allSet(clear)) {
            return d;
        }
        const R opaque = alphaIs(s, alphaBits());
        if (untinted && V::allSet(opaque)) {
            return s;
        }
        if (!plain) {
            return onPairs(s, d, [&](R sw, R dw) { return blendExact(sw, dw, tints, !untinted); });
        }
        // Plain sums leave opaque and clear pixels to be copied and kept whole.
        return select(opaque, s, select(clear, d, onPairs(s, d, blendPlain)));
    }

    static R added(R s, R d, R tints) {
        // What each pixel adds: its colour times its alpha, nothing to the alpha.
        const R add = onPairs(s, V::zero(), [&](R sw, R) {
            sw = timesOver255(sw, tints);
            return timesOver255(sw, V::bitAnd(V::alphaLanes(sw), colourLanes()));
        });
        return V::addSaturated8(d, add);
    }

    static int replace(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint) {
        const R tints = V::tintLanes(tint);
        int i = 0;
        for (; i + V::kPixels <= count; i += V::kPixels) {
            V::store(target + i, replaced(V::load(source + i), tints));
        }
        return i;
    }

    static int blend(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint,
                     BlendSums sums) {
        const bool untinted = tint.isNone();
        const bool plain = untinted && sums == BlendSums::Plain;
        const R tints = V::tintLanes(tint);
        int i = 0;
        for (; i + V::kPixels <= count; i += V::kPixels) {
            const R s = V::load(source + i);
            // Clear pixels leave the target as it is, unread.
            if (!V::allSet(alphaIs(s, V::zero()))) {
                V::store(target + i, blended(s, V::load(target + i), tints, untinted, plain));
            }
        }
        return i;
    }

    static int add(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint) {
        const R tints = V::tintLanes(tint);
        int i = 0;
        for (; i + V::kPixels <= count; i += V::kPixels) {
            const R s = V::load(source + i);
            if (!V::allSet(alphaIs(s, V::zero()))) {
                V::store(target + i, added(s, V::load(target + i), tints));
            }
        }
        return i;
    }
};

} // namespace
} // namespace engine
