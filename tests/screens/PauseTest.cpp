// The pause popup over a level: the volume bars and their knobs, and where
// replay, resume and home lead.

#include "ScreensTest.h"

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "screens/Pause.h"
#include "screens/PrepareGame.h"
#include "screens/SelectLevelScreen.h"

using namespace engine;

namespace {
// Puts the pause popup over a bare paused layer instead of a real level, then works its knobs and
// buttons by touch. showPause() builds that scene, and the tests compare the popup with positions
// worked out from the full bar image and the window width. Volume changes are followed from the
// knob to the shared record and on to the audio engine. The button tests then look at which scene
// and which popup are left, and at whether the layer or the map takes input again.
constexpr float kW = 440;
}

class PauseTest : public ScreensTest {
  protected:
    // A paused level with the popup over it, as the play layer opens it.
    Pause& showPause(int level) {
        // The layer is paused and named "gaming" because the resume test looks it up by that name
        // and expects it to be running afterwards. LayerInit gives the popup its level before it
        // joins the scene; replay later hands that level on to the map.
        auto scene = Scene::create();
        auto board = Layer::create();
        board->pause();
        scene->addChild(board, 0, "gaming");
        auto popup = Pause::create();
        popup->LayerInit(level);
        scene->addChild(popup, 0);
        show(scene);
        return *unnamedChild<Pause>();
    }
    // The width of a full bar on screen.
    static float fullBar(const VolumeBar& bar) {
        return static_cast<float>(textures().addImage("images/bar_full.png")->width()) *
               bar.fill()->getScaleX();
    }
    // The bar is centred in the window, so its left end lies half a full bar left of x = 220.
    static float barLeft(const VolumeBar& bar) { return kW / 2 - fullBar(bar) / 2; }
};

class VolumeLayoutTest : public PauseTest, public ::testing::WithParamInterface<int> {};

TEST_P(VolumeLayoutTest, TheFillShowsTheVolumeWithTheKnobAtItsEnd) {
    db().setMusicVol(GetParam());
    // The sound bar gets the complement, so a parameter of 30 expects 0.3 of the music bar and 0.7
    // of the sound bar, and mixing the two up fails.
    db().setSoundFXVol(100 - GetParam());
    Pause& shown = showPause(4);
    for (auto [bar, volume] :
         {std::pair{&shown.musicBar(), GetParam()}, std::pair{&shown.soundBar(), 100 - GetParam()}}) {
        float width = fullBar(*bar) * static_cast<float>(volume) / 100;
        EXPECT_NEAR(bar->fillWidth(), width, 0.01) << volume;
        EXPECT_NEAR(bar->fill()->getBoundingBox().minX(), barLeft(*bar), 0.01) << volume;
        EXPECT_NEAR(bar->knob()->getPositionX(), barLeft(*bar) + width, 0.01) << volume;
    }
    EXPECT_GT(shown.musicBar().knob()->getPositionY(), shown.soundBar().knob()->getPositionY());
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeLayoutTest, ::testing::Values(0, 30, 100));

TEST_F(PauseTest, DraggingTheMusicKnobSetsTheVolumeAsItGoes) {
    // Neither this call nor the drags below reach the file, which still holds 50 at the end.
    db().setMusicVol(100);
    Pause& shown = showPause(4);
    const VolumeBar& music = shown.musicBar();

    slideKnob(music.knob(), kW / 2);
    // The middle of the bar is half volume, but the conversion from position to whole percent may
    // land one lower.
    EXPECT_TRUE(db().getMusicVol() == 50 || db().getMusicVol() == 49) << db().getMusicVol();
    EXPECT_TRUE(db().getMusic());
    // The record counts from 0 to 100 and the audio engine from 0 to 1, so 50 becomes 0.5.
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), static_cast<float>(db().getMusicVol()) / 100);
    EXPECT_FALSE(music.knob()->touchingFlag());

    slideKnob(music.knob(), barLeft(music));
    EXPECT_EQ(db().getMusicVol(), 0);
    EXPECT_FALSE(db().getMusic());
    EXPECT_NEAR(music.fillWidth(), 0, 0.01);

    // The popup sets the volumes but leaves saving to the record's next write.
    EXPECT_EQ(savedLine("database.txt", 16), "50");
}

TEST_F(PauseTest, DraggingTheSoundKnobToTheEndSwitchesEffectsOff) {
    Pause& shown = showPause(4);
    slideKnob(shown.soundBar().knob(), barLeft(shown.soundBar()));
    EXPECT_EQ(db().getSoundFXVol(), 0);
    EXPECT_FALSE(db().getSoundFX());
    EXPECT_EQ(audio().getEffectsVolume(), 0);
}

// A step that would cross an end is dropped, not cut short at the end: neither the knob nor the
// volume changes. Code that clamps instead would turn the sound volume of 3 into 0 here and fail.
TEST_F(PauseTest, AMovePastAnEndOfTheBarIsIgnoredAsAWhole) {
    db().setMusicVol(100);
    db().setSoundFXVol(3);
    Pause& shown = showPause(4);
    ButtonX* musicKnob = shown.musicBar().knob();
    ButtonX* soundKnob = shown.soundBar().knob();

    Vec2 at = musicKnob->worldPosition();
    touchDown(at);
    touchMove(at + Vec2(3, 0));
    EXPECT_NEAR(musicKnob->worldPosition().x, at.x, 0.01);
    EXPECT_EQ(db().getMusicVol(), 100);
    touchUp(at + Vec2(3, 0));

    // Three points from the left end, a step of eight to the left leaves the knob short of it.
    at = soundKnob->worldPosition();
    touchDown(at);
    touchMove(at - Vec2(8, 0));
    EXPECT_NEAR(soundKnob->worldPosition().x, at.x, 0.01);
    EXPECT_EQ(db().getSoundFXVol(), 3);
    touchUp(at - Vec2(8, 0));
    // A new touch from the same place, with a step of two that still fits on the bar, shows that
    // the knob was not stuck and only the long step was refused.
    touchDown(at);
    touchMove(at - Vec2(2, 0));
    touchUp(at - Vec2(2, 0));
    EXPECT_LT(db().getSoundFXVol(), 3);
}

TEST_F(PauseTest, ASwipeThatLeavesTheKnobLetsItGoAndKeepsTheLastVolume) {
    db().setMusicVol(100);
    Pause& shown = showPause(4);
    ButtonX* knob = shown.musicBar().knob();
    Vec2 at = knob->worldPosition();
    touchDown(at);
    // Four points keep the finger on the knob, so this move counts and lowers the volume.
    touchMove(at - Vec2(4, 0));
    int reached = db().getMusicVol();
    EXPECT_LT(reached, 100);
    // One jump of 150 points takes the finger off the knob. That releases the knob without
    // applying the move, and the later move at 160 finds nothing held.
    touchMove(at - Vec2(150, 0));
    EXPECT_FALSE(knob->touchingFlag());
    EXPECT_EQ(db().getMusicVol(), reached);
    touchMove(at - Vec2(160, 0));
    touchUp(at - Vec2(160, 0));
    EXPECT_EQ(db().getMusicVol(), reached);
}

TEST_F(PauseTest, ReplayGoesBackToTheMapWithTheLevelsPopup) {
    writeReachedLevel(6);
    Pause& shown = showPause(4);
    int lives = db().getLife();
    tapNode(shown.replayButton());

    // The page is still turning here, yet scene() already gives the new scene, so the map can be
    // looked up without waiting for the transition to end.
    ASSERT_TRUE(director().isInTransition());
    auto* map = SelectLevelScreen::inScene(&scene());
    ASSERT_NE(map, nullptr);
    auto* popup = dynamic_cast<PrepareGame*>(child("prepare"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->level(), 4);
    EXPECT_EQ(popup->getLocalZOrder(), 1);
    EXPECT_TRUE(map->isInputBlocked());
    EXPECT_EQ(db().getLife(), lives);
    // The list counts from zero, so index 3 is level 4.
    EXPECT_EQ(savedStars()[3], 3) << "the abandoned level keeps its stars";
}

TEST_F(PauseTest, WithNoLifeReplayIsGreyUntilTheTimerAddsOne) {
    Pause& shown = showPause(1);
    // The life is taken away after the popup was built, so the button can turn grey only if the
    // popup looks at the record again as frames run.
    db().setLife(0);
    runFrames(1);
    EXPECT_TRUE(shown.replayButton()->isDisable());
    tapNode(shown.replayButton());
    EXPECT_EQ(unnamedChild<Pause>(), &shown);
    EXPECT_FALSE(director().isInTransition());

    // The refill lands in one frame and turns the button white in the next.
    engine::clock().advance(301);
    runFrames(2);
    EXPECT_EQ(db().getLife(), 1);
    EXPECT_FALSE(shown.replayButton()->isDisable());
    tapNode(shown.replayButton());
    EXPECT_TRUE(director().isInTransition());
    EXPECT_NE(child("prepare"), nullptr);
}

TEST_F(PauseTest, ResumeGivesTheLevelBackAndRemovesThePopup) {
    Pause& shown = showPause(4);
    // Fetched before the tap; the same node must still be there and running once the popup is
    // gone.
    Node* board = child("gaming");
    tapNode(shown.resumeButton());
    EXPECT_EQ(unnamedChild<Pause>(), nullptr);
    EXPECT_FALSE(board->isPaused());
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(PauseTest, HomeTurnsThePageBackToAnActiveMap) {
    Pause& shown = showPause(1);
    tapNode(shown.homeButton());
    ASSERT_TRUE(director().isInTransition());
    auto* map = SelectLevelScreen::inScene(&scene());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(child("prepare"), nullptr);
    // No popup covers the map on this way back, so its input must be free, whereas replay leaves
    // it blocked under the level's popup.
    EXPECT_FALSE(map->isInputBlocked());
}

TEST_F(PauseTest, TheBackKeyDoesNothing) {
    Pause& shown = showPause(1);
    pressBack();
    // A frame is run so that a reaction put off until the next update would show as well.
    runFrames(1);
    EXPECT_EQ(unnamedChild<Pause>(), &shown);
    EXPECT_TRUE(child("gaming")->isPaused());
}
