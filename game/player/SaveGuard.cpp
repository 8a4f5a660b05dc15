#include "player/SaveGuard.h"

#include "engine/SaveFolder.h"
#include "util/FileHelpers.h"
#include "util/SaveFolderFiles.h"

#include <cstdio>

// The first free name for a copy. Once all are taken, the last copy makes way
// for the newest damage: the first copy, the oldest, stays, and the game can
// save again.
std::string SaveGuard::freeBackupName() const {
    for (int number = 1; number <= kMostBackups; ++number) {
        std::string backup = backupName(name_, number);
        // Anything at the name, even a broken link or a folder, is someone's: leave it.
        if (!engine::anythingAt(getFilePath(backup))) {
            return backup;
        }
    }
    std::string last = backupName(name_, kMostBackups);
    // Only a copy may be replaced: a folder or a link at the name is still someone's.
    if (engine::plainFileAt(getFilePath(last))) {
        return last;
    }
    return {};
}

SaveGuard::Copy SaveGuard::copyAside() const {
    std::string backup = freeBackupName();
    if (backup.empty()) {
        return Copy::failed("every name for a copy is taken");
    }
    SavedFile saved = readSavedFile(name_);
    switch (saved.state) {
    case SavedFile::State::Missing:
        return Copy::kept("", false); // nothing left to lose
    case SavedFile::State::Read:
        if (auto problem = tryWrite(backup, saved.content)) {
            return Copy::failed(*problem);
        }
        return Copy::kept(backup, false);
    case SavedFile::State::Unreadable:
        // What cannot be read can still be moved aside whole.
        if (auto problem = engine::moveFile(getFilePath(name_), getFilePath(backup))) {
            return Copy::failed(*problem);
        }
        return Copy::kept(backup, true);
    }
    return Copy::failed("unknown state");
}

std::string SaveGuard::keepDamagedFile() {
    Copy copy = copyAside();
    waitingForCopy_ = !copy.made;
    if (!copy.made) {
        return "no copy of it could be made (" + copy.problem +
               "), so nothing is written over it until one can be";
    }
    if (copy.backup.empty()) {
        return "it is gone";
    }
    return (copy.moved ? "it is moved aside as " : "the old file is kept as ") + copy.backup;
}

bool SaveGuard::write(const std::vector<std::string>& lines) {
    if (waitingForCopy_) {
        Copy copy = copyAside();
        if (!copy.made) {
            return false; // said once, when the damage was found
        }
        waitingForCopy_ = false;
        if (!copy.backup.empty()) {
            std::fprintf(stderr, "%s: the damaged file is now kept as %s\n", name_.c_str(),
                         copy.backup.c_str());
        }
    }
    return ::write(name_, lines);
}
