#include "EngineFixture.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// A saved shot's pixels as RGBA, every fourth one each way; none when it cannot be read.
std::vector<std::array<Uint8, 4>> sampledPixelsOf(const std::string& path) {
    std::vector<std::array<Uint8, 4>> pixels;
    SDL_Surface* shot = IMG_Load(path.c_str());
    if (!shot) {
        return pixels;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    for (int y = 0; y < rgba->h; y += 4) {
        for (int x = 0; x < rgba->w; x += 4) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            pixels.push_back({p[0], p[1], p[2], p[3]});
        }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    return pixels;
}

template <typename Test> int countOf(const std::vector<std::array<Uint8, 4>>& pixels, Test test) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), test));
}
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

// A picture whose every pixel differs from its neighbours, so that a copy
// scaled to another width or placed a pixel off shows.
Ptr<Texture> patternTexture(int width, int height) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto* pixel = static_cast<Uint32*>(pixels->pixels) + y * pixels->pitch / 4 + x;
            *pixel = SDL_MapRGBA(pixels->format, static_cast<Uint8>(x * 37), static_cast<Uint8>(y * 53),
                                 static_cast<Uint8>((x + y) * 11), 255);
        }
    }
    return Texture::createFromSurface(pixels, "pattern");
}

// The running scene drawn anew into the offscreen view, as its bytes.
std::vector<Uint8> freshlyDrawnPixels() {
    auto* view = static_cast<OffscreenView*>(director().getView());
    director().drawFrame(view->renderer());
    SDL_RenderFlush(view->renderer().sdl());
    const auto* bytes = static_cast<const Uint8*>(view->surface()->pixels);
    return {bytes, bytes + static_cast<std::size_t>(view->surface()->pitch * view->surface()->h)};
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
    const auto pixels = sampledPixelsOf(path);
    ASSERT_FALSE(pixels.empty());
    int reddish = countOf(pixels, [](auto p) { return p[0] > 150 && p[2] < 80; });
    int bluish = countOf(pixels, [](auto p) { return p[2] > 150 && p[0] < 80; });
    // The old page, darker where it curls.
    int shaded = countOf(pixels, [](auto p) { return p[0] > 60 && p[0] < 205 && p[1] < 80 && p[2] < 80; });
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

// The bear beside a level waits 7 to 15 seconds between its idle animations,
// which change its picture every 0.2 s.
TEST_F(EngineTest, AnActionDrawsOnlyTheFramesInWhichItChangesWhatShows) {
    auto scene = startScene();
    auto sprite = Sprite::createWithTexture(patternTexture(8, 8));
    scene->addChild(sprite);
    auto frameOf = [](const Ptr<Texture>& texture) { return SpriteFrame::create(texture, {0, 0, 8, 8}); };
    auto animation = Animation::create({frameOf(patternTexture(8, 8)), frameOf(patternTexture(8, 8))}, 0.2f);
    sprite->runAction(Sequence::create(
        {DelayTime::create(0.5f), Animate::create(animation), MoveBy::create(0.1f, {30, 0})}));
    director().presentFrameIfChanged();
    auto framesDrawn = [&](int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            drawn += director().presentFrameIfChanged() ? 1 : 0;
        }
        return drawn;
    };
    EXPECT_EQ(framesDrawn(29), 0) << "waiting";
    // Two pictures, each drawn once, then six frames of moving.
    const int drawn = framesDrawn(60);
    EXPECT_GE(drawn, 2 + 5);
    EXPECT_LE(drawn, 2 + 7);
    EXPECT_EQ(framesDrawn(30), 0) << "done";
}

// A level's time bar grows by a twentieth of a pixel a frame; the renderer
// puts an upright picture's edges on whole pixels, so most of those frames
// show nothing new and are not drawn.
TEST_F(EngineTest, APictureMovedWithinItsPixelsIsNotDrawnAgainAndLooksTheSame) {
    auto scene = startScene();
    auto scaled = Sprite::createWithTexture(patternTexture(16, 8));
    scaled->setPosition(100.2f, 200.3f);
    scaled->setScale(3.1f, 2.0f); // drawn from a copy scaled to its size
    scene->addChild(scaled);
    auto mirrored = Sprite::createWithTexture(patternTexture(16, 8));
    mirrored->setPosition(300.2f, 400.3f);
    mirrored->setScale(-1.0f, 1.5f);
    scene->addChild(mirrored);
    director().presentFrameIfChanged();
    std::vector<Uint8> shown = freshlyDrawnPixels();

    std::mt19937 random(7);
    std::uniform_real_distribution<float> nudge(0.0f, 0.15f);
    int drawn = 0, notDrawn = 0;
    for (int step = 0; step < 400; ++step) {
        Sprite& sprite = step % 2 ? *scaled : *mirrored;
        switch (step % 5) {
        case 0:
            sprite.setPositionX(sprite.getPositionX() + nudge(random));
            break;
        case 1:
            sprite.setPositionY(sprite.getPositionY() - nudge(random));
            break;
        case 2:
            sprite.setScaleX(sprite.getScaleX() * (1 + nudge(random) / 50));
            break;
        case 3:
            sprite.setAnchorPoint(sprite.getAnchorPoint() + Vec2{nudge(random) / 50, 0});
            break;
        default: {
            Size size = sprite.getContentSize();
            sprite.setContentSize({size.width, size.height + nudge(random) / 10});
            break;
        }
        }
        std::vector<Uint8> now = freshlyDrawnPixels();
        if (director().presentFrameIfChanged()) {
            ++drawn;
            shown = std::move(now);
        } else {
            ++notDrawn;
            ASSERT_TRUE(now == shown) << "step " << step << ": a frame left undrawn would look different";
        }
    }
    EXPECT_GT(notDrawn, 200);
    EXPECT_GT(drawn, 20) << "the pictures did move";

    // What lands on other pixels, or may, is drawn.
    auto parent = Sprite::createWithTexture(patternTexture(4, 4));
    parent->setPosition(50.1f, 50.1f);
    parent->addChild(Sprite::createWithTexture(patternTexture(4, 4)));
    scene->addChild(parent);
    auto turned = Node::create();
    turned->setPosition(200, 100);
    turned->setRotation(180);
    auto upsideDown = Sprite::createWithTexture(patternTexture(4, 4));
    upsideDown->setPosition(10.2f, 10.2f);
    turned->addChild(upsideDown);
    scene->addChild(turned);
    auto onEdge = Sprite::createWithTexture(patternTexture(4, 4));
    onEdge->setPosition(20.2f, 20);
    scene->addChild(onEdge);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved onto the next pixel", [&] { scaled->setPositionX(scaled->getPositionX() + 1); }},
        {"turned a little", [&] { scaled->setRotation(0.01f); }},
        {"a child that moves with its parent", [&] { parent->setPositionX(50.2f); }},
        {"moved a little inside a turned parent", [&] { upsideDown->setPositionX(10.21f); }},
        {"edges onto the middle of a pixel", [&] { onEdge->setPositionX(20.5f); }},
        {"moved a little from the middle of a pixel", [&] { onEdge->setPositionX(20.501f); }},
    };
    director().presentFrameIfChanged();
    for (const auto& [change, make] : changes) {
        make();
        EXPECT_TRUE(director().presentFrameIfChanged()) << change;
    }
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
    const auto pixels = sampledPixelsOf(path);
    ASSERT_FALSE(pixels.empty());
    int reddish = countOf(pixels, [](auto p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; });
    int bluish = countOf(pixels, [](auto p) { return p[2] > 150 && p[0] < 80 && p[1] < 80; });
    int greenish = countOf(pixels, [](auto p) { return p[1] > 150 && p[0] < 80 && p[2] < 80; });
    int total = (440 / 4) * (660 / 4);
    EXPECT_EQ(reddish, 0) << "nothing of the first turn's old scene";
    EXPECT_GT(bluish, total / 10);
    EXPECT_GT(greenish, total / 10);
}

// A frame steps only the nodes that have actions or timers, yet work given on
// the way to a node further on runs in the same frame, as it would were every
// node stepped, and work given to a node already passed runs from the next.
// An action that shows a popup made earlier: the popup's timer runs in the
// same frame, as the timers come after the actions.
TEST_F(EngineTest, ANodeAddedByAnActionRunsItsTimerInTheSameFrame) {
    auto scene = startScene();
    auto shower = Node::create();
    scene->addChild(shower);
    auto popup = Node::create();
    int ticks = 0;
    popup->schedule([&](float) { ++ticks; }, "tick");
    shower->runAction(
        Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { scene->addChild(popup); })}));
    runFrames(2);
    ASSERT_EQ(ticks, 0);
    while (!popup->getParent()) {
        runFrames(1);
        EXPECT_EQ(ticks, popup->getParent() ? 1 : 0);
    }
}

TEST_F(EngineTest, WorkGivenDuringAFrameRunsWhenEveryNodeWereStepped) {
    auto scene = startScene();
    auto first = Node::create(), middle = Node::create(), last = Node::create();
    scene->addChild(first);
    scene->addChild(middle);
    scene->addChild(last);
    runFrames(1);
    std::vector<std::string> ran;
    first->runAction(CallFunc::create([&] { last->runAction(MoveBy::create(1.0f, {60, 0})); }));
    middle->schedule(
        [&](float) {
            ran.push_back("middle's update");
            if (ran.size() == 1) {
                last->scheduleOnce([&](float) { ran.push_back("last's timer"); }, 0, "later");
                first->scheduleOnce([&](float) { ran.push_back("first's timer"); }, 0, "sooner");
            }
        },
        "update");
    runFrames(1);
    // The move began in this frame (its first step moves nothing).
    EXPECT_EQ(last->getPositionX(), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"middle's update", "last's timer"}));
    runFrames(1);
    EXPECT_NEAR(last->getPositionX(), 1, 1e-4);
    EXPECT_EQ(ran, (std::vector<std::string>{"middle's update", "last's timer", "first's timer",
                                             "middle's update"}));
}
