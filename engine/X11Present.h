#pragma once
// Shows the window's frame on an X11 display without waiting for the X
// server. The game draws the frame straight into an image whose memory the
// server shares with it (the MIT-SHM extension), which is then put onto the
// window with one request a run of rows and a flush: no copy on the way.
// The server's note that it has read the image is awaited only before the
// next frame is drawn into it, which at 60 frames a second has long come by
// then. SDL's own put waits for the server's reply on every frame.
//
// Built only where the game runs on X11 (not for the browser); anything
// missing (no X11 window, no MIT-SHM, a display that cannot share memory
// with the game, CANDYTRAIL_X11_SHM=0) makes open() say why in one line and
// return null, and the window is shown by SDL's put as before.

#include <cstdint>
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
    // A present for `window` whose image is a frame of width x height in
    // the SDL pixel format `format` (the window's own pixels', so that a
    // frame is drawn into either alike), or null. The present owns its own
    // connection to the window's display, the shared segment, the image over
    // it and the surface over that; the segment is marked for removal as
    // soon as the server holds it, so it goes with the game even when the
    // game is killed. The window must outlive the present.
    static std::unique_ptr<X11Present> open(SDL_Window* window, int width, int height, std::uint32_t format);
    virtual ~X11Present() = default;

    // The image as a surface to draw the frame into, owned by the present
    // and living as long as it. Written only after waitUntilRead().
    virtual SDL_Surface* frame() = 0;
    // Waits (a bounded while) until the server has read the image of the
    // last put. False when it did not answer in time or reported an error:
    // this present cannot go on.
    virtual bool waitUntilRead() = 0;
    // Sends the runs of rows from the image to the window, without waiting
    // for the server.
    virtual void put(const std::vector<RowRun>& runs) = 0;
    // The present has failed: waits, however long, until the server has
    // carried out everything sent on our connection (so that no late put
    // lands over the frames SDL's put shows from now on), then lets go of
    // the display. The image and its surface stay; nothing is put again.
    virtual void letGo() = 0;
};

} // namespace engine
