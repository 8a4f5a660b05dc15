/*
 * Runs short text scripts through the engine and reads its scene dump back as JSON. The two stages
 * fail in different ways: parsing yields no script and fills an error string, while running
 * returns a message that is empty on success. A counting host steps the director for the frames a
 * script asks for, so the counts show how far a run got. The dump tests build a small scene,
 * serialise it and look nodes up by their place in the children arrays.
 */
#include "EngineFixture.h"

#include "engine/Clock.h"
#include "engine/MessageBox.h"
#include "engine/SceneDump.h"
#include "engine/Script.h"
#include "engine/Sprite.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {
// The counters stay readable after the run, so a test can tell which commands took effect before a
// failure or a quit.
class CountingHost final : public ScriptHost {
  public:
    void runFrames(int count) override {
        frames += count;
        for (int i = 0; i < count; ++i) {
            // A fixed step instead of measured time keeps the run independent of the machine's
            // speed.
            director().mainLoopStep(1.0f / 60.0f);
        }
    }
    void enterBackground() override { ++backgrounds; }
    void enterForeground() override { ++foregrounds; }
    int frames = 0, backgrounds = 0, foregrounds = 0;
};
} // namespace

TEST_F(EngineTest, ScriptsRejectBadLinesWithTheirLineNumber) {
    std::string error;
    // A tap needs two numbers, and that is already checked while parsing.
    EXPECT_FALSE(Script::parse("wait 1\n  tap 10\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    auto script = Script::parse("# a comment\n\nwait 2 # two frames\nfly 1 2\n", error);
    ASSERT_TRUE(script);
    CountingHost host;
    auto failure = script->run(host, {});
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("line 4"), std::string::npos);
    // The wait before the unknown command has already run its two frames.
    EXPECT_EQ(host.frames, 2);
}

TEST_F(EngineTest, ScriptsDriveTouchesFramesTheClockAndTheGamesOwnCommands) {
    auto scene = startScene();
    std::vector<std::string> heard;
    auto listener = TouchListener::create();
    // Returning true claims the touch; without that the "up" would not be heard.
    listener->onTouchBegan = [&](Touch& t) {
        heard.push_back("down " + std::to_string(static_cast<int>(t.getLocation().x)));
        return true;
    };
    listener->onTouchEnded = [&](Touch&) { heard.push_back("up"); };
    scene->addChild(Node::create());
    scene->getChildren()[0]->addEventListener(listener);
    int reports = 0;
    std::string error;
    auto script = Script::parse(
        "tap 30 40\nclock +300\nbackground\nforeground\nvideo-watched\nquit\nwait 100\n", error);
    ASSERT_TRUE(script);
    CountingHost host;
    std::time_t before = engine::clock().now();
    auto failure = script->run(
        host, {{"video-watched", [&](const std::vector<std::string>&) -> std::optional<std::string> {
                    ++reports;
                    return std::nullopt;
                }}});
    EXPECT_FALSE(failure);
    EXPECT_EQ(heard, std::vector<std::string>({"down 30", "up"}));
    EXPECT_EQ(host.frames, 2); // the tap; nothing after quit
    EXPECT_EQ(engine::clock().now() - before, 300);
    EXPECT_EQ(host.backgrounds, 1);
    EXPECT_EQ(host.foregrounds, 1);
    EXPECT_EQ(reports, 1);
}

TEST_F(EngineTest, TheDumpDescribesEveryNodeInWorldSpace) {
    writeFile("assets/images/dot.png", "");
    auto scene = startScene();
    auto layer = Layer::create();
    scene->addChild(layer, 0, "select");
    auto node = Node::create();
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 50);
    node->setScale(2);
    node->setOpacity(100);
    layer->addChild(node, 3, "thing");
    auto dump = nlohmann::json::parse(sceneDumpJson());
    EXPECT_EQ(dump["window"], nlohmann::json::array({440, 660}));
    const auto& select = dump["scene"]["children"][0];
    EXPECT_EQ(select["type"], "Layer");
    EXPECT_EQ(select["name"], "select");
    const auto& thing = select["children"][0];
    EXPECT_EQ(thing["type"], "Node");
    EXPECT_EQ(thing["z"], 3);
    EXPECT_EQ(thing["x"], 100);
    // The box is left, bottom, right, top: 20 x 10 at scale 2 is 40 x 20, centred on (100, 50).
    EXPECT_EQ(thing["box"], nlohmann::json::array({80, 40, 120, 60}));
    EXPECT_EQ(thing["opacity"], 100);
    EXPECT_TRUE(thing["image"].is_null());
    EXPECT_TRUE(dump["messages"].is_array());
    EXPECT_TRUE(dump["audio"]["music"].is_null());
}

// Names and messages can carry text that came from outside (a broken file,
// a service's report); a dump shows it with replacement characters instead
// of ending the run.
TEST_F(EngineTest, TheDumpReplacesBytesThatAreNotUtf8) {
    auto scene = startScene();
    scene->addChild(Node::create(), 0, "bad\xff name");
    showMessageBox("cut \xe2\x82", "title");
    nlohmann::json dump;
    ASSERT_NO_THROW(dump = nlohmann::json::parse(sceneDumpJson()));
    EXPECT_EQ(dump["scene"]["children"][0]["name"], "bad\xef\xbf\xbd name");
    // The two bytes begin a three-byte character, and together they become one replacement
    // character, not two.
    EXPECT_EQ(dump["messages"][0]["text"], "cut \xef\xbf\xbd");
    EXPECT_NO_THROW((void)nodeDumpJson(*scene));
    clearShownMessages();
}

TEST_F(EngineTest, ScriptNumbersArePlainDecimals) {
    struct Case {
        const char* line;
        bool runs;
    };
    // 1e999 overflows a double, while 1e20 is a valid double but far beyond the int that counts
    // frames.
    for (const Case& c :
         {Case{"wait 2", true}, Case{"wait +2", true}, Case{"wait 2.5", true}, Case{"wait 1e1", true},
          Case{"wait inf", false}, Case{"wait nan", false}, Case{"wait 0x10", false},
          Case{"wait 2frames", false}, Case{"wait 1e999", false}, Case{"wait 1e20", false},
          Case{"clock +1.5.5", false}, Case{"clock +1e300", false}, Case{"clock -1e300", false}}) {
        std::string error;
        auto script = Script::parse(std::string(c.line) + "\n", error);
        // Every line here parses; a bad number only shows when the command runs.
        ASSERT_TRUE(script) << c.line << ": " << error;
        CountingHost host;
        EXPECT_EQ(!script->run(host, {}).has_value(), c.runs) << c.line;
    }
}
