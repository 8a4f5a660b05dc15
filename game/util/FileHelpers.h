#pragma once
// Whole-file reads and writes of the game's small text files. Reads look in
// the writable directory first, so a save shadows the asset of the same name;
// writes go to the writable directory and replace the file atomically.

#include "engine/Ref.h"
#include "engine/Texture.h"

#include <string>
#include <vector>

// The writable directory followed by the name.
std::string getFilePath(const std::string& name);
// Replaces the file in the writable directory with `content`, creating its
// folder when missing. The new text goes to a temporary file beside it that is
// then renamed over the old one, so a crash or a full disk never leaves half a
// file: the old one stays whole. Returns false (and says why on standard
// error) when the file could not be written.
bool write(const std::string& name, const std::string& content);
// The lines joined by "\n" (none after the last).
bool write(const std::string& name, const std::vector<std::string>& lines);
// The file's lines, each without trailing spaces, tabs and line ends; blank
// lines keep their places. A missing file reads as no lines.
void readAllLine(const std::string& name, std::vector<std::string>& lines);
// One line, untrimmed, or "" past the end.
std::string readOneLine(const std::string& name, int index);
// Full paths of prefix0.ext, prefix1.ext, ... up to the first missing number.
std::vector<std::string> getFiles(const std::string& prefix, const std::string& extension);

// A frame showing the whole image, made over the texture cache's texture;
// null when the image is missing.
engine::Ptr<engine::SpriteFrame> getGlobalSpriteFrame(const std::string& imageName);
