/*
 * Turns asset names into full paths by trying each search path in order, and reads whole files
 * from them. Stored directories end in a slash, so a path is made by plain joining, and
 * backslashes are turned into slashes before a name reaches the disk. File checks report failure
 * through return values rather than exceptions.
 */
#include "engine/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}
} // namespace

std::string FileUtils::normaliseName(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

bool FileUtils::createDirectories(const std::string& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    // The result of create_directories is not used because it is false for a directory that
    // already exists; asking afterwards whether it is there covers both cases.
    return !error && fs::is_directory(directory, error);
}

bool FileUtils::appendToFile(const std::string& fullPath, const std::string& text) {
    std::ofstream file(normaliseName(fullPath), std::ios::binary | std::ios::app);
    file << text;
    return static_cast<bool>(file);
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    // Counted here as well as in addSearchPath, so that setting an empty list also changes the
    // generation. Setting two paths raises it by three.
    ++searchPathsGeneration_;
    for (auto& path : paths) {
        addSearchPath(path);
    }
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(withTrailingSlash(path));
    ++searchPathsGeneration_;
}

bool FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withTrailingSlash(path);
    return createDirectories(writablePath_);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string clean = normaliseName(name);
    if (clean.empty()) {
        return {};
    }
    if (clean.front() == '/') {
        return isFileExist(clean) ? clean : std::string{};
    }
    // The first search path that has the file wins, so earlier paths override later ones. With the
    // base "assets/", the name "Map\level.txt" is tried as "assets/Map/level.txt".
    for (const auto& base : searchPaths_) {
        std::string candidate = base + clean;
        if (isFileExist(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::error_code error;
    // A directory is not a regular file, so it counts as missing.
    return fs::is_regular_file(normaliseName(path), error);
}

std::optional<std::string> FileUtils::readFile(const std::string& fullPath) {
    std::ifstream in(normaliseName(fullPath), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    ++readCount_;
    // Whole blocks at a time: a stream copied through its buffer goes a
    // character at a time, which in the browser's file system costs a call
    // into the page for each one.
    std::string content;
    std::string block(64 * 1024, '\0');
    // The last block is usually short: read then fails, but gcount still tells how much arrived. A
    // file of 100000 bytes comes as 65536 and 34464, and the next try gets 0 and ends the loop.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        content.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    return content;
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return {};
    }
    // A missing file, an unreadable one and an empty one all give the same empty string.
    return readFile(path).value_or(std::string{});
}

FileUtils& files() {
    static FileUtils instance;
    return instance;
}

} // namespace engine
