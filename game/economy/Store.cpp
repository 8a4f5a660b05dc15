#include "economy/Store.h"

#include "economy/StoreItemCombo.h"
#include "economy/StoreOffers.h"
#include "player/Database.h"
#include "services/Services.h"
#include "widgets/PopupFrame.h"
#include "widgets/ScreenInput.h"

using namespace engine;

namespace {
constexpr int kRowZ = 20;
constexpr int kFirstStoreTouchAchievement = 0;

// Offer `index` of what a store of `type` sells; a type it does not know sells coins.
std::unique_ptr<StoreItemHandle> offerOf(StoreTypeIs type, int index) {
    switch (type) {
    case StoreTypeLife:
        return getLifePack(index);
    case StoreTypeDiamond:
        return getDiamondPack(index);
    default:
        return getGoldPack(index);
    }
}

// Row `index` of a store of `type`: combos get the taller combo rows.
Ptr<StoreItem> makeRow(StoreTypeIs type, int index, float width) {
    if (type == StoreTypeCombo) {
        return StoreItemCombo::createItem(getComboPack(index), width);
    }
    return StoreItem::createItem(offerOf(type, index), width);
}
} // namespace

Ptr<Store> Store::create() {
    Ptr<Store> store(new Store());
    return store->init() ? store : nullptr;
}

bool Store::init() {
    if (!Layer::init()) {
        return false;
    }
    listenToKeys(*this, [](KeyCode) {} /* the Back key does nothing while the store is open */);
    // Like every popup the store claims each touch without swallowing it; the
    // screen beneath stopped its own input when it opened the store.
    listenToTouches(
        *this, [](Touch&) { return true; }, [](Touch&) {}, [](Touch&) {});
    schedule([this](float dt) { Update(dt); }, "update");
    services().setScreenName("Store");
    return true;
}

void Store::LayerInit(StorePreviusScreenIs previous, StoreTypeIs type) {
    previousScreen = previous;
    storeType = type;
    storePaused = false;

    PopupFrame frame = buildPopupFrame(*this, "Recharge", true);
    closeButton = frame.closeButton;

    const Size listSize{frame.panel.width * 0.75f, frame.panel.height * 0.7f};
    auto list = ScrollView::create(listSize);
    list->setDirection(ScrollView::Direction::Vertical);
    list->setInnerContainerSize(listSize);
    list->setBounceEnabled(true);
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition(0.5f * frame.window.width, frame.window.height / 2.2f);
    list->setSwallowTouches(false);
    addChild(list, 0);
    itemList = list.get();

    // The rows' buttons follow the finger through a listener of the list's own.
    listenToTouches(
        *list, [this](Touch& touch) { return onListTouchBegan(touch); },
        [this](Touch& touch) { onListTouch(touch); }, [this](Touch& touch) { onListTouchEnded(touch); });

    addRows();
}

std::vector<float> storeRowCentres(float listHeight, int count) {
    const float gap = listHeight / 10 / static_cast<float>(count + 1);
    const float pitch = (listHeight - static_cast<float>(count + 1) * gap) / static_cast<float>(count);
    std::vector<float> centres;
    for (int i = 0; i < count; ++i) {
        centres.push_back(listHeight - (static_cast<float>(i) + 0.5f) * pitch -
                          static_cast<float>(i + 1) * gap);
    }
    return centres;
}

void Store::addRows() {
    const Size list = itemList->getContentSize();
    const int count = storeType == StoreTypeCombo ? 2 : 4;
    const std::vector<float> centres = storeRowCentres(list.height, count);
    const float width = 0.85f * list.width;
    for (int i = 0; i < count; ++i) {
        Ptr<StoreItem> row = makeRow(storeType, i, width);
        if (!row) {
            continue;
        }
        row->setPosition(list.width / 2, centres[static_cast<std::size_t>(i)]);
        row->putContent(*itemList->getInnerContainer(), kRowZ);
        rows.push_back(row);
    }
}

void Store::Update(float dt) {
    for (const auto& row : rows) {
        row->Update(dt);
    }
    if (closeButton) {
        closeButton->Update(dt);
    }
}

Rect Store::buttonRectOnScreen(const StoreItem& row) const {
    const Vec2 content = itemList->getInnerContainer()->getPosition();
    const Rect list = itemList->getBoundingBox();
    const Size size = row.getButtonSize();
    const Vec2 centre = row.getButtonPosition() + content + list.origin;
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

void Store::grantFirstTouchAchievement() {
    Database* db = Database::getInstance();
    if (storeType != StoreTypeCombo && db->getAchieData(kFirstStoreTouchAchievement) == 0) {
        services().unlockAchievement(db->achievementId(kFirstStoreTouchAchievement));
        db->getReward(kFirstStoreTouchAchievement);
        db->setAchieData(kFirstStoreTouchAchievement, 1);
    }
}

// A touch that begins just after the store opened is not taken, so that
// neither the close button nor a row hears it.
bool Store::onListTouchBegan(const Touch& touch) {
    if (!openingGrace.takesTouches()) {
        return false;
    }
    onListTouch(touch);
    return true;
}

// No drag threshold: a row's button is pressed while the finger is over it,
// wherever the list has been dragged to.
void Store::onListTouch(const Touch& touch) {
    if (storePaused) {
        return;
    }
    if (followTouch(closeButton, touch, buttonSound())) {
        return;
    }
    const Vec2 at = touch.getLocation();
    if (!itemList->getBoundingBox().containsPoint(at)) {
        return;
    }
    if (!rows.empty()) {
        grantFirstTouchAchievement();
    }
    const bool sound = buttonSound();
    for (const auto& row : rows) {
        const bool inside = buttonRectOnScreen(*row).containsPoint(at);
        if (inside && !row->isTouching()) {
            row->setTouch(true, sound);
        } else if (!inside && row->isTouching()) {
            row->setTouch(false, sound);
        }
    }
}

void Store::onListTouchEnded(const Touch& touch) {
    if (storePaused) {
        return;
    }
    const bool sound = buttonSound();
    if (closeButton && closeButton->isTouching()) {
        closeButton->setTouch(false, sound);
        close();
        return;
    }
    Ptr<Node> keepAlive(this);
    for (const auto& row : rows) {
        if (row->isTouching() && buttonRectOnScreen(*row).containsPoint(touch.getLocation())) {
            row->setTouch(false, sound);
            row->Buy();
        }
    }
}

void Store::close() {
    Ptr<Node> keepAlive(this);
    if (whenClosed) {
        whenClosed();
    }
    removeFromParent(true);
}
