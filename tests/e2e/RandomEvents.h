#pragma once
// The random player of the random-play tests: one event at a time, as
// automation script lines, with what kind of event it was, so a check that
// follows the game step by step knows what the player (or the outside
// services) did in each step.

#include <random>
#include <string>

struct RandomEvent {
    enum class Kind { Touch, Back, Clock, Background, VideoWatched, AdPreloaded, Purchase };
    Kind kind = Kind::Touch;
    std::string purchaseOutcome; // "success", "fail" or "cancel" for a purchase report
    std::string script;          // the script lines, ending with a wait
};

// The next event of a player who taps and drags anywhere, fast, presses Back,
// jumps the clock, leaves and returns to the game, and of services that
// report at any moment.
RandomEvent randomEvent(std::mt19937& random);
