/*
 * Holds the row pieces and the popup base that the list screens build on. init registers the
 * touch, key and frame callbacks; a subclass then calls buildFrame, makes its rows to rowWidth and
 * passes them to placeRows, which uses the list without checking that it exists. The list,
 * subtitle and row pointers are plain ones into the popup's child tree, so they hold only while
 * those nodes stay in it.
 */
#include "screens/ListPopup.h"

#include "engine/Director.h"
#include "player/Database.h"
#include "screens/SelectLevelScreen.h"
#include "widgets/ScreenImages.h"
#include "widgets/ScreenInput.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr Color4B kSubtitleColour{255, 255, 255, 230};
// Shares of the panel: the list's width, and where the list and the line
// under the title lie (from the panel's centre, in panel heights).
constexpr float kListShareOfWidth = 0.84f;
constexpr float kListTop = 0.31f;
constexpr float kListBottom = -0.45f;
constexpr float kSubtitleAt = 0.36f;
constexpr float kRowGapShareOfWidth = 0.02f;
const std::string kRowPlate = "images/border_item_lv.png";
constexpr Color3B kDimmedPlate{150, 140, 175};
constexpr Color3B kDimmedIcon{110, 110, 125};
constexpr std::uint8_t kDimmedIconOpacity = 170;
} // namespace

Ptr<Node> makeRow(Size size) {
    auto row = Node::create();
    row->setContentSize(size);
    return row;
}

void addRowPlate(Node& row, bool lit) {
    const Size size = row.getContentSize();
    auto plate = makeImageOfSize(kRowPlate, size);
    plate->setPosition(size.width / 2, size.height / 2);
    if (!lit) {
        plate->setColor(kDimmedPlate);
    }
    row.addChild(plate, 0);
}

Sprite* addRowIcon(Node& row, const std::string& image, Vec2 centre, float side, bool lit) {
    auto icon = makeImage(image);
    const Size source = icon->getContentSize();
    if (source.width > 0 && source.height > 0) {
        // The longer side is fitted to the box and the proportions stay: a 200 by 100 image in a
        // box of 50 gets scale 0.25 and is drawn 50 by 25.
        icon->setScale(side / std::max(source.width, source.height));
    } else {
        // An image without a usable size has no proportions to keep, and dividing by a size of 0
        // must be avoided.
        icon->setContentSize({side, side});
    }
    icon->setPosition(centre);
    if (!lit) {
        icon->setColor(kDimmedIcon);
        icon->setOpacity(kDimmedIconOpacity);
    }
    row.addChild(icon, 1);
    return icon.get();
}

Label* addRowText(Node& row, const std::string& text, const std::string& font, float size, Color4B colour,
                  Vec2 left, float width) {
    auto label = makeLabel(text, font, size, colour);
    label->setAnchorPoint({0, 0.5f});
    label->setMaxWidth(width);
    label->setPosition(left);
    row.addChild(label, 2);
    return label.get();
}

bool ListPopup::init() {
    if (!Layer::init()) {
        return false;
    }
    listenAsPopup(
        *this, [this](Touch& touch) { onTouchMoved(touch); }, [this](Touch& touch) { onTouchEnded(touch); },
        [this](KeyCode key) {
            if (key == KeyCode::Back) {
                close();
            }
        },
        [this](float dt) {
            // The button comes with buildFrame, after init has registered this callback.
            if (closeButton()) {
                closeButton()->Update(dt);
            }
            Database::getInstance()->Update();
        });
    return true;
}

void ListPopup::buildFrame(const std::string& title, const std::string& subtitle) {
    frame_ = buildPopupFrame(*this, title, true);
    const float p = frame_.panel.width;
    const float q = frame_.panel.height;

    auto line = makeLabel(subtitle, kMarkerFelt, frame_.u / 3.2f, kSubtitleColour);
    line->setMaxWidth(kListShareOfWidth * p);
    line->setPosition(frame_.centre.x, frame_.centre.y + kSubtitleAt * q);
    addChild(line, 1);
    subtitle_ = line.get();

    const Size viewSize{kListShareOfWidth * p, (kListTop - kListBottom) * q};
    auto view = ScrollView::create(viewSize);
    view->setDirection(ScrollView::Direction::Vertical);
    view->setInnerContainerSize(viewSize);
    view->setBounceEnabled(true);
    view->setAnchorPoint({0.5f, 0.5f});
    // The middle between top and bottom is (0.31 - 0.45) / 2 = -0.07, so the list's centre lies
    // 0.07 panel heights below the panel's; its height is 0.76 of the panel's.
    view->setPosition(frame_.centre.x, frame_.centre.y + (kListTop + kListBottom) / 2 * q);
    view->setSwallowTouches(false);
    addChild(view, 1);
    list_ = view.get();
}

float ListPopup::rowWidth() const {
    return list_ ? list_->getContentSize().width : 0;
}

void ListPopup::placeRows(const std::vector<Ptr<Node>>& rows) {
    const Size view = list_->getContentSize();
    const float gap = kRowGapShareOfWidth * view.width;
    // One gap above the first row and one under each: in a list 500 wide the gap is 10, and two
    // rows of 230 need 10 + 2 * 240 = 490.
    float height = gap;
    for (const auto& row : rows) {
        height += row->getContentSize().height + gap;
    }
    // At least the view's height, so that a short list starts at the top of the view. With a view
    // of 400 and 490 of content the offset below is 400 - 490 = -90; a list that fits gets 0.
    const float inner = std::max(view.height, height);
    list_->setInnerContainerSize({view.width, inner});
    // The top of the list shows first.
    list_->setContentOffset({0, view.height - inner});

    // `top` is the upper edge of the next row, and a row is placed by its lower edge. With 490 of
    // content, rows of 230 and gaps of 10, the rows land at 250 and 10.
    float top = inner - gap;
    for (const auto& row : rows) {
        const Size size = row->getContentSize();
        row->setPosition((view.width - size.width) / 2, top - size.height);
        list_->addChild(row, 1);
        // Rows are added to those already there, so this is meant to be called once per popup.
        rows_.push_back(row.get());
        top -= size.height + gap;
    }
}

void ListPopup::onTouchMoved(Touch& touch) {
    followTouch(closeButton(), touch, buttonSound());
}

void ListPopup::onTouchEnded(Touch&) {
    // The button's touched mark decides; the point of release is not looked at.
    if (closeButton() && closeButton()->isTouching()) {
        closeButton()->setTouch(false, buttonSound());
        close();
    }
}

void ListPopup::close() {
    // Removal can drop the last reference to the popup while this method still runs.
    Ptr<Node> keepAlive(this);
    if (auto* map = SelectLevelScreen::inScene(director().getRunningScene())) {
        map->Resume();
    }
    removeFromParent(true);
}
