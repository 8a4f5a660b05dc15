#pragma once
// Keeps a damaged save file safe until a copy of it exists. A save that was
// found damaged is copied aside (NAME.bak, or NAME.bak2, NAME.bak3, ... when
// earlier copies are there, up to NAME.bak100, which the newest damage then
// replaces) before anything is written over it. When no copy can be made, every later write first tries
// again, and nothing is written over the damaged file until one exists.

#include <string>
#include <utility>
#include <vector>

class SaveGuard {
  public:
    explicit SaveGuard(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // The file on disk is damaged: keeps a copy of it (moves it aside when
    // it cannot be read). Returns what became of it, for the caller's one
    // line on standard error ("the old file is kept as X", or why no copy
    // could be made).
    std::string keepDamagedFile();

    // Replaces the file with the lines, unless a damaged file is still
    // waiting for its copy and the copy fails again. False when nothing was written.
    bool write(const std::vector<std::string>& lines);

    // True while a damaged file on disk has no copy yet.
    bool waitingForCopy() const { return waitingForCopy_; }

  private:
    // What became of one try at keeping the damaged file.
    struct Copy {
        bool made = false;
        std::string backup;  // the copy's name; "" when there was nothing left to keep
        bool moved = false;  // moved aside whole rather than copied
        std::string problem; // when no copy was made: why

        static Copy failed(std::string why) { return {false, "", false, std::move(why)}; }
        static Copy kept(std::string name, bool movedWhole) {
            return {true, std::move(name), movedWhole, ""};
        }
    };
    Copy copyAside() const;
    std::string freeBackupName() const;

    std::string name_;
    bool waitingForCopy_ = false;
};
