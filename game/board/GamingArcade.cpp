// The play layer's creation, the loading of a level and the life it costs.
#include "board/GamingArcade.h"

#include "board/BoardImages.h"
#include "board/LevelFile.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/MessageBox.h"
#include "player/Database.h"
#include "util/TextUtils.h"

using namespace engine;

GamingArcade::GamingArcade() {
    auto touches = TouchListener::create();
    // The handlers are virtual and looked up when a touch arrives, so a derived layer's overrides
    // are called even though the listener is set up in this constructor.
    touches->onTouchBegan = [this](Touch& touch) { return onTouchBegan(touch); };
    touches->onTouchMoved = [this](Touch& touch) { onTouchMoved(touch); };
    touches->onTouchEnded = [this](Touch& touch) { onTouchEnded(touch); };
    addEventListener(touches);
}

// Null when init fails; the layer is then released with the local pointer.
Ptr<GamingArcade> GamingArcade::create() {
    Ptr<GamingArcade> layer(new GamingArcade());
    return layer->init() ? layer : nullptr;
}

bool GamingArcade::init() {
    if (!Layer::init()) {
        return false;
    }
    cellsToPass = 0;
    cellsPassed = 0;
    level = 1;
    elapsed = 0;
    state = kPlaying;
    endDelay = 0.5f;
    endTimer = 0;
    breakMode = false;

    // The Back key gives the level up.
    auto keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    addEventListener(keys);

    // The flame that follows the finger; it burns only while a finger is down.
    fireParticle = ParticleSystem::create("Particles\\FireParticle.plist");
    // The flame is optional: without it the layer still initialises, so later uses need the same
    // null check.
    if (fireParticle) {
        fireParticle->stopSystem();
        addChild(fireParticle, 100, "particle");
    }

    schedule([this](float dt) { Update(dt); }, "update");
    return true;
}

// A rejected level returns before the grid, the children or boardBuilt_ change, but the level
// number and the diamond and fruit tallies have already been set.
bool GamingArcade::MapInit(int levelNumber) {
    level = levelNumber;
    diamondsEarned = 0;
    chungCakes = 0;
    papayas = 0;
    watermelons = 0;

    // Both files are read and checked before anything is built or spent.
    LevelLoad load = loadLevelFile(levelNumber);
    if (!load.level) {
        showMessageBox(load.fault, "Level " + integer2string(levelNumber));
        return false;
    }
    diamondLevel = load.level->diamondLevel;
    coinsEarned = 0;
    // Moved rather than copied, so load.level's grid must not be read after this. The size,
    // buttons and board below work from the member.
    grid = std::move(load.level->grid);

    Size win = director().getWinSize();
    auto background = boardSprite("images/BG.jpg");
    // Width and height are scaled separately, so the picture's proportions may change to fit the
    // window.
    Size image = background->getContentSize();
    background->setScale(scaleFor(win.width, image.width), scaleFor(win.height, image.height));
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, 0, "background");

    const auto rows = static_cast<float>(grid.size());
    const auto columns = static_cast<float>(grid.front().size());
    // 1.5 for each square of the grid, bricks included: 8 rows of 6 columns give 72. The first row
    // sets the column count, so the grid must not be empty.
    timeLimit = rows * 1.5f * columns;

    ButtonInit();
    createBoard();
    // Set last, since it is what allows onEnterTransitionDidFinish to charge a life.
    boardBuilt_ = true;
    return true;
}

void GamingArcade::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // A level that MapInit refused, or that was never loaded, costs no life.
    if (!boardBuilt_) {
        return;
    }
    // Never below zero: a level opened straight from the command line may
    // start with no life left.
    Database* record = Database::getInstance();
    if (record->getLife() > 0) {
        record->setLife(record->getLife() - 1);
    }
}

void GamingArcade::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) {
        return;
    }
    // Only the state changes here; ending the level is left to the frame loop.
    state = kLost;
    playEffect("Audio/lose.wav");
}

// Goes by the stored effects volume, whereas playEffect checks the separate getSoundFX setting.
bool GamingArcade::buttonSounds() {
    return Database::getInstance()->getSoundFXVol() != 0;
}

void GamingArcade::playEffect(const std::string& file) {
    if (Database::getInstance()->getSoundFX()) {
        audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

// The layer keeps ownership of the mark; a count outside 1 to 3 gives null.
Sprite* GamingArcade::getStarMark(int stars) const {
    switch (stars) {
    case 3:
        return thirdStarMark;
    case 2:
        return secondStarMark;
    case 1:
        return firstStarMark;
    default:
        return nullptr;
    }
}
