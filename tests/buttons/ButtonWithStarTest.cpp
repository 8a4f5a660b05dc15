/*
 * Checks a level button that carries three stars and a label: how a star count turns into images,
 * where the parts are placed, which layer they join and how they fade with the button. The tests
 * build the button through levelButton() and drive it by hand: setStar picks the images,
 * contentInit or putContent places the parts, and Update runs before a changed pressed or disabled
 * state is read back. The star counts run as a table of cases, the rest as single tests.
 */
#include "GameTest.h"

#include "engine/Director.h"
#include "util/FileHelpers.h"
#include "widgets/ButtonWithStar.h"

using namespace engine;

class ButtonWithStarTest : public GameTest {
  protected:
    Ptr<ButtonWithStar> levelButton() {
        auto button = ButtonWithStar::createWithSpriteFrame(getGlobalSpriteFrame("images/btn_lv.png"), 90, 0);
        button->setPosition(200, 300);
        return button;
    }
    static std::vector<std::string> starImages(const ButtonWithStar& button) {
        std::vector<std::string> images;
        for (const auto& star : button.starSprites()) {
            images.push_back(star->imageName());
        }
        return images;
    }
};

struct StarCase {
    std::string name;
    int asked;
    int shown;
    std::vector<std::string> images;
};

class StarCounts : public ButtonWithStarTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarCounts, AreLimitedToTheMaximumAndShownLeftToRight) {
    auto button = levelButton();
    button->setStar(GetParam().asked);
    EXPECT_EQ(button->getStar(), GetParam().shown);
    EXPECT_EQ(starImages(*button), GetParam().images);
}

const std::string kEarned = "images/star.png", kEmpty = "images/star_base.png";
// 5 is cut to 3 and -1 is raised to 0, and getStar gives back that limited count, not the one
// asked for. "Two" shows the filling order: earned, earned, empty.
INSTANTIATE_TEST_SUITE_P(Cases, StarCounts,
                         ::testing::Values(StarCase{"Five", 5, 3, {kEarned, kEarned, kEarned}},
                                           StarCase{"Three", 3, 3, {kEarned, kEarned, kEarned}},
                                           StarCase{"Two", 2, 2, {kEarned, kEarned, kEmpty}},
                                           StarCase{"Zero", 0, 0, {kEmpty, kEmpty, kEmpty}},
                                           StarCase{"Locked", -1, 0, {kEmpty, kEmpty, kEmpty}}),
                         [](const auto& test) { return test.param.name; });

TEST_F(ButtonWithStarTest, StarsSitSideBySideBelowTheMiddleAndTheLabelAbove) {
    auto button = levelButton();
    button->setStar(1);
    button->contentInit();
    const Rect box = button->getBoundingBox();
    for (int i = 0; i < 3; ++i) {
        const Sprite* star = button->starSprites()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(star->getBoundingBox().size.width, 0.3f * box.size.width, 0.01f);
        // i - 1 runs over -1, 0 and 1, so the stars stand a third of the button's width left of
        // its x of 200, on it, and right of it. At 0.3 of the width each, neighbours leave a gap
        // of about 0.033 of it.
        EXPECT_NEAR(star->getPositionX(), 200 + static_cast<float>(i - 1) * box.size.width / 3, 0.01f);
        EXPECT_NEAR(star->getPositionY(), 300 - box.size.height / 3, 0.01f);
    }
    EXPECT_NEAR(button->label()->getPositionY(), 300 + box.size.height / 6, 0.01f);
    EXPECT_EQ(button->label()->getPositionX(), 200);
}

TEST_F(ButtonWithStarTest, PutContentAddsStarsAndLabelOnceTwoLayersAboveTheButton) {
    auto map = Layer::create();
    auto button = levelButton();
    map->addChild(button, 5);
    button->setStar(2);
    button->putContent(map);
    button->putContent(map);
    // The five children are the button, three stars and the label; the second putContent must add
    // none. Layer 7 is the button's own 5 plus 2.
    EXPECT_EQ(map->getChildren().size(), 5u);
    for (const auto& star : button->starSprites()) {
        EXPECT_EQ(star->getParent(), map.get());
        EXPECT_EQ(star->getLocalZOrder(), 7);
    }
    EXPECT_EQ(button->label()->getLocalZOrder(), 7);

    button->clearStar();
    // One child is left, the button itself, so clearStar takes the label off the layer along with
    // the stars.
    EXPECT_EQ(map->getChildren().size(), 1u);
}

TEST_F(ButtonWithStarTest, TheLabelMadeWithTheButtonIsAnEmptyRoundedOne) {
    auto button = levelButton();
    ASSERT_NE(button->label(), nullptr);
    EXPECT_EQ(button->getLabel(), "");
    EXPECT_EQ(button->label()->getFontFile(), "fonts/SFUVAGRoundedRegular.TTF");
    EXPECT_FLOAT_EQ(button->label()->getFontSize(), director().getWinSize().height / 10);
    EXPECT_EQ(button->label()->getTextColor(), (Color4B{255, 255, 222, 255}));
}

TEST_F(ButtonWithStarTest, AHandedOverLabelLastsUntilItIsPutOnTheMap) {
    auto button = levelButton();
    {
        // The local handle ends with this block, so the button must keep the label alive itself
        // until putContent gives it a parent.
        auto label = Label::createWithTTF("12", "fonts/Marker Felt.ttf", 20);
        button->setLabel(label);
    }
    EXPECT_EQ(button->getLabel(), "12");
    auto map = Layer::create();
    button->putContent(map);
    EXPECT_EQ(button->label()->getParent(), map.get());
}

TEST_F(ButtonWithStarTest, APressedOrDisabledLevelButtonIsHalfTransparentWithItsStars) {
    auto button = levelButton();
    button->setStar(3);
    button->setTouch(true, false);
    button->Update(0);
    EXPECT_EQ(button->getOpacity(), 127);
    for (const auto& star : button->starSprites()) {
        EXPECT_EQ(star->getOpacity(), 127);
    }
    // The touch is lifted first, so that the half opacity checked next (127 of 255) comes from the
    // disabled state alone.
    button->setTouch(false, false);
    button->setDisable(true);
    button->Update(0);
    EXPECT_EQ(button->getOpacity(), 127);
    button->setDisable(false);
    button->Update(0);
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(button->starSprites()[2]->getOpacity(), 255);
}
