#include "EngineFixture.h"

#include "engine/Audio.h"
#include "engine/FileUtils.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Remembers which files the game handed to the sound backend.
class PathRecorder final : public AudioBackend {
  public:
    explicit PathRecorder(std::vector<std::string>& paths) : paths_(paths) {}
    void preloadMusic(const std::string& path) override { paths_.push_back(path); }
    void playMusic(const std::string& path, bool) override { paths_.push_back(path); }
    void stopMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void preloadEffect(const std::string& path) override { paths_.push_back(path); }
    void playEffect(const std::string& path, const EffectRequest&, float) override { paths_.push_back(path); }
    void setEffectsVolume(float) override {}
    void stopAllEffects() override {}

  private:
    std::vector<std::string>& paths_; // the test's list, which outlives the backend
};
} // namespace

// The browser's assets hold each sound as Ogg Vorbis under the WAV's name
// with .ogg; the game keeps asking for the .wav names.
TEST_F(EngineTest, SoundsPlayTheOggBesideTheWavNameWhenThereIsOne) {
    struct Case {
        std::vector<std::string> files;
        std::string asked;
        std::string played; // relative to the test's asset folder; empty: nothing
    };
    const std::vector<Case> cases = {
        {{"Audio/tune.wav", "Audio/tune.ogg"}, "Audio/tune.wav", "Audio/tune.ogg"},
        {{"Audio/tune.ogg"}, "Audio\\tune.wav", "Audio/tune.ogg"},
        {{"Audio/tune.wav"}, "Audio/tune.wav", "Audio/tune.wav"},
        {{"Audio/tune.wav", "Audio/tune.ogg"}, "Audio/tune.ogg", "Audio/tune.ogg"},
        {{"Audio/other.ogg"}, "Audio/tune.wav", ""},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& test = cases[n];
        std::string set = "set" + std::to_string(n) + "/";
        for (const auto& file : test.files) {
            writeFile("assets/" + set + file, "sound");
        }
        std::vector<std::string> paths;
        audio().setBackend(std::make_unique<PathRecorder>(paths));
        audio().playEffect(set + test.asked);
        audio().playBackgroundMusic(set + test.asked, true);
        std::vector<std::string> expected;
        if (!test.played.empty()) {
            expected.assign(2, folder() + "/assets/" + set + test.played);
        }
        EXPECT_EQ(paths, expected) << "case " << n;
        // The game still names what it asked for.
        EXPECT_EQ(audio().takeEffectLog().back().file, set + FileUtils::normaliseName(test.asked));
        EXPECT_EQ(audio().backgroundMusic(), set + FileUtils::normaliseName(test.asked));
        audio().setBackend(nullptr);
    }
}
