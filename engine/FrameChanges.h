#pragma once
// Whether anything a frame shows may have changed since the window last drew
// one. Every change to how something looks marks it: a node moved, scaled,
// turned, tinted, faded, shown or hidden, a child come, gone or moved in z, a
// sprite's picture, a label's text, live particles, a scene replaced. (A
// sprite moved or scaled so little that its picture lands on the very same
// pixels shows nothing new: see PixelPlacement.h.) The
// window draws only frames that are marked, so a screen standing still costs
// no drawing and no showing. When unsure, mark: a frame drawn in vain costs a
// little, a frame not drawn shows a stale picture.

#include <atomic>

namespace engine {

namespace detail {
inline std::atomic<bool> frameChanged{true};
}

inline void markFrameChanged() {
    detail::frameChanged.store(true, std::memory_order_relaxed);
}

// Whether a change was marked since the last call; the mark is cleared.
inline bool takeFrameChanged() {
    return detail::frameChanged.exchange(false, std::memory_order_relaxed);
}

// Sets a field that shows on the screen, marking the frame when the value changes.
template <class T> void setShown(T& field, const T& value) {
    if (!(field == value)) {
        field = value;
        markFrameChanged();
    }
}

} // namespace engine
