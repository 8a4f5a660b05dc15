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
#include <optional>

using namespace engine;

namespace {
// How long the boy takes from one centre to the next, so ten cells need at least a second.
constexpr float kSecondsPerCell = 0.1f;
} // namespace

// --- The finger ------------------------------------------------------------------------

bool GamingArcade::onTouchBegan(Touch& touch) {
    if (!boardBuilt_) {
        return false;
    }
    TouchCellControl(touch);
    TouchButtonControl(touch);
    // The flame is optional. It is restarted here, follows the finger in onTouchMoved and is
    // stopped in onTouchEnded.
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
    // Once the girl's cell is entered no more path can be drawn, until Undo or Reset puts the
    // state back to kPlaying.
    if (state != kPlaying) {
        return;
    }
    for (std::size_t i = 0; i < cells.size() && state == kPlaying; ++i) {
        Cell* cell = cells[i];
        if (!isTouched(touch, cell)) {
            continue;
        }
        if (breakMode) {
            // Break leaves break mode itself, so one hammer strikes one cell.
            Break(static_cast<int>(i));
            continue;
        }
        const int entered = cellIndexOf(*cell);
        const BoardModel::Entry entry = board.enter(entered);
        // The model alone decides whether the path may grow. A refused cell changes neither the
        // screen nor the earnings.
        if (!entry.accepted) {
            continue;
        }
        // Before the return below, so that the girl's cell is marked as passed too.
        showBoard();
        if (board.isDestinationEntered()) {
            // The boy walks on to the girl; the frame loop judges the level.
            state = kDestinationEntered;
            return;
        }
        if (Sprite* object = objectOnCell(entered)) {
            // Half faded means taken by the path but not yet reached by the boy. collectUnderBoy
            // hides it later, and Undo restores the full 255.
            object->setOpacity(100);
            countFruit(entry.object);
            earnReward(entry.object);
        }
    }
}

// The tallies belong to this level only: finishLevel adds them to the player's record after a win.
// Kind 1 has no tally, and smashed objects are not counted, as Break calls only earnReward.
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

// Shared by entering a cell and smashing one. The sums wait in coinsEarned and diamondsEarned, and
// finishLevel reports them as 0 when the level is lost.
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

// Counts the cells in the list that lie next to the given one, are a CellNormal or CellFinish, and
// are not passed. The passed flags are the ones showBoard last copied from the model.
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
    // In mid-step the head lies between two centres, where cellIndexAt finds no cell, so nothing
    // is decided until the move ends.
    if (boyHead->getNumberOfRunningActions() > 0) {
        return;
    }
    collectUnderBoy();

    const int standing = cellIndexAt(boyHead->getPosition());
    // The check for a negative index matters because the model's current cell can be negative as
    // well, and two missing cells must not count as a match.
    if (standing >= 0 && standing == board.currentCell()) {
        // Judged only when the boy has caught up with the path's end, so the player sees him walk
        // there before the level is lost.
        if (board.isDeadEnd()) {
            state = kLost;
            playEffect("Audio/lose.wav");
        }
        return;
    }
    if (std::optional<int> next = board.nextBoyStep(standing)) {
        // The model learns of the step as it starts. The move ends on the cell's own position,
        // which is what lets cellIndexAt recognise the cell on arrival.
        board.stepBoy(*next);
        boyHead->runAction(
            MoveTo::create(kSecondsPerCell, cells[static_cast<std::size_t>(*next)]->getPosition()));
    }
}

// What lies under the boy, on a cell that the path covers: the candy that an
// undo has just put back under his feet stays.
void GamingArcade::collectUnderBoy() {
    const int standing = cellIndexAt(boyHead->getPosition());
    // The explosion and the sound depend on the model's answer, so standing still on a cell does
    // not repeat them each frame.
    if (standing < 0 || !board.collect(standing)) {
        return;
    }
    Sprite* object = objectOnCell(standing);
    ExploreParticleWithSprite(object, this);
    // Hidden rather than removed, because Undo and Reset show the same sprite again.
    object->setVisible(false);
    playEffect("Audio/collected.wav");
}

// --- The model and its cells ---------------------------------------------------------------

int GamingArcade::cellIndexAt(Vec2 centre) const {
    // Equality is enough here because heads and moves take their positions from the cells
    // themselves. Anything off a centre gives -1.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i]->getPosition() == centre) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int GamingArcade::cellIndexOf(const Cell& cell) const {
    return board.cellAt(cell.getRow(), cell.getColumn());
}

Sprite* GamingArcade::objectOnCell(int cell) const {
    // Takes any index, including the -1 of cellIndexAt, and answers null both for a cell off the
    // board and for one without an object.
    if (cell < 0 || static_cast<std::size_t>(cell) >= objectOfCell.size()) {
        return nullptr;
    }
    const int object = objectOfCell[static_cast<std::size_t>(cell)];
    return object < 0 ? nullptr : objects[static_cast<std::size_t>(object)].get();
}

int GamingArcade::cellOfObject(int object) const {
    auto found = std::find(objectOfCell.begin(), objectOfCell.end(), object);
    // The test for a negative object is needed because empty cells hold -1: without it, a search
    // for -1 would return the first empty cell.
    return object < 0 || found == objectOfCell.end() ? -1 : static_cast<int>(found - objectOfCell.begin());
}

std::vector<Vec2> GamingArcade::centresOf(const std::vector<int>& list) const {
    std::vector<Vec2> centres;
    centres.reserve(list.size());
    for (int cell : list) {
        centres.push_back(cells.at(static_cast<std::size_t>(cell))->getPosition());
    }
    return centres;
}

// Copies the model's path, current cell and passed flags to the members and cells used on screen.
// Call it after every change to what the path covers, as TouchCellControl, Undo, Reset and Break
// do, or the screen keeps the old path.
void GamingArcade::showBoard() {
    path = centresOf(board.path());
    undonePath = centresOf(board.undonePath());
    currentCell =
        board.currentCell() < 0 ? nullptr : cells[static_cast<std::size_t>(board.currentCell())].get();
    cellsPassed = board.cellsPassed();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->setPassed(board.isPassed(static_cast<int>(i)));
    }
}
