// The world map at rest, as the built game draws it at 440 x 660 and at
// 720 x 1280: for every level a player can have reached, the map opens on it
// with its button whole in the window and clear of the top bar and the fruit
// counters; and no level button ever passes under the column of round corner
// buttons, however the map is scrolled.

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using nlohmann::json;

namespace {

constexpr int kLevels = 100;

using Box = DumpBox;

// The level list of a player whose furthest open level is `current`.
std::string levelList(int current) {
    std::string text;
    for (int level = 1; level <= kLevels; ++level) {
        text += (level > 1 ? "\n" : "") + std::string(level < current ? "3" : level == current ? "0" : "-1");
    }
    return text;
}

// What the map shows of one level: its button with its stars and its label.
struct LevelMark {
    Box button;
    Box whole;
};

struct MapView {
    double width = 0, height = 0;
    std::vector<Box> fixed;         // drawn over the map, never scrolled: top bar, counters
    std::vector<Box> cornerButtons; // the round buttons in the lower left corner
    std::map<int, LevelMark> levels;
};

// Reads a dump of the map: the scroll view's level buttons, and every other
// part of the map screen, which stays put.
MapView readMap(const json& dump) {
    MapView view;
    view.width = dump["window"][0].get<double>();
    view.height = dump["window"][1].get<double>();
    const json* map = findNodeNamed(dump["scene"], "select");
    if (!map) {
        return view;
    }
    const json* scroll = nullptr;
    for (const auto& part : (*map)["children"]) {
        if (part["type"] == "ScrollView") {
            scroll = &part;
        } else if (part["type"] == "ButtonX") {
            view.cornerButtons.push_back(boxOf(part));
        } else {
            view.fixed.push_back(boxOf(part));
        }
    }
    if (!scroll) {
        return view;
    }
    std::vector<Box> buttons, stars;
    std::vector<std::pair<int, Box>> labels;
    for (const json* node : allNodes(*scroll)) {
        const std::string image =
            node->value("image", json()).is_string() ? (*node)["image"].get<std::string>() : "";
        const std::string text =
            node->value("text", json()).is_string() ? (*node)["text"].get<std::string>() : "";
        if ((*node)["type"] == "ButtonWithStar") {
            buttons.push_back(boxOf(*node));
        } else if (image == "images/star.png" || image == "images/star_base.png") {
            stars.push_back(boxOf(*node));
        } else if (text.rfind("level ", 0) == 0) {
            labels.emplace_back(std::stoi(text.substr(6)), boxOf(*node));
        }
    }
    for (const auto& [level, label] : labels) {
        const double x = (label.minX + label.maxX) / 2, y = (label.minY + label.maxY) / 2;
        for (const Box& button : buttons) {
            if (x >= button.minX && x <= button.maxX && y >= button.minY && y <= button.maxY) {
                Box whole = button.joined(label);
                for (const Box& star : stars) {
                    if (star.meets(button)) {
                        whole = whole.joined(star);
                    }
                }
                view.levels[level] = {button, whole};
                break;
            }
        }
    }
    return view;
}

struct WindowCase {
    const char* name;
    const char* size;
};

class MapAtRest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(MapAtRest, OpensOnTheCurrentLevelWithItsButtonWholeAndClearOfTheCountersAndCornerButtons) {
    for (int current = 1; current <= kLevels; ++current) {
        GameRun run = runGameScriptFromSave({{"Map/level.txt", levelList(current)}},
                                            "wait 10\ndump map.json\nquit\n", {"--window", GetParam().size});
        ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
        const MapView view = readMap(readJsonFile(run.folder + "/map.json"));
        ASSERT_EQ(view.levels.size(), static_cast<std::size_t>(kLevels)) << "level " << current;
        ASSERT_EQ(view.cornerButtons.size(), 3u);

        const LevelMark& shown = view.levels.at(current);
        const Box window{0, 0, view.width, view.height};
        EXPECT_TRUE(shown.whole.minX >= window.minX && shown.whole.maxX <= window.maxX &&
                    shown.whole.minY >= window.minY && shown.whole.maxY <= window.maxY)
            << "level " << current << " at " << describe(shown.whole) << " is not whole in the window";
        for (const Box& part : view.fixed) {
            EXPECT_FALSE(part.meets(shown.button)) << "level " << current << " at " << describe(shown.button)
                                                   << " lies under " << describe(part);
        }

        // Scrolled anywhere, a button stays right of the corner buttons' column.
        double column = 0;
        for (const Box& corner : view.cornerButtons) {
            column = std::max(column, corner.maxX);
        }
        if (current == 1) {
            for (const auto& [level, mark] : view.levels) {
                EXPECT_GT(mark.whole.minX, column) << "level " << level << " at " << describe(mark.whole)
                                                   << " passes under the corner buttons";
            }
        }
    }
}

struct WindowName {
    std::string operator()(const ::testing::TestParamInfo<WindowCase>& test) const { return test.param.name; }
};

INSTANTIATE_TEST_SUITE_P(Windows, MapAtRest,
                         ::testing::Values(WindowCase{"Phone440x660", "440x660"},
                                           WindowCase{"Phone720x1280", "720x1280"}),
                         WindowName());

} // namespace
