/*
 * Runs the popup shown over a level in play. LayerInit stores the level and builds three buttons
 * and two volume bars; it must run before a touch ends, since the release handler uses the buttons
 * unchecked. Replay and home both replace the scene with a new map, while resume wakes the level
 * underneath and removes just this popup.
 */
#include "screens/Pause.h"

#include "engine/Director.h"
#include "player/Database.h"
#include "screens/MapScene.h"
#include "util/Touch.h"
#include "widgets/PopupFrame.h"
#include "widgets/ScreenImages.h"
#include "widgets/ScreenInput.h"
#include "widgets/VolumeKnobs.h"

using namespace engine;

Ptr<Pause> Pause::create() {
    Ptr<Pause> popup(new Pause());
    return popup->init() ? popup : nullptr;
}

bool Pause::init() {
    listenAsPopup(
        *this, [this](Touch& touch) { onTouchMoved(touch); }, [this](Touch& touch) { onTouchEnded(touch); },
        [](KeyCode) {} /* the Back key does nothing here */, [this](float dt) { Update(dt); });
    return true;
}

void Pause::LayerInit(int level) {
    level_ = level;
    PopupFrame frame = buildPopupFrame(*this, "PAUSE", false);
    Vec2 c = frame.centre;
    float p = frame.panel.width;
    float q = frame.panel.height;

    auto add = [&](const std::string& image, float width, Vec2 at) {
        auto button = makeButton(image, width * p);
        button->setPosition(at);
        addChild(button, 0);
        return button.get();
    };
    // On a panel 400 wide, replay and home are 90 wide and resume is 100, with their positions 100
    // apart.
    replayButton_ = add("images/replay_green.png", 0.225f, {c.x - 0.25f * p, c.y - 0.4f * q});
    resumeButton_ = add("images/next_blue.png", 0.25f, {c.x, c.y - 0.45f * q});
    homeButton_ = add("images/home_green.png", 0.225f, {c.x + 0.25f * p, c.y - 0.4f * q});

    Database* db = Database::getInstance();
    musicBar_ = VolumeBar(*this, p, c.y + q / 6, db->getMusicVol(), "images/btn_music.png", [](int v) {
        Database::getInstance()->setMusicVol(v);
        Database::getInstance()->setMusic(v != 0);
    });
    soundBar_ = VolumeBar(*this, p, c.y - q / 6, db->getSoundFXVol(), "images/btn_sound.png", [](int v) {
        Database::getInstance()->setSoundFXVol(v);
        Database::getInstance()->setSoundFX(v != 0);
    });
}

// A life refilled while the popup is up makes replay usable at once.
void Pause::Update(float dt) {
    Database* db = Database::getInstance();
    if (!replayButton_) {
        return; // not built yet
    }
    // No lives disables replay and one is enough; set before the loop so that the button updates
    // with this frame's state.
    replayButton_->setDisable(db->getLife() < 1);
    for (ButtonX* button : {replayButton_, homeButton_, resumeButton_, musicBar_.knob(), soundBar_.knob()}) {
        if (button) {
            button->Update(dt);
        }
    }
    db->Update();
}

void Pause::onTouchMoved(Touch& touch) {
    bool sound = buttonSound();
    for (ButtonX* button : {replayButton_, resumeButton_, homeButton_}) {
        // The first button to take the touch ends the search; the knobs get what no button took.
        if (followTouch(button, touch, sound)) {
            return;
        }
    }
    followKnobs(musicBar_, soundBar_, touch, sound);
}

void Pause::onTouchEnded(Touch& touch) {
    // The actions below remove the popup or replace its scene, which can drop the last reference
    // while the handler still runs.
    Ptr<Node> keepAlive(this);
    bool sound = buttonSound();
    // A button acts if it is marked as touched and the release also lies on it, so sliding off
    // before letting go does not set it off.
    auto acts = [&](ButtonX* button) { return button->isTouching() && isTouched(touch, button); };
    if (acts(replayButton_)) {
        replayButton_->setTouch(false, sound);
        replay();
    } else if (acts(resumeButton_)) {
        resumeButton_->setTouch(false, sound);
        resumeLevel();
    } else if (acts(homeButton_)) {
        homeButton_->setTouch(false, sound);
        goHome();
    } else {
        releaseKnobs(musicBar_, soundBar_, sound);
    }
}

// Back to the map with the preparation popup of the same level; the life
// spent on the abandoned attempt stays spent.
void Pause::replay() {
    // Tests the lives again at the moment of release, because the button's disabled state dates
    // from the last frame.
    if (Database::getInstance()->getLife() <= 0) {
        return;
    }
    auto scene = createMapScene(level_, 0, level_, true);
    // Added before the director gets the scene, so the map is already paused under the popup when
    // it appears.
    addPreparePopup(*scene, level_);
    director().replaceScene(scene, PageTurn{0.5f, false});
}

void Pause::resumeLevel() {
    if (Node* scene = director().getRunningScene()) {
        // The level is found by its child name; if it is not there, the popup still closes.
        if (Node* level = scene->getChildByName("gaming")) {
            level->resume();
        }
    }
    removeFromParent(true);
}

void Pause::goHome() {
    // The same map as for replay, but with no preparation popup, no need of a life, and the page
    // turn's flag reversed.
    director().replaceScene(createMapScene(level_, 0, level_, true), PageTurn{0.5f, true});
}
