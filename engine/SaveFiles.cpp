#include "engine/SaveFiles.h"

#include "engine/FileUtils.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kJournalHeading = "candytrail save change 1";

std::function<void()>& stepObserver() {
    static std::function<void()> observer;
    return observer;
}

void beforeStep() {
    if (auto& observer = stepObserver()) {
        observer();
    }
}

std::string causeOf(int error) {
    return std::strerror(error);
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string{"."} : path.substr(0, slash + 1);
}

// Writes the whole content; nothing when it worked, else the cause.
std::optional<std::string> writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return causeOf(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

// The new text in a temporary file, on the disk before it takes the file's place.
std::optional<std::string> writeTemporary(const std::string& temporary, const std::string& content) {
    beforeStep();
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return causeOf(errno);
    }
    auto problem = writeAll(fd, content);
    if (!problem && ::fsync(fd) != 0) {
        problem = causeOf(errno);
    }
    if (::close(fd) != 0 && !problem) {
        problem = causeOf(errno);
    }
    if (problem) {
        std::remove(temporary.c_str());
    }
    return problem;
}

std::optional<std::string> renameStep(const std::string& from, const std::string& to) {
    beforeStep();
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return causeOf(errno);
    }
    return std::nullopt;
}

// A rename is on the disk once its folder is synced; a folder that cannot be
// synced (some file systems refuse) still has the rename in the system's cache,
// which is all a killed process needs.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// 64-bit FNV-1a: enough to tell a whole journal from a damaged one.
std::uint64_t checksum(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : text) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

std::string checksumLine(const std::string& body) {
    char line[32];
    std::snprintf(line, sizeof line, "end %016" PRIx64, checksum(body));
    return line;
}

// Journal entries name files relative to the journal's folder, so that a save
// folder moved between the kill and the next start is still finished.
std::string relativeTo(const std::string& folder, const std::string& path) {
    return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

std::string resolvedFrom(const std::string& folder, const std::string& name) {
    return !name.empty() && name.front() == '/' ? name : folder + name;
}

struct JournalEntry {
    std::string temporary;
    std::string target;
};

std::string journalText(const std::string& folder, const std::vector<JournalEntry>& entries) {
    std::string body = std::string(kJournalHeading) + "\n" + std::to_string(entries.size()) + "\n";
    for (const auto& entry : entries) {
        body += relativeTo(folder, entry.temporary) + "\t" + relativeTo(folder, entry.target) + "\n";
    }
    return body + checksumLine(body) + "\n";
}

// The entries of a whole journal; nothing when it is damaged.
std::optional<std::vector<JournalEntry>> readJournal(const std::string& folder, const std::string& text) {
    auto endLine = text.rfind("end ");
    if (endLine == std::string::npos || text.empty() || text.back() != '\n') {
        return std::nullopt;
    }
    std::string body = text.substr(0, endLine);
    if (text.substr(endLine) != checksumLine(body) + "\n") {
        return std::nullopt;
    }
    std::istringstream lines(body);
    std::string heading, count;
    if (!std::getline(lines, heading) || heading != kJournalHeading || !std::getline(lines, count)) {
        return std::nullopt;
    }
    std::vector<JournalEntry> entries;
    for (std::string line; std::getline(lines, line);) {
        auto tab = line.find('\t');
        if (tab == std::string::npos) {
            return std::nullopt;
        }
        entries.push_back(
            {resolvedFrom(folder, line.substr(0, tab)), resolvedFrom(folder, line.substr(tab + 1))});
    }
    if (count != std::to_string(entries.size())) {
        return std::nullopt;
    }
    return entries;
}

std::optional<std::string> readWhole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fd);
    return text;
}

void removeAll(const std::vector<JournalEntry>& entries) {
    for (const auto& entry : entries) {
        std::remove(entry.temporary.c_str());
    }
}

// Every copy is finished before any file is touched; a copy that fails takes
// the ones already written with it.
std::optional<std::string> writeCopies(const std::vector<FileChange>& changes,
                                       std::vector<JournalEntry>& entries) {
    for (const auto& change : changes) {
        std::string temporary = temporaryNameFor(change.path);
        if (auto problem = writeTemporary(temporary, change.content)) {
            removeAll(entries);
            return problem;
        }
        entries.push_back({temporary, change.path});
    }
    return std::nullopt;
}

std::optional<std::string> replaceOne(const JournalEntry& entry) {
    if (auto problem = renameStep(entry.temporary, entry.target)) {
        std::remove(entry.temporary.c_str());
        return problem;
    }
    syncFolder(folderOf(entry.target));
    return std::nullopt;
}

} // namespace

std::string temporaryNameFor(const std::string& path) {
    return path + ".tmp" + std::to_string(::getpid());
}

void onEverySaveStep(std::function<void()> observer) {
    stepObserver() = std::move(observer);
}

std::optional<std::string> replaceFiles(const std::vector<FileChange>& changes,
                                        const std::string& journalPath) {
    if (changes.empty()) {
        return std::nullopt;
    }
    std::vector<JournalEntry> entries;
    if (auto problem = writeCopies(changes, entries)) {
        return problem;
    }
    if (entries.size() == 1) {
        return replaceOne(entries.front());
    }

    // An earlier change that could not finish is finished first, so that this
    // journal never stands in for it.
    finishInterruptedChange(journalPath);
    std::string folder = folderOf(journalPath);
    std::string temporaryJournal = temporaryNameFor(journalPath);
    auto problem = writeTemporary(temporaryJournal, journalText(folder, entries));
    if (!problem) {
        problem = renameStep(temporaryJournal, journalPath);
        if (problem) {
            std::remove(temporaryJournal.c_str());
        }
    }
    if (problem) {
        removeAll(entries);
        return problem;
    }
    syncFolder(folder);

    // From here the change is made: what a kill interrupts, the next start finishes.
    for (const auto& entry : entries) {
        if (auto renameProblem = renameStep(entry.temporary, entry.target)) {
            return renameProblem; // the journal stays for the next start
        }
    }
    // Each folder once: one sync puts every rename in it on the disk.
    std::set<std::string> folders;
    for (const auto& entry : entries) {
        folders.insert(folderOf(entry.target));
    }
    for (const auto& changed : folders) {
        syncFolder(changed);
    }
    beforeStep();
    std::remove(journalPath.c_str());
    return std::nullopt;
}

Recovery finishInterruptedChange(const std::string& journalPath) {
    auto text = readWhole(journalPath);
    if (!text) {
        return Recovery::None;
    }
    auto entries = readJournal(folderOf(journalPath), *text);
    if (entries) {
        for (const auto& entry : *entries) {
            // A copy that is gone has already taken its file's place.
            if (exists(entry.temporary)) {
                std::rename(entry.temporary.c_str(), entry.target.c_str());
                syncFolder(folderOf(entry.target));
            }
        }
    }
    std::remove(journalPath.c_str());
    syncFolder(folderOf(journalPath));
    return entries ? Recovery::Finished : Recovery::Dropped;
}

// --- The queue of one event's writes -------------------------------------------------

std::optional<std::string> SaveQueue::write(const std::string& path, std::string content) {
    if (depth_ > 0) {
        queued_[path] = std::move(content);
        return std::nullopt;
    }
    auto problem = replaceFiles({{path, std::move(content)}}, saveJournalPath());
    if (!problem) {
        files().noteWritten();
    }
    return problem;
}

const std::string* SaveQueue::queued(const std::string& path) const {
    auto it = queued_.find(path);
    return it == queued_.end() ? nullptr : &it->second;
}

void SaveQueue::endBatch() {
    if (depth_ > 0 && --depth_ == 0 && !queued_.empty()) {
        commitQueued();
    }
}

void SaveQueue::commitQueued() {
    std::vector<FileChange> changes;
    std::string names;
    for (auto& [path, content] : queued_) {
        names += (names.empty() ? "" : ", ") + path.substr(path.rfind('/') + 1);
        changes.push_back({path, std::move(content)});
    }
    queued_.clear();
    if (auto problem = replaceFiles(changes, saveJournalPath())) {
        std::fprintf(stderr, "save %s: %s; the previous files are kept\n", names.c_str(), problem->c_str());
        return;
    }
    files().noteWritten();
}

std::string saveJournalPath() {
    return files().getWritablePath() + "save.journal";
}

SaveQueue& saves() {
    static SaveQueue queue;
    return queue;
}

} // namespace engine
