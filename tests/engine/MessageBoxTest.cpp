// The message box drawn over the running scene: it takes every touch and key
// while it is open, the scene beneath runs on, OK and Back close it, boxes
// wait their turn, and it stays open over a new scene.

#include "EngineFixture.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/MessageBox.h"
#include "engine/SceneDump.h"
#include "engine/Sprite.h"

#include <nlohmann/json.hpp>

#include <deque>

using namespace engine;

namespace {

// A screen under the box: it hears touches anywhere and keys, and counts the
// time its frames are given.
struct Screen {
    Ptr<Layer> layer = Layer::create();
    std::vector<std::string> heard;
    double time = 0;
    int frames = 0;

    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    Screen() {
        auto touches = TouchListener::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this](Touch&) {
            heard.push_back("began");
            return true;
        };
        touches->onTouchEnded = [this](Touch&) { heard.push_back("ended"); };
        touches->onTouchCancelled = [this](Touch&) { heard.push_back("cancelled"); };
        layer->addEventListener(touches);
        auto keys = KeyListener::create();
        keys->onKeyReleased = [this](KeyCode) { heard.push_back("key"); };
        layer->addEventListener(keys);
        layer->schedule(
            [this](float dt) {
                time += dt;
                ++frames;
            },
            "clock");
    }
};

class MessageBoxTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        setMessageBoxLook({});
        scene = startScene();
        scene->addChild(screen.layer, 0, "screen");
    }
    void TearDown() override {
        setMessageBoxLook({});
        EngineTest::TearDown();
    }
    MessagePopup* box() const { return director().messageBoxes().open(); }
    Vec2 okCentre() const { return box()->okButton()->worldPosition(); }
    void tap(Vec2 at) {
        director().touchBegan(at);
        runFrames(1);
        director().touchEnded(at);
        runFrames(1);
    }

    Ptr<Scene> scene;
    Screen screen;
};

} // namespace

TEST_F(MessageBoxTest, TheOpenBoxTakesEveryTouchAndKeyWhileTheSceneRunsOn) {
    auto spinner = Node::create();
    screen.layer->addChild(spinner);
    spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    runFrames(6);
    const double timeBefore = screen.time;
    const float angleBefore = spinner->getRotation();

    showMessageBox("Small gems", "store");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(scene->getChildByName(kMessageBoxName), box());

    // Beside OK, on the backdrop, a press slid off OK, and the Back key's
    // neighbours: none reaches the screen, and the box stays.
    tap({10, 10});
    tap({220, 600});
    director().touchBegan(okCentre());
    director().touchMoved({10, 10});
    director().touchEnded({10, 10});
    director().keyReleased(KeyCode::Menu);
    director().keyReleased(KeyCode::Other);
    runFrames(30);
    EXPECT_TRUE(screen.heard.empty());
    ASSERT_NE(box(), nullptr);

    // The screen's clock and its animation went on, frame by frame, with
    // neither a stop nor a jump.
    const int frames = 4 + 30;
    EXPECT_NEAR(screen.time - timeBefore, frames / 60.0, 1e-4);
    EXPECT_NEAR(spinner->getRotation() - angleBefore, 360.0f * frames / 60.0f, 0.01f);
}

TEST_F(MessageBoxTest, OkOrBackClosesTheBoxAndTheSceneHearsInputAgain) {
    struct Case {
        const char* name;
        bool withBack;
    };
    for (const Case& c : {Case{"a tap on OK", false}, Case{"the Back key", true}}) {
        SCOPED_TRACE(c.name);
        screen.heard.clear();
        showMessageBox("Small gems", "store");
        ASSERT_NE(box(), nullptr);
        if (c.withBack) {
            director().keyReleased(KeyCode::Back);
        } else {
            tap(okCentre());
        }
        EXPECT_EQ(box(), nullptr);
        EXPECT_EQ(scene->getChildByName(kMessageBoxName), nullptr);
        // What closed the box was the box's alone: Back does not also go
        // back on the screen beneath.
        EXPECT_TRUE(screen.heard.empty());

        tap({220, 330});
        director().keyReleased(KeyCode::Back);
        EXPECT_EQ(screen.heard, (std::vector<std::string>{"began", "ended", "key"}));
    }
}

TEST_F(MessageBoxTest, BoxesShownTogetherOpenOneAfterAnother) {
    showMessageBox("first", "one");
    showMessageBox("second", "two");
    showMessageBox("third", "three");
    // Each is in the log at once, in order; the screen shows one at a time.
    ASSERT_EQ(shownMessages().size(), 3u);
    EXPECT_EQ(shownMessages()[2].title, "three");

    for (const char* text : {"first", "second", "third"}) {
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(box()->message().text, text);
        const auto* shown = dynamic_cast<const Label*>(box()->getChildByName("text"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getString(), text);
        tap(okCentre());
    }
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(screen.heard.empty());
}

TEST_F(MessageBoxTest, AFingerAlreadyDownWhenABoxOpensLetsGoOfTheScreen) {
    director().touchBegan({220, 330});
    showMessageBox("Small gems", "store");
    director().touchEnded({220, 330});
    // The screen's press is cancelled, never ended: a button beneath does
    // not act behind the box.
    EXPECT_EQ(screen.heard, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_NE(box(), nullptr);
}

TEST_F(MessageBoxTest, TheOpenBoxStaysOpenOverTheSceneThatReplacesIt) {
    struct Case {
        const char* name;
        bool pageTurn;
    };
    std::deque<Screen> screens; // they outlive their scenes' last frames
    for (const Case& c : {Case{"at once", false}, Case{"through a page turn", true}}) {
        SCOPED_TRACE(c.name);
        showMessageBox("Thank you very much for playing.", "Thank you");
        MessagePopup* shown = box();
        auto next = Scene::create();
        Screen& nextScreen = screens.emplace_back();
        next->addChild(nextScreen.layer);
        if (c.pageTurn) {
            director().replaceScene(next, PageTurn{0.5f, false});
            runFrames(10);
            ASSERT_TRUE(director().isInTransition());
            EXPECT_EQ(next->getChildByName(kMessageBoxName), shown);
            // Drawn over the turning pages, not curled away with them.
            EXPECT_TRUE(director().saveScreenshot(folder() + "/turning.png"));
            EXPECT_TRUE(shown->isVisible());
        } else {
            director().replaceScene(next);
        }
        runFrames(40);
        EXPECT_FALSE(director().isInTransition());
        ASSERT_EQ(box(), shown);
        EXPECT_EQ(next->getChildByName(kMessageBoxName), shown);
        EXPECT_EQ(scene->getChildByName(kMessageBoxName), nullptr);

        // It still closes, and the new screen hears nothing of it.
        tap(okCentre());
        EXPECT_EQ(box(), nullptr);
        EXPECT_TRUE(nextScreen.heard.empty());
        scene = next;
    }
}

TEST_F(MessageBoxTest, TheDumpListsTheBoxAndWhereItsOkIs) {
    showMessageBox("Small gems", "store");
    showMessageBox("Medium gems", "store");
    auto dump = nlohmann::json::parse(sceneDumpJson());
    ASSERT_EQ(dump["messages"].size(), 2u);
    const auto& entry = dump["messageBox"];
    EXPECT_EQ(entry["name"], kMessageBoxName);
    EXPECT_EQ(entry["text"], "Small gems");
    EXPECT_EQ(entry["waiting"], 1);
    // The point the dump gives is one a tap closes the box at.
    tap({entry["ok"][0].get<float>(), entry["ok"][1].get<float>()});
    EXPECT_EQ(box()->message().text, "Medium gems");

    bool inScene = false;
    auto after = nlohmann::json::parse(sceneDumpJson());
    for (const auto& child : after["scene"]["children"]) {
        inScene = inScene || child["name"] == kMessageBoxName;
    }
    EXPECT_TRUE(inScene);
}

// The box is laid out from the window: centred, inside it, with the title,
// the text and a finger-sized OK inside its panel, in the game's look and in
// the plain one (images or font that cannot be found included), in portrait
// and landscape windows.
TEST_F(MessageBoxTest, TheBoxIsCentredWithEverythingInsideItsPanelInEveryLook) {
    const MessageBoxLook gameLook{"images/popup.png", "fonts/Marker Felt.ttf", "images/popup_title.png",
                                  "images/button.png"};
    const MessageBoxLook missing{"images/none.png", "fonts/none.ttf", "images/none.png", "images/none.png"};
    struct Case {
        const char* name;
        MessageBoxLook look;
        bool plain;
        Size window;
    };
    const std::string longText = "Level 112 cannot be played: row 3 has 4 values where the first row has 6; "
                                 "every row needs as many values as the first.";
    for (const Case& c :
         {Case{"the game's", gameLook, false, {440, 660}},
          Case{"the game's, large", gameLook, false, {720, 1280}},
          Case{"the game's, landscape", gameLook, false, {1280, 720}}, Case{"none", {}, true, {440, 660}},
          Case{"missing files", missing, true, {440, 660}}}) {
        SCOPED_TRACE(c.name);
        director().reset();
        director().setView(std::make_unique<OffscreenView>("test", c.window));
        director().runWithScene(Scene::create());
        setMessageBoxLook(c.look);
        for (const std::string& text : {std::string("Small gems"), longText}) {
            showMessageBox(text, "store");
            ASSERT_NE(box(), nullptr);
            Node* panel = box()->getChildByName("panel");
            ASSERT_NE(panel, nullptr);
            Rect frame = panel->worldBoundingBox();
            EXPECT_NEAR(frame.midX(), c.window.width / 2, 0.5f);
            EXPECT_NEAR(frame.midY(), c.window.height / 2, 0.5f);
            EXPECT_TRUE(frame.minY() > 0 && frame.maxY() < c.window.height);
            for (const char* part : {"text", "ok"}) {
                Rect box = this->box()->getChildByName(part)->worldBoundingBox();
                EXPECT_TRUE(box.minX() >= frame.minX() && box.maxX() <= frame.maxX() &&
                            box.minY() >= frame.minY() && box.maxY() <= frame.maxY())
                    << part;
            }
            Rect ok = box()->okButton()->worldBoundingBox();
            EXPECT_GE(ok.size.height,
                      c.window.width < c.window.height ? c.window.width / 9 : c.window.height / 14);

            // Plain: rectangles and the engine's own font; else the game's pieces.
            const auto* title = dynamic_cast<const Label*>(box()->getChildByName("title"));
            ASSERT_NE(title, nullptr);
            EXPECT_TRUE(title->hasFont());
            EXPECT_EQ(title->getFontFile(), c.plain ? builtInFontFile() : c.look.fontFile);
            EXPECT_EQ(dynamic_cast<Sprite*>(box()->okButton()) == nullptr, c.plain);
            EXPECT_EQ(box()->getChildByName("titlePlate") == nullptr, c.plain);
            for (const auto& piece : panel->getChildren()) {
                EXPECT_EQ(dynamic_cast<LayerColor*>(piece.get()) != nullptr, c.plain);
            }
            EXPECT_TRUE(director().saveScreenshot(folder() + "/box.png"));
            director().keyReleased(KeyCode::Back);
        }
    }
}
