#include "engine/X11Present.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

// How long the server may take to read a put before the game stops
// counting on it: far beyond any frame, short enough not to look hung.
constexpr std::chrono::milliseconds kLongestRead{500};

// Xlib has one error handler for the whole process, and its default one
// ends the process. While a trap lives, an error on the trapped connection
// is noted instead; errors on any other connection (SDL's) go on to the
// handler that was there before.
class ServerErrorTrap {
  public:
    explicit ServerErrorTrap(Display* display) : before_(XSetErrorHandler(&noteError)) {
        trapped_ = display;
        handlerBefore_ = before_;
        errorSeen_ = false;
    }
    ~ServerErrorTrap() {
        XSetErrorHandler(before_);
        trapped_ = nullptr;
    }
    ServerErrorTrap(const ServerErrorTrap&) = delete;
    ServerErrorTrap& operator=(const ServerErrorTrap&) = delete;

    bool errorSeen() const { return errorSeen_; }

  private:
    static int noteError(Display* display, XErrorEvent* error) {
        if (display == trapped_) {
            errorSeen_ = true;
            return 0;
        }
        return handlerBefore_ ? handlerBefore_(display, error) : 0;
    }

    XErrorHandler before_;
    // Only the main thread sets a trap; errors of the trapped connection
    // are handled in its own calls, on that thread.
    static inline Display* trapped_ = nullptr;
    static inline XErrorHandler handlerBefore_ = nullptr;
    static inline bool errorSeen_ = false;
};

void sayShownBySdl(const std::string& why) {
    std::fprintf(stderr, "the window is shown by SDL's put: %s\n", why.c_str());
}

bool refusedByEnvironment() {
    const char* setting = std::getenv("CANDYTRAIL_X11_SHM");
    return setting && std::strcmp(setting, "0") == 0;
}

// The image that shares its memory with the X server, and the window it goes to.
class SharedImagePresent final : public X11Present {
  public:
    SharedImagePresent() { segment_.shmid = -1; }
    ~SharedImagePresent() override;
    SharedImagePresent(const SharedImagePresent&) = delete;
    SharedImagePresent& operator=(const SharedImagePresent&) = delete;

    // Sets up everything on the display SDL uses; the reason when it cannot.
    std::string setUp(const SDL_SysWMinfo& window, int width, int height, std::uint32_t format);

    SDL_Surface* frame() override { return frame_; }
    bool waitUntilRead() override;
    void put(const std::vector<RowRun>& runs) override;
    void letGo() override;

  private:
    std::string makeImage(Visual* visual, int depth, int width, int height, std::uint32_t format);
    // Whether the image's pixels are laid out as SDL's `format` lays them.
    bool laidOutAs(std::uint32_t format) const;
    std::string shareImageMemory();
    std::string makeFrameSurface(std::uint32_t format);
    // Takes the events of our connection: the server's notes that it read a put.
    void takeEvents();

    Display* display_ = nullptr; // our own connection, closed by letGo()
    Window window_ = 0;          // SDL's window
    GC gc_ = nullptr;
    XImage* image_ = nullptr;      // its pixels are the segment's
    SDL_Surface* frame_ = nullptr; // over the segment's pixels too; owned
    XShmSegmentInfo segment_{};
    bool attached_ = false; // the server holds the segment
    int completionType_ = 0;
    bool putPending_ = false; // a put the server may still be reading
    bool refused_ = false;    // the server reported an error on a put
    bool segmentRemoved_ = false;
};

SharedImagePresent::~SharedImagePresent() {
    SDL_FreeSurface(frame_); // leaves the segment's pixels alone
    if (image_) {
        image_->data = nullptr; // the segment's memory, not the image's own
        XDestroyImage(image_);
    }
    letGo();
    if (segment_.shmaddr) {
        shmdt(segment_.shmaddr);
    }
    if (segment_.shmid >= 0 && !segmentRemoved_) {
        shmctl(segment_.shmid, IPC_RMID, nullptr);
    }
}

std::string SharedImagePresent::setUp(const SDL_SysWMinfo& window, int width, int height,
                                      std::uint32_t format) {
    const char* displayName = DisplayString(window.info.x11.display);
    display_ = XOpenDisplay(displayName);
    if (!display_) {
        return std::string("cannot open a connection of its own to the display ") + displayName;
    }
    int major = 0, minor = 0;
    Bool sharedPixmaps = False;
    if (!XShmQueryVersion(display_, &major, &minor, &sharedPixmaps)) {
        return "the display has no MIT-SHM";
    }
    window_ = window.info.x11.window;
    XWindowAttributes attributes{};
    {
        ServerErrorTrap trap(display_);
        if (!XGetWindowAttributes(display_, window_, &attributes) || trap.errorSeen()) {
            return "the window cannot be looked at on our own connection";
        }
    }
    if (std::string why = makeImage(attributes.visual, attributes.depth, width, height, format);
        !why.empty()) {
        return why;
    }
    if (std::string why = shareImageMemory(); !why.empty()) {
        return why;
    }
    if (std::string why = makeFrameSurface(format); !why.empty()) {
        return why;
    }
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    completionType_ = XShmGetEventBase(display_) + ShmCompletion;
    return {};
}

std::string SharedImagePresent::makeImage(Visual* visual, int depth, int width, int height,
                                          std::uint32_t format) {
    image_ = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment_,
                             static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image_) {
        return "the display makes no shared image";
    }
    if (!laidOutAs(format)) {
        return "the display's pixels are laid out unlike the window's (" +
               std::to_string(image_->bits_per_pixel) + " bits)";
    }
    return {};
}

std::string SharedImagePresent::shareImageMemory() {
    const std::size_t bytes =
        static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(image_->height);
    // Only this user's processes (the X server runs as root or as the player) may attach it.
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        return std::string("no shared memory: ") + std::strerror(errno);
    }
    void* memory = shmat(segment_.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        return std::string("the shared memory cannot be mapped: ") + std::strerror(errno);
    }
    segment_.shmaddr = image_->data = static_cast<char*>(memory);
    segment_.readOnly = False;
    ServerErrorTrap trap(display_);
    const bool sent = XShmAttach(display_, &segment_);
    XSync(display_, False);
    // From here the segment lives only as long as the server or we hold it.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    segmentRemoved_ = true;
    if (!sent || trap.errorSeen()) {
        return "the display cannot share memory with the game (a remote display?)";
    }
    attached_ = true;
    return {};
}

bool SharedImagePresent::laidOutAs(std::uint32_t format) const {
    int bits = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha)) {
        return false;
    }
    const int nativeOrder = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
    return image_->bits_per_pixel == bits && image_->byte_order == nativeOrder && image_->red_mask == red &&
           image_->green_mask == green && image_->blue_mask == blue;
}

std::string SharedImagePresent::makeFrameSurface(std::uint32_t format) {
    frame_ = SDL_CreateRGBSurfaceWithFormatFrom(image_->data, image_->width, image_->height,
                                                image_->bits_per_pixel, image_->bytes_per_line, format);
    if (!frame_) {
        return std::string("the shared image cannot be drawn into: ") + SDL_GetError();
    }
    return {};
}

void SharedImagePresent::takeEvents() {
    // One read of the connection, then the events it brought, from the queue.
    for (int queued = XEventsQueued(display_, QueuedAfterReading); queued > 0; --queued) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == completionType_) {
            putPending_ = false;
        }
    }
}

bool SharedImagePresent::waitUntilRead() {
    if (!display_) {
        return false;
    }
    if (!putPending_) {
        return true;
    }
    ServerErrorTrap trap(display_);
    const auto giveUp = std::chrono::steady_clock::now() + kLongestRead;
    for (;;) {
        takeEvents();
        if (refused_ || trap.errorSeen()) {
            sayShownBySdl("the X server refused a put");
            return false;
        }
        if (!putPending_) {
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            sayShownBySdl("the X server did not answer a put");
            return false;
        }
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()) + 1);
    }
}

void SharedImagePresent::letGo() {
    if (!display_) {
        return;
    }
    // Closing waits for the server: an error it reports then ends nothing.
    ServerErrorTrap trap(display_);
    if (attached_) {
        XShmDetach(display_, &segment_);
        attached_ = false;
    }
    if (gc_) {
        XFreeGC(display_, gc_);
        gc_ = nullptr;
    }
    XCloseDisplay(display_); // the server lets go of all our connection held
    display_ = nullptr;
    putPending_ = false;
}

void SharedImagePresent::put(const std::vector<RowRun>& runs) {
    if (runs.empty() || !display_) {
        return;
    }
    ServerErrorTrap trap(display_);
    const unsigned width = static_cast<unsigned>(image_->width);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The server orders the puts: a note that it read the last says it read them all.
        const bool last = i + 1 == runs.size();
        XShmPutImage(display_, window_, gc_, image_, 0, runs[i].top, 0, runs[i].top, width,
                     static_cast<unsigned>(runs[i].count), last ? True : False);
    }
    XFlush(display_);
    putPending_ = true;
    refused_ = refused_ || trap.errorSeen();
}

} // namespace

std::unique_ptr<X11Present> X11Present::open(SDL_Window* window, int width, int height,
                                             std::uint32_t format) {
    if (refusedByEnvironment()) {
        sayShownBySdl("CANDYTRAIL_X11_SHM=0");
        return nullptr;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        sayShownBySdl("the window is not on an X11 display");
        return nullptr;
    }
    auto present = std::make_unique<SharedImagePresent>();
    if (std::string why = present->setUp(info, width, height, format); !why.empty()) {
        sayShownBySdl(why);
        return nullptr;
    }
    return present;
}

} // namespace engine
