#pragma once
// The rules of one board, with no sprite in sight: the squares by row and
// column, what lies on them, the path the finger has drawn, what undo took
// back, and the cells the boy walks. The play layer shows this model and
// feeds it touches; the tests play it without a window.
//
// Cells are numbered row by row from the bottom, left to right, the order of
// the play layer's cell list: cell (row, column) is row * columns + column.

#include <functional>
#include <optional>
#include <vector>

class BoardModel {
  public:
    enum class Square {
        Walkable,    // entered once; carries a candy or a bonus
        Brick,       // never entered
        Start,       // where the boy begins; covered from the start
        Destination, // where the girl waits
    };

    // What lies on a walkable square: a candy of kind 1 to 4, or a bonus.
    static constexpr int kNoObject = 0;
    static constexpr int kSingleBonus = 5;
    static constexpr int kDoubleBonus = 6;

    BoardModel() = default;
    // A board from a level's grid (the bottom row first; only as many values
    // of a row as the first row has are squares): 0 a candy, 1 the start
    // (first) and the destination, 2 a single bonus, 3 a brick, 4 a double
    // bonus. `drawCandyKind` gives each candy its kind, in the cells' order.
    BoardModel(const std::vector<std::vector<int>>& grid, const std::function<int()>& drawCandyKind);

    // --- The squares -----------------------------------------------------------------
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int cellCount() const { return static_cast<int>(squares_.size()); }
    // The cell at (row, column), or -1 outside the board.
    int cellAt(int row, int column) const;
    int rowOf(int cell) const { return cell / columns_; }
    int columnOf(int cell) const { return cell % columns_; }
    Square squareOf(int cell) const { return squares_.at(index(cell)).square; }
    int objectOn(int cell) const { return squares_.at(index(cell)).object; }
    // The object has not been collected or smashed (undo and reset put it back).
    bool isObjectOnBoard(int cell) const { return squares_.at(index(cell)).objectOnBoard; }
    bool isPassed(int cell) const { return squares_.at(index(cell)).passed; }
    int startCell() const { return start_; }
    int destinationCell() const { return destination_; }
    // Side by side in a row or a column; a diagonal step is not.
    bool areNeighbours(int a, int b) const;

    // --- The drawn path --------------------------------------------------------------
    // The cells entered, from the start; its last cell is where the path ends.
    const std::vector<int>& path() const { return path_; }
    // The cells undo took back since the last move, the latest last.
    const std::vector<int>& undonePath() const { return undone_; }
    int currentCell() const { return path_.empty() ? -1 : path_.back(); }
    bool isDestinationEntered() const { return currentCell() >= 0 && currentCell() == destination_; }
    // Every candy cell, the start and the destination.
    int cellsToPass() const { return cellsToPass_; }
    // The cells the path covers that count, plus candies smashed since the last reset.
    int cellsPassed() const { return cellsPassed_; }

    // --- Moves -----------------------------------------------------------------------
    // An unpassed square other than a brick, beside the end of the path.
    bool canEnter(int cell) const;
    // Extends the path into `cell` when it can be entered; the object on it
    // (kNoObject when none) is what the move earns.
    struct Entry {
        bool accepted = false;
        int object = kNoObject;
    };
    Entry enter(int cell);
    // The unpassed walkable squares and destination beside `cell`.
    int freeNeighbours(int cell) const;
    // The path ends away from the girl with nowhere left to go.
    bool isDeadEnd() const;
    // Every cell that must be covered is.
    bool isAllCovered() const { return cellsPassed_ >= cellsToPass_; }

    // --- Items -----------------------------------------------------------------------
    // Takes the path's last cell back and puts its object back on the board;
    // nothing (and no change) when the path holds only the start.
    std::optional<int> undo();
    // Back to the start alone; every object is back, smashed cells are whole.
    void reset();
    // The hammer on `cell`: an unpassed cell whose object is still there
    // becomes passed and loses it. The object smashed, or kNoObject.
    int smash(int cell);

    // --- The boy ---------------------------------------------------------------------
    // Takes the object from a passed cell the boy stands on; false when there is none.
    bool collect(int cell);
    // Where a boy standing still on `standing` goes next: on along the path,
    // back along what undo took, or back the way he came until he is on the
    // path again. Nothing when he is at the path's end or lost.
    std::optional<int> nextBoyStep(int standing) const;
    // The boy sets off for the neighbouring cell `next`.
    void stepBoy(int next);
    // The boy stands on the start again (after a reset).
    void placeBoyAtStart();

    // --- The walking queue -----------------------------------------------------------
    // The lessons lead the boy cell by cell along a way of their own instead
    // of the drawn path: the cells queued for him, the next first.
    const std::vector<int>& walkQueue() const { return walkQueue_; }
    void queueWalk(int cell) { walkQueue_.push_back(cell); }
    // The next queued cell, taken off the queue; nothing when it is empty.
    std::optional<int> takeNextWalk();
    void clearWalkQueue() { walkQueue_.clear(); }

  private:
    struct Spot {
        Square square = Square::Walkable;
        int object = kNoObject;
        bool objectOnBoard = false;
        bool passed = false;
    };
    std::size_t index(int cell) const { return static_cast<std::size_t>(cell); }
    bool isOnBoard(int cell) const { return cell >= 0 && cell < cellCount(); }
    static int cellsCoveredBy(int object) { return object >= 1 && object <= 4 ? 1 : 0; }
    // What entering `cell` added to the cells passed.
    int coverOf(int cell) const;

    int rows_ = 0;
    int columns_ = 0;
    std::vector<Spot> squares_;
    int start_ = -1;
    int destination_ = -1;
    int cellsToPass_ = 0;
    int cellsPassed_ = 0;
    std::vector<int> path_;
    std::vector<int> undone_;
    // The cells the boy has walked since the start (or the last reset), the
    // one he stands on or is heading for last.
    std::vector<int> boyTrail_;
    std::vector<int> walkQueue_;
};
