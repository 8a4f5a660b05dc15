#pragma once
// Writing the save folder so that no crash loses or half-writes anything.
//
// A file is replaced by renaming a finished, synced temporary copy over it
// (NAME.tmp<pid>), so a kill leaves the old file or the new one, never half
// of either. Several files that change together are replaced together: their
// temporary copies are finished first, then a journal naming them is put in
// place (the moment the change counts as made), then each copy is renamed
// over its file and the journal removed. A game killed at any moment leaves,
// once the next start has called finishInterruptedChange, all of the new
// files or all of the old ones.
//
// One game event (a touch, a key, a service report, a frame's actions and
// timers) often changes several saves; the director opens a SaveBatch around
// each, so every write the event makes reaches the disk as one change when it
// ends. Outside a batch a write goes to the disk at once.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FileChange {
    std::string path; // full path
    std::string content;
};

// Replaces the files as one change (a journal at journalPath, when there is
// more than one). Nothing when it worked, else the cause; when the cause came
// before the journal was in place no file has changed, after it the next
// start finishes the change.
std::optional<std::string> replaceFiles(const std::vector<FileChange>& changes,
                                        const std::string& journalPath);

// What start-up did about a change that a killed game left half-made.
enum class Recovery {
    None,     // no journal: nothing was left half-made
    Finished, // the journal was whole: the rest of its files took their places
    Dropped,  // the journal was damaged: it is removed and the old files stay
};
Recovery finishInterruptedChange(const std::string& journalPath);

// The temporary name that a write of this process uses beside a file.
std::string temporaryNameFor(const std::string& path);

// Tests of a kill at every step: the observer runs just before each step that
// changes the disk (a temporary copy written, the journal put in place, a
// rename, the journal removed). An empty function stops it.
void onEverySaveStep(std::function<void()> observer);

// The writes of the save folder, held back while a batch is open.
class SaveQueue {
  public:
    // Writes the file at once, or queues it while a batch is open (a later
    // write of the same file replaces the queued one). Nothing when it was
    // written or queued, else the cause.
    std::optional<std::string> write(const std::string& path, std::string content);

    // The content queued for a file, so that a read inside the event sees its
    // own writes; null when none is queued. Valid until the next write or the
    // batch's end.
    const std::string* queued(const std::string& path) const;

    void beginBatch() { ++depth_; }
    // The outermost end writes what the batch queued, as one change.
    void endBatch();

  private:
    void commitQueued();

    int depth_ = 0;
    std::map<std::string, std::string> queued_; // by full path, so one file is written once
};

SaveQueue& saves();

// The journal of a change of several saves: "save.journal" in the save folder.
std::string saveJournalPath();

// Holds the writes of one game event until its end.
class SaveBatch {
  public:
    SaveBatch() { saves().beginBatch(); }
    ~SaveBatch() { saves().endBatch(); }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
};

} // namespace engine
