#pragma once
// The wall clock the game reads for its timers, and local-time conversion.
// It follows the system clock by default; tests and automation scripts drive
// it by hand so that time can jump without waiting.

#include <ctime>

namespace engine {

class Clock {
  public:
    // Whole seconds of wall-clock time.
    std::time_t now() const;
    // Seconds that really passed since some fixed moment: setting the wall
    // clock (jump(), or the system's clock being set) does not move it.
    double steadySeconds() const;

    // Freezes the clock at `start`; from then on only advance() and jump() move it.
    void useManualTime(std::time_t start);
    void useSystemTime();
    bool isManual() const { return manual_; }

    // Moves a manual clock forward by a frame's time (fractions accumulate).
    void advance(double seconds);
    // Moves the clock forward (or back, with a negative value) in either mode.
    void jump(double seconds);

    // Local broken-down time of a moment, and back. The conversion back takes
    // daylight saving as the fields' tm_isdst says: 0 not in effect, 1 in
    // effect, negative for the time zone's rules to decide.
    static std::tm toLocalTime(std::time_t moment);
    static std::time_t fromLocalTime(std::tm fields);

  private:
    bool manual_ = false;
    double manualNow_ = 0;
    double offset_ = 0;
};

Clock& clock();

} // namespace engine
