#include "EngineFixture.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace engine;

namespace {
// A layer that counts the notices the director sends it.
class Witness : public Layer {
  public:
    static Ptr<Witness> create() { return Ptr<Witness>(new Witness()); }
    void onEnter() override {
        Layer::onEnter();
        ++entered;
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        ++arrived;
    }
    void onExit() override {
        Layer::onExit();
        ++left;
    }
    int entered = 0, arrived = 0, left = 0;
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override {
        Layer::draw(renderer, world, opacity);
        ++drawn;
    }
    int drawn = 0;
};

Ptr<Texture> solidTexture(int width, int height) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 90, 160, 30, 255));
    return Texture::createFromSurface(pixels, "solid");
}

Ptr<Scene> sceneWith(const Ptr<Node>& layer, const std::string& name) {
    auto scene = Scene::create();
    scene->addChild(layer, 0, name);
    return scene;
}
} // namespace

TEST_F(EngineTest, ReplacingAtOnceSwapsScenesOnTheNextFrameAndCleansUpTheOld) {
    auto first = Witness::create();
    director().runWithScene(sceneWith(first, "select"));
    EXPECT_EQ(first->arrived, 1);
    int oldTicks = 0;
    first->schedule([&](float) { ++oldTicks; }, "tick");

    auto second = Witness::create();
    director().replaceScene(sceneWith(second, "gaming"));
    // Until the next frame the old scene still runs the show.
    EXPECT_NE(director().getRunningScene()->getChildByName("select"), nullptr);
    runFrames(1);
    EXPECT_NE(director().getRunningScene()->getChildByName("gaming"), nullptr);
    EXPECT_EQ(first->left, 1);
    EXPECT_EQ(second->entered, 1);
    EXPECT_EQ(second->arrived, 1);
    EXPECT_FALSE(first->isScheduled("tick"));
    EXPECT_EQ(oldTicks, 0);
}

TEST_F(EngineTest, PageTurnSendsTheEntryNoticeWhenItEndsAndBlocksTouches) {
    auto first = Witness::create();
    director().runWithScene(sceneWith(first, "select"));
    auto second = Witness::create();
    int touched = 0;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch&) {
        ++touched;
        return true;
    };
    second->addEventListener(listener);
    director().replaceScene(sceneWith(second, "gaming"), PageTurn{0.5f, false});

    runFrames(1);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(second->entered, 1);
    EXPECT_EQ(second->arrived, 0);
    // During the turn the new scene answers to its name already.
    EXPECT_NE(director().getRunningScene()->getChildByName("gaming"), nullptr);
    director().touchBegan({10, 10});
    director().touchEnded({10, 10});
    EXPECT_EQ(touched, 0);

    runFrames(29);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(second->arrived, 1);
    EXPECT_EQ(first->left, 1);
    director().touchBegan({10, 10});
    EXPECT_EQ(touched, 1);
}

// A game closed half-way through a page turn: the new scene never finished
// entering, so it gets no entry notice (a level spends its life on that notice).
TEST_F(EngineTest, ClosingDuringAPageTurnSendsNoEntryNotice) {
    auto first = Witness::create();
    director().runWithScene(sceneWith(first, "select"));
    auto second = Witness::create();
    director().replaceScene(sceneWith(second, "gaming"), PageTurn{0.5f, false});
    runFrames(5);
    ASSERT_TRUE(director().isInTransition());

    Ptr<Witness> keep = second;
    director().reset();
    EXPECT_EQ(keep->arrived, 0);
    EXPECT_EQ(keep->left, 1);
    EXPECT_EQ(first->left, 1);
}

TEST_F(EngineTest, HalfWayThroughAPageTurnTheFrameShowsBothScenes) {
    auto red = LayerColor::create({220, 30, 30, 255});
    auto blue = LayerColor::create({30, 30, 220, 255});
    director().runWithScene(sceneWith(red, "select"));
    director().replaceScene(sceneWith(blue, "gaming"), PageTurn{0.5f, false});
    runFrames(16);
    ASSERT_TRUE(director().isInTransition());
    std::string path = folder() + "/turn.png";
    ASSERT_TRUE(director().saveScreenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    int reddish = 0, bluish = 0, shaded = 0;
    for (int y = 0; y < rgba->h; y += 4) {
        for (int x = 0; x < rgba->w; x += 4) {
            auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            reddish += p[0] > 150 && p[2] < 80;
            bluish += p[2] > 150 && p[0] < 80;
            shaded +=
                p[0] > 60 && p[0] < 205 && p[1] < 80 && p[2] < 80; // the old page, darker where it curls
        }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    int total = (440 / 4) * (660 / 4);
    // The old page still covers part of the window, the new scene shows where
    // it has lifted, and the curl between them is shaded.
    EXPECT_GT(reddish, total / 10);
    EXPECT_GT(bluish, total / 10);
    EXPECT_GT(shaded, total / 50);
}

TEST_F(EngineTest, SpritesLaidEdgeToEdgeAtFractionalPlacesMeetWithoutASeam) {
    Ptr<Scene> scene = startScene();
    scene->addChild(LayerColor::create({0, 0, 0, 255}), 0);
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    auto texture = Texture::createFromSurface(white, "white");
    // Two pieces 49.7 pixels wide whose shared edge lies at x = 60.3.
    for (float left : {10.6f, 60.3f}) {
        auto piece = Sprite::createWithTexture(texture);
        piece->setScale(49.7f / 32);
        piece->setPosition(left + 49.7f / 2, 330);
        scene->addChild(piece, 1);
    }
    std::string path = folder() + "/pieces.png";
    ASSERT_TRUE(director().saveScreenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    for (int x = 20; x < 100; ++x) {
        auto* p = static_cast<Uint8*>(rgba->pixels) + 330 * rgba->pitch + x * 4;
        EXPECT_EQ(p[0], 255) << "a dark column at x = " << x;
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

TEST_F(EngineTest, WorkQueuedFromAnotherThreadRunsOnTheMainThreadInOrder) {
    startScene();
    std::vector<int> seen;
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            director().runOnMainThread([&, i] {
                offMain = offMain || std::this_thread::get_id() != mainThread;
                seen.push_back(i);
            });
        }
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    runFrames(1);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
    }
    EXPECT_FALSE(offMain);
}

TEST_F(EngineTest, StoppedAnimationFreezesTimeButStillRunsQueuedWork) {
    auto scene = startScene();
    int ticks = 0;
    bool ran = false;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director().stopAnimation();
    director().runOnMainThread([&] { ran = true; });
    runFrames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(ran);
    director().startAnimation();
    runFrames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(EngineTest, DelayedWorkWaitsForItsTimeWithoutHoldingUpWorkQueuedAfterIt) {
    startScene();
    std::vector<std::string> seen;
    director().runOnMainThread([&] { seen.push_back("later"); }, std::chrono::milliseconds(40));
    director().runOnMainThread([&] { seen.push_back("now"); });
    runFrames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"now"});
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    runFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"now", "later"}));
}

TEST_F(EngineTest, AFrameInWhichNothingChangedIsNeitherDrawnNorWalked) {
    auto scene = startScene();
    auto box = LayerColor::create({200, 40, 40, 255});
    box->setContentSize({50, 50});
    scene->addChild(box);
    auto witness = Witness::create();
    scene->addChild(witness);
    auto sprite = Sprite::createWithTexture(solidTexture(8, 8));
    scene->addChild(sprite);
    auto label = Label::createWithTTF("12", "fonts/Marker Felt.ttf", 20);
    scene->addChild(label);
    auto particles = ParticleExplosion::create();
    scene->addChild(particles);
    EXPECT_TRUE(director().presentFrameIfChanged()) << "the first frame";
    runFrames(120); // the burst is over
    director().presentFrameIfChanged();
    int drawn = witness->drawn;
    EXPECT_FALSE(director().presentFrameIfChanged());
    runFrames(3);
    EXPECT_FALSE(director().presentFrameIfChanged());
    EXPECT_EQ(witness->drawn, drawn) << "not even walked";
    box->setPosition(0, 0);
    box->setOpacity(255);
    EXPECT_FALSE(director().presentFrameIfChanged()) << "set to what it was";

    // Every kind of change to what shows is drawn, each once.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved", [&] { box->setPosition(1, 0); }},
        {"faded", [&] { box->setOpacity(128); }},
        {"tinted",
         [&] {
             box->setColor({1, 2, 3});
         }},
        {"scaled", [&] { box->setScale(2); }},
        {"turned", [&] { box->setRotation(10); }},
        {"hidden", [&] { box->setVisible(false); }},
        {"resized",
         [&] {
             box->setContentSize({60, 60});
         }},
        {"moved in z", [&] { box->setLocalZOrder(3); }},
        {"a child came", [&] { box->addChild(Node::create()); }},
        {"a child went", [&] { box->removeAllChildren(); }},
        {"another picture", [&] { sprite->setTexture(solidTexture(4, 4)); }},
        {"another part of it",
         [&] {
             sprite->setTextureRect({0, 0, 2, 2});
         }},
        {"mirrored", [&] { sprite->setFlippedX(true); }},
        {"another text", [&] { label->setString("13"); }},
        {"an action",
         [&] {
             box->runAction(MoveBy::create(0.1f, {5, 0}));
         }},
        {"particles", [&] { particles->resetSystem(); }},
        {"the window lost its picture", [&] { director().invalidateFrame(); }},
        {"a shot drew over the picture shown",
         [&] { ASSERT_TRUE(director().saveScreenshot(folder() + "/shot.png")); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        runFrames(1);
        EXPECT_TRUE(director().presentFrameIfChanged()) << change;
        runFrames(60); // the action or the burst plays out
        director().presentFrameIfChanged();
        EXPECT_FALSE(director().presentFrameIfChanged()) << change << ", then nothing";
    }

    // Every frame of a page turn moves.
    director().replaceScene(sceneWith(Layer::create(), "next"), PageTurn{0.5f, false});
    runFrames(1);
    EXPECT_TRUE(director().presentFrameIfChanged());
    EXPECT_TRUE(director().presentFrameIfChanged());
}

TEST_F(EngineTest, APageTurnDrawsTheSceneThatStandsStillOnce) {
    auto leaving = Witness::create();
    auto coming = Witness::create();
    director().runWithScene(sceneWith(leaving, "select"));
    director().replaceScene(sceneWith(coming, "gaming"), PageTurn{0.5f, false});
    Renderer& renderer = director().getView()->renderer();
    for (int i = 0; i < 10; ++i) {
        runFrames(1);
        director().drawFrame(renderer);
    }
    ASSERT_TRUE(director().isInTransition());
    EXPECT_EQ(leaving->drawn, 1) << "the old page, forwards";
    // The first frame's page hides the new scene whole, and that frame drew
    // the old one: the new scene is drawn from the second frame on.
    EXPECT_EQ(coming->drawn, 9);

    // Backwards the new scene turns down over the old one, which stands still.
    auto home = Witness::create();
    runFrames(30);
    director().replaceScene(sceneWith(home, "select"), PageTurn{0.5f, true});
    for (int i = 0; i < 10; ++i) {
        runFrames(1);
        director().drawFrame(renderer);
    }
    EXPECT_EQ(coming->drawn, 10);
    EXPECT_EQ(home->drawn, 10);
}

TEST_F(EngineTest, PicturesDrawnInAViewThatIsReplacedDrawInTheNextOne) {
    auto scene = startScene();
    auto label = Label::createWithTTF("level 12", "fonts/Marker Felt.ttf", 18);
    scene->addChild(label);
    auto sprite = Sprite::create("images/coin.png");
    if (sprite) {
        sprite->setScale(0.5f);
        scene->addChild(sprite);
    }
    for (int i = 0; i < 3; ++i) {
        director().drawFrame(director().getView()->renderer());
    }
    // The textures' copies lived in the old renderer, which is gone now.
    director().setView(std::make_unique<OffscreenView>("next", Size(440, 660)));
    for (int i = 0; i < 3; ++i) {
        director().drawFrame(director().getView()->renderer());
    }
    EXPECT_GT(director().getView()->renderer().drawCalls(), 0u);
}

// The pictures of a page turn are kept for the next one, which must still
// show its own old scene, not the one the turn before left behind.
TEST_F(EngineTest, ASecondPageTurnShowsItsOwnOldScene) {
    auto red = LayerColor::create({220, 30, 30, 255});
    auto blue = LayerColor::create({30, 30, 220, 255});
    auto green = LayerColor::create({30, 220, 30, 255});
    director().runWithScene(sceneWith(red, "select"));
    director().replaceScene(sceneWith(blue, "gaming"), PageTurn{0.5f, false});
    for (int i = 0; i < 40; ++i) {
        runFrames(1);
        director().presentFrameIfChanged();
    }
    ASSERT_FALSE(director().isInTransition());
    director().replaceScene(sceneWith(green, "select"), PageTurn{0.5f, false});
    runFrames(16);
    ASSERT_TRUE(director().isInTransition());
    std::string path = folder() + "/second-turn.png";
    ASSERT_TRUE(director().saveScreenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    int reddish = 0, bluish = 0, greenish = 0;
    for (int y = 0; y < rgba->h; y += 4) {
        for (int x = 0; x < rgba->w; x += 4) {
            auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            reddish += p[0] > 150 && p[1] < 80 && p[2] < 80;
            bluish += p[2] > 150 && p[0] < 80 && p[1] < 80;
            greenish += p[1] > 150 && p[0] < 80 && p[2] < 80;
        }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    int total = (440 / 4) * (660 / 4);
    EXPECT_EQ(reddish, 0) << "nothing of the first turn's old scene";
    EXPECT_GT(bluish, total / 10);
    EXPECT_GT(greenish, total / 10);
}
