/*
 * Takes times at the points of a frame and writes them as one line when it ends. Until
 * openFromEnvironment has opened a file the calls return without reading a clock. Within a frame
 * the order is beginFrame, the marks for step, drawing and showing, then endFrame.
 */
#include "engine/FrameLog.h"

#include <cstdlib>
#include <ctime>

namespace engine {

namespace {
long long microseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration_cast<std::chrono::microseconds>(span).count();
}

long long processCpuMicroseconds() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return static_cast<long long>(spent.tv_sec) * 1000000 + spent.tv_nsec / 1000;
}
} // namespace

void FrameLog::openFromEnvironment() {
    if (opened_) {
        return;
    }
    // Set before the environment is looked at, so a missing name or a failed open is not tried
    // again, nor is the file reopened after close.
    opened_ = true;
    const char* path = std::getenv("CANDYTRAIL_FRAME_LOG");
    if (!path || !*path) {
        return;
    }
    file_ = std::fopen(path, "w");
    if (!file_) {
        std::fprintf(stderr, "the frame log %s cannot be written; frames are not logged\n", path);
    }
}

void FrameLog::close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void FrameLog::note(const std::string& text) {
    if (file_) {
        std::fprintf(file_, "# %s\n", text.c_str());
    }
}

void FrameLog::beginFrame() {
    if (!file_) {
        return;
    }
    wallStart_ = std::chrono::system_clock::now();
    cpuStart_ = processCpuMicroseconds();
    // All four start equal, so a phase that is never marked keeps the start time, which endFrame
    // can recognise.
    start_ = stepped_ = drawn_ = shown_ = SteadyClock::now();
}

void FrameLog::mark(SteadyClock::time_point& at) const {
    if (file_) {
        at = SteadyClock::now();
    }
}

void FrameLog::endFrame(bool drew, bool turning) {
    if (!file_) {
        return;
    }
    // A phase that did not happen (nothing drawn) takes no time.
    if (drawn_ < stepped_) {
        drawn_ = stepped_;
    }
    // Must follow the test above, as it compares with the corrected drawn_. If the step ends at
    // 300 and nothing is drawn or shown, both become 300 and their spans are 0 instead of
    // negative.
    if (shown_ < drawn_) {
        shown_ = drawn_;
    }
    auto wall = std::chrono::duration_cast<std::chrono::microseconds>(wallStart_.time_since_epoch()).count();
    std::fprintf(file_, "frame %lu %lld %lld %lld %lld %lld %d %d %s\n", ++frames_,
                 static_cast<long long>(wall), cpuStart_, microseconds(stepped_ - start_),
                 microseconds(drawn_ - stepped_), microseconds(shown_ - drawn_), drew ? 1 : 0,
                 turning ? 1 : 0, place_.c_str());
}

FrameLog& frameLog() {
    static FrameLog instance;
    return instance;
}

} // namespace engine
