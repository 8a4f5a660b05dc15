#pragma once
// Shows the window's frame on an X11 display without waiting for the X
// server. The frame as last shown lives in an image whose memory the server
// shares with the game (the MIT-SHM extension); the rows that changed are
// copied into it and put onto the window with one request a run and a
// flush. The server's note that it has read the image is awaited only
// before the image is written again, which at 60 frames a second has long
// come by then. SDL's own put waits for the server's reply on every frame.
//
// Built only where the game runs on X11 (not for the browser); anything
// missing (no X11 window, no MIT-SHM, a display that cannot share memory
// with the game, CANDYTRAIL_X11_SHM=0) makes open() say why in one line and
// return null, and the window is shown by SDL's put as before.

#include <cstddef>
#include <memory>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace engine {

// Rows `top` to `top + count - 1` of the frame, counted from its top.
struct RowRun {
    int top = 0;
    int count = 0;
};

class X11Present {
  public:
    // A present for `window` whose image has the size and pixel layout of
    // `pixels` (the window's own pixels, which the game draws into), or null.
    // The present owns its own connection to the window's display, the
    // shared segment and the image over it; the segment is marked for
    // removal as soon as the server holds it, so it goes with the game even
    // when the game is killed. The window must outlive the present.
    static std::unique_ptr<X11Present> open(SDL_Window* window, const SDL_Surface& pixels);
    virtual ~X11Present() = default;

    // Whether the image has the size and pixel layout of `pixels`.
    virtual bool fits(const SDL_Surface& pixels) const = 0;
    // The frame as last put, row by row: `pitch()` bytes from one row to
    // the next. Written only after waitUntilRead().
    virtual unsigned char* rows() = 0;
    virtual std::size_t pitch() const = 0;
    // Waits (a bounded while) until the server has read the image of the
    // last put. False when it did not answer in time or reported an error:
    // this present cannot go on.
    virtual bool waitUntilRead() = 0;
    // Sends the runs of rows from the image to the window, without waiting
    // for the server.
    virtual void put(const std::vector<RowRun>& runs) = 0;
};

} // namespace engine
