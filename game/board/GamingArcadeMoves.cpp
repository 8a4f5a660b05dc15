// Drawing the path with the finger, what each entered cell earns, and the
// boy who walks the drawn path one cell at a time.
#include "board/CellFinish.h"
#include "board/CellNormal.h"
#include "board/Explosion.h"
#include "board/GamingArcade.h"
#include "engine/Action.h"
#include "engine/Random.h"
#include "player/Database.h"
#include "util/Saturating.h"
#include "util/Touch.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr float kSecondsPerCell = 0.1f;

int indexOf(const std::vector<Vec2>& list, Vec2 centre) {
    auto found = std::find(list.begin(), list.end(), centre);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}
} // namespace

// --- The finger ------------------------------------------------------------------------

bool GamingArcade::onTouchBegan(Touch& touch) {
    if (!boardBuilt_) {
        return false;
    }
    TouchCellControl(touch);
    TouchButtonControl(touch);
    if (auto* flame = dynamic_cast<ParticleSystem*>(getChildByName("particle"))) {
        flame->resetSystem();
        flame->setPosition(touch.getLocation());
    }
    return true;
}

void GamingArcade::onTouchMoved(Touch& touch) {
    TouchCellControl(touch);
    TouchButtonControl(touch);
    if (Node* flame = getChildByName("particle")) {
        flame->setPosition(touch.getLocation());
    }
}

// A tap and a drag are the same: every cell under the finger is tried in turn.
void GamingArcade::TouchCellControl(const Touch& touch) {
    if (state != kPlaying) {
        return;
    }
    for (std::size_t i = 0; i < cells.size() && state == kPlaying; ++i) {
        Cell* cell = cells[i];
        if (!isTouched(touch, cell)) {
            continue;
        }
        if (breakMode) {
            Break(static_cast<int>(i));
            continue;
        }
        if (!cell->Pass(currentCell)) {
            continue;
        }
        const Vec2 centre = cell->getPosition();
        path.push_back(centre);
        undonePath.clear();
        currentCell = cell;
        if (dynamic_cast<CellFinish*>(cell)) {
            // The boy walks on to the girl; the frame loop judges the level.
            ++cellsPassed;
            state = kDestinationEntered;
            return;
        }
        if (int index = objectIndexAt(centre); index >= 0) {
            objects[static_cast<std::size_t>(index)]->setOpacity(100);
            const int kind = objectKinds[static_cast<std::size_t>(index)];
            cellsPassed += cellsCoveredBy(kind);
            countFruit(kind);
            earnReward(kind);
        }
    }
}

int GamingArcade::cellsCoveredBy(int kind) {
    return kind >= 1 && kind <= 4 ? 1 : 0;
}

void GamingArcade::countFruit(int kind) {
    switch (kind) {
    case 2:
        ++papayas;
        break;
    case 3:
        ++watermelons;
        break;
    case 4:
        ++chungCakes;
        break;
    default:
        break;
    }
}

void GamingArcade::earnReward(int kind) {
    const Database* record = Database::getInstance();
    switch (kind) {
    case 1:
        coinsEarned =
            saturatingAdd(coinsEarned, engine::random().nextInt(record->balance(Balance::LeastKind1Gold),
                                                                record->balance(Balance::MostKind1Gold)));
        break;
    case 2:
        coinsEarned = saturatingAdd(coinsEarned, record->balance(Balance::Kind2Gold));
        break;
    case 3:
        coinsEarned = saturatingAdd(coinsEarned, record->balance(Balance::Kind3Gold));
        break;
    case 4:
        coinsEarned = saturatingAdd(coinsEarned, record->balance(Balance::Kind4Gold));
        break;
    case kSingleBonus:
        if (diamondLevel) {
            diamondsEarned = saturatingAdd(diamondsEarned, record->balance(Balance::Kind5DiamondsFirstPlay));
        } else {
            coinsEarned = saturatingAdd(coinsEarned, record->balance(Balance::Kind5GoldReplay));
        }
        break;
    case kDoubleBonus:
        if (diamondLevel) {
            diamondsEarned = saturatingAdd(diamondsEarned, record->balance(Balance::Kind6DiamondsFirstPlay));
        } else {
            coinsEarned = saturatingAdd(coinsEarned, record->balance(Balance::Kind6GoldReplay));
        }
        break;
    default:
        break;
    }
}

int GamingArcade::NumAvailablilityCell(const Cell* cell, const std::vector<Ptr<Cell>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [cell](const Ptr<Cell>& other) {
        const bool walkable =
            dynamic_cast<CellNormal*>(other.get()) || dynamic_cast<CellFinish*>(other.get());
        return walkable && !other->getPassed() && cell->isNextTo(other);
    }));
}

// --- The boy -----------------------------------------------------------------------------

// One step of the walker, taken when he stands still: collect what lies under
// him, judge a dead end when he has reached the end of the path, or set off
// for the next cell.
void GamingArcade::walkBoy() {
    if (boyHead->getNumberOfRunningActions() > 0) {
        return;
    }
    collectUnderBoy();

    const Vec2 at = boyHead->getPosition();
    if (!path.empty() && at == path.back()) {
        if (currentCell && !dynamic_cast<CellFinish*>(currentCell) &&
            NumAvailablilityCell(currentCell, cells) == 0) {
            state = kLost;
            playEffect("Audio/lose.wav");
        }
        return;
    }

    Vec2 next;
    if (int j = indexOf(path, at); j >= 0) {
        next = path[static_cast<std::size_t>(j) + 1];
    } else if (int k = indexOf(undonePath, at); k >= 0) {
        // Walking back over cells that undo took away.
        next = k + 1 == static_cast<int>(undonePath.size()) ? path.back()
                                                            : undonePath[static_cast<std::size_t>(k) + 1];
    } else if (boyTrail.size() >= 2) {
        // He was still on his way into a cell that was undone, and the finger
        // has drawn on elsewhere since: he goes back the way he came until he
        // is on the path again.
        next = boyTrail[boyTrail.size() - 2];
    } else {
        return;
    }
    stepBoyTo(next);
}

void GamingArcade::stepBoyTo(Vec2 next) {
    if (boyTrail.size() >= 2 && boyTrail[boyTrail.size() - 2] == next) {
        boyTrail.pop_back();
    } else {
        boyTrail.push_back(next);
    }
    boyHead->runAction(MoveTo::create(kSecondsPerCell, next));
}

// The first visible object under the boy, on a cell that the path covers:
// the candy that an undo has just put back under his feet stays.
void GamingArcade::collectUnderBoy() {
    const Vec2 at = boyHead->getPosition();
    const Cell* standing = cellAt(at);
    if (!standing || !standing->getPassed()) {
        return;
    }
    for (auto& object : objects) {
        if (object->getPosition() != at || !object->isVisible()) {
            continue;
        }
        ExploreParticleWithSprite(object, this);
        object->setVisible(false);
        playEffect("Audio/collected.wav");
        return;
    }
}

Cell* GamingArcade::cellAt(Vec2 centre) const {
    for (const auto& cell : cells) {
        if (cell->getPosition() == centre) {
            return cell;
        }
    }
    return nullptr;
}

int GamingArcade::objectIndexAt(Vec2 centre) const {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->getPosition() == centre) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
