#pragma once
// Starts the built game headless on an automation script in a folder of its
// own and sees how it ended: by itself, or killed (by its own save-step seam,
// or by the test at a chosen moment).

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

struct GameLaunch {
    std::filesystem::path folder; // the working folder: the script and "save/", the writable folder
    std::string script;           // the script's file name in the folder
    std::map<std::string, std::string> environment;     // set for this run only
    std::optional<std::chrono::milliseconds> killAfter; // killed by the test this long after its start
};

struct GameEnd {
    bool killed = false; // ended by SIGKILL
    int exitCode = -1;   // when it ended by itself
    std::chrono::milliseconds took{0};
    std::string describe() const;
};

// Runs the game and waits for its end; its standard error goes to
// "stderr.txt" in the folder. A run that has not ended after a minute is
// killed and reported as exit code -1.
GameEnd launchGame(const GameLaunch& launch);

// The command line that runs the same by hand, for replay lines.
std::string commandLineOf(const GameLaunch& launch);
