#pragma once
// The save folder's housekeeping, beside the writes of engine/SaveFiles.h:
// reading one save with the reason it cannot be read, looking at what a name
// holds without following links, moving a file aside, and sweeping the
// temporary copies that killed writers left. Everything here that knows the
// operating system's calls is in SaveFolder.cpp, so a port to another
// platform changes that file and SaveFiles.cpp, not the game.

#include <functional>
#include <optional>
#include <string>

namespace engine {

// A file read on its own, with the reason when it is there but cannot be read.
struct FileRead {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    std::string content; // when Read
    std::string problem; // when Unreadable: "Permission denied", "Is a directory", ...
};
FileRead readFileOrProblem(const std::string& path);

// True when anything is at the path, even a folder or a broken link.
bool anythingAt(const std::string& path);
// True when a plain file is at the path itself (a link to one is not).
bool plainFileAt(const std::string& path);

// Renames a file; nothing when it worked, else the cause.
std::optional<std::string> moveFile(const std::string& from, const std::string& to);

// Removes, anywhere under the folder, the temporary copies (SaveFiles.h's
// temporaryNameFor) whose writing process is no longer running and whose file,
// named by its place under the folder with '/' between folders, `isOurs`
// accepts. A running writer's copy is left alone. Returns how many were removed.
int removeStaleTemporaries(const std::string& folder,
                           const std::function<bool(const std::string& savedName)>& isOurs);

} // namespace engine
