#include "engine/MessagePopup.h"

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {

namespace {

constexpr Color4B kBackdrop{0, 0, 0, 120};
// The game's look: a light title on its plate, white text on the panel, dark
// letters on the button.
constexpr Color4B kTitleOnPlate{250, 250, 160, 255};
constexpr Color4B kText{255, 255, 255, 255};
constexpr Color4B kOkOnImage{90, 45, 15, 255};
// The plain look: a light edge round a dark panel, a blue button.
constexpr Color3B kPlainEdge{225, 225, 232};
constexpr Color3B kPlainPanel{52, 52, 64};
constexpr Color3B kPlainButton{70, 130, 215};
constexpr Color3B kPressedTint{185, 185, 185};

// The share of the frame image's height kept whole at its top and at its
// bottom (the border with its studs); the rest is stretched to the text.
constexpr float kFrameBandShare = 1.0f / 6;

Ptr<Texture> loadImage(const std::string& name) {
    return name.empty() ? nullptr : textures().addImage(name);
}

// An upright rectangle of one colour, centred on `centre`.
Ptr<LayerColor> rectangle(Color3B colour, Size size, Vec2 centre) {
    auto box = LayerColor::create({colour.r, colour.g, colour.b, 255}, size.width, size.height);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(centre);
    return box;
}

// A piece of the frame image, rows [top, top + rows) of it, drawn `width` by
// `height` with its centre at `centre` of the panel.
Ptr<Sprite> frameBand(const Ptr<Texture>& frame, float top, float rows, Size size, Vec2 centre) {
    auto band = Sprite::createWithTexture(frame, Rect(0, top, static_cast<float>(frame->width()), rows));
    if (band) {
        band->setScale(size.width / static_cast<float>(frame->width()), size.height / rows);
        band->setPosition(centre);
    }
    return band;
}

} // namespace

// Sizes in window units, so that the box looks the same at every window
// size; `unit` is the width, or two thirds of the height on a wide window.
struct MessagePopup::Metrics {
    explicit Metrics(Size win)
        : centre{win.width / 2, win.height / 2}, unit(std::min(win.width, win.height * 2 / 3)),
          panelWidth(0.8f * unit), padding(0.06f * unit), textWidth(panelWidth - 2.6f * padding),
          titleSize(unit / 10.5f), textSize(unit / 17), buttonWidth(0.45f * unit),
          buttonHeight(0.135f * unit) {}
    Vec2 centre;
    float unit;
    float panelWidth;
    float padding;
    float textWidth;
    float titleSize;
    float textSize;
    float buttonWidth;
    float buttonHeight; // about a finger's width on a phone
};

MessagePopup::MessagePopup(const ShownMessage& message, const MessageBoxLook& look,
                           std::function<void()> onClose)
    : message_(message), look_(look), onClose_(std::move(onClose)) {
    if (!look_.fontFile.empty() && files().fullPathForFilename(look_.fontFile).empty()) {
        look_.fontFile.clear();
    }
}

Ptr<MessagePopup> MessagePopup::create(const ShownMessage& message, const MessageBoxLook& look,
                                       std::function<void()> onClose) {
    Ptr<MessagePopup> popup(new MessagePopup(message, look, std::move(onClose)));
    if (!popup->init()) {
        return nullptr;
    }
    popup->build();
    popup->listen();
    return popup;
}

const std::string& MessagePopup::font() const {
    return look_.fontFile.empty() ? builtInFontFile() : look_.fontFile;
}

void MessagePopup::build() {
    const Metrics m(director().getWinSize());
    addBackdrop();

    // The pieces are made first, the panel then sized round them, from the
    // top down: the title (on its plate, astride the panel's top edge, or
    // inside the panel), the text, the button.
    auto plateTexture = loadImage(look_.titlePlateImage);
    Ptr<Sprite> plate = plateTexture ? Sprite::createWithTexture(plateTexture) : nullptr;
    auto title = makeTitle(m, plate != nullptr);
    auto text = makeText(m);
    auto ok = makeOkButton(m);

    float plateHeight = 0;
    float below = m.padding; // from the panel's top edge down
    if (plate) {
        plate->setScale(0.55f * m.panelWidth / static_cast<float>(plateTexture->width()));
        plateHeight = plate->getBoundingBox().size.height;
        title->setMaxWidth(0.8f * plate->getBoundingBox().size.width);
        below = 0.65f * plateHeight + 0.5f * m.padding;
    } else {
        below += title->getContentSize().height + 0.5f * m.padding;
    }
    const float textTop = below;
    const float textHeight = std::max(text->getContentSize().height, 2.5f * m.textSize);
    below += textHeight + m.padding;
    const float okTop = below;
    below += m.buttonHeight + 1.2f * m.padding;
    const float panelHeight = below;

    const float top = m.centre.y + panelHeight / 2;
    addPanel(m, panelHeight);
    if (plate) {
        plate->setPosition(m.centre.x, top - 0.15f * plateHeight);
        title->setPosition(plate->getPosition());
        addChild(plate, 2, "titlePlate");
    } else {
        title->setPosition(m.centre.x, top - m.padding - title->getContentSize().height / 2);
    }
    addChild(title, 3, "title");
    text->setPosition(m.centre.x, top - textTop - textHeight / 2);
    addChild(text, 3, "text");
    ok->setPosition(m.centre.x, top - okTop - m.buttonHeight / 2);
    addChild(ok, 3, "ok");
    ok_ = ok.get();
    auto okText = Label::createWithTTF("OK", font(), 0.5f * m.buttonHeight);
    okText->setTextColor(dynamic_cast<Sprite*>(ok_) ? kOkOnImage : kText);
    okText->setPosition(ok->getPosition());
    addChild(okText, 4, "okText");
}

void MessagePopup::addBackdrop() {
    auto backdrop = LayerColor::create(kBackdrop);
    addChild(backdrop, 0, "backdrop");
}

Ptr<Label> MessagePopup::makeTitle(const Metrics& m, bool onPlate) {
    auto title = Label::createWithTTF(message_.title, font(), m.titleSize);
    title->setTextColor(onPlate ? kTitleOnPlate : kText);
    title->setMaxWidth(m.textWidth);
    return title;
}

Ptr<Label> MessagePopup::makeText(const Metrics& m) {
    auto text = Label::createWithTTF(message_.text, font(), m.textSize, Size(m.textWidth, 0),
                                     TextHAlignment::Center, TextVAlignment::Center);
    text->setTextColor(kText);
    return text;
}

Ptr<Node> MessagePopup::makeOkButton(const Metrics& m) {
    if (auto image = loadImage(look_.buttonImage)) {
        auto button = Sprite::createWithTexture(image);
        button->setScale(m.buttonWidth / static_cast<float>(image->width()),
                         m.buttonHeight / static_cast<float>(image->height()));
        return button;
    }
    return rectangle(kPlainButton, {m.buttonWidth, m.buttonHeight}, {});
}

void MessagePopup::addPanel(const Metrics& m, float height) {
    auto panel = Node::create();
    panel->setContentSize({m.panelWidth, height});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(m.centre);
    addChild(panel, 1, "panel");

    const float width = m.panelWidth;
    auto frame = loadImage(look_.frameImage);
    if (!frame) {
        const float edge = std::max(2.0f, 0.008f * m.unit);
        panel->addChild(rectangle(kPlainEdge, {width, height}, {width / 2, height / 2}));
        panel->addChild(
            rectangle(kPlainPanel, {width - 2 * edge, height - 2 * edge}, {width / 2, height / 2}));
        return;
    }
    // The top and bottom bands keep the image's proportions at the panel's
    // width; on a panel too short for both, they share its height.
    const auto rows = static_cast<float>(frame->height());
    const float bandRows = kFrameBandShare * rows;
    const float scale = width / static_cast<float>(frame->width());
    const float band = std::min(bandRows * scale, height / 2);
    const float middle = height - 2 * band;
    for (auto& piece : {frameBand(frame, 0, bandRows, {width, band}, {width / 2, height - band / 2}),
                        frameBand(frame, rows - bandRows, bandRows, {width, band}, {width / 2, band / 2})}) {
        panel->addChild(piece);
    }
    if (middle > 0) {
        panel->addChild(
            frameBand(frame, bandRows, rows - 2 * bandRows, {width, middle}, {width / 2, height / 2}));
    }
}

// --- Input ----------------------------------------------------------------------------

void MessagePopup::listen() {
    auto touches = TouchListener::create();
    touches->setSwallowTouches(true);
    // Every touch is the box's: a touch beside OK does nothing, and none
    // reaches the scene beneath.
    touches->onTouchBegan = [this](Touch& touch) {
        pressOk(isOverOk(touch.getLocation()));
        return true;
    };
    touches->onTouchMoved = [this](Touch& touch) { pressOk(isOverOk(touch.getLocation())); };
    touches->onTouchEnded = [this](Touch& touch) {
        bool lifted = okPressed_ && isOverOk(touch.getLocation());
        pressOk(false);
        if (lifted) {
            close();
        }
    };
    touches->onTouchCancelled = [this](Touch&) { pressOk(false); };
    addEventListener(touches);

    auto keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode key) {
        if (key == KeyCode::Back) {
            close();
        }
    };
    addEventListener(keys);
}

bool MessagePopup::isOverOk(Vec2 location) const {
    return ok_ && ok_->worldBoundingBox().containsPoint(location);
}

void MessagePopup::pressOk(bool pressed) {
    if (pressed == okPressed_ || !ok_) {
        return;
    }
    okPressed_ = pressed;
    ok_->setColor(pressed ? kPressedTint : (dynamic_cast<Sprite*>(ok_) ? Color3B::white() : kPlainButton));
}

void MessagePopup::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    // The owner lets go of the box in onClose, while its listener is still
    // running.
    Ptr<MessagePopup> keepAlive(this);
    auto onClose = std::move(onClose_);
    if (onClose) {
        onClose();
    }
}

} // namespace engine
