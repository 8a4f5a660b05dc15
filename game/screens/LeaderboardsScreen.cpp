/*
 * Makes the leaderboards popup in two steps: leaderboardRows gathers plain data from the score
 * book, the ids and the texts, and LayerInit turns that data into nodes. LayerInit has to call
 * buildFrame first, because rows are sized from rowWidth, which is 0 until the list exists;
 * placeRows then stacks them. Sizes and places within a row are shares of its own width and
 * height, so a row scales as a whole.
 */
#include "screens/LeaderboardsScreen.h"

#include "engine/Clock.h"
#include "services/ServiceIds.h"
#include "services/ServiceTexts.h"
#include "widgets/ScreenImages.h"

#include <array>

using namespace engine;

namespace {
const std::string kTextFont = "fonts/SFUVAGRoundedRegular.TTF";
constexpr Color4B kName{250, 250, 160, 255};
constexpr Color4B kDescription{255, 255, 255, 215};
constexpr Color4B kCaption{250, 250, 160, 255};
constexpr Color4B kValue{255, 255, 255, 255};
constexpr Color4B kDate{255, 255, 255, 200};

// With a list 500 wide, a row is 0.97 * 500 = 485 wide and 0.46 * 485 = 223.1 high.
constexpr float kRowHeightShareOfWidth = 0.46f;

// The game's leaderboards: their key in the services configuration, and what
// they are called and drawn with when the texts do not say.
struct Leaderboard {
    const char* key;
    const char* name;
    const char* icon;
};
constexpr std::array<Leaderboard, 2> kLeaderboards{{
    {"leaderboard.gold", "Coins", "images/coin.png"},
    {"leaderboard.stars", "Stars", "images/star.png"},
}};

// One line of scores: its caption, the value and its date.
void addScoreLine(Node& row, const std::string& caption, const Score& score, float y) {
    const Size size = row.getContentSize();
    const float h = size.height;
    const float w = size.width;
    addRowText(row, caption, kMarkerFelt, 0.15f * h, kCaption, {0.08f * w, y}, 0.22f * w);
    addRowText(row, std::to_string(score.value), kMarkerFelt, 0.17f * h, kValue, {0.3f * w, y}, 0.3f * w);
    auto date = makeLabel(scoreDate(score.at), kTextFont, 0.1f * h, kDate);
    // Anchored at its right edge, so dates end at the same place whatever their length: at 376 in
    // a row 400 wide, where the caption starts at 32 and the value at 120.
    date->setAnchorPoint({1, 0.5f});
    date->setMaxWidth(0.36f * w);
    date->setPosition(0.94f * w, y);
    row.addChild(date, 2);
}
} // namespace

std::vector<LeaderboardRow> leaderboardRows(ScoreBook& book, const ServiceIds& ids,
                                            const ServiceTexts& texts) {
    std::vector<LeaderboardRow> rows;
    for (const Leaderboard& leaderboard : kLeaderboards) {
        LeaderboardRow row;
        std::optional<ServiceText> text = texts.find(leaderboard.key);
        // An entry in the texts wins over the built-in name; without one the description stays
        // empty.
        row.name = text ? text->name : leaderboard.name;
        row.description = text ? text->description : std::string{};
        // The icon falls back by itself, since an entry in the texts can give a name and still
        // leave the icon empty.
        row.icon = text && !text->icon.empty() ? text->icon : leaderboard.icon;
        std::string id = ids.value(leaderboard.key);
        // A leaderboard with no id configured has nothing to look up. Its row is listed all the
        // same, with `scores` empty.
        if (!id.empty()) {
            row.scores = book.scoresOn(id);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string scoreDate(std::time_t moment) {
    std::tm local = Clock::toLocalTime(moment);
    char text[32];
    // A four-digit year makes 16 characters and the terminator, which fits the 32 bytes.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

Ptr<LeaderboardsScreen> LeaderboardsScreen::create() {
    Ptr<LeaderboardsScreen> screen(new LeaderboardsScreen());
    return screen->init() ? screen : nullptr;
}

void LeaderboardsScreen::LayerInit(const std::vector<LeaderboardRow>& leaderboards) {
    shown_ = leaderboards;
    buildFrame("Leaderboards", "Your own scores, best and latest");
    std::vector<Ptr<Node>> rows;
    for (const auto& leaderboard : leaderboards) {
        rows.push_back(makeLeaderboardRow(leaderboard));
    }
    placeRows(rows);
}

Ptr<Node> LeaderboardsScreen::makeLeaderboardRow(const LeaderboardRow& leaderboard) const {
    const float w = 0.97f * rowWidth();
    const float h = kRowHeightShareOfWidth * w;
    auto row = makeRow({w, h});
    // Having scores or not decides the plate, the icon and the lower half of the row alike.
    addRowPlate(*row, leaderboard.scores.has_value());

    // The icon and the name on top, the line about it under them, then the scores.
    addRowIcon(*row, leaderboard.icon, {0.13f * w, 0.76f * h}, 0.3f * h, leaderboard.scores.has_value());
    addRowText(*row, leaderboard.name, kMarkerFelt, 0.2f * h, kName, {0.25f * w, 0.82f * h}, 0.7f * w);
    addRowText(*row, leaderboard.description, kTextFont, 0.095f * h, kDescription, {0.25f * w, 0.64f * h},
               0.7f * w);
    if (leaderboard.scores) {
        addScoreLine(*row, "Best", leaderboard.scores->best, 0.4f * h);
        addScoreLine(*row, "Latest", leaderboard.scores->latest, 0.17f * h);
    } else {
        auto none = makeLabel("No score yet: play a level to set one!", kTextFont, 0.11f * h, kValue);
        none->setMaxWidth(0.84f * w);
        none->setPosition(w / 2, 0.3f * h);
        row->addChild(none, 2);
    }
    return row;
}
