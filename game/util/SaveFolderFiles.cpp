/*
 * Decides from a name alone, without touching the disk, whether a file is the game's:
 * isGameSaveFile tries each listed save, and isFileOrCopy accepts it or a name that backupName
 * builds from it.
 */
#include "util/SaveFolderFiles.h"

#include <string_view>

const std::vector<std::string>& gameSaveFiles() {
    static const std::vector<std::string> files = {kRecordFile, kAchievementFile, kLevelListFile,
                                                   kScoreFile,  kSaveJournalFile, kWindowFile};
    return files;
}

std::string backupName(const std::string& save, int number) {
    return save + ".bak" + (number == 1 ? std::string{} : std::to_string(number));
}

namespace {

// True when `name` is `save` or one of its copies.
bool isFileOrCopy(std::string_view name, const std::string& save) {
    if (name == save) {
        return true;
    }
    if (name.size() <= save.size() || name.substr(0, save.size()) != save) {
        return false;
    }
    // Comparing with built names keeps near misses out: ".bak1", ".bak02" and ".bak101" match
    // nothing. The string from backupName lives until the comparison ends, so the view into it
    // stays valid.
    for (int number = 1; number <= kMostBackups; ++number) {
        if (name.substr(save.size()) == std::string_view(backupName(save, number)).substr(save.size())) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isGameSaveFile(const std::string& name) {
    for (const auto& save : gameSaveFiles()) {
        if (isFileOrCopy(name, save)) {
            return true;
        }
    }
    return false;
}
