/*
 * Builds the popup shown before a level and acts on its buttons. create() wires the touches and
 * the frame tick, then LayerInit reads the player's record and lays out the stars, the item slots
 * and the buttons; the highest level reached decides which slots are locked. A released touch acts
 * on one pressed button. An item shop takes the popup's place and a fresh popup is built when it
 * closes, whereas the lives store lies over the paused popup.
 */
#include "screens/PrepareGame.h"

#include "economy/EconomyScreens.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "lessons/PlayLayerChoice.h"
#include "player/Database.h"
#include "player/ItemTable.h"
#include "screens/PlayLayerScreens.h"
#include "screens/SelectLevelScreen.h"
#include "util/TextUtils.h"
#include "widgets/PopupFrame.h"
#include "widgets/ScreenImages.h"
#include "widgets/ScreenInput.h"
#include "widgets/StarRow.h"

using namespace engine;

namespace {
constexpr Color4B kCountColour{250, 250, 160, 255};
// The reset count already shows from this level on, while the slot is still locked.
constexpr int kResetCountShownLevel = 10;
// Where the two item slots stand across the tray, in the popup's unit; each is one unit wide.
constexpr float kUndoSlotX = 2.5f;
constexpr float kResetSlotX = 4.5f;

// Where an item shop opened from the popup leads when it closes: back to a
// fresh popup for the same level, the numbers bought there on show.
void addFreshPopup(int level) {
    Scene* scene = director().getRunningScene();
    auto popup = PrepareGame::create();
    popup->LayerInit(level);
    if (scene) {
        // The name matters: play() has the lives store resume the child called "prepare".
        scene->addChild(popup, 1, "prepare");
    }
}
} // namespace

Ptr<PrepareGame> PrepareGame::create() {
    Ptr<PrepareGame> popup(new PrepareGame());
    return popup->init() ? popup : nullptr;
}

bool PrepareGame::init() {
    listenAsPopup(
        *this, [this](Touch& touch) { onTouchMoved(touch); }, [this](Touch& touch) { onTouchEnded(touch); },
        [](KeyCode) {} /* the Back key does nothing here */, [this](float dt) { Update(dt); });
    return true;
}

// Call it once, after create(): each call adds another full set of children.
void PrepareGame::LayerInit(int level) {
    Database* db = Database::getInstance();
    level_ = level;
    // Level 1 is entry 0 of the list; a level outside the list shows 0 stars instead of reading
    // past its ends.
    bool known = level >= 1 && static_cast<std::size_t>(level) <= db->stars.size();
    levelStars_ = known ? db->stars[static_cast<std::size_t>(level - 1)] : 0;
    reachedLevel_ = db->getHighestLevel();

    PopupFrame frame = buildPopupFrame(*this, "Level " + integer2string(level), true);
    closeButton_ = frame.closeButton;
    u_ = frame.u;
    Size panel = frame.panel;
    stars_ = addStarRow(*this, levelStars_, frame.centre, panel, panel.height / 7, panel.height / 5);
    const Sprite* tray = addItemTray(*this, frame.centre, panel);
    float trayY = tray->getPositionY();
    // The undo count runs up to the reset slot, the reset count up to the tray's rim.
    float undoCountSpace = (kResetSlotX - kUndoSlotX - 1) * u_;
    // In units, the undo slot ends at 2.5 + 0.5 = 3 and the reset slot starts at 4.5 - 0.5 = 4,
    // leaving 1 unit for the undo count. The reset slot ends at 5, where its own count begins.
    float resetCountSpace = trayInsideRight(*tray) - (kResetSlotX + 0.5f) * u_;

    int r = reachedLevel_;
    const ItemTableRow& undoItem = itemRow(ShopItem::Undo);
    const ItemTableRow& resetItem = itemRow(ShopItem::Reset);
    const int undos = heldOf(undoItem);
    const int resets = heldOf(resetItem);
    ItemSlot undo = addItemSlot(undoItem.icon, kUndoSlotX * u_, trayY, undos, undoCountSpace);
    undo.count->setVisible(undos >= 1 &&
                           (r > undoItem.lessonLevel || (r == undoItem.lessonLevel && level == r)));
    ItemSlot reset = addItemSlot(resetItem.icon, kResetSlotX * u_, trayY, resets, resetCountSpace);
    // With level 10 reached, the count shows in the popup for level 10 but not in the one for
    // level 4; with level 11 reached, it shows in both, provided at least one reset is owned.
    reset.count->setVisible(resets >= 1 &&
                            (r > kResetCountShownLevel || (r == kResetCountShownLevel && level == r)));
    undoButton_ = undo.button;
    undoCountLabel_ = undo.count;
    undoPlus_ = undo.plus;
    resetButton_ = reset.button;
    resetCountLabel_ = reset.count;
    resetPlus_ = reset.plus;
    // Works on the button members, so it has to follow their assignment above.
    lockItemSlots();

    auto play = makeButton("images/play_blue.png", 0.25f * panel.width);
    play->setPosition(frame.centre.x, frame.centre.y - 0.45f * panel.height);
    addChild(play, 0);
    playButton_ = play.get();
}

PrepareGame::ItemSlot PrepareGame::addItemSlot(const std::string& image, float x, float y, int owned,
                                               float countSpace) {
    auto button = makeButton(image, u_, u_);
    button->setPosition(x, y);
    addChild(button, 0);
    Size size = button->getBoundingBox().size;

    auto count = makeLabel("x" + integer2string(owned), kMarkerFelt, 0.5f * u_, kCountColour);
    count->setMaxWidth(countSpace);
    // Measured after the width cap, so the position fits the text as drawn: its left edge meets
    // the button's right edge and their bottoms line up.
    Size text = count->getContentSize();
    count->setPosition(x + size.width / 2 + text.width / 2, y - size.height / 2 + text.height / 2);
    addChild(count, 0);

    auto plus = makeImageOfWidth("images/plus.png", size.width / 2);
    plus->setPosition(x + size.width / 2, y + size.height / 2);
    // LayerInit shows the count only from 1 up, so a slot does not show both the plus and a count.
    plus->setVisible(owned == 0);
    addChild(plus, 0);
    return {button.get(), count.get(), plus.get()};
}

// Items open up with the player's progress; the first visit to an item's
// lesson level brings its slot to life in front of the player.
void PrepareGame::lockItemSlots() {
    int r = reachedLevel_;
    const int undoLesson = itemRow(ShopItem::Undo).lessonLevel;
    const int resetLesson = itemRow(ShopItem::Reset).lessonLevel;
    // Undo is tested first, which relies on its lesson coming no later than the reset lesson: up
    // to that level both slots are locked, after it only reset can be. Reaching the lesson level
    // exactly still locks the slot, and runUnlock then opens it if this popup is for that very
    // level.
    if (r <= undoLesson) {
        undoButton_->setDisable(true);
        resetButton_->setDisable(true);
        if (r == undoLesson && level_ == undoLesson) {
            runUnlock(undoButton_);
        }
    } else if (r <= resetLesson) {
        resetButton_->setDisable(true);
        if (r == resetLesson && level_ == resetLesson) {
            runUnlock(resetButton_);
        }
    }
}

void PrepareGame::runUnlock(ButtonX* button) {
    // The button is enabled by the callback, so it stays disabled for the 0.3 seconds of the tint.
    button->runAction(Sequence::create({TintTo::create(0.3f, Color3B::white()),
                                        CallFunc::create([this, button] { callbackTintTo(button); })}));
}

void PrepareGame::callbackTintTo(ButtonX* button) {
    button->setDisable(false);
    // The turns add up to -15 + 30 - 15 = 0 degrees, so each 0.4 second round ends where it began
    // and the wobble does not drift.
    button->runAction(RepeatForever::create(Sequence::create(
        {RotateBy::create(0.1f, -15), RotateBy::create(0.2f, 30), RotateBy::create(0.1f, -15)})));
}

void PrepareGame::Update(float dt) {
    for (ButtonX* button : {closeButton_, undoButton_, resetButton_, playButton_}) {
        // The buttons are null until LayerInit has run, while the tick is already registered in
        // init().
        if (button) {
            button->Update(dt);
        }
    }
}

// --- Touches -----------------------------------------------------------------------------

void PrepareGame::onTouchMoved(Touch& touch) {
    bool sound = buttonSound();
    for (ButtonX* button : {closeButton_, undoButton_, resetButton_, playButton_}) {
        if (followTouch(button, touch, sound)) {
            return;
        }
    }
}

void PrepareGame::onTouchEnded(Touch&) {
    // Closing the popup or opening a shop removes it from its parent; this reference keeps the
    // object alive until the handler returns.
    Ptr<Node> keepAlive(this);
    bool sound = buttonSound();
    for (ButtonX* button : {closeButton_, undoButton_, resetButton_, playButton_}) {
        if (!button || !button->isTouching()) {
            continue;
        }
        // Released before acting, so the button is not left pressed when the popup stays open.
        button->setTouch(false, sound);
        if (button == closeButton_) {
            close();
        } else if (button == undoButton_) {
            openShop(ShopItem::Undo);
        } else if (button == resetButton_) {
            openShop(ShopItem::Reset);
        } else {
            play();
        }
        return;
    }
}

void PrepareGame::close() {
    // Gives the map back the input it gave up when it opened this popup; in a scene without a map
    // the popup just goes.
    if (auto* map = SelectLevelScreen::inScene(director().getRunningScene())) {
        map->Resume();
    }
    removeFromParent(true);
}

void PrepareGame::openShop(ShopItem item) {
    // Until the shops exist nothing opens and the popup stays.
    const int level = level_;
    // The callback holds a copy of the level and not this popup, which is gone by the time the
    // shop closes.
    if (addItemShop(director().getRunningScene(), item, level, [level] { addFreshPopup(level); })) {
        removeFromParent(true);
    }
}

void PrepareGame::play() {
    Database* db = Database::getInstance();
    if (db->getLife() > 0) {
        // A refused level has shown its message box; the popup stays.
        if (auto scene = createPlayScene(level_, playLayerScreens())) {
            director().replaceScene(scene, PageTurn{0.5f, false});
        }
        return;
    }
    // Pausing depends on the store having opened; otherwise nothing would be there to resume the
    // popup.
    if (addStore(director().getRunningScene(), StorePreviusScreenPrepare, StoreTypeLife,
                 resumeChildNamed("prepare"))) {
        pause();
    }
}
