#include "board/GamingDark.h"

#include "board/BoardImages.h"
#include "board/CellFinish.h"
#include "board/CellReady.h"
#include "engine/Audio.h"

using namespace engine;

Ptr<GamingDark> GamingDark::create() {
    Ptr<GamingDark> layer(new GamingDark());
    return layer->init() ? layer : nullptr;
}

// A cover looks like a dimmed brick, so bricks and covered cells look alike.
// It lies above the cells, the objects and the heads, below the captions.
void GamingDark::DarkInit(float x, float y, float scaleX, float scaleY, int row) {
    auto cover = boardSprite("images/block.png");
    cover->setScale(scaleX, scaleY);
    cover->setPosition(x, y);
    cover->setColor({70, 70, 70});
    cover->setFlippedY(row % 2 == 0);
    darkCovers.push_back(cover);
    addChild(cover, 6);
}

// The open area follows the end of the drawn path, not the walking boy.
void GamingDark::cellUpdate(float dt) {
    for (std::size_t i = 0; i < cells.size() && i < darkCovers.size(); ++i) {
        Cell* cell = cells[i];
        if (cell == currentCell || (currentCell && currentCell->isNextTo(cell))) {
            cell->Update(dt);
            darkCovers[i]->setVisible(false);
        } else {
            const bool alwaysInView = dynamic_cast<CellReady*>(cell) || dynamic_cast<CellFinish*>(cell);
            darkCovers[i]->setVisible(!alwaysInView);
        }
    }
}

// Back only sounds here; the level goes on.
void GamingDark::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) {
        audio().playEffect("Audio/lose.wav", false, 1.0f, 0.0f, 1.0f);
    }
}
