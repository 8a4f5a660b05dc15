#pragma once
// The game's world for one fuzz input at a time: a headless engine over the
// built assets with an overlay folder in front of them, an empty save folder,
// a manual clock, a seeded random source and silent outside services. Every
// input starts from the same state, so a crash replays from its input alone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// The world of one input, held for the input's length. Made, it sets the
// world up on the first input; afterwards it empties the overlay and save
// folders and resets the clock, the random source and the recorded calls.
// Gone, it forgets the player record and the running scene, so an input
// frees what it made before it ends: libFuzzer checks every input that
// leaves more allocations than it found, by running it again under the leak
// checker, and a scene left for the next input made that nearly every one.
class FreshWorld {
  public:
    FreshWorld();
    ~FreshWorld();
    FreshWorld(const FreshWorld&) = delete;
    FreshWorld& operator=(const FreshWorld&) = delete;
};

// A file that shadows the built asset of the same name for this input.
void writeAsset(const std::string& name, const std::string& content);
// A file in the save folder, as an earlier run would have left it.
void writeSave(const std::string& name, const std::string& content);
std::string saveFolder();

// Runs whole frames of 1/60 s on the director, moving the clock with them.
void runFrames(int count);

// The input as text.
std::string text(const std::uint8_t* data, std::size_t size);
// The input cut at every "\n@@\n": the pieces that targets reading several
// files at once give one file each. Missing pieces are empty.
std::vector<std::string> pieces(const std::string& input, std::size_t count);

} // namespace fuzz
