/*
 * Reads a save with the reason for a failure, tests what a path holds, renames files and sweeps
 * temporary copies whose writers have ended. Failures come back as values: a state with a cause,
 * an optional cause, or a count. The sweep takes a pid and a saved name out of each file name, and
 * deletes only after its walk has ended.
 */
#include "engine/SaveFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string causeOf(int error) {
    return std::strerror(error);
}

// The pid of a temporary name's writer: the digits after its last ".tmp".
std::optional<pid_t> writerOf(const std::string& fileName) {
    // The greedy start makes the last ".tmp" count, so "a.tmp1.tmp22" gives 22. At most nine
    // digits keep the number within a 32-bit pid; a longer run of digits is no temporary name.
    static const std::regex temporary(R"(.+\.tmp([0-9]{1,9}))");
    std::smatch match;
    if (!std::regex_match(fileName, match, temporary)) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(match[1]));
}

// The file a temporary name stands in for: the name without its ".tmp<pid>".
std::string savedNameOf(const std::string& temporary) {
    return temporary.substr(0, temporary.rfind(".tmp"));
}

bool isRunning(pid_t pid) {
    // Signal 0 only asks whether the process is there; EPERM means it is,
    // under another user.
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

// Looks at a link itself, not its target. A failed lookup gives a status that is neither existing
// nor regular, so both callers answer false instead of throwing.
fs::file_status statusOf(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error);
}

} // namespace

FileRead readFileOrProblem(const std::string& path) {
    FileRead file;
    struct stat status {};
    // This follows links, so a broken link reads as Missing although anythingAt finds it.
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            file.state = FileRead::State::Unreadable;
            file.problem = causeOf(errno);
        }
        return file;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.state = FileRead::State::Unreadable;
        file.problem = causeOf(errno);
        return file;
    }
    file.state = FileRead::State::Read;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            file.content.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // A folder opens but does not read: EISDIR comes here.
            file.state = FileRead::State::Unreadable;
            file.problem = causeOf(errno);
            // Drops the part already read, so half a save never passes for a whole one.
            file.content.clear();
            break;
        }
    }
    ::close(fd);
    return file;
}

bool anythingAt(const std::string& path) {
    return fs::exists(statusOf(path));
}

bool plainFileAt(const std::string& path) {
    return fs::is_regular_file(statusOf(path));
}

std::optional<std::string> moveFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return causeOf(errno);
    }
    return std::nullopt;
}

int removeStaleTemporaries(const std::string& folder,
                           const std::function<bool(const std::string& savedName)>& isOurs) {
    std::error_code error;
    std::vector<fs::path> stale;
    const fs::path root = folder;
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end;
         entry.increment(error)) {
        auto writer = writerOf(entry->path().filename().string());
        // isOurs is asked last, only about regular files of ended writers: "a/b.txt.tmp12" under
        // the folder is put to it as "a/b.txt".
        if (writer && entry->is_regular_file(error) && !isRunning(*writer) &&
            isOurs(savedNameOf(entry->path().lexically_relative(root).generic_string()))) {
            stale.push_back(entry->path());
        }
    }
    int removed = 0;
    for (const auto& path : stale) {
        // A copy that cannot be removed is left uncounted, and the rest are still tried.
        if (fs::remove(path, error)) {
            ++removed;
        }
    }
    return removed;
}

} // namespace engine
