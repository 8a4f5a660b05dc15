#pragma once
// Whole-file reads and writes of the game's small text files. Reads look in
// the writable directory first, so a save shadows the asset of the same name;
// writes go to the writable directory and replace the file atomically.

#include "engine/Ref.h"
#include "engine/SaveFolder.h"
#include "engine/Texture.h"

#include <optional>
#include <string>
#include <vector>

// The writable directory followed by the name.
std::string getFilePath(const std::string& name);
// Replaces the file in the writable directory with `content`, creating its
// folder when missing. The new text goes to a temporary file beside it
// (NAME.tmp<pid>) that is then renamed over the old one, so a crash or a full
// disk never leaves half a file: the old one stays whole. Inside a game event
// the write waits for the event's end and goes to the disk with the event's
// other saves, as one change (engine/SaveFiles.h). Returns false (and says
// why on standard error) when the file could not be written.
bool write(const std::string& name, const std::string& content);
// The lines joined by "\n" (none after the last).
bool write(const std::string& name, const std::vector<std::string>& lines);
// The same write without a word on standard error: nothing when it worked,
// else the cause, as the call that failed reported it.
std::optional<std::string> tryWrite(const std::string& name, const std::string& content);
std::string joinWithLineFeeds(const std::vector<std::string>& lines);

// A save in the writable directory, read on its own (the asset of the same
// name is not looked at), with the reason when it is there but cannot be read.
using SavedFile = engine::FileRead;
SavedFile readSavedFile(const std::string& name);

// The file's lines, each without trailing spaces, tabs and line ends; blank
// lines keep their places. A missing file reads as no lines.
void readAllLine(const std::string& name, std::vector<std::string>& lines);
// The lines of a text, cut and trimmed the way readAllLine cuts a file.
std::vector<std::string> linesOf(const std::string& text);
// The lines of the asset alone, as the game ships it, whatever a save holds.
std::vector<std::string> readAssetLines(const std::string& name);
// Finishes a change of several saves that a game killed while saving left
// half-made, or drops it when its journal is damaged (one line on standard
// error). Call at start-up before anything reads the saves, and before
// removeStaleTemporaries, which would take the change's finished copies.
void finishInterruptedSave();
// Removes the NAME.tmp<pid> files that writes of processes no longer running
// left in the writable directory when they were killed half-way, for the
// game's own files only (util/SaveFolderFiles.h): what else the folder holds
// is not the game's to remove. The temporary file of a game that is still
// running is left alone. Returns how
// many were removed.
int removeStaleTemporaries();
// One line, untrimmed, or "" past the end.
std::string readOneLine(const std::string& name, int index);
// Full paths of prefix0.ext, prefix1.ext, ... up to the first missing number.
std::vector<std::string> getFiles(const std::string& prefix, const std::string& extension);

// A frame showing the whole image, made over the texture cache's texture;
// null when the image is missing.
engine::Ptr<engine::SpriteFrame> getGlobalSpriteFrame(const std::string& imageName);
