// The options popup over the map: its volume bars and closing, which saves.

#include "ScreensTest.h"

#include "engine/Director.h"
#include "screens/Option.h"
#include "screens/SelectLevelScreen.h"

using namespace engine;

// Opens the volume popup the way a player does, by tapping the map's options button, then drags
// knobs and closes it while checking the bars, the stored volumes, the save file and the map's
// input lock. The bars are read from the live popup and the volumes from the shared database
// record, so a test that needs a certain volume sets it before opening. The closing test runs once
// for each CloseCase and expects the same result from both.
class OptionTest : public ScreensTest {
  protected:
    // The map with the popup opened from its options button.
    Option& showOptions() {
        SelectLevelScreen& map = showStartMap();
        tapNode(map.optionButton());
        return *unnamedChild<Option>();
    }
    SelectLevelScreen& map() const { return *SelectLevelScreen::inScene(&scene()); }
};

TEST_F(OptionTest, TheMusicFillShowsTheSavedVolume) {
    Database::getInstance()->musicVol = 30;
    Option& shown = showOptions();
    const VolumeBar& music = shown.musicBar();
    // Texture width times scale is the width of a full bar, however much of it the fill shows now.
    float full = music.fill()->getTexture()->getContentSize().width * music.fill()->getScaleX();
    EXPECT_NEAR(music.fillWidth(), 0.3f * full, 0.01);
    EXPECT_NEAR(music.knob()->getPositionX(), music.fill()->getBoundingBox().maxX(), 0.01);
}

TEST_F(OptionTest, SoundAtTheLeftEndSwitchesEffectsOffSoButtonsAreSilent) {
    Option& shown = showOptions();
    const VolumeBar& sound = shown.soundBar();
    slideKnob(sound.knob(), sound.fill()->getBoundingBox().minX());
    EXPECT_EQ(db().getSoundFXVol(), 0);
    EXPECT_FALSE(db().getSoundFX());

    // The result is dropped so that the check below is about the tap on the knob alone.
    effectsPlayed();
    tapNode(shown.musicBar().knob());
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(OptionTest, SlidingOffThePressedCloseButtonKeepsThePopup) {
    Option& shown = showOptions();
    touchDown(shown.closeButton()->worldPosition());
    EXPECT_TRUE(shown.closeButton()->isTouching());
    touchMove({220, 100});
    EXPECT_FALSE(shown.closeButton()->isTouching());
    touchUp({220, 100});
    EXPECT_EQ(unnamedChild<Option>(), &shown);
    EXPECT_TRUE(map().isInputBlocked());
}

struct CloseCase {
    const char* name;
    bool backKey;
};

class OptionCloseTest : public OptionTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OptionCloseTest, ClosingSavesTheVolumesAndGivesTheMapItsInputBack) {
    Option& shown = showOptions();
    const VolumeBar& music = shown.musicBar();
    // The volume starts at 50, so the fill is half a bar: dividing by 0.5 gives the full width,
    // and 0.8 of that aims near volume 80.
    slideKnob(music.knob(), music.fill()->getBoundingBox().minX() + 0.8f * music.fillWidth() / 0.5f);
    int chosen = db().getMusicVol();
    // With an unchanged volume the file check after closing would pass even if nothing had been
    // saved.
    ASSERT_NE(chosen, 50);
    EXPECT_EQ(savedLine("database.txt", 16), "50");

    if (GetParam().backKey) {
        pressBack();
    } else {
        tapNode(shown.closeButton());
    }
    EXPECT_EQ(unnamedChild<Option>(), nullptr);
    EXPECT_EQ(savedLine("database.txt", 16), std::to_string(chosen));
    EXPECT_EQ(savedLine("database.txt", 15), "1");
    EXPECT_FALSE(map().isInputBlocked());
    // The back key must be used up by the popup and not also end the program.
    EXPECT_FALSE(director().hasEnded());

    // The map answers touches again.
    tapNode(map().levelButton(1));
    EXPECT_NE(child("prepare"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, OptionCloseTest,
                         ::testing::Values(CloseCase{"CloseButton", false}, CloseCase{"BackKey", true}),
                         CaseName());
