// Music and effects settings and what they do to the audio engine.

#include "PlayerTest.h"

#include "engine/Audio.h"

#include <map>

namespace {

// Counts what the record asks the audio backend to preload.
class PreloadCounter final : public engine::AudioBackend {
  public:
    explicit PreloadCounter(std::map<std::string, int>& preloads) : preloads_(preloads) {}
    void preloadMusic(const std::string& path) override { ++preloads_["music " + path]; }
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void preloadEffect(const std::string& path) override { ++preloads_["effect " + path]; }
    void playEffect(const std::string&, const engine::EffectRequest&, float) override {}
    void setEffectsVolume(float) override {}
    void stopAllEffects() override {}

  private:
    std::map<std::string, int>& preloads_;
};

} // namespace

class SoundSettingsTest : public PlayerTest {};

TEST_F(SoundSettingsTest, MusicAtVolumeZeroPlaysOnSilently) {
    Database& record = db();

    record.setMusicVol(0);
    EXPECT_FALSE(record.getMusic());
    EXPECT_TRUE(engine::audio().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0.0f);

    record.setMusicVol(30);
    EXPECT_TRUE(record.getMusic());
    EXPECT_EQ(engine::audio().backgroundMusic(), "Audio/nhac_nen.wav");
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0.3f);
}

TEST_F(SoundSettingsTest, EffectsSwitchKeepsTheVolume) {
    Database& record = db();
    record.setSoundFXVol(40);

    record.setSoundFX(false);
    EXPECT_FALSE(record.getSoundFX());
    EXPECT_EQ(record.getSoundFXVol(), 40);
    EXPECT_FLOAT_EQ(engine::audio().getEffectsVolume(), 0.0f);

    record.setSoundFX(true);
    EXPECT_FLOAT_EQ(engine::audio().getEffectsVolume(), 0.4f);
}

TEST_F(SoundSettingsTest, UpdatePreloadsOnceAndRestartsStoppedMusic) {
    const char* sounds[] = {"nhac_nen", "button_release", "button_pressed", "collected", "count",
                            "lose",     "sound_notify",   "replace_scene",  "star",      "win"};
    for (const char* sound : sounds) {
        writeAsset(std::string("Audio/") + sound + ".wav", "RIFF");
    }
    std::map<std::string, int> preloads;
    engine::audio().setBackend(std::make_unique<PreloadCounter>(preloads));
    Database& record = db();

    record.Update();
    record.Update();

    EXPECT_TRUE(record.soundsLoaded);
    ASSERT_EQ(preloads.size(), 10u);
    EXPECT_EQ(preloads["music " + assetOverlay() + "Audio/nhac_nen.wav"], 1);
    for (const auto& [sound, count] : preloads) {
        EXPECT_EQ(count, 1) << sound;
    }

    engine::audio().stopBackgroundMusic();
    record.Update();
    EXPECT_EQ(engine::audio().backgroundMusic(), "Audio/nhac_nen.wav");
    engine::audio().setBackend(nullptr);
}

TEST_F(SoundSettingsTest, SavedSettingsComeBackAfterARestart) {
    db().setSoundFXVol(0);
    db().setMusicVol(80);
    db().Write();
    Database::destroyInstance();
    engine::audio().reset();

    EXPECT_FALSE(db().getSoundFX());
    EXPECT_TRUE(db().getMusic());
    EXPECT_FLOAT_EQ(engine::audio().getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0.8f);
    EXPECT_TRUE(engine::audio().isBackgroundMusicPlaying());
}
