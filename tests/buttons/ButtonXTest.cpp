/*
 * Checks the plain button widget: its sounds, its pressed and disabled looks, its scaling and what
 * it does without an image. setTouch changes the state and plays the sound at once, while image
 * and opacity follow at the next Update, so the tests call the two in that order. A button made
 * from two frames shows a press by swapping the image; one made from a single frame shows it by
 * turning half transparent. The scaling rule runs as a table over one fixed frame size.
 */
#include "GameTest.h"

#include "engine/Audio.h"
#include "engine/TextureCache.h"
#include "util/FileHelpers.h"
#include "widgets/ButtonX.h"

using namespace engine;

namespace {
// Takes the log, which leaves it empty, so a later call lists just the effects played since. A
// test may also call it merely to drop what it has already checked.
std::vector<std::string> effectsPlayed() {
    std::vector<std::string> files;
    for (const auto& effect : audio().takeEffectLog()) {
        files.push_back(effect.file);
    }
    return files;
}
} // namespace

class ButtonXTest : public GameTest {
  protected:
    Ptr<ButtonX> plain() {
        return ButtonX::createWithSpriteFrame(getGlobalSpriteFrame("images/play_blue.png"), 100, 0);
    }
    Ptr<ButtonX> withLooks() {
        return ButtonX::createWithSpriteFrame(getGlobalSpriteFrame("images/button.png"),
                                              getGlobalSpriteFrame("images/button_.png"), 100, 0);
    }
};

TEST_F(ButtonXTest, PressAndReleaseSoundsPlayOncePerChange) {
    auto button = plain();
    button->setTouch(true, true);
    button->setTouch(true, true);
    const auto log = audio().effectLog();
    // The repeated press must add nothing: the one entry stands for the change from released to
    // pressed.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].file, "Audio/button_pressed.wav");
    EXPECT_FALSE(log[0].loop);
    EXPECT_EQ(log[0].pitch, 1.0f);
    EXPECT_EQ(log[0].pan, 0.0f);
    EXPECT_EQ(log[0].gain, 1.0f);
    effectsPlayed();

    button->setTouch(false, true);
    button->setTouch(false, true);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Audio/button_release.wav"});
    // The owner passes the effects setting; off means no sound at all.
    button->setTouch(true, false);
    button->setTouch(false, false);
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(ButtonXTest, TwoLooksFollowThePressedStateAtTheNextUpdate) {
    auto button = withLooks();
    button->setTouch(true, true);
    EXPECT_EQ(button->imageName(), "images/button.png");
    button->Update(0);
    EXPECT_EQ(button->imageName(), "images/button_.png");
    button->setTouch(false, false);
    button->Update(0);
    EXPECT_EQ(button->imageName(), "images/button.png");
    EXPECT_EQ(button->getOpacity(), 255);
}

TEST_F(ButtonXTest, WithoutLooksAPressedButtonIsHalfTransparent) {
    auto button = plain();
    button->setTouch(true, false);
    button->Update(0);
    EXPECT_EQ(button->getOpacity(), 127);
    EXPECT_TRUE(button->isTouching());
    button->setTouch(false, false);
    button->Update(0);
    EXPECT_EQ(button->getOpacity(), 255);
}

TEST_F(ButtonXTest, ADisabledButtonStaysOpaqueAndGreyAndReportsNoTouch) {
    auto button = withLooks();
    button->setTouch(true, false);
    button->setDisable(true);
    EXPECT_FALSE(button->isTouching());
    // The raw flag outlives disabling while isTouching masks it, so enabling the button again
    // reports the touch without a new setTouch.
    EXPECT_TRUE(button->touchingFlag());
    EXPECT_EQ(button->getColor(), (Color3B{100, 100, 100}));
    button->Update(0);
    EXPECT_EQ(button->getOpacity(), 255);
    // The flag is still set here, yet the pressed frame must not show while the button is
    // disabled.
    EXPECT_EQ(button->imageName(), "images/button.png");

    button->setDisable(false);
    EXPECT_EQ(button->getColor(), Color3B::white());
    EXPECT_TRUE(button->isTouching());
}

// A size of 0 means not asked for, and that axis takes the scale of the other: 300 / 150 gives 2
// both ways, 80 / 160 gives 0.5 both ways. With both at 0 the scale stays 1.
struct ScalingCase {
    std::string name;
    float width, height;  // asked for
    float scaleX, scaleY; // of a frame 150 x 160 pixels
};

class ScalingRule : public ButtonXTest, public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(ScalingRule, SizesTheButtonFromItsNormalFrame) {
    // A frame of 150 x 160 pixels cut from a larger image.
    auto frame = SpriteFrame::create(textures().addImage("images/Normal1.png"), Rect(0, 0, 150, 160));
    ASSERT_TRUE(frame);
    auto button = ButtonX::createWithSpriteFrame(frame, GetParam().width, GetParam().height);
    EXPECT_FLOAT_EQ(button->getScaleX(), GetParam().scaleX);
    EXPECT_FLOAT_EQ(button->getScaleY(), GetParam().scaleY);
    // Scaling leaves the content size at the frame's own pixels.
    EXPECT_EQ(button->getContentSize(), Size(150, 160));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScalingRule,
                         ::testing::Values(ScalingCase{"WidthOnlyScalesBothWays", 300, 0, 2, 2},
                                           ScalingCase{"WidthAndHeightScaleEachAxis", 75, 320, 0.5f, 2},
                                           ScalingCase{"HeightOnly", 0, 80, 0.5f, 0.5f},
                                           ScalingCase{"NoSizeKeepsTheImageSize", 0, 0, 1, 1}),
                         [](const auto& test) { return test.param.name; });

TEST_F(ButtonXTest, AMissingImageStillMakesAButtonThatShowsNothing) {
    auto button = ButtonX::createWithSpriteFrame(getGlobalSpriteFrame("images/no_such_button.png"), 100, 0);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getContentSize(), Size(0, 0));
    auto twoLooks = ButtonX::createWithSpriteFrame(getGlobalSpriteFrame("images/no_such_button.png"),
                                                   getGlobalSpriteFrame("images/button_.png"), 100, 0);
    ASSERT_TRUE(twoLooks);
    twoLooks->setTouch(true, false);
    twoLooks->Update(0);
    // Without its normal frame the button falls back to half transparency for a press, though a
    // pressed frame was handed over.
    EXPECT_EQ(twoLooks->getOpacity(), 127);
}
