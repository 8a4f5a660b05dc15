#include "screens/SelectLevelScreen.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/MessageBox.h"
#include "engine/TextureCache.h"
#include "player/Database.h"
#include "screens/LevelPositions.h"
#include "screens/Option.h"
#include "screens/PrepareGame.h"
#include "services/ServiceIds.h"
#include "services/Services.h"
#include "util/FileHelpers.h"
#include "util/TextUtils.h"
#include "util/Touch.h"
#include "widgets/ScreenImages.h"
#include "widgets/ScreenInput.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr std::size_t kMapParts = 8;
// A touch that wanders this far from where it started is a drag of the map.
constexpr float kDragThreshold = 10;
constexpr int kFruitIncrementSteps = 333;
constexpr int kFruitIncrementAbove = 665;
const std::string kCounterFont = "fonts/consolaz.ttf";
const std::string kThankYouText =
    "Thank you very much for playing. Find us \"Pomvex game\" at store for more games.";

// How wide a counter's text may be: centred on the inner bar, it keeps inside
// that bar and clear of the plus sign over the bar's right end. Larger counts
// are drawn smaller rather than run past it.
float counterSpace(const Sprite& inner, const Sprite* plus) {
    Rect bar = inner.getBoundingBox();
    float halfWidth = bar.size.width / 2;
    if (plus) {
        halfWidth = std::min(halfWidth, plus->getBoundingBox().minX() - bar.midX());
    }
    return 2 * halfWidth;
}

std::string mapPartName(std::size_t index) {
    return "images/WM/part" + integer2string(static_cast<int>(index) + 1) + ".jpg";
}

// A picture laid out at the size it will have, its pixels not decoded yet;
// null when its file's header gives no size.
Ptr<Sprite> undecodedImageOfWidth(const std::string& name, float width) {
    auto size = textures().imageSize(name);
    if (!size) {
        return nullptr;
    }
    auto sprite = Sprite::create();
    sprite->setContentSize(*size);
    sprite->setScale(width / size->width);
    return sprite;
}

// The scene popups go on: the running one, or the map's own before it runs.
Node* popupScene(Node& map) {
    Node* scene = director().getRunningScene();
    return scene ? scene : map.getParent();
}
} // namespace

Ptr<SelectLevelScreen> SelectLevelScreen::create() {
    Ptr<SelectLevelScreen> map(new SelectLevelScreen());
    return map->init() ? map : nullptr;
}

SelectLevelScreen* SelectLevelScreen::inScene(Node* scene) {
    return scene ? dynamic_cast<SelectLevelScreen*>(scene->getChildByName("select")) : nullptr;
}

bool SelectLevelScreen::init() {
    requestAds();
    windowSize_ = director().getWinSize();
    buildMap();
    buildTopBar();

    paused_ = false;
    moved_ = false;
    listenToKeys(*this, [this](KeyCode key) { onKeyReleased(key); });
    listenToTouches(
        *this, [this](Touch& touch) { return onTouchBegan(touch); },
        [this](Touch& touch) { onTouchMoved(touch); }, [this](Touch& touch) { onTouchEnded(touch); });

    // Every visit to the map applies the saved volumes again.
    Database* db = Database::getInstance();
    db->setMusicVol(db->getMusicVol());
    db->setSoundFXVol(db->getSoundFXVol());

    ButtonInit();
    schedule([this](float dt) { Update(dt); }, "update");
    return true;
}

void SelectLevelScreen::requestAds() {
    Database* db = Database::getInstance();
    if (db->showAdOnMap) {
        services().preloadFullscreenAd();
        services().showFullscreenAd();
        db->showAdOnMap = false;
    }
    services().preloadFullscreenAd();
}

void SelectLevelScreen::buildMap() {
    float w = windowSize_.width;
    // The eight large pictures decode side by side (once per run). In a
    // player's window, before its first frame, only the parts in view decode
    // (decodePartsNearView); the rest are laid out at their size and decode
    // as the map comes near them, most taken ready from the preload.
    bool later = textures().isDeferringUnseen();
    std::vector<std::string> pictures;
    for (std::size_t i = 0; i < kMapParts; ++i) {
        pictures.push_back(mapPartName(i));
    }
    if (!later) {
        textures().addImages(pictures);
    }
    std::vector<Ptr<Sprite>> parts;
    for (std::size_t i = 0; i < kMapParts; ++i) {
        Ptr<Sprite> part = later ? undecodedImageOfWidth(pictures[i], w) : nullptr;
        if (part) {
            undecodedParts_.push_back(i);
        } else {
            part = makeImageOfWidth(pictures[i], w);
        }
        Size box = part->getBoundingBox().size;
        part->setPosition(box.width / 2, (static_cast<float>(i) + 0.5f) * box.height);
        parts.push_back(part);
        mapParts_.push_back(part.get());
    }
    Size partSize = parts.front()->getBoundingBox().size;
    mapHeight_ = static_cast<float>(kMapParts) * partSize.height;

    auto view = ScrollView::create(windowSize_);
    view->setDirection(ScrollView::Direction::Vertical);
    view->setBounceEnabled(true);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(w / 2, windowSize_.height / 2);
    view->setInnerContainerSize({partSize.width, mapHeight_});
    view->setSwallowTouches(false);
    addChild(view);
    for (auto& part : parts) {
        view->addChild(part);
    }
    scrollView_ = view.get();
}

void SelectLevelScreen::buildTopBar() {
    Database* db = Database::getInstance();
    float u = windowSize_.width / 10;
    float h = windowSize_.height;

    struct Counter {
        std::string icon;
        Vec2 iconAt;
        float barWidth;
        float barY;
        float innerWidth;
        std::string text;
        bool plus;
        Sprite** bar;
        Label** label;
    };
    auto fruitY = [&](float iconY) { return iconY - 0.085f * u; };
    std::vector<Counter> counters = {
        {"images/heart.png",
         {0.5f * u, h - 0.5f * u},
         3.3f * u,
         h - 0.585f * u,
         2.1f * u,
         db->getLifeString(),
         true,
         &lifeBar_,
         &lifeLabel_},
        {"images/diamond.png",
         {4.5f * u, h - 0.5f * u},
         2.2f * u,
         h - 0.585f * u,
         1.0f * u,
         integer2string(db->getDiamond()),
         true,
         &diamondBar_,
         &diamondLabel_},
        {"images/coin.png",
         {7.5f * u, h - 0.5f * u},
         2.5f * u,
         h - 0.585f * u,
         1.3f * u,
         integer2string(db->getMoney()),
         true,
         &coinBar_,
         &moneyLabel_},
        {"images/object_3.png",
         {0.5f * u, h - 1.5f * u},
         2.5f * u,
         fruitY(h - 1.5f * u),
         1.3f * u,
         integer2string(db->getAchieData(4)),
         false,
         nullptr,
         nullptr},
        {"images/object_2.png",
         {0.5f * u, h - 2.5f * u},
         2.5f * u,
         fruitY(h - 2.5f * u),
         1.3f * u,
         integer2string(db->getAchieData(5)),
         false,
         nullptr,
         nullptr},
        {"images/object_4.png",
         {0.5f * u, h - 3.5f * u},
         2.5f * u,
         fruitY(h - 3.5f * u),
         1.3f * u,
         integer2string(db->getAchieData(6)),
         false,
         nullptr,
         nullptr},
    };

    for (const auto& counter : counters) {
        auto icon = makeImageOfWidth(counter.icon, 0.9f * u);
        icon->setPosition(counter.iconAt);
        auto bar = makeImageOfSize("images/pop_up_coin_base.png", {counter.barWidth, 0.63f * u});
        bar->setPosition(counter.iconAt.x + counter.barWidth / 2, counter.barY);
        auto inner = makeImageOfSize("images/pop_up_coin.png", {counter.innerWidth, 0.5f * u});
        inner->setPosition(bar->getPosition());
        Ptr<Sprite> plus;
        if (counter.plus) {
            plus = makeImageOfWidth("images/plus.png", 0.63f * u);
            float plusWidth = plus->getBoundingBox().size.width;
            plus->setPosition(bar->getPositionX() + counter.barWidth / 2 - plusWidth / 2,
                              bar->getPositionY());
        }
        auto label = makeLabel(counter.text, kCounterFont, u / 2.5f);
        if (counter.bar == &lifeBar_) {
            label->enableShadow({0, 0, 0, 255}, {2, -2}, 0);
        }
        label->setMaxWidth(counterSpace(*inner, plus.get()));
        label->setPosition(inner->getPositionX(),
                           inner->getPositionY() - 0.15f * label->getContentSize().height);
        addChild(bar, 20);
        addChild(inner, 21);
        addChild(icon, 22);
        addChild(label, 23);
        if (plus) {
            addChild(plus, 23);
        }
        if (counter.bar) {
            *counter.bar = bar.get();
            *counter.label = label.get();
        }
    }

    // The fruit achievements go up by steps every time the map is built past the mark.
    const std::pair<int, const char*> fruits[] = {{4, "watermelon"}, {5, "papaya"}, {6, "chungcake"}};
    for (const auto& [index, fruit] : fruits) {
        if (db->getAchieData(index) > kFruitIncrementAbove) {
            services().incrementAchievement(ServiceIds::get().fruitAchievement(fruit), kFruitIncrementSteps);
        }
    }
}

void SelectLevelScreen::ButtonInit() {
    float b = windowSize_.width / 6;
    auto add = [&](const std::string& image, float y) {
        auto button = makeButton(image, b);
        button->setPosition(0.6f * b, y);
        addChild(button, 20);
        return button.get();
    };
    optionButton_ = add("images/option_green.png", 0.6f * b);
    achievementButton_ = add("images/achiev_green.png", 1.7f * b);
    leaderboardButton_ = add("images/ranked_green.png", 2.8f * b);
}

// --- The level buttons -----------------------------------------------------------------

void SelectLevelScreen::GridInit(int level, int stars, int target, bool openNext) {
    Database* db = Database::getInstance();
    level_ = level;
    targetLevel_ = target;
    openNext_ = openNext;
    earnedStars_ = stars;
    buttonSize_ = windowSize_.width / 9;
    currentLevel_ = static_cast<int>(db->stars.size());

    // The result popup has recorded its level already, with the rest of the
    // result; a map built straight after a level without one records it here.
    auto progress = db->takeLatestProgress();
    if (!progress || progress->level != level_) {
        progress = db->recordLevelResult(level_, earnedStars_);
    }
    placeLevelButtons();
    // Only the current level, won, unlocks the next one; a level played
    // straight from the command line may lie anywhere, even beyond the locks.
    bool unlocks = progress->wonCurrent && level_ < targetLevel_;
    if (unlocks) {
        currentLevel_ = level_; // the map opens on the moment before the girl walks on
    }
    placeGirlHead();
    if (!db->stars.empty()) {
        if (unlocks) {
            finishCurrentLevel();
        } else {
            showTargetLevel(progress->betterStars);
        }
    }
    decodePartsNearView(0);
}

// The parts laid out without their pictures get them once they come within
// `margin` of the view: those in view before the map is first shown, and
// from then on a little ahead of the view, so that no part scrolls in blank.
void SelectLevelScreen::decodePartsNearView(float margin) {
    if (undecodedParts_.empty()) {
        return;
    }
    float bottom = -scrollView_->getContentOffset().y;
    float top = bottom + windowSize_.height;
    auto farFromView = [&](std::size_t i) {
        Rect box = mapParts_[i]->getBoundingBox();
        return box.maxY() <= bottom - margin || box.minY() >= top + margin;
    };
    auto near = std::stable_partition(undecodedParts_.begin(), undecodedParts_.end(), farFromView);
    std::vector<std::string> pictures;
    for (auto i = near; i != undecodedParts_.end(); ++i) {
        pictures.push_back(mapPartName(*i));
    }
    textures().addImages(pictures);
    for (auto i = near; i != undecodedParts_.end(); ++i) {
        mapParts_[*i]->setSpriteFrame(getGlobalSpriteFrame(mapPartName(*i)));
    }
    undecodedParts_.erase(near, undecodedParts_.end());
}

void SelectLevelScreen::placeLevelButtons() {
    Database* db = Database::getInstance();
    float s = buttonSize_;
    auto positions = readLevelPositions("Map/level_pos.txt", db->stars.size(), windowSize_.width);
    levelButtons_.assign(positions.size(), nullptr);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        int v = db->stars[i];
        int level = static_cast<int>(i) + 1;
        if (v == 0) {
            currentLevel_ = level; // ends as the last open level not yet completed
        }
        if (!positions[i]) {
            continue;
        }
        const char* look = v == 0    ? "images/btn_lv_2.png"
                           : v == -1 ? "images/btn_lv_3.png"
                                     : "images/btn_lv.png";
        auto button = makeLevelButton(look, s);
        button->setStar(v > 0 ? v : 0);
        auto label = makeLabel("level " + integer2string(level), kMarkerFelt, s / 3.5f);
        label->enableOutline({50, 50, 50, 255}, 1);
        label->setMaxWidth(s); // three-digit levels keep to their button
        button->setLabel(label.get());
        button->setPosition(*positions[i]);
        button->contentInit();
        scrollView_->addChild(button, 1);
        button->putContent(scrollView_->getInnerContainer());
        levelButtons_[i] = button;
    }
}

ButtonWithStar* SelectLevelScreen::levelButton(int level) const {
    if (level < 1 || static_cast<std::size_t>(level) > levelButtons_.size()) {
        return nullptr;
    }
    return levelButtons_[static_cast<std::size_t>(level - 1)].get();
}

Vec2 SelectLevelScreen::headSpotOver(const ButtonWithStar* button) const {
    return button->getPosition() + Vec2(0, buttonSize_ / 1.5f);
}

void SelectLevelScreen::placeGirlHead() {
    auto head = makeImageOfWidth("images/head_girl_1.png", buttonSize_);
    if (auto* button = levelButton(currentLevel_)) {
        head->setPosition(headSpotOver(button));
    } else {
        head->setVisible(false);
    }
    scrollView_->addChild(head, 10);
    girlHead_ = head.get();
}

// The player has just completed the current level, which the result has
// recorded: unlock the next one with the girl's walk (or thank them after the
// last level).
void SelectLevelScreen::finishCurrentLevel() {
    Database* db = Database::getInstance();
    ButtonWithStar* current = levelButton(currentLevel_);
    ButtonWithStar* next = levelButton(currentLevel_ + 1);
    scrollTo(next ? next : current);

    if (targetLevel_ > static_cast<int>(db->stars.size())) {
        db->submitRating();
        showMessageBox(kThankYouText, "Thank you");
        return;
    }

    db->submitRating();
    ButtonWithStar* target = levelButton(targetLevel_);
    // The level opened by the result looks locked until the girl reaches it.
    if (target) {
        showImage(*target, "images/btn_lv_3.png");
    }
    Vec2 destination = target ? headSpotOver(target) : girlHead_->getPosition();
    // The map is the walk's until it ends and any popup due has opened.
    unlocking_ = true;
    Pause();
    girlHead_->runAction(
        Sequence::create({MoveTo::create(1.0f, destination), CallFunc::create([this] { unLock(); }),
                          DelayTime::create(0.3f), CallFunc::create([this] { goNext(); })}));
}

// Any other visit: show the level asked for; better stars of the level
// played (already recorded and shown on its button) go to the leaderboard.
void SelectLevelScreen::showTargetLevel(bool betterStars) {
    if (targetLevel_ < 2) {
        targetLevel_ = currentLevel_;
    }
    scrollTo(levelButton(targetLevel_));
    if (betterStars) {
        Database::getInstance()->submitRating();
    }
}

// The button sits at the window's middle unless the view would then show
// space beyond the map's bottom or top; then it rests against that end.
void SelectLevelScreen::scrollTo(const ButtonWithStar* button) {
    if (!button) {
        return;
    }
    float h = windowSize_.height;
    float d = std::clamp(button->getPositionY() - h / 2, 0.0f, std::max(0.0f, mapHeight_ - h));
    scrollView_->setContentOffset({0, -d});
}

void SelectLevelScreen::unLock() {
    if (auto* button = levelButton(targetLevel_)) {
        showImage(*button, "images/btn_lv_2.png");
    }
}

void SelectLevelScreen::goNext() {
    unlocking_ = false;
    if (!openNext_ || !getParent()) {
        Resume();
        return;
    }
    auto popup = PrepareGame::create();
    popup->LayerInit(targetLevel_);
    getParent()->addChild(popup, 1, "prepare");
    Pause();
}

// --- Every frame ---------------------------------------------------------------------------

void SelectLevelScreen::Update(float dt) {
    decodePartsNearView(textures().isDeferringUnseen() ? 0 : windowSize_.height / 2);
    for (auto& button : levelButtons_) {
        if (button) {
            button->Update(dt);
        }
    }
    Database* db = Database::getInstance();
    lifeLabel_->setString(db->getLifeString());
    diamondLabel_->setString(integer2string(db->getDiamond()));
    moneyLabel_->setString(integer2string(db->getMoney()));
    optionButton_->Update(dt);
    achievementButton_->Update(dt);
    leaderboardButton_->Update(dt);
    db->Update();
}

void SelectLevelScreen::Pause() {
    paused_ = true;
    scrollView_->setEnabled(false);
}

void SelectLevelScreen::Resume() {
    paused_ = false;
    resumedOnFrame_ = director().frameCount();
    scrollView_->setEnabled(true);
}

// --- Touches and keys --------------------------------------------------------------------

bool SelectLevelScreen::onTouchBegan(Touch& touch) {
    moved_ = false;
    onTouchMoved(touch);
    return true;
}

void SelectLevelScreen::onTouchMoved(Touch& touch) {
    if (touch.getLocation().distance(touch.getStartLocation()) >= kDragThreshold) {
        moved_ = true;
    }
    if (paused_) {
        return;
    }
    if (!followCornerButtons(touch)) {
        followLevelButtons(touch);
    }
}

bool SelectLevelScreen::followCornerButtons(const Touch& touch) {
    bool sound = buttonSound();
    for (ButtonX* button : {optionButton_, achievementButton_, leaderboardButton_}) {
        bool inside = isTouched(touch, button);
        if (!moved_ && inside && !button->isTouching()) {
            button->setTouch(true, sound);
            return true;
        }
        if (button->isTouching() && (moved_ || !inside)) {
            button->setTouch(false, sound);
            return true;
        }
    }
    return false;
}

void SelectLevelScreen::followLevelButtons(const Touch& touch) {
    const auto& stars = Database::getInstance()->stars;
    bool sound = buttonSound();
    Vec2 onMap = scrollView_->getInnerContainer()->convertToNodeSpace(touch.getLocation());
    for (std::size_t i = 0; i < levelButtons_.size(); ++i) {
        ButtonWithStar* button = levelButtons_[i].get();
        if (!button) {
            continue;
        }
        bool under = button->getBoundingBox().containsPoint(onMap);
        if (under && !moved_) {
            // A locked level never becomes pressed.
            if (!button->isTouching() && i < stars.size() && stars[i] != -1) {
                button->setTouch(true, sound);
            }
            return;
        }
        if (button->isTouching()) {
            button->setTouch(false, sound);
        }
    }
}

int SelectLevelScreen::pressedLevelUnder(const Touch& touch) const {
    Vec2 onMap = scrollView_->getInnerContainer()->convertToNodeSpace(touch.getLocation());
    for (std::size_t i = 0; i < levelButtons_.size(); ++i) {
        const ButtonWithStar* button = levelButtons_[i].get();
        if (button && button->isTouching() && button->getBoundingBox().containsPoint(onMap)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void SelectLevelScreen::onTouchEnded(Touch& touch) {
    if (paused_ || moved_) {
        return;
    }
    bool sound = buttonSound();
    if (optionButton_->isTouching()) {
        optionButton_->setTouch(false, sound);
        openOptions();
    } else if (achievementButton_->isTouching()) {
        achievementButton_->setTouch(false, sound);
        services().showAchievements();
    } else if (leaderboardButton_->isTouching()) {
        leaderboardButton_->setTouch(false, sound);
        services().showLeaderboards();
    } else if (isTouched(touch, lifeBar_)) {
        openStore(StoreTypeLife);
    } else if (isTouched(touch, coinBar_)) {
        openStore(StoreTypeGold);
    } else if (isTouched(touch, diamondBar_)) {
        openStore(StoreTypeDiamond);
    } else if (int level = pressedLevelUnder(touch)) {
        levelButton(level)->setTouch(false, sound);
        openPreparePopup(level);
    }
}

void SelectLevelScreen::onKeyReleased(KeyCode key) {
    // A popup that closes on the Back key resumes the map while the same key
    // release is still being handed round; that one must not end the game.
    bool closedAPopup = resumedOnFrame_ == director().frameCount();
    if (key == KeyCode::Back && !paused_ && !closedAPopup) {
        director().end(0);
    }
}

void SelectLevelScreen::openOptions() {
    auto popup = Option::create();
    popup->LayerInit();
    Pause();
    if (Node* scene = popupScene(*this)) {
        scene->addChild(popup, 0);
    }
}

void SelectLevelScreen::openStore(StoreTypeIs goods) {
    // Until the store exists nothing opens, and the map keeps its input.
    // Closing the store gives the input back to the map of the scene it closes in.
    auto resumeMap = [] {
        if (auto* map = SelectLevelScreen::inScene(director().getRunningScene())) {
            map->Resume();
        }
    };
    if (addStore(popupScene(*this), StorePreviusScreenMap, goods, resumeMap)) {
        Pause();
    }
}

void SelectLevelScreen::openPreparePopup(int level) {
    auto popup = PrepareGame::create();
    popup->LayerInit(level);
    if (Node* scene = popupScene(*this)) {
        scene->addChild(popup, 1, "prepare");
    }
    Pause();
}
