// The world map: what a player sees, how a finished level is recorded and the
// next one unlocked, and what touches, drags and the Back key do.

#include "ScreensTest.h"

#include "engine/Director.h"
#include "engine/MessageBox.h"
#include "engine/TextureCache.h"
#include "screens/MapScene.h"
#include "screens/Option.h"
#include "screens/PrepareGame.h"
#include "screens/SelectLevelScreen.h"
#include "services/ServiceIds.h"

using namespace engine;
using Call = RecordingServices::Call;

namespace {
constexpr float kW = 440;
constexpr float kH = 660;
constexpr float kButton = kW / 9;

std::vector<std::string> callNames(const RecordingServices& services) {
    std::vector<std::string> names;
    for (const auto& call : services.calls) {
        names.push_back(call.name);
    }
    return names;
}
} // namespace

class MapTest : public ScreensTest {
  protected:
    SelectLevelScreen& map() const { return *SelectLevelScreen::inScene(&scene()); }
    SelectLevelScreen& showMap(int level, int stars, int target, bool openNext) {
        show(createMapScene(level, stars, target, openNext));
        return map();
    }
    PrepareGame* preparePopup() const { return dynamic_cast<PrepareGame*>(child("prepare")); }
    // How far above the map's bottom the window's view begins.
    float viewStart() const { return -map().scrollView()->getContentOffset().y; }
};

TEST_F(MapTest, ANewPlayerSeesLevelOneOpenWithTheGirlOverItAndTheRestLocked) {
    SelectLevelScreen& start = showStartMap();

    EXPECT_EQ(start.levelButton(1)->imageName(), "images/btn_lv_2.png");
    EXPECT_EQ(start.levelButton(1)->getLabel(), "level 1");
    for (int level : {2, 50, 100}) {
        EXPECT_EQ(start.levelButton(level)->imageName(), "images/btn_lv_3.png") << level;
    }
    EXPECT_EQ(start.levelButton(101), nullptr);
    Vec2 overLevelOne = start.levelButton(1)->getPosition() + Vec2(0, kButton / 1.5f);
    EXPECT_EQ(start.girlHead()->getPosition(), overLevelOne);
    // Level 1 lies within half a window of the map's bottom, so the view rests there.
    EXPECT_EQ(viewStart(), 0);
    EXPECT_EQ(child("prepare"), nullptr);

    // The first map of a run shows an ad; the record forgets it is due.
    EXPECT_EQ(callNames(recorded()),
              (std::vector<std::string>{"preloadFullscreenAd", "showFullscreenAd", "preloadFullscreenAd"}));
    EXPECT_FALSE(db().showAdOnMap);
}

struct ScrollCase {
    const char* name;
    int level;
    const char* rest; // "bottom", "middle" or "top"
};

class MapScrollTest : public MapTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(MapScrollTest, TheViewCentresTheLevelShownUnlessAnEndOfTheMapIsNear) {
    writeReachedLevel(kLevels);
    SelectLevelScreen& shown = showMap(GetParam().level, 0, GetParam().level, false);
    float y = shown.levelButton(GetParam().level)->getPositionY();
    std::string rest = GetParam().rest;
    float expected = rest == "bottom" ? 0 : rest == "top" ? shown.mapHeight() - kH : y - kH / 2;
    EXPECT_NEAR(viewStart(), expected, 0.01);
    EXPECT_GT(shown.mapHeight(), kH);
}

INSTANTIATE_TEST_SUITE_P(Levels, MapScrollTest,
                         ::testing::Values(ScrollCase{"NearTheBottom", 2, "bottom"},
                                           ScrollCase{"Middle", 50, "middle"},
                                           ScrollCase{"NearTheTop", 100, "top"}),
                         CaseName());

struct StarsCase {
    const char* name;
    int stored;
    int earned;
    int kept;
};

class MapStarsTest : public MapTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(MapStarsTest, StarsOfAReplayedLevelOnlyImprove) {
    const auto& c = GetParam();
    writeStars({3, c.stored, 2, 0});
    std::string before = readSave("Map/level.txt");

    // A won replay of level 2 comes back from the result popup aiming at level 3.
    SelectLevelScreen& shown = showMap(2, c.earned, 3, true);

    EXPECT_EQ(db().stars[1], c.kept);
    EXPECT_EQ(shown.levelButton(2)->getStar(), c.kept);
    bool improved = c.kept != c.stored;
    EXPECT_EQ(savedStars()[1], c.kept);
    EXPECT_EQ(readSave("Map/level.txt") == before, !improved);
    EXPECT_EQ(recorded().count("submitScore"), improved ? 1 : 0);
    // Nothing is unlocked and no popup opens for an older level.
    runSeconds(2);
    EXPECT_EQ(db().stars[4], -1);
    EXPECT_EQ(shown.currentLevel(), 4);
}

INSTANTIATE_TEST_SUITE_P(Replays, MapStarsTest,
                         ::testing::Values(StarsCase{"FewerStarsChangeNothing", 2, 1, 2},
                                           StarsCase{"AsManyStarsChangeNothing", 2, 2, 2},
                                           StarsCase{"MoreStarsAreKept", 1, 3, 3}),
                         CaseName());

TEST_F(MapTest, WinningTheCurrentLevelUnlocksTheNextAndThenOpensItsPopup) {
    // Level 1 was just won with two stars; the result popup goes on to level 2.
    SelectLevelScreen& shown = showMap(1, 2, 2, true);
    ButtonWithStar* one = shown.levelButton(1);
    ButtonWithStar* two = shown.levelButton(2);

    EXPECT_EQ(one->imageName(), "images/btn_lv.png");
    EXPECT_EQ(one->getStar(), 2);
    EXPECT_EQ(one->starSprites()[1]->imageName(), "images/star.png");
    EXPECT_EQ(one->starSprites()[2]->imageName(), "images/star_base.png");
    std::vector<int> saved = savedStars();
    EXPECT_EQ(saved[0], 2);
    EXPECT_EQ(saved[1], 0);
    EXPECT_EQ(saved[2], -1);
    EXPECT_EQ(recorded().named("submitScore").back(),
              (Call{"submitScore", {ServiceIds::get().starsLeaderboard(), "2"}}));
    EXPECT_TRUE(shown.isUnlocking());

    // The girl walks for a second, then the button turns open...
    Vec2 overTwo = two->getPosition() + Vec2(0, kButton / 1.5f);
    runSeconds(0.5);
    EXPECT_NE(shown.girlHead()->getPosition(), overTwo);
    EXPECT_EQ(two->imageName(), "images/btn_lv_3.png");
    runSeconds(0.55);
    EXPECT_EQ(shown.girlHead()->getPosition(), overTwo);
    EXPECT_EQ(two->imageName(), "images/btn_lv_2.png");
    EXPECT_EQ(preparePopup(), nullptr);

    // ...and 0.3 s later the popup for the new level opens over the paused map.
    runSeconds(0.35);
    ASSERT_NE(preparePopup(), nullptr);
    EXPECT_EQ(preparePopup()->level(), 2);
    EXPECT_EQ(preparePopup()->getLocalZOrder(), 1);
    EXPECT_TRUE(shown.isInputBlocked());
    EXPECT_FALSE(shown.scrollView()->isEnabled());
}

TEST_F(MapTest, GoingHomeAfterAWinUnlocksTheNextLevelWithoutAPopup) {
    SelectLevelScreen& shown = showMap(1, 3, 2, false);
    runSeconds(2);
    EXPECT_EQ(shown.levelButton(2)->imageName(), "images/btn_lv_2.png");
    EXPECT_EQ(savedStars()[1], 0);
    EXPECT_EQ(preparePopup(), nullptr);
    EXPECT_FALSE(shown.isInputBlocked());
}

// From the start of the unlock walk until it has ended and the popup that is
// due has opened, the map takes no touch and no Back key.
enum class WalkInput { LevelButton, Options, Store, Back };

struct WalkInputCase {
    const char* name;
    bool openNext; // next on the result popup; else home
    WalkInput input;
};

class MapWalkInputTest : public MapTest, public ::testing::WithParamInterface<WalkInputCase> {
  protected:
    int preparePopups() const {
        int count = 0;
        for (const auto& node : scene().getChildren()) {
            count += dynamic_cast<PrepareGame*>(node.get()) ? 1 : 0;
        }
        return count;
    }
};

TEST_P(MapWalkInputTest, IsIgnoredUntilTheWalkHasEnded) {
    const auto& c = GetParam();
    SelectLevelScreen& shown = showMap(1, 2, 2, c.openNext);
    EXPECT_TRUE(shown.isInputBlocked());
    EXPECT_FALSE(shown.scrollView()->isEnabled());

    runSeconds(0.6); // the girl is on her way
    switch (c.input) {
    case WalkInput::LevelButton:
        tapNode(shown.levelButton(1));
        break;
    case WalkInput::Options:
        tapNode(shown.optionButton());
        break;
    case WalkInput::Store:
        tapNode(shown.lifeBar());
        break;
    case WalkInput::Back:
        pressBack();
        break;
    }
    EXPECT_EQ(preparePopups(), 0);
    EXPECT_EQ(unnamedChild<Option>(), nullptr);
    EXPECT_TRUE(storeOpenings.empty());
    EXPECT_FALSE(director().hasEnded());

    runSeconds(1);
    EXPECT_FALSE(shown.isUnlocking());
    if (c.openNext) {
        // Only the popup that was due, over a map that stays paused.
        ASSERT_EQ(preparePopups(), 1);
        EXPECT_EQ(preparePopup()->level(), 2);
        EXPECT_TRUE(shown.isInputBlocked());
        pressBack();
        EXPECT_FALSE(director().hasEnded());
    } else {
        // After home nothing is due: the map is the player's again.
        EXPECT_EQ(preparePopups(), 0);
        EXPECT_FALSE(shown.isInputBlocked());
        EXPECT_TRUE(shown.scrollView()->isEnabled());
        tapNode(shown.levelButton(2));
        ASSERT_NE(preparePopup(), nullptr);
        EXPECT_EQ(preparePopup()->level(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MapWalkInputTest,
    ::testing::Values(WalkInputCase{"NextThenALevelButton", true, WalkInput::LevelButton},
                      WalkInputCase{"NextThenOptions", true, WalkInput::Options},
                      WalkInputCase{"NextThenTheStore", true, WalkInput::Store},
                      WalkInputCase{"NextThenBack", true, WalkInput::Back},
                      WalkInputCase{"HomeThenALevelButton", false, WalkInput::LevelButton},
                      WalkInputCase{"HomeThenBack", false, WalkInput::Back}),
    CaseName());

// A level that is locked in the record can still be played from the command
// line; whatever its result, the map records no stars for it and unlocks nothing.
struct LockedLevelCase {
    const char* name;
    int stars;
    int target;
    bool openNext;
};

class MapLockedLevelTest : public MapTest, public ::testing::WithParamInterface<LockedLevelCase> {};

TEST_P(MapLockedLevelTest, RecordsNothingAndUnlocksNothing) {
    const auto& c = GetParam();
    writeReachedLevel(3);
    const std::vector<int> before = savedStars();

    SelectLevelScreen& shown = showMap(12, c.stars, c.target, c.openNext);
    runSeconds(2);

    EXPECT_EQ(db().stars, before);
    EXPECT_EQ(savedStars(), before);
    EXPECT_EQ(recorded().count("submitScore"), 0);
    EXPECT_FALSE(shown.isUnlocking());
    EXPECT_FALSE(shown.isInputBlocked());
    EXPECT_EQ(preparePopup(), nullptr);
    EXPECT_EQ(shown.currentLevel(), 3);
    EXPECT_EQ(shown.levelButton(3)->imageName(), "images/btn_lv_2.png");
    EXPECT_EQ(shown.levelButton(12)->imageName(), "images/btn_lv_3.png");
    EXPECT_EQ(shown.levelButton(13)->imageName(), "images/btn_lv_3.png");
    EXPECT_EQ(shown.girlHead()->getPosition(), shown.levelButton(3)->getPosition() + Vec2(0, kButton / 1.5f));
}

INSTANTIATE_TEST_SUITE_P(Results, MapLockedLevelTest,
                         ::testing::Values(LockedLevelCase{"WonThenNext", 3, 13, true},
                                           LockedLevelCase{"WonThenHome", 2, 13, false},
                                           LockedLevelCase{"LostThenReplay", 0, 12, true},
                                           LockedLevelCase{"LostThenHome", 0, 12, false}),
                         CaseName());

TEST_F(MapTest, CompletingTheLastLevelThanksThePlayerAndUnlocksNothing) {
    std::vector<int> stars(kLevels - 1, 3);
    stars.push_back(0);
    writeStars(stars);

    SelectLevelScreen& shown = showMap(kLevels, 2, kLevels + 1, true);

    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].title, "Thank you");
    EXPECT_EQ(shownMessages()[0].text,
              "Thank you very much for playing. Find us \"Pomvex game\" at store for more games.");
    EXPECT_EQ(savedStars()[kLevels - 1], 2);
    EXPECT_EQ(shown.levelButton(kLevels)->imageName(), "images/btn_lv.png");
    runSeconds(2);
    EXPECT_EQ(preparePopup(), nullptr);
    EXPECT_FALSE(shown.isInputBlocked());
    EXPECT_NEAR(viewStart(), shown.mapHeight() - kH, 0.01);
}

TEST_F(MapTest, AnOpenLevelOpensItsPopupAndALockedOneStaysShut) {
    SelectLevelScreen& shown = showStartMap();
    effectsPlayed();

    tapNode(shown.levelButton(2));
    EXPECT_EQ(preparePopup(), nullptr);
    EXPECT_FALSE(shown.levelButton(2)->touchingFlag());
    EXPECT_TRUE(effectsPlayed().empty());

    tapNode(shown.levelButton(1));
    ASSERT_NE(preparePopup(), nullptr);
    EXPECT_EQ(preparePopup()->level(), 1);
    EXPECT_EQ(preparePopup()->getLocalZOrder(), 1);
    EXPECT_TRUE(shown.isInputBlocked());
    EXPECT_FALSE(shown.levelButton(1)->touchingFlag());
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{"Audio/button_pressed.wav", "Audio/button_release.wav"}));

    // While the popup is open the map takes no touches.
    scene().removeChild(preparePopup());
    tapNode(shown.levelButton(1));
    EXPECT_EQ(preparePopup(), nullptr);
}

struct DragCase {
    const char* name;
    float distance;
    bool opens;
};

class MapDragTest : public MapTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MapDragTest, ATouchThatWandersTenPointsIsADragAndOpensNothing) {
    writeReachedLevel(50);
    SelectLevelScreen& shown = showMap(50, 0, 50, false);
    float start = viewStart();
    Vec2 on = shown.levelButton(50)->worldPosition();

    touchDown(on);
    runFrames(1);
    touchMove(on + Vec2(0, GetParam().distance));
    runFrames(1);
    touchUp(on + Vec2(0, GetParam().distance));
    runFrames(1);

    EXPECT_EQ(preparePopup() != nullptr, GetParam().opens);
    // The map follows the finger either way.
    EXPECT_LT(viewStart(), start - 0.5f * GetParam().distance);
    EXPECT_FALSE(shown.levelButton(50)->touchingFlag());
}

INSTANTIATE_TEST_SUITE_P(Drags, MapDragTest,
                         ::testing::Values(DragCase{"NinePointsIsStillATap", 9, true},
                                           DragCase{"TenPointsIsADrag", 10, false},
                                           DragCase{"ALongDrag", 120, false}),
                         CaseName());

struct StoreCase {
    const char* name;
    StoreTypeIs goods;
    const char* childName;
};

class MapStoreTest : public MapTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(MapStoreTest, ATopBarGroupOpensTheStoreForItsGoods) {
    SelectLevelScreen& shown = showStartMap();
    const auto& c = GetParam();
    Sprite* bar = c.goods == StoreTypeLife   ? shown.lifeBar()
                  : c.goods == StoreTypeGold ? shown.coinBar()
                                             : shown.diamondBar();
    // The plus sign at the bar's right end is part of it.
    Rect box = bar->getBoundingBox();
    tap({box.maxX() - 5, box.midY()});

    ASSERT_EQ(storeOpenings.size(), 1u);
    EXPECT_EQ(storeOpenings[0].previous, StorePreviusScreenMap);
    EXPECT_EQ(storeOpenings[0].goods, c.goods);
    Node* store = child(c.childName);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store, storeOpenings[0].layer);
    EXPECT_EQ(store->getLocalZOrder(), 5);
    EXPECT_TRUE(shown.isInputBlocked());

    // What the map has the store do on closing gives the map its input back.
    storeOpenings[0].whenClosed();
    EXPECT_FALSE(shown.isInputBlocked());
}

INSTANTIATE_TEST_SUITE_P(Goods, MapStoreTest,
                         ::testing::Values(StoreCase{"Lives", StoreTypeLife, "storeLife"},
                                           StoreCase{"Coins", StoreTypeGold, "storeGold"},
                                           StoreCase{"Diamonds", StoreTypeDiamond, "storeDiamond"}),
                         CaseName());

TEST_F(MapTest, WithoutAStoreTheTopBarLeavesTheMapAsItWas) {
    withoutEconomy();
    SelectLevelScreen& shown = showStartMap();
    tapNode(shown.lifeBar());
    EXPECT_FALSE(shown.isInputBlocked());
    tapNode(shown.levelButton(1));
    EXPECT_NE(preparePopup(), nullptr);
}

TEST_F(MapTest, TheCornerButtonsShowAchievementsLeaderboardsAndOptions) {
    SelectLevelScreen& shown = showStartMap();
    recorded().calls.clear();

    tapNode(shown.achievementButton());
    tapNode(shown.leaderboardButton());
    EXPECT_EQ(callNames(recorded()), (std::vector<std::string>{"showAchievements", "showLeaderboards"}));
    EXPECT_FALSE(shown.isInputBlocked());

    tapNode(shown.optionButton());
    Option* options = unnamedChild<Option>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->getLocalZOrder(), 0);
    EXPECT_TRUE(shown.isInputBlocked());
}

TEST_F(MapTest, TheBackKeyEndsTheGameOnlyWhileNoPopupIsOpen) {
    SelectLevelScreen& shown = showStartMap();
    tapNode(shown.optionButton());
    ASSERT_NE(unnamedChild<Option>(), nullptr);

    // Back closes the options popup; the same key release does not also end the game.
    pressBack();
    EXPECT_EQ(unnamedChild<Option>(), nullptr);
    EXPECT_FALSE(shown.isInputBlocked());
    EXPECT_FALSE(director().hasEnded());

    tapNode(shown.levelButton(1));
    pressBack();
    EXPECT_FALSE(director().hasEnded());
    ASSERT_NE(preparePopup(), nullptr);
    tapNode(preparePopup()->closeButton());
    EXPECT_EQ(preparePopup(), nullptr);

    runFrames(1);
    pressBack();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().exitStatus(), 0);
}

TEST_F(MapTest, FruitTotalsAboveTheMarkStepTheirAchievementsOnEveryBuild) {
    writeSave("Achiev_Data.txt", "0\n0\n0\n0\n700\n665\n666\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0");
    showStartMap();
    show(createMapScene());
    const ServiceIds& ids = ServiceIds::get();
    Call watermelon{"incrementAchievement", {ids.fruitAchievement("watermelon"), "333"}};
    Call chungCake{"incrementAchievement", {ids.fruitAchievement("chungcake"), "333"}};
    EXPECT_EQ(recorded().named("incrementAchievement"),
              (std::vector<Call>{watermelon, chungCake, watermelon, chungCake}));
    // Only the first map of the run shows an ad; every one preloads.
    EXPECT_EQ(recorded().count("showFullscreenAd"), 1);
    EXPECT_EQ(recorded().count("preloadFullscreenAd"), 3);
}

TEST_F(MapTest, AFaultyPositionListSkipsItsBadLinesAndSaysSoOnce) {
    std::string positions = "40\t10\n63\n82\t20\n";
    for (int i = 3; i < kLevels + 5; ++i) {
        positions += "50\t" + std::to_string(30 + i) + "\n";
    }
    writeAsset("Map/level_pos.txt", positions);
    writeStars({3, 0});

    testing::internal::CaptureStderr();
    showStartMap();
    show(createMapScene());
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_NE(map().levelButton(1), nullptr);
    EXPECT_EQ(map().levelButton(2), nullptr);
    EXPECT_NE(map().levelButton(3), nullptr);
    EXPECT_NE(map().levelButton(kLevels), nullptr);
    EXPECT_EQ(map().levelButton(kLevels + 1), nullptr);
    // Level 2 is still the level to play; it only has no button to show.
    EXPECT_EQ(map().currentLevel(), 2);
    EXPECT_NE(said.find("Map/level_pos.txt: line(s) 2 have fewer than two fields"), std::string::npos)
        << said;
    EXPECT_NE(said.find("105 lines but only 100 levels"), std::string::npos) << said;
    EXPECT_EQ(said.find("fewer than two fields"), said.rfind("fewer than two fields")) << said;
}

namespace {
// The map's eight pictures, bottom first: the scroll view's children under the buttons.
std::vector<Node*> mapParts(SelectLevelScreen& map) {
    std::vector<Node*> parts;
    for (const auto& child : map.scrollView()->getInnerContainer()->getChildren()) {
        if (child->getLocalZOrder() == 0) {
            parts.push_back(child.get());
        }
    }
    return parts;
}

std::vector<std::string> partImages(SelectLevelScreen& map) {
    std::vector<std::string> images;
    for (Node* part : mapParts(map)) {
        images.push_back(part->imageName());
    }
    return images;
}
} // namespace

// In a player's window the first frame waits only for the pictures it shows;
// the others are laid out at their size and get their pictures before they
// scroll into view, ending as the same map.
TEST_F(MapTest, BeforeThePlayersFirstFrameOnlyThePicturesInViewAreDecoded) {
    const std::string part = "images/WM/part";
    textures().setDeferringUnseen(true);
    SelectLevelScreen& start = showStartMap();
    ASSERT_EQ(mapParts(start).size(), 8u);
    EXPECT_EQ(partImages(start), (std::vector<std::string>{part + "1.jpg", "", "", "", "", "", "", ""}));
    EXPECT_EQ(textures().getTextureForKey(part + "2.jpg"), nullptr) << "not decoded";
    std::vector<Rect> boxes;
    for (Node* each : mapParts(start)) {
        boxes.push_back(each->getBoundingBox());
    }

    // Once the first frame is out, the part half a window ahead decodes too.
    textures().setDeferringUnseen(false);
    runFrames(1);
    EXPECT_EQ(partImages(start)[1], part + "2.jpg");
    EXPECT_EQ(partImages(start)[2], "");

    // Scrolled to the top: the top part, and the one below it, are there on the frame that shows them.
    start.scrollView()->setContentOffset({0, -(start.mapHeight() - kH)});
    runFrames(1);
    EXPECT_EQ(partImages(start)[7], part + "8.jpg");
    EXPECT_EQ(partImages(start)[6], part + "7.jpg");
    EXPECT_EQ(partImages(start)[3], "");

    // Scrolled through, the map is the one made with every picture at once.
    for (float d = start.mapHeight() - kH; d >= 0; d -= kH / 2) {
        start.scrollView()->setContentOffset({0, -d});
        runFrames(1);
    }
    std::vector<std::string> images = partImages(start);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(mapParts(start)[i]->getBoundingBox(), boxes[i]) << i;
    }
    SelectLevelScreen& whole = showStartMap();
    EXPECT_EQ(images, partImages(whole));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(mapParts(whole)[i]->getBoundingBox(), boxes[i]) << i;
    }
}
