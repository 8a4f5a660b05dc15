// Music and effects settings and what they do to the audio engine.

#include "PlayerTest.h"

#include "engine/Audio.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Stands in for the mixer: counts preloads and plays, and can stop the music
// by itself the way a real device does.
class FakeMixer final : public engine::AudioBackend {
  public:
    // Kept apart from the mixer because the engine takes ownership of the mixer through a
    // unique_ptr, while a test still has to read the counts and clear `playing` from outside.
    struct Log {
        std::map<std::string, int> preloads;
        std::vector<std::string> plays; // "loop FILE" or "once FILE"
        bool playing = false;
        float musicVolume = 1.0f;
    };
    explicit FakeMixer(Log& log) : log_(log) {}
    // The kind is part of the key, so a file preloaded once as music and once as an effect would
    // give two entries, not one count of 2.
    void preloadMusic(const std::string& path) override { ++log_.preloads["music " + path]; }
    void playMusic(const std::string& path, bool loop) override {
        log_.plays.push_back((loop ? "loop " : "once ") + path);
        log_.playing = true;
    }
    void stopMusic() override { log_.playing = false; }
    bool isMusicPlaying() const override { return log_.playing; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float volume) override { log_.musicVolume = volume; }
    void preloadEffect(const std::string& path) override { ++log_.preloads["effect " + path]; }
    void playEffect(const std::string&, const engine::EffectRequest&, float) override {}
    void setEffectsVolume(float) override {}
    void stopAllEffects() override {}

  private:
    // A reference, so the Log has to outlive the mixer that writes to it.
    Log& log_;
};

} // namespace

class SoundSettingsTest : public PlayerTest {};

TEST_F(SoundSettingsTest, MusicAtVolumeZeroPlaysOnSilently) {
    Database& record = db();

    // Volume 0 makes getMusic() false, yet the track is not stopped: it runs on at 0.0.
    record.setMusicVol(0);
    EXPECT_FALSE(record.getMusic());
    EXPECT_TRUE(engine::audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0.0f);

    // Settings count in percent and the engine in fractions, so 30 arrives as 0.3. Raising the
    // volume from 0 also turns getMusic() true again.
    record.setMusicVol(30);
    EXPECT_TRUE(record.getMusic());
    // The engine reports the name relative to the assets, whereas a backend is handed the path
    // with the overlay folder in front.
    EXPECT_EQ(engine::audio().backgroundMusic(), "Audio/nhac_nen.wav");
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0.3f);
}

TEST_F(SoundSettingsTest, EffectsSwitchKeepsTheVolume) {
    Database& record = db();
    record.setSoundFXVol(40);

    // Switching off silences the engine but leaves the stored 40 alone, which is how switching on
    // again can bring back 0.4.
    record.setSoundFX(false);
    EXPECT_FALSE(record.getSoundFX());
    EXPECT_EQ(record.getSoundFXVol(), 40);
    EXPECT_FLOAT_EQ(engine::audio().getEffectsVolume(), 0.0f);

    record.setSoundFX(true);
    EXPECT_FLOAT_EQ(engine::audio().getEffectsVolume(), 0.4f);
}

TEST_F(SoundSettingsTest, UpdatePreloadsOnceAndRestartsMusicTheMixerStopped) {
    // One music track, nhac_nen, and nine effects: together the 10 preloads expected below.
    const char* sounds[] = {"nhac_nen", "button_release", "button_pressed", "collected", "count",
                            "lose",     "sound_notify",   "replace_scene",  "star",      "win"};
    for (const char* sound : sounds) {
        // Four bytes are enough content, since FakeMixer only notes paths and never opens a file.
        writeAsset(std::string("Audio/") + sound + ".wav", "RIFF");
    }
    FakeMixer::Log mixer;
    engine::audio().setBackend(std::make_unique<FakeMixer>(mixer));
    Database& record = db();
    const std::string music = "loop " + assetOverlay() + "Audio/nhac_nen.wav";

    record.Update();
    // The second frame shows that neither the preloading nor the start of the music is repeated
    // while the music plays.
    record.Update();

    EXPECT_TRUE(record.soundsLoaded);
    // Checked before the lookup below, because operator[] would add a missing key and change the
    // size.
    ASSERT_EQ(mixer.preloads.size(), 10u);
    EXPECT_EQ(mixer.preloads["music " + assetOverlay() + "Audio/nhac_nen.wav"], 1);
    for (const auto& [sound, count] : mixer.preloads) {
        EXPECT_EQ(count, 1) << sound;
    }
    EXPECT_EQ(mixer.plays, std::vector<std::string>{music});

    // The mixer stops the music by itself; the next frame starts it again.
    mixer.playing = false;
    record.Update();
    EXPECT_EQ(mixer.plays, std::vector<std::string>({music, music}));

    // A stop asked for through the engine does not last either: with music still on, the next
    // Update starts the track a third time.
    engine::audio().stopBackgroundMusic();
    record.Update();
    EXPECT_EQ(mixer.plays, std::vector<std::string>({music, music, music}));
    engine::audio().setBackend(nullptr);
}

TEST_F(SoundSettingsTest, AVolumeChangeRestartsStoppedMusicAndLeavesPlayingMusicAlone) {
    writeAsset("Audio/nhac_nen.wav", "RIFF");
    FakeMixer::Log mixer;
    engine::audio().setBackend(std::make_unique<FakeMixer>(mixer));
    Database& record = db();
    const std::string music = "loop " + assetOverlay() + "Audio/nhac_nen.wav";
    record.setMusicVol(60);
    ASSERT_EQ(mixer.plays, std::vector<std::string>{music});

    record.setMusicVol(20); // playing: only the volume changes
    EXPECT_EQ(mixer.plays, std::vector<std::string>{music});
    EXPECT_FLOAT_EQ(mixer.musicVolume, 0.2f);

    mixer.playing = false; // the mixer lost it
    // With `playing` false the setter itself starts the track again, without waiting for an
    // Update, and still passes on 0.3.
    record.setMusicVol(30);
    EXPECT_EQ(mixer.plays, std::vector<std::string>({music, music}));
    EXPECT_TRUE(mixer.playing);
    EXPECT_FLOAT_EQ(mixer.musicVolume, 0.3f);
    EXPECT_TRUE(record.getMusic());
    engine::audio().setBackend(nullptr);
}

TEST_F(SoundSettingsTest, SavedSettingsComeBackAfterARestart) {
    db().setSoundFXVol(0);
    db().setMusicVol(80);
    db().Write();
    // Dropping the record and resetting the engine leaves the saved files as the only source for
    // the values checked below.
    Database::destroyInstance();
    engine::audio().reset();

    // This first db() call after the restart loads the record and hands its volumes to the engine,
    // so it has to come before the engine checks. The effects volume saved as 0 comes back as
    // switched off.
    EXPECT_FALSE(db().getSoundFX());
    EXPECT_TRUE(db().getMusic());
    EXPECT_FLOAT_EQ(engine::audio().getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0.8f);
    EXPECT_TRUE(engine::audio().isBackgroundMusicPlaying());
}
