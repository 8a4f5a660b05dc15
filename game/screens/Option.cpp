/*
 * Runs the options popup: init registers the callbacks, and LayerInit, called after create, builds
 * the frame, the close button and the two volume bars. Moving a knob passes the new volume to the
 * player record through the bar's callback, and close then writes the record, resumes the map if
 * there is one and removes the popup.
 */
#include "screens/Option.h"

#include "engine/Director.h"
#include "player/Database.h"
#include "screens/SelectLevelScreen.h"
#include "widgets/PopupFrame.h"
#include "widgets/ScreenInput.h"
#include "widgets/VolumeKnobs.h"

using namespace engine;

Ptr<Option> Option::create() {
    Ptr<Option> popup(new Option());
    return popup->init() ? popup : nullptr;
}

bool Option::init() {
    listenAsPopup(
        *this, [this](Touch& touch) { onTouchMoved(touch); }, [this](Touch& touch) { onTouchEnded(touch); },
        [this](KeyCode key) {
            if (key == KeyCode::Back) {
                close();
            }
        },
        [this](float dt) { Update(dt); });
    return true;
}

void Option::LayerInit() {
    PopupFrame frame = buildPopupFrame(*this, "OPTION", true);
    closeButton_ = frame.closeButton;

    Database* db = Database::getInstance();
    float p = frame.panel.width;
    float q = frame.panel.height;
    musicBar_ =
        VolumeBar(*this, p, frame.centre.y + q / 6, db->getMusicVol(), "images/btn_music.png", [](int v) {
            Database::getInstance()->setMusicVol(v);
            // The music switch follows the volume: 0 turns it off, 1 or more turns it on.
            Database::getInstance()->setMusic(v >= 1);
        });
    // Setting the effects volume switches the effects on or off by itself.
    soundBar_ = VolumeBar(*this, p, frame.centre.y - q / 6, db->getSoundFXVol(), "images/btn_sound.png",
                          [](int v) { Database::getInstance()->setSoundFXVol(v); });
}

void Option::Update(float dt) {
    for (ButtonX* button : {closeButton_, musicBar_.knob(), soundBar_.knob()}) {
        // These pointers are null until LayerInit has built the popup.
        if (button) {
            button->Update(dt);
        }
    }
    Database::getInstance()->Update();
}

void Option::onTouchMoved(Touch& touch) {
    bool sound = buttonSound();
    // A touch the close button takes is kept from the knobs, so one movement does not work both.
    if (!followTouch(closeButton_, touch, sound)) {
        followKnobs(musicBar_, soundBar_, touch, sound);
    }
}

void Option::onTouchEnded(Touch&) {
    bool sound = buttonSound();
    if (closeButton_ && closeButton_->isTouching()) {
        closeButton_->setTouch(false, sound);
        close();
        // close may have destroyed the popup, so no member may be used after it.
        return;
    }
    releaseKnobs(musicBar_, soundBar_, sound);
}

void Option::close() {
    // Keeps the popup alive to the end of this method, as removal can drop the last reference.
    Ptr<Node> keepAlive(this);
    Database::getInstance()->Write();
    if (auto* map = SelectLevelScreen::inScene(director().getRunningScene())) {
        map->Resume();
    }
    removeFromParent(true);
}
