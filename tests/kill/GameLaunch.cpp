/*
 * Forks a child that turns itself into the game, polls it until it ends or its deadline passes,
 * then reads from the wait status how it ended. The child's side stays in becomeGame and never
 * returns to the test, while the parent kills and reaps a game that is still running. The replay
 * line takes its arguments from the same argumentsOf as the real start, so the two cannot drift
 * apart.
 */
#include "GameLaunch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <vector>

#ifndef CANDYTRAIL_BINARY
#error "CANDYTRAIL_BINARY must name the built game"
#endif

namespace {

constexpr std::chrono::seconds kLongestRun{60};

std::vector<std::string> argumentsOf(const GameLaunch& launch) {
    return {CANDYTRAIL_BINARY, "--headless", "--assets", CANDYTRAIL_ASSET_DIR,
            "--writable",      "save",       "--script", launch.script};
}

// In the child: the folder, the error output and the environment, then the game.
[[noreturn]] void becomeGame(const GameLaunch& launch) {
    // This comes first because "stderr.txt", "save" and the script name are all relative to the
    // folder.
    if (::chdir(launch.folder.c_str()) != 0) {
        _exit(126);
    }
    int errors = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors >= 0) {
        ::dup2(errors, STDERR_FILENO);
    }
    ::unsetenv("CANDYTRAIL_KILL_AT_SAVE_STEP"); // only what this run asks for
    for (const auto& [name, value] : launch.environment) {
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    auto arguments = argumentsOf(launch);
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    // Reached only when execv failed; _exit ends the child without running the exit handlers or
    // flushing the buffers it copied from the test.
    _exit(127);
}

// Waits for the child until the deadline; true when it has ended.
bool waitUntil(pid_t child, std::chrono::steady_clock::time_point deadline, int& status) {
    for (;;) {
        // WNOHANG gives 0 while the child runs. Asking before looking at the clock lets a child
        // that has just ended count as ended, even past the deadline.
        pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

GameEnd launchGame(const GameLaunch& launch) {
    const auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        becomeGame(launch);
    }
    GameEnd end;
    if (child < 0) {
        return end;
    }
    int status = 0;
    const auto deadline =
        start + (launch.killAfter
                     ? std::chrono::duration_cast<std::chrono::steady_clock::duration>(*launch.killAfter)
                     : std::chrono::steady_clock::duration(kLongestRun));
    bool hung = false;
    if (!waitUntil(child, deadline, status)) {
        hung = !launch.killAfter;
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    end.took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The status decides, not the kill above: a game that exited just before the signal keeps its
    // own exit code, and one that died of SIGKILL before the deadline counts as killed too.
    end.killed = !hung && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return end;
}

std::string GameEnd::describe() const {
    return killed          ? "killed"
           : exitCode >= 0 ? "ended with status " + std::to_string(exitCode)
                           : "hung or crashed";
}

std::string commandLineOf(const GameLaunch& launch) {
    std::string line = "cd '" + launch.folder.string() + "' &&";
    for (const auto& [name, value] : launch.environment) {
        line += " " + name + "=" + value;
    }
    for (const auto& argument : argumentsOf(launch)) {
        line += " '" + argument + "'";
    }
    return line;
}
