// The item row (undo, reset, hammer) and the pause button: how they are laid
// out, how they follow the finger, and what each item does to the board.
#include "board/BoardImages.h"
#include "board/Explosion.h"
#include "board/GamingArcade.h"
#include "engine/Director.h"
#include "player/Database.h"
#include "player/ItemTable.h"
#include "util/FileHelpers.h"
#include "util/TextUtils.h"
#include "util/Touch.h"
#include "widgets/ScreenImages.h"

#include <algorithm>
#include <optional>

using namespace engine;

namespace {
const Color3B kGreyedOut{70, 70, 70};
constexpr const char* kItemFont = "fonts/Marker Felt.ttf";

// Items come with the levels that teach them. The row slides left by one
// item per item not taught yet.
int hiddenItems(int highestOpenLevel) {
    int hidden = 0;
    for (const ItemTableRow& item : itemRows()) {
        hidden += item.lessonLevel > highestOpenLevel ? 1 : 0;
    }
    return hidden;
}
} // namespace

void GamingArcade::ButtonInit() {
    Size win = director().getWinSize();
    const float u = win.height * 9 * 0.2f / 16; // one item's width
    const float side = 0.9f * u;                // an item button's side
    const int hidden = hiddenItems(Database::getInstance()->getHighestLevel());
    const float shift = static_cast<float>(hidden) * u;

    itemBorder = boardSprite("images/border_item.png");
    const float borderHeight = itemBorder->getContentSize().height;
    itemBorder->setScaleY(scaleFor(1.2f * u, borderHeight));
    itemBorder->setScaleX(scaleFor(3 * u, borderHeight * itemBorder->getScaleY()));
    itemBorder->setPosition(3.3f * u - itemBorder->getBoundingBox().size.width / 2 - shift, 0.75f * u);
    addChild(itemBorder, 22);
    const float rowY = itemBorder->getPositionY();
    // Slid left by all three items, the tray would still show the tip of its
    // rounded end: with no item taught yet there is no tray.
    itemBorder->setVisible(hidden < 3);

    const ItemTableRow& undo = itemRow(ShopItem::Undo);
    const ItemTableRow& reset = itemRow(ShopItem::Reset);
    const ItemTableRow& hammer = itemRow(ShopItem::Hammer);
    makeItemButton(undoButton, undoCountLabel, undo.icon, {2.5f * u - shift, rowY}, side, heldOf(undo), true);
    makeItemButton(resetButton, resetCountLabel, reset.icon, {1.5f * u - shift, rowY}, side, heldOf(reset),
                   true);
    makeItemButton(hammerButton, hammerCountLabel, hammer.icon, {0.5f * u - shift, rowY}, side,
                   heldOf(hammer), false);

    pauseButton =
        ButtonX::createWithSpriteFrame(getGlobalSpriteFrame("images/button_small_base.png"), 0.75f * side, 0);
    pauseButton->setPosition(0.5f * u, win.height - 0.5f * u);
    addChild(pauseButton, 3);
    // A double quote stretched tall reads as a pause sign. It is centred on
    // the button by its ink, since each font hangs the quote elsewhere.
    auto pauseSign = Label::createWithTTF("\"", kItemFont, side);
    pauseSign->setScaleY(2);
    centreInkOn(*pauseSign, pauseButton->getPosition());
    addChild(pauseSign, 23);
}

void GamingArcade::makeItemButton(Ptr<ButtonX>& button, Ptr<Label>& countLabel, const std::string& image,
                                  Vec2 at, float side, int count, bool pressedWhenEmpty) {
    button = ButtonX::createWithSpriteFrame(getGlobalSpriteFrame(image), side, side);
    button->setPosition(at);
    addChild(button, 23);
    // A used-up item looks pressed.
    if (pressedWhenEmpty && count == 0) {
        button->setTouch(true, false);
    }
    // The stock, at the button's lower right corner, but never below the
    // window's bottom edge. An item slid off the screen shows no count.
    countLabel = Label::createWithTTF(integer2string(count), kItemFont, side / 2);
    countLabel->enableOutline({0, 0, 0, 255}, 1);
    const float halfHeight = countLabel->getBoundingBox().size.height / 2;
    countLabel->setPosition(at.x + side / 2, std::max(at.y - side / 2, halfHeight));
    countLabel->setVisible(count > 0 && button->getBoundingBox().maxX() > 0);
    addChild(countLabel, 24);
}

// The pressed look follows the finger over the undo, reset and pause
// buttons. A used-up undo or reset button keeps its pressed look.
void GamingArcade::TouchButtonControl(const Touch& touch) {
    const Database* record = Database::getInstance();
    struct Watched {
        ButtonX* button;
        bool releasable;
    };
    const Watched watched[] = {
        {undoButton, record->undoCount > 0}, {resetButton, record->resetCount > 0}, {pauseButton, true}};
    const bool sound = buttonSounds();
    for (const auto& [button, releasable] : watched) {
        const bool over = isTouched(touch, button);
        if (over && !button->isDisable() && !button->touchingFlag()) {
            button->setTouch(true, sound);
        } else if (!over && !button->isDisable() && button->touchingFlag() && releasable) {
            button->setTouch(false, sound);
        }
    }
}

void GamingArcade::onTouchEnded(Touch& touch) {
    if (auto* flame = dynamic_cast<ParticleSystem*>(getChildByName("particle"))) {
        flame->stopSystem();
    }
    Database* record = Database::getInstance();
    const bool sound = buttonSounds();

    if (undoButton->isTouching() && record->undoCount >= 1) {
        undoButton->setTouch(false, sound);
        --record->undoCount;
        Undo();
        if (record->undoCount == 0) {
            undoButton->setTouch(true, false);
        }
        return;
    }
    if (resetButton->isTouching() && record->resetCount >= 1) {
        resetButton->setTouch(false, sound);
        --record->resetCount;
        Reset();
        if (record->resetCount == 0) {
            resetButton->setTouch(true, false);
        }
        return;
    }
    if (hammerButton->getBoundingBox().containsPoint(touch.getLocation())) {
        if (hammerButton->touchingFlag()) {
            hammerButton->setTouch(false, sound);
            CancelBreak();
        } else if (record->hammerCount > 0) {
            hammerButton->setTouch(true, sound);
            StartBreak();
        } else {
            openHammerShop();
        }
        return;
    }
    if (pauseButton->isTouching()) {
        pauseButton->setTouch(false, sound);
        openPausePopup();
    }
}

void GamingArcade::resume() {
    Layer::resume();
    const int hammers = Database::getInstance()->hammerCount;
    if (hammerCountLabel && hammers > 0) {
        hammerCountLabel->setString(integer2string(hammers));
        hammerCountLabel->setVisible(true);
    }
}

void GamingArcade::openHammerShop() {
    // Without a shop to show, the level goes on rather than freezing; with
    // one, the level waits paused until the shop's closing resumes it.
    if (!opener_) {
        return;
    }
    if (opener_->openItemShop(ShopItem::Hammer, level)) {
        pause();
    }
}

void GamingArcade::openPausePopup() {
    if (!opener_ || !director().getRunningScene()) {
        return;
    }
    pause();
    opener_->showPause(level);
}

// --- Undo and reset ------------------------------------------------------------------------

bool GamingArcade::Undo() {
    Database* record = Database::getInstance();
    undoCountLabel->setString(integer2string(record->undoCount));
    // The tally keeps counting only what the path covers; the coins and
    // fruit that entering the cell earned stay earned.
    const std::optional<int> undone = board.undo();
    if (!undone) {
        return false;
    }
    cells[static_cast<std::size_t>(*undone)]->Reset();
    if (Sprite* object = objectOnCell(*undone)) {
        object->setOpacity(255);
        object->setVisible(true);
    }
    // Taking the destination back lets the player draw on.
    if (board.squareOf(*undone) == BoardModel::Square::Destination && state == kDestinationEntered) {
        state = kPlaying;
    }
    showBoard();
    record->Write();
    return true;
}

void GamingArcade::Reset() {
    Database* record = Database::getInstance();
    resetCountLabel->setString(integer2string(record->resetCount));
    // Back to the start, which alone is covered now; smashed cells are whole again.
    board.reset();
    for (auto& cell : cells) {
        cell->Reset();
    }
    for (auto& object : objects) {
        object->setOpacity(255);
        object->setVisible(true);
    }
    if (board.startCell() >= 0) {
        boyHead->stopAllActions();
        boyHead->setPosition(cells[static_cast<std::size_t>(board.startCell())]->getPosition());
    }
    showBoard();
    if (state == kDestinationEntered) {
        state = kPlaying;
    }
    record->Write();
}

// --- The hammer ------------------------------------------------------------------------------

// Only the walkable squares whose candy or bonus is still on the board stay bright.
void GamingArcade::StartBreak() {
    breakMode = true;
    boyHead->setColor(kGreyedOut);
    girlHead->setColor(kGreyedOut);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cell = static_cast<int>(i);
        const bool bright = board.squareOf(cell) == BoardModel::Square::Walkable &&
                            (board.objectOn(cell) == BoardModel::kNoObject || board.isObjectOnBoard(cell));
        if (!bright) {
            cells[i]->setColor(kGreyedOut);
        }
    }
}

void GamingArcade::CancelBreak() {
    if (hammerButton->touchingFlag()) {
        hammerButton->setTouch(false, false);
    }
    breakMode = false;
    boyHead->setColor(Color3B::white());
    girlHead->setColor(Color3B::white());
    for (auto& cell : cells) {
        cell->setColor(Color3B::white());
    }
}

void GamingArcade::Break(int index) {
    // Only a cell the path has not covered yet can be smashed; a brick, the
    // start or a covered cell just uses the hammer up.
    const int cell = cellIndexOf(*cells.at(static_cast<std::size_t>(index)));
    if (const int kind = board.smash(cell); kind != BoardModel::kNoObject) {
        Sprite* object = objectOnCell(cell);
        ExploreParticleWithSprite(object, this);
        object->setVisible(false);
        earnReward(kind);
        showBoard();
    }
    Database* record = Database::getInstance();
    --record->hammerCount;
    hammerCountLabel->setString(integer2string(record->hammerCount));
    record->Write();
    CancelBreak();
}
