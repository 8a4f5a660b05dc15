#pragma once
// Where files come from: asset search paths for read-only data and one
// writable directory for saves. Names are relative ("Map/level.txt"); a
// backslash in a name is read as a folder separator.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // Changes whenever the search paths do, so that a name resolved once can
    // be remembered until then.
    std::uint64_t searchPathsGeneration() const { return searchPathsGeneration_; }

    // The directory for saves; always ends in "/". Created when missing;
    // false when it could not be (nothing the game saves will then be kept).
    bool setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    // The full path of an asset name through the search paths, or "" when no
    // search path has it. Absolute paths are taken as they are.
    std::string fullPathForFilename(const std::string& name) const;

    bool isFileExist(const std::string& path) const;

    // The whole file at a full path, or nothing when it cannot be read.
    std::optional<std::string> readFile(const std::string& fullPath);
    // The whole file of an asset name (resolved through the search paths), or "".
    std::string getStringFromFile(const std::string& name);

    // How many files have been read so far; lets tests prove a cache works.
    std::size_t readCount() const { return readCount_; }
    // Saves report each file they have written, so a backend that keeps the
    // writable directory in other storage (the browser's) knows to copy it out.
    void noteWritten() { ++writeCount_; }
    std::size_t writeCount() const { return writeCount_; }

    static std::string normaliseName(std::string name);
    static bool createDirectories(const std::string& directory);
    // Adds the text at the end of the file, creating it when missing (a log,
    // not a save: no atomic replace). False when it could not be written.
    static bool appendToFile(const std::string& fullPath, const std::string& text);

  private:
    std::vector<std::string> searchPaths_;
    std::uint64_t searchPathsGeneration_ = 0;
    std::string writablePath_ = "./";
    std::size_t readCount_ = 0;
    std::size_t writeCount_ = 0;
};

FileUtils& files();

} // namespace engine
