/*
 * Turns the player's achievement data and the service texts into rows and draws them as a list.
 * achievementRows works out names, icons, rewards, progress and lock states without drawing;
 * LayerInit takes such rows, counts the unlocked ones for the heading and has makeAchievementRow
 * lay out a node for each. Sizes within a row are shares of its width or height, so a row scales
 * with rowWidth().
 */
#include "screens/AchievementsScreen.h"

#include "engine/TextureCache.h"
#include "player/Database.h"
#include "services/ServiceTexts.h"
#include "util/TextUtils.h"
#include "widgets/ScreenImages.h"

#include <algorithm>

using namespace engine;

namespace {
// The achievements the game grants: indexes 0 to 16 of its achievement data.
constexpr int kAchievements = 17;

const std::string kTextFont = "fonts/SFUVAGRoundedRegular.TTF";
// The trophy of the map's achievements button, for an achievement without an icon of its own.
const std::string kDefaultIcon = "images/achiev_green.png";
constexpr Color4B kUnlockedName{250, 250, 160, 255};
constexpr Color4B kLockedName{235, 230, 245, 255};
constexpr Color4B kDescription{255, 255, 255, 215};
constexpr Color4B kReward{255, 255, 255, 255};
constexpr Color4B kStepsText{255, 255, 255, 255};

// A row's height, and the share of it that the icon's square takes.
constexpr float kRowHeightShareOfWidth = 0.2f;
constexpr float kIconShareOfHeight = 0.66f;
// The right-hand column: the star and the reward under it.
constexpr float kRightColumnShareOfWidth = 0.17f;

// Without a text the name counts from one: index 2 gives "Achievement 3".
std::string nameOf(int index, const std::optional<ServiceText>& text) {
    return text ? text->name : "Achievement " + std::to_string(index + 1);
}

// A bar that fills by the share done: the empty bar, and over it the full
// bar cut to the share (as the volume bars fill).
void addStepsBar(Node& row, Rect box, int progress, int steps) {
    auto track = makeImageOfSize("images/bar_1.png", box.size);
    track->setPosition(box.midX(), box.midY());
    row.addChild(track, 1);

    // The clamp keeps the fill within its track, and the test on steps avoids a division by zero:
    // 30 of 120 gives 0.25, 150 of 120 gives 1.
    float share =
        steps > 0 ? static_cast<float>(std::clamp(progress, 0, steps)) / static_cast<float>(steps) : 0;
    if (auto full = textures().addImage("images/bar_full.png"); full && share > 0) {
        Size source = full->getContentSize();
        auto fill = Sprite::createWithTexture(full);
        // The texture is cut to its left share while the scale comes from its full size, so the
        // piece is revealed rather than squeezed.
        fill->setTextureRect({0, 0, share * source.width, source.height});
        fill->setScale(box.size.width / source.width, box.size.height / source.height);
        // The position is the piece's centre, so half its width is added to hold its left edge at
        // the track's: a share of 0.25 in a box 200 wide is 50 wide, centred 25 from the left.
        fill->setPosition(box.minX() + share * box.size.width / 2, box.midY());
        row.addChild(fill, 1);
    }

    auto count = makeLabel(integer2string(progress) + " / " + integer2string(steps), kMarkerFelt,
                           0.85f * box.size.height, kStepsText);
    count->enableOutline({60, 30, 70, 255}, 1);
    count->setMaxWidth(0.9f * box.size.width);
    count->setPosition(box.midX(), box.midY());
    row.addChild(count, 2);
}
} // namespace

std::vector<AchievementRow> achievementRows(const Database& db, const ServiceTexts& texts) {
    std::vector<AchievementRow> rows;
    for (int index = 0; index < kAchievements; ++index) {
        std::optional<ServiceText> text = texts.achievement(index);
        AchievementRow row;
        row.index = index;
        row.name = nameOf(index, text);
        if (text) {
            row.description = text->description;
            row.icon = text->icon;
        }
        // Covers both a missing text and a text that names no icon.
        if (row.icon.empty()) {
            row.icon = kDefaultIcon;
        }
        if (Database::isFruitTotal(index)) {
            row.steps = Database::kFruitRewardAt;
        }
        auto reward = static_cast<std::size_t>(index);
        // The reward list may be shorter than the achievements; a missing or negative reward
        // becomes 0, which makeAchievementRow leaves undrawn.
        row.reward = reward < db.achieReward.size() ? std::max(0, toInt(db.achieReward[reward])) : 0;
        int data = db.getAchieData(index);
        // An achievement with steps unlocks once the data reaches them; for the others a value
        // other than 0 means unlocked.
        if (row.steps > 0) {
            row.progress = std::clamp(data, 0, row.steps);
            row.unlocked = data >= row.steps;
        } else {
            row.unlocked = data != 0;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Gives null when init fails; the rows are added separately, by LayerInit.
Ptr<AchievementsScreen> AchievementsScreen::create() {
    Ptr<AchievementsScreen> screen(new AchievementsScreen());
    return screen->init() ? screen : nullptr;
}

void AchievementsScreen::LayerInit(const std::vector<AchievementRow>& achievements) {
    shown_ = achievements;
    auto unlocked = std::count_if(achievements.begin(), achievements.end(),
                                  [](const AchievementRow& row) { return row.unlocked; });
    buildFrame("Achievements",
               std::to_string(unlocked) + " of " + std::to_string(achievements.size()) + " unlocked");
    std::vector<Ptr<Node>> rows;
    for (const auto& achievement : achievements) {
        rows.push_back(makeAchievementRow(achievement));
    }
    placeRows(rows);
}

Ptr<Node> AchievementsScreen::makeAchievementRow(const AchievementRow& achievement) const {
    const float w = 0.97f * rowWidth();
    const float h = kRowHeightShareOfWidth * w;
    const bool lit = achievement.unlocked;
    auto row = makeRow({w, h});
    addRowPlate(*row, lit);

    // The icon on the left; the name, the line about it and the steps in the
    // middle; the star and the reward on the right.
    addRowIcon(*row, achievement.icon, {h / 2, h / 2}, kIconShareOfHeight * h, lit);
    const float textLeft = h;
    const float rightColumn = kRightColumnShareOfWidth * w;
    // The icon's column is as wide as the row is high. With rowWidth() at 1000, w is 970 and h is
    // 194; the right column takes 164.9, which leaves 611.1 for the text.
    const float textWidth = w - textLeft - rightColumn;
    const bool stepWise = achievement.steps > 0;

    addRowText(*row, achievement.name, kMarkerFelt, 0.27f * h, lit ? kUnlockedName : kLockedName,
               {textLeft, 0.74f * h}, textWidth);
    // A row with steps lifts the description to make room for the bar, whose top edge is at 0.33
    // of the height.
    addRowText(*row, achievement.description, kTextFont, 0.165f * h, kDescription,
               {textLeft, (stepWise ? 0.49f : 0.38f) * h}, textWidth);
    if (stepWise) {
        addStepsBar(*row, {textLeft, 0.08f * h, 0.92f * textWidth, 0.25f * h}, achievement.progress,
                    achievement.steps);
    }

    const float columnX = w - rightColumn / 2 - 0.02f * w;
    addRowIcon(*row, lit ? "images/star.png" : "images/star_base.png", {columnX, 0.64f * h}, 0.42f * h);
    if (achievement.reward > 0) {
        auto amount = makeLabel("+" + integer2string(achievement.reward), kMarkerFelt, 0.22f * h, kReward);
        // Anchored at its right edge, the amount grows leftwards as it gets longer, away from the
        // diamond beside it.
        amount->setAnchorPoint({1, 0.5f});
        amount->setPosition(columnX + 0.015f * w, 0.22f * h);
        row->addChild(amount, 2);
        addRowIcon(*row, "images/diamond.png", {columnX + 0.05f * w, 0.22f * h}, 0.22f * h);
    }
    return row;
}
