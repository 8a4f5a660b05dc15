/*
 * Connects a screen's callbacks to touch and key listeners and turns finger positions into button
 * presses. A popup registers once through listenAsPopup, and its handlers can then run followTouch
 * on their buttons with buttonSound() as the sound switch. Nothing is kept here between calls: the
 * pressed state lives in the buttons.
 */
#include "widgets/ScreenInput.h"

#include "player/Database.h"
#include "util/Touch.h"

using namespace engine;

void listenToTouches(Node& screen, std::function<bool(Touch&)> began, std::function<void(Touch&)> moved,
                     std::function<void(Touch&)> ended) {
    auto listener = TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = std::move(began);
    listener->onTouchMoved = std::move(moved);
    listener->onTouchEnded = std::move(ended);
    screen.addEventListener(listener);
}

void listenToKeys(Node& screen, std::function<void(KeyCode)> released) {
    auto listener = KeyListener::create();
    listener->onKeyReleased = std::move(released);
    screen.addEventListener(listener);
}

void listenAsPopup(Node& popup, std::function<void(Touch&)> moved, std::function<void(Touch&)> ended,
                   std::function<void(KeyCode)> keyReleased, std::function<void(float)> update) {
    listenToKeys(popup, std::move(keyReleased));
    // `moved` is copied for both handlers rather than moved into the second, because C++ leaves
    // the order of evaluating arguments open and the lambda could otherwise copy an emptied
    // function.
    listenToTouches(
        popup,
        [moved](Touch& touch) {
            moved(touch);
            return true;
        },
        moved, std::move(ended));
    popup.schedule(std::move(update), "update");
}

bool followTouch(ButtonX* button, const Touch& touch, bool sound) {
    if (!button) {
        return false;
    }
    bool inside = isTouched(touch, button);
    // The disabled check is needed because isTouching is false for a disabled button, even one
    // whose flag is still set.
    if (!button->isTouching() && inside && !button->isDisable()) {
        button->setTouch(true, sound);
        return true;
    }
    if (button->isTouching() && !inside) {
        button->setTouch(false, sound);
        return true;
    }
    // Also reached while the finger rests on a pressed button, so false does not mean that the
    // touch missed.
    return false;
}

bool buttonSound() {
    return Database::getInstance()->getSoundFX();
}
