// Every text of the map and of the preparation popup stays inside the bar,
// ribbon, button or tray it is written on, for a new player, a rich one and
// the last level, as the built game draws them at its usual 440 x 660. Each
// case keeps its shot beside its dump, to be looked at when it fails.

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

using nlohmann::json;

namespace {

using Box = DumpBox;

// Boxes come rounded to a thousandth of a pixel.
constexpr double kSlack = 0.01;

bool shows(const json& node, const std::string& image) {
    return node.value("image", json()).is_string() && node["image"] == image;
}

// The box of the first node that shows `image` (or is of `type`) and holds the point.
std::optional<Box> under(const json& scene, double x, double y, const std::function<bool(const json&)>& is) {
    for (const auto* node : allNodes(scene)) {
        if (is(*node) && boxOf(*node).holds(x, y)) {
            return boxOf(*node);
        }
    }
    return std::nullopt;
}

// The space a text is written in: its left and right ends, and the plate
// whose height it keeps within.
struct Space {
    std::string what;
    double left, right;
    Box plate;
};

// The title ribbon's band runs over this share of the plate's width; the
// folded tails lie beyond it.
constexpr double kRibbonBandShare = 0.88;

std::optional<Space> spaceOf(const json& scene, const Box& text) {
    double x = text.midX(), y = text.midY();
    auto image = [](const std::string& name) { return [name](const json& n) { return shows(n, name); }; };
    if (auto inner = under(scene, x, y, image("images/pop_up_coin.png"))) {
        Box bar = under(scene, x, y, image("images/pop_up_coin_base.png")).value_or(*inner);
        double right = inner->maxX;
        // The plus sign over the bar's right end is no place for digits.
        if (auto plus = under(scene, bar.maxX - 1, bar.midY(), image("images/plus.png"))) {
            right = std::min(right, plus->minX);
        }
        return Space{"counter bar", inner->minX, right, bar};
    }
    if (auto ribbon = under(scene, x, y, image("images/popup_title.png"))) {
        double margin = (1 - kRibbonBandShare) / 2 * ribbon->width();
        return Space{"title ribbon", ribbon->minX + margin, ribbon->maxX - margin, *ribbon};
    }
    if (auto button =
            under(scene, x, y, [](const json& n) { return n.value("type", "") == "ButtonWithStar"; })) {
        return Space{"level button", button->minX, button->maxX, *button};
    }
    if (auto tray = under(scene, x, y, image("images/border_item_lv.png"))) {
        return Space{"item tray", tray->minX, tray->maxX, *tray};
    }
    return std::nullopt;
}

// Every visible text of the dump that runs out of its space, or has none.
std::vector<std::string> textsOutOfPlace(const json& dump, int& checked) {
    std::vector<std::string> faults;
    checked = 0;
    for (const auto* node : allNodes(dump["scene"])) {
        const json& text = (*node)["text"];
        // The close button's cross is a glyph used as a picture, placed by its ink.
        if ((*node)["type"] != "Label" || !text.is_string() || text == "" || text == "+" ||
            !(*node)["visible"].get<bool>()) {
            continue;
        }
        Box box = boxOf(*node);
        std::optional<Space> space = spaceOf(dump["scene"], box);
        ++checked;
        if (!space) {
            faults.push_back("\"" + text.get<std::string>() + "\" " + describe(box) +
                             " is on no bar or plate");
        } else if (box.minX < space->left - kSlack || box.maxX > space->right + kSlack ||
                   box.minY < space->plate.minY - kSlack || box.maxY > space->plate.maxY + kSlack) {
            faults.push_back("\"" + text.get<std::string>() + "\" " + describe(box) + " runs out of its " +
                             space->what + " (" + std::to_string(space->left) + " .. " +
                             std::to_string(space->right) + ", plate " + describe(space->plate) + ")");
        }
    }
    return faults;
}

bool hasText(const json& dump, const std::string& text) {
    for (const auto* node : allNodes(dump["scene"])) {
        if ((*node)["text"] == text) {
            return true;
        }
    }
    return false;
}

void replaceLine(const std::string& path, std::size_t line, const std::string& value) {
    std::vector<std::string> lines;
    std::istringstream in(readTextFile(path));
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    ASSERT_LT(line, lines.size()) << path;
    lines[line] = value;
    std::ofstream out(path);
    for (const auto& l : lines) {
        out << l << "\n";
    }
}

// Every level won with three stars but the last, which is open.
void reachLastLevel(const GameRun& run) {
    std::filesystem::create_directories(run.folder + "/save/Map");
    std::ofstream out(run.folder + "/save/Map/level.txt");
    for (int level = 1; level < 100; ++level) {
        out << "3\n";
    }
    out << "0\n";
}

// The centre of the level button whose label reads `text`, as "x y" for a tap.
std::string tapOn(const json& dump, const std::string& text) {
    for (const auto* node : allNodes(dump["scene"])) {
        if ((*node)["text"] == text) {
            Box label = boxOf(*node);
            return std::to_string(static_cast<int>(label.midX())) + " " +
                   std::to_string(static_cast<int>(label.midY()));
        }
    }
    return "";
}

constexpr const char* kLook = "wait 30\nshot look.png\ndump look.json\n";
// Lines of database.txt, from 0.
constexpr std::size_t kCoinsLine = 7;
constexpr std::size_t kDiamondsLine = 8;

struct FitCase {
    const char* name;
    // Prepares the saves after a first short run and returns the script to look with.
    std::function<std::string(const GameRun&)> prepare;
    std::vector<std::string> mustShow;
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const FitCase& fitCase, std::ostream* out) {
    *out << fitCase.name;
}

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, EveryTextStaysInsideItsSpace) {
    GameRun run = runGameScript("wait 1\n");
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    std::string script = GetParam().prepare(run);
    ASSERT_FALSE(script.empty());
    run = runGameScriptAgain(run, script);
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;

    json dump = readJsonFile(run.folder + "/look.json");
    ASSERT_TRUE(dump.is_object()) << run.errorOutput;
    for (const auto& text : GetParam().mustShow) {
        EXPECT_TRUE(hasText(dump, text)) << "\"" << text << "\" is not shown";
    }
    int checked = 0;
    for (const auto& fault : textsOutOfPlace(dump, checked)) {
        ADD_FAILURE() << fault << "; see " << run.folder << "/look.png";
    }
    EXPECT_GT(checked, 100) << "the top bar, the fruit counters and every level's label";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TextFitTest,
    ::testing::Values(FitCase{"NewPlayersMap",
                              [](const GameRun&) { return std::string(kLook); },
                              {"05| 05:00", "level 1", "level 100"}},
                      FitCase{"RichPlayersMap",
                              [](const GameRun& run) {
                                  replaceLine(run.folder + "/save/database.txt", kCoinsLine, "1234567");
                                  replaceLine(run.folder + "/save/database.txt", kDiamondsLine, "12345");
                                  return std::string(kLook);
                              },
                              {"1234567", "12345"}},
                      FitCase{"LastLevelsPreparationPopup",
                              [](const GameRun& run) {
                                  reachLastLevel(run);
                                  // The map opens on the last level; its button is where its label is.
                                  GameRun map = runGameScriptAgain(run, "wait 5\ndump map.json\n");
                                  std::string at = tapOn(readJsonFile(map.folder + "/map.json"), "level 100");
                                  return at.empty() ? at : "wait 5\ntap " + at + "\nwait 30\n" + kLook;
                              },
                              {"Level 100"}}),
    [](const ::testing::TestParamInfo<FitCase>& shown) { return std::string(shown.param.name); });

} // namespace
