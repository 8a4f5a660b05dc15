#pragma once
// Timestamps of the frames of a real window, for the game's benchmarks: when
// each frame began, how long its step (input, actions, timers), its drawing
// and its showing took, whether it drew, and where in an automation script it
// happened (LINE:COMMAND_ARGUMENTS). Off unless the CANDYTRAIL_FRAME_LOG environment variable names a
// file; then one line a frame goes there:
//   frame N START_US CPU_US STEP_US DRAW_US SHOW_US DREW TURNING PLACE
// START_US is the wall clock in microseconds since 1970, so that a benchmark
// can set it beside the moment it started the process; CPU_US the processor
// time of the whole process (every thread) when the frame began, so that a
// stretch of frames tells the share of a core the game took.

#include <chrono>
#include <cstdio>
#include <string>

namespace engine {

class FrameLog {
  public:
    // Opens the file the environment names, once; later calls change nothing.
    void openFromEnvironment();
    bool isOn() const { return file_ != nullptr; }
    void close();

    // The frame begins now (before its input is handled).
    void beginFrame();
    // Its step, drawing and showing have ended.
    void stepped() { mark(stepped_); }
    void drawn() { mark(drawn_); }
    void shown() { mark(shown_); }
    // The frame ends; `drew` tells whether it put a new picture on the
    // screen, `turning` whether a page turn was on.
    void endFrame(bool drew, bool turning);
    // A line of its own about the run ("# " and the text), such as what draws the window.
    void note(const std::string& text);
    // Where the frames from now on happen (a script's line), shown in each line.
    void setPlace(std::string place) { place_ = std::move(place); }

  private:
    using SteadyClock = std::chrono::steady_clock;
    void mark(SteadyClock::time_point& at) const;

    std::FILE* file_ = nullptr;
    bool opened_ = false;
    unsigned long frames_ = 0;
    std::chrono::system_clock::time_point wallStart_;
    long long cpuStart_ = 0;
    SteadyClock::time_point start_;
    mutable SteadyClock::time_point stepped_, drawn_, shown_;
    std::string place_ = "-";
};

FrameLog& frameLog();

} // namespace engine
