#include "EngineFixture.h"

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/MixerLibrary.h"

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

namespace {
// Every call the game's sound made to the backend, in order.
class CallRecorder final : public AudioBackend {
  public:
    explicit CallRecorder(std::vector<std::string>& calls) : calls_(calls) {}
    void preloadMusic(const std::string& path) override { calls_.push_back("preload music " + path); }
    void playMusic(const std::string& path, bool loop) override {
        calls_.push_back("play music " + path + (loop ? " looped" : " once"));
    }
    void stopMusic() override { calls_.push_back("stop music"); }
    bool isMusicPlaying() const override { return true; }
    void pauseMusic() override { calls_.push_back("pause music"); }
    void resumeMusic() override { calls_.push_back("resume music"); }
    void setMusicVolume(float volume) override { calls_.push_back("music volume " + std::to_string(volume)); }
    void preloadEffect(const std::string& path) override { calls_.push_back("preload effect " + path); }
    void playEffect(const std::string& path, const EffectRequest&, float) override {
        calls_.push_back("play effect " + path);
    }
    void setEffectsVolume(float volume) override {
        calls_.push_back("effects volume " + std::to_string(volume));
    }
    void stopAllEffects() override { calls_.push_back("stop effects"); }

  private:
    std::vector<std::string>& calls_; // the test's list, which outlives the backend
};
} // namespace

// The window's sound starts after its first frame: the backend that comes
// then plays what the game asked for before it, as if it had been there.
TEST_F(EngineTest, ASoundBackendThatTakesOverPlaysWhatTheGameAskedForBefore) {
    for (const char* file : {"Audio/tune.wav", "Audio/click.wav", "Audio/win.wav"}) {
        writeFile(std::string("assets/") + file, "sound");
    }
    const std::string at = folder() + "/assets/Audio/";
    struct Case {
        const char* what;
        bool paused;
        bool stopped;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"playing",
         false,
         false,
         {"music volume 0.500000", "effects volume 0.250000", "preload music " + at + "tune.wav",
          "preload effect " + at + "click.wav", "preload effect " + at + "win.wav",
          "play music " + at + "tune.wav looped"}},
        {"paused",
         true,
         false,
         {"music volume 0.500000", "effects volume 0.250000", "preload music " + at + "tune.wav",
          "preload effect " + at + "click.wav", "preload effect " + at + "win.wav",
          "play music " + at + "tune.wav looped", "pause music"}},
        {"stopped",
         false,
         true,
         {"music volume 0.500000", "effects volume 0.250000", "preload music " + at + "tune.wav",
          "preload effect " + at + "click.wav", "preload effect " + at + "win.wav"}},
    };
    for (const Case& c : cases) {
        audio().reset();
        audio().setBackend(makeSilentAudioBackend());
        audio().preloadBackgroundMusic("Audio/tune.wav");
        audio().preloadEffect("Audio/click.wav");
        audio().preloadEffect("Audio/win.wav");
        audio().preloadEffect("Audio/click.wav");
        audio().setBackgroundMusicVolume(0.5f);
        audio().setEffectsVolume(0.25f);
        audio().playBackgroundMusic("Audio/tune.wav", true);
        if (c.paused) {
            audio().pauseBackgroundMusic();
        }
        if (c.stopped) {
            audio().stopBackgroundMusic();
        }
        std::vector<std::string> calls;
        audio().takeOverWith(std::make_unique<CallRecorder>(calls));
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(audio().isBackgroundMusicPaused(), c.paused) << c.what;
        audio().setBackend(nullptr);
    }
    audio().reset();
}

// The window's sound loads SDL_mixer when it starts: the library the game is
// built against is found, with every function the sound uses.
TEST(MixerLibrary, LoadsWithEveryFunctionTheSoundUses) {
    std::string why;
    const MixerLibrary* mix = mixerLibrary(why);
    ASSERT_NE(mix, nullptr) << why;
    EXPECT_EQ(why, "");
#define CANDYTRAIL_EXPECT_FOUND(name) EXPECT_NE(mix->name, nullptr) << "Mix_" #name;
    CANDYTRAIL_MIXER_FUNCTIONS(CANDYTRAIL_EXPECT_FOUND)
#undef CANDYTRAIL_EXPECT_FOUND
}
