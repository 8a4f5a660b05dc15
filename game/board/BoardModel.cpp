/*
 * Keeps the board as a flat list of spots, numbered row by row, with the drawn path and the boy
 * who follows it as separate trails. Entering a cell extends path_ and undo moves its last cell to
 * undone_, which nextBoyStep reads to lead the boy back. A spot's passed flag changes with the
 * path, while its object stays on the board until collect or smash takes it. cellsPassed_ follows
 * entering, undoing and smashing, in the same measure that cellsToPass_ was counted with.
 */
#include "board/BoardModel.h"

#include <algorithm>
#include <cstdlib>

namespace {
int positionIn(const std::vector<int>& list, int cell) {
    auto found = std::find(list.begin(), list.end(), cell);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}
} // namespace

// The first row sets the column count, so cells beyond it in a longer row are ignored.
BoardModel::BoardModel(const std::vector<std::vector<int>>& grid, const std::function<int()>& drawCandyKind) {
    rows_ = static_cast<int>(grid.size());
    columns_ = grid.empty() ? 0 : static_cast<int>(grid.front().size());
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            Spot spot;
            const auto& row = grid[static_cast<std::size_t>(r)];
            // A short row (never in a checked level) ends in bricks.
            switch (static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : 3) {
            case 0:
                spot.object = drawCandyKind();
                break;
            case 1:
                // The first 1 in reading order is the start, and a later one is the destination.
                // This works because start_ is set further down, before the next cell is read.
                spot.square = start_ < 0 ? Square::Start : Square::Destination;
                break;
            case 2:
                spot.object = kSingleBonus;
                break;
            case 3:
                spot.square = Square::Brick;
                break;
            case 4:
                spot.object = kDoubleBonus;
                break;
            default:
                // A level is checked before its board is built; an unknown
                // value is a brick rather than a hole in the numbering.
                spot.square = Square::Brick;
                break;
            }
            spot.objectOnBoard = spot.object != kNoObject;
            // Read before push_back, so it is the index this spot is about to get. With 3 columns,
            // row 1, column 2 becomes cell 5, as cellAt computes it.
            const int cell = cellCount();
            if (spot.square == Square::Start) {
                start_ = cell;
                spot.passed = true;
            } else if (spot.square == Square::Destination) {
                destination_ = cell;
            }
            if (spot.square == Square::Start || spot.square == Square::Destination ||
                cellsCoveredBy(spot.object) > 0) {
                ++cellsToPass_;
            }
            squares_.push_back(spot);
        }
    }
    if (start_ >= 0) {
        path_ = {start_};
        boyTrail_ = {start_};
        cellsPassed_ = 1;
    }
}

int BoardModel::cellAt(int row, int column) const {
    // Without the column check, column -1 of row 1 on a 3-column board would give cell 2, the end
    // of the row above.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        return -1;
    }
    return row * columns_ + column;
}

bool BoardModel::areNeighbours(int a, int b) const {
    if (!isOnBoard(a) || !isOnBoard(b)) {
        return false;
    }
    // Rows and columns are compared because consecutive numbers need not touch: with 3 columns,
    // cells 2 and 3 are 1 + 2 = 3 steps apart. A diagonal gives 2 and the cell itself 0.
    return std::abs(rowOf(a) - rowOf(b)) + std::abs(columnOf(a) - columnOf(b)) == 1;
}

// --- Moves ----------------------------------------------------------------------------

bool BoardModel::canEnter(int cell) const {
    if (!isOnBoard(cell)) {
        return false;
    }
    const Spot& spot = squares_[index(cell)];
    return spot.square != Square::Brick && !spot.passed && areNeighbours(cell, currentCell());
}

BoardModel::Entry BoardModel::enter(int cell) {
    if (!canEnter(cell)) {
        return {};
    }
    Spot& spot = squares_[index(cell)];
    spot.passed = true;
    path_.push_back(cell);
    // A new cell starts another way on, so the undone cells no longer lead the boy back to the
    // path's end.
    undone_.clear();
    cellsPassed_ += coverOf(cell);
    return {true, spot.object};
}

int BoardModel::coverOf(int cell) const {
    // The destination counts as one although it holds no object. enter and undo both use this
    // value, so undoing a cell takes off exactly what entering it added.
    return squareOf(cell) == Square::Destination ? 1 : cellsCoveredBy(objectOn(cell));
}

int BoardModel::freeNeighbours(int cell) const {
    if (!isOnBoard(cell)) {
        return 0;
    }
    int free = 0;
    for (int other : {cellAt(rowOf(cell) - 1, columnOf(cell)), cellAt(rowOf(cell) + 1, columnOf(cell)),
                      cellAt(rowOf(cell), columnOf(cell) - 1), cellAt(rowOf(cell), columnOf(cell) + 1)}) {
        if (!isOnBoard(other)) {
            continue;
        }
        const Spot& spot = squares_[index(other)];
        const bool walkable = spot.square == Square::Walkable || spot.square == Square::Destination;
        if (walkable && !spot.passed) {
            ++free;
        }
    }
    return free;
}

bool BoardModel::isDeadEnd() const {
    const int end = currentCell();
    // Standing on the destination is an end, but not a dead one.
    return end >= 0 && end != destination_ && freeNeighbours(end) == 0;
}

// --- Items ----------------------------------------------------------------------------

std::optional<int> BoardModel::undo() {
    // The start is the path's first cell and is never undone.
    if (path_.size() < 2) {
        return std::nullopt;
    }
    const int cell = path_.back();
    Spot& spot = squares_[index(cell)];
    spot.passed = false;
    // The object returns even when the boy has already collected it.
    spot.objectOnBoard = spot.object != kNoObject;
    // Only what the path covers counts: what entering the cell earned stays earned.
    cellsPassed_ -= coverOf(cell);
    path_.pop_back();
    undone_.push_back(cell);
    return cell;
}

void BoardModel::reset() {
    // Smashed cells come back too, since each spot still remembers its object.
    for (Spot& spot : squares_) {
        spot.passed = spot.square == Square::Start;
        spot.objectOnBoard = spot.object != kNoObject;
    }
    path_.clear();
    undone_.clear();
    if (start_ >= 0) {
        path_.push_back(start_);
    }
    cellsPassed_ = 1;
    placeBoyAtStart();
}

int BoardModel::smash(int cell) {
    if (!isOnBoard(cell)) {
        return kNoObject;
    }
    Spot& spot = squares_[index(cell)];
    if (spot.passed || !spot.objectOnBoard) {
        return kNoObject;
    }
    // Marked as passed, the cell counts as covered and canEnter refuses it from now on.
    spot.passed = true;
    spot.objectOnBoard = false;
    // A bonus pays but is not one of the cells the path must cover.
    cellsPassed_ += cellsCoveredBy(spot.object);
    return spot.object;
}

// --- The boy ----------------------------------------------------------------------------

bool BoardModel::collect(int cell) {
    if (!isOnBoard(cell)) {
        return false;
    }
    Spot& spot = squares_[index(cell)];
    // The candy an undo has just put back under his feet stays.
    if (!spot.passed || !spot.objectOnBoard) {
        return false;
    }
    spot.objectOnBoard = false;
    return true;
}

std::optional<int> BoardModel::nextBoyStep(int standing) const {
    if (path_.empty() || standing == path_.back()) {
        return std::nullopt;
    }
    if (int j = positionIn(path_, standing); j >= 0) {
        // In range, because the path's last cell was ruled out above and enter never adds a cell
        // twice.
        return path_[static_cast<std::size_t>(j) + 1];
    }
    // With path 0, 1, 2, 3 and two undos, undone_ is 3, 2 and the path ends at 1. A boy on 3 goes
    // to 2, and from 2 to 1.
    if (int k = positionIn(undone_, standing); k >= 0) {
        // Walking back over cells that undo took away.
        return k + 1 == static_cast<int>(undone_.size()) ? path_.back()
                                                         : undone_[static_cast<std::size_t>(k) + 1];
    }
    if (boyTrail_.size() >= 2) {
        // He was on his way into a cell that was undone, and the finger has
        // drawn on elsewhere since.
        return boyTrail_[boyTrail_.size() - 2];
    }
    return std::nullopt;
}

void BoardModel::stepBoy(int next) {
    // A step onto the cell before last is a step back, so the trail shrinks: 0, 1, 2 with next 1
    // becomes 0, 1.
    if (boyTrail_.size() >= 2 && boyTrail_[boyTrail_.size() - 2] == next) {
        boyTrail_.pop_back();
    } else {
        boyTrail_.push_back(next);
    }
}

void BoardModel::placeBoyAtStart() {
    boyTrail_.clear();
    if (start_ >= 0) {
        boyTrail_.push_back(start_);
    }
}

// --- The walking queue -------------------------------------------------------------------

std::optional<int> BoardModel::takeNextWalk() {
    if (walkQueue_.empty()) {
        return std::nullopt;
    }
    const int next = walkQueue_.front();
    walkQueue_.erase(walkQueue_.begin());
    return next;
}
