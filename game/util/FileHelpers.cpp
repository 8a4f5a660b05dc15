/*
 * Reads and writes small text files through the engine's file and save layers. Writes end in
 * tryWrite, which hands them to engine::saves(); readers of saves ask its queue before the disk,
 * so code sees what it has just written even while the write is waiting. The line readers share
 * cutAtLineFeeds and differ in whether they trim.
 */
#include "util/FileHelpers.h"

#include "engine/FileUtils.h"
#include "engine/SaveFiles.h"
#include "engine/SaveFolder.h"
#include "engine/TextureCache.h"
#include "util/SaveFolderFiles.h"
#include "util/TextUtils.h"

#include <cstdio>

namespace {

// Reads a file from the writable directory, else from the assets; "" when neither has it.
// A save the running event has written but not yet committed reads as written.
std::string readWhole(const std::string& name) {
    std::string saved = getFilePath(name);
    // The queue is asked by full path, the same getFilePath result that tryWrite hands to write; a
    // bare name would not match.
    if (const std::string* queued = engine::saves().queued(saved)) {
        return *queued;
    }
    if (engine::files().isFileExist(saved)) {
        // A save that exists but cannot be read gives "" here and does not fall back to the asset.
        return engine::files().readFile(saved).value_or(std::string{});
    }
    return engine::files().getStringFromFile(name);
}

std::vector<std::string> cutAtLineFeeds(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line feed at the very end closes the last line without opening another: "a\nb\n" and
    // "a\nb" both give two lines, while "a\n\nb" gives three, the middle one empty.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

std::string getFilePath(const std::string& name) {
    return engine::files().getWritablePath() + engine::FileUtils::normaliseName(name);
}

std::optional<std::string> tryWrite(const std::string& name, const std::string& content) {
    std::string path = getFilePath(name);
    // The name may hold a folder of its own, as "Map/level.txt" does, so the folder is cut from
    // the full path and made before the write.
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string{} : path.substr(0, slash);
    if (!folder.empty() && !engine::FileUtils::createDirectories(folder)) {
        return "cannot create its folder";
    }
    return engine::saves().write(path, content);
}

bool write(const std::string& name, const std::string& content) {
    // The optional holds a value only on failure, so entering this branch means nothing was saved.
    if (auto problem = tryWrite(name, content)) {
        std::fprintf(stderr, "save %s: %s; the previous file is kept\n", name.c_str(), problem->c_str());
        return false;
    }
    return true;
}

std::string joinWithLineFeeds(const std::vector<std::string>& lines) {
    std::string content;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator goes before each line but the first. A last line that is empty leaves only
        // a closing "\n", which cutAtLineFeeds does not read back as a line: {"a", ""} returns as
        // {"a"}.
        if (i > 0) {
            content += '\n';
        }
        content += lines[i];
    }
    return content;
}

bool write(const std::string& name, const std::vector<std::string>& lines) {
    return write(name, joinWithLineFeeds(lines));
}

SavedFile readSavedFile(const std::string& name) {
    std::string path = getFilePath(name);
    // A waiting write counts as a successful read with no problem text; the file on disk may still
    // hold the older content.
    if (const std::string* queued = engine::saves().queued(path)) {
        return {SavedFile::State::Read, *queued, {}};
    }
    return engine::readFileOrProblem(path);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (auto& line : cutAtLineFeeds(text)) {
        // Only the end is trimmed, so indentation stays. Dropping '\r' makes files with Windows
        // line ends read like the others.
        while (!line.empty() &&
               (line.back() == ' ' || line.back() == '\n' || line.back() == '\r' || line.back() == '\t')) {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void readAllLine(const std::string& name, std::vector<std::string>& lines) {
    lines = linesOf(readWhole(name));
}

std::vector<std::string> readAssetLines(const std::string& name) {
    return linesOf(engine::files().getStringFromFile(name));
}

void finishInterruptedSave() {
    // Only a dropped journal is reported; the other outcomes pass silently.
    if (engine::finishInterruptedChange(engine::saveJournalPath()) == engine::Recovery::Dropped) {
        std::fprintf(stderr, "the journal of an unfinished save was damaged: the saves stay as they were "
                             "before it\n");
    }
}

int removeStaleTemporaries() {
    int removed = engine::removeStaleTemporaries(engine::files().getWritablePath(), isGameSaveFile);
    if (removed > 0) {
        std::fprintf(stderr,
                     "removed %d unfinished save file%s left by a game that was stopped while saving\n",
                     removed, removed == 1 ? "" : "s");
    }
    return removed;
}

std::string readOneLine(const std::string& name, int index) {
    if (index < 0) {
        return {};
    }
    // Each call reads and cuts the whole file again, so use readAllLine for many lines. A '\r'
    // before the line feed stays in the result.
    auto lines = cutAtLineFeeds(readWhole(name));
    return static_cast<std::size_t>(index) < lines.size() ? lines[static_cast<std::size_t>(index)]
                                                          : std::string{};
}

std::vector<std::string> getFiles(const std::string& prefix, const std::string& extension) {
    std::vector<std::string> paths;
    // Numbers start at 0 and are not padded. With "a0.png", "a1.png" and "a3.png" the search stops
    // at the missing 2 and returns two paths.
    for (int n = 0;; ++n) {
        std::string path = engine::files().fullPathForFilename(prefix + integer2string(n) + "." + extension);
        if (path.empty()) {
            break;
        }
        paths.push_back(path);
    }
    return paths;
}

engine::Ptr<engine::SpriteFrame> getGlobalSpriteFrame(const std::string& imageName) {
    return engine::SpriteFrame::create(engine::textures().addImage(imageName));
}
