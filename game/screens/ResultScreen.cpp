#include "screens/ResultScreen.h"

#include "economy/EconomyScreens.h"
#include "engine/Director.h"
#include "player/BalanceLines.h"
#include "player/Database.h"
#include "screens/MapScene.h"
#include "screens/SelectLevelScreen.h"
#include "services/Services.h"
#include "util/Saturating.h"
#include "util/TextUtils.h"
#include "util/Touch.h"
#include "widgets/ScreenImages.h"
#include "widgets/ScreenInput.h"
#include "widgets/StarRow.h"

#include <algorithm>
#include <climits>

using namespace engine;

namespace {
constexpr std::uint8_t kShadeOpacity = 178;
constexpr Color4B kRewardColour{250, 250, 60, 255};

// Results between two fullscreen ads: 5 on levels 1 to 20, one fewer every
// twenty levels, every result from level 81 on. Levels past 100 would give 0
// or less; they keep showing one after every result.
int adPeriod(int level) {
    return std::max(1, 5 - (level - 1) / 20);
}

// Lesson levels whose first result is an achievement, and whether it pays.
struct LessonAchievement {
    int level;
    int index;
    bool rewarded;
};
constexpr LessonAchievement kLessonAchievements[] = {{1, 9, true}, {5, 10, true}, {15, 11, false}};
} // namespace

Ptr<ResultScreen> ResultScreen::create() {
    Ptr<ResultScreen> popup(new ResultScreen());
    return popup->init() ? popup : nullptr;
}

bool ResultScreen::init() {
    services().setScreenName("Game Over");
    addChild(LayerColor::create({0, 0, 0, kShadeOpacity}), -1);
    listenAsPopup(
        *this, [this](Touch& touch) { onTouchMoved(touch); }, [this](Touch& touch) { onTouchEnded(touch); },
        [this](KeyCode key) { onKeyReleased(key); }, [this](float dt) { Update(dt); });
    return true;
}

void ResultScreen::LayerInit(int level, int stars, int seconds, int coins, int diamonds) {
    Database* db = Database::getInstance();
    level_ = level;
    countPlayForAd();
    services().sendEvent("Game Over", "Level: " + integer2string(level), "Rate: " + integer2string(stars),
                         seconds);

    earnedStars_ = stars;
    seconds_ = seconds;
    bool known = level >= 1 && static_cast<std::size_t>(level) <= db->stars.size();
    int before = known ? db->stars[static_cast<std::size_t>(level - 1)] : -1;
    bool firstWin = isWon() && before == 0;

    // The life spent on entering the level comes back on its first win.
    db->setLife(saturatingAdd(db->getLife(), firstWin ? 1 : 0));
    isLastLevel_ = level == static_cast<int>(db->stars.size());
    collectedCoins_ = coins;
    coins_ = saturatingAdd(coins, firstWin ? db->balance(Balance::FirstWinGold) : 0);
    diamonds_ = diamonds;

    grantLessonAchievement();
    if (isWon()) {
        grantLevelAchievement();
    }
    db->setDiamond(saturatingAdd(db->getDiamond(), diamonds_));
    db->setMoney(saturatingAdd(db->getMoney(), coins_));
    // The stars and the unlock are part of the result too: saved with the
    // rewards as one change, whichever way the player leaves (or a kill).
    db->recordLevelResult(level, stars);
    buildContent();
}

void ResultScreen::countPlayForAd() {
    Database* db = Database::getInstance();
    long long plays = static_cast<long long>(db->getPlayCount()) + 1;
    // A count that cannot go higher is an ad long due.
    if (plays % adPeriod(level_) == 0 || plays > INT_MAX) {
        db->setPlayCount(0);
        services().showPreloadedFullscreenAd();
    } else {
        db->setPlayCount(static_cast<int>(plays));
    }
}

void ResultScreen::grantLessonAchievement() {
    Database* db = Database::getInstance();
    for (const auto& lesson : kLessonAchievements) {
        if (lesson.level != level_ || db->getAchieData(lesson.index) != 0) {
            continue;
        }
        db->grantAchievement(lesson.index, lesson.rewarded);
    }
}

// Every twentieth level won has an achievement of its own; a level with no
// identifier in the achievement list grants nothing.
void ResultScreen::grantLevelAchievement() {
    Database* db = Database::getInstance();
    if (level_ <= 0 || level_ % 20 != 0) {
        return;
    }
    auto entry = static_cast<std::size_t>(level_ / 20 - 1);
    int index = level_ / 20 + 11;
    if (entry >= db->achieLevels.size() || db->achieLevels[entry].empty() || db->getAchieData(index) != 0) {
        return;
    }
    db->grantAchievement(index);
}

void ResultScreen::buildContent() {
    Size window = director().getWinSize();
    float w = window.width;
    Vec2 c{w / 2, window.height / 2};

    // The panel is measured first: the bear stands on its top edge but is drawn behind it.
    auto panel = makeImageOfWidth("images/popup.png", 0.9f * w);
    panel->setPosition(c);
    Size pq = panel->getBoundingBox().size;
    float p = pq.width;
    float q = pq.height;

    auto bear = makeImageOfWidth(isWon() ? "images/char_win.png" : "images/char_lose.png", 0.5f * p);
    bear->setPosition(c.x, c.y + 0.45f * q + bear->getBoundingBox().size.height / 2);
    addChild(bear, 0);
    addChild(panel, 0);

    addStarRow(*this, earnedStars_, c, pq, 0.19f * q, 0.25f * q);
    const Sprite* tray = addItemTray(*this, c, pq);
    float trayY = tray->getPositionY();
    float trayWidth = 0.7f * p;

    auto coin = makeImageOfWidth("images/coin.png", 0.2f * p);
    coin->setPosition(c.x - 0.45f * trayWidth + coin->getBoundingBox().size.width / 2, trayY);
    addChild(coin, 0);
    auto diamond = makeImageOfWidth("images/diamond.png", 0.2f * p);
    diamond->setPosition(c.x + 0.05f * trayWidth + diamond->getBoundingBox().size.width / 2, trayY);
    addChild(diamond, 0);

    // Each amount starts at its icon's right edge and keeps clear of what comes next.
    auto rewardLabel = [&](int amount, const Sprite& icon, float spaceEnd) {
        float start = icon.getBoundingBox().maxX();
        auto label = makeLabel("x" + integer2string(amount), kMarkerFelt, w / 21, kRewardColour);
        label->setMaxWidth(spaceEnd - start);
        label->setPosition(start + label->getContentSize().width / 2, icon.getPositionY());
        addChild(label, 0);
        return label.get();
    };
    coinLabel_ = rewardLabel(coins_, *coin, diamond->getBoundingBox().minX());
    diamondLabel_ = rewardLabel(diamonds_, *diamond, trayInsideRight(*tray));

    auto next = makeButton(isWon() ? "images/next_blue.png" : "images/replay_blue.png", 0.25f * p);
    next->setPosition(c.x + p / 7, c.y - 0.45f * q);
    // After the last level there is nothing to go on to.
    if (isLastLevel_ && isWon()) {
        next->setDisable(true);
    }
    addChild(next, 0);
    nextButton_ = next.get();

    auto home = makeButton("images/home_green.png", 0.25f * p);
    home->setPosition(c.x - p / 7, c.y - 0.45f * q);
    addChild(home, 0);
    homeButton_ = home.get();
}

void ResultScreen::Update(float dt) {
    if (homeButton_) {
        homeButton_->Update(dt);
        nextButton_->Update(dt);
    }
    Database::getInstance()->Update();
}

// --- Touches and keys ----------------------------------------------------------------------

void ResultScreen::onTouchMoved(Touch& touch) {
    bool sound = buttonSound();
    if (!followTouch(nextButton_, touch, sound)) {
        followTouch(homeButton_, touch, sound);
    }
}

void ResultScreen::onTouchEnded(Touch& touch) {
    Ptr<Node> keepAlive(this);
    bool sound = buttonSound();
    auto acts = [&](ButtonX* button) {
        return button && button->isTouching() && !button->isDisable() && isTouched(touch, button);
    };
    if (acts(nextButton_)) {
        nextButton_->setTouch(false, sound);
        goOn();
    } else if (acts(homeButton_)) {
        homeButton_->setTouch(false, sound);
        goHome();
    }
}

// Back leaves at once, with no page-turn, but takes the result with it as
// the next button does: the map shows the stars and plays the unlock.
void ResultScreen::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) {
        director().replaceScene(createMapScene(level_, earnedStars_, targetLevel(), true));
    }
}

int ResultScreen::targetLevel() const {
    return isWon() ? level_ + 1 : level_;
}

// On to the next level after a win, the same one again after a loss.
void ResultScreen::goOn() {
    Database* db = Database::getInstance();
    int target = targetLevel();
    if (db->getLife() != 0) {
        auto scene = createMapScene(level_, earnedStars_, target, true);
        // A level the map unlocks now gets its popup from the map once the
        // unlock has played; any other target gets it here.
        auto* map = SelectLevelScreen::inScene(scene);
        if (!map || !map->isUnlocking()) {
            addPreparePopup(*scene, target);
        }
        director().replaceScene(scene, PageTurn{0.5f, false});
        return;
    }
    if (addStore(director().getRunningScene(), StorePreviusScreenResult, StoreTypeLife,
                 resumeChildNamed("result"))) {
        pause();
    }
}

void ResultScreen::goHome() {
    director().replaceScene(createMapScene(level_, earnedStars_, targetLevel(), false), PageTurn{0.5f, true});
}
