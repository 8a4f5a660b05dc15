#pragma once
// The play layer: one layer holds a whole level while it is played. It reads
// the level's files, builds the board, the frame, the time bar and the item
// row, turns the finger's path into moves, walks the boy along the path,
// keeps the clock and the star marks, and hands the result to the result
// popup. The lessons and the dark mode are built on it.
//
// Set-up order: create() (construct, init), then MapInit(level), which calls
// ButtonInit and then createBoard, which calls pathInit.
//
// The rules of the board live in its model (`board`); the layer shows it,
// feeds it the finger's cells, and keeps the named fields below (`path`,
// `undonePath`, `currentCell`, `cellsPassed`, each cell's passed flag) in
// step with it for the screens, the lessons and the tests that read them.

#include "board/BoardModel.h"
#include "board/Cell.h"
#include "board/PlayLayerOpener.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "widgets/ButtonX.h"

#include <memory>
#include <string>
#include <vector>

class GamingArcade : public engine::Layer {
  public:
    // Values of `state`.
    static constexpr int kPlaying = 0;            // moves are taken, the clock runs
    static constexpr int kWon = 1;                // the boy reached the girl with every candy covered
    static constexpr int kLost = 2;               // dead end, girl reached too early, or Back
    static constexpr int kDestinationEntered = 3; // no more moves; the boy walks on to the girl
    static constexpr int kFinished = 99;          // the result popup is up and the layer is paused

    // Object kinds: 1 to 4 candies, then the single and the double bonus.
    static constexpr int kSingleBonus = BoardModel::kSingleBonus;
    static constexpr int kDoubleBonus = BoardModel::kDoubleBonus;

    static engine::Ptr<GamingArcade> create();
    bool init() override;
    // Who shows the level's result, its pause popup and the item shops;
    // without one the level still plays and ends, and shows none of them.
    void setOpener(std::shared_ptr<PlayLayerOpener> opener) { opener_ = std::move(opener); }

    // --- Set-up ---------------------------------------------------------------
    virtual void createBoard();
    virtual void ButtonInit();
    // --- Touches ----------------------------------------------------------------
    virtual void TouchButtonControl(const engine::Touch& touch);
    virtual void TouchCellControl(const engine::Touch& touch);
    virtual void pathInit();
    // Called once per cell while the board is built; the dark mode covers it here.
    virtual void DarkInit(float x, float y, float scaleX, float scaleY, int row);
    // Stars for the time used: 3 in the first third of the time limit, 2 in the second, else 1.
    virtual int Rating();
    // Loads the level and builds the screen. False when the level's files
    // are broken: a message box has said why and nothing has been built.
    virtual bool MapInit(int level);
    // The free neighbours of `cell` among `list`: walkable squares or the destination not passed yet.
    virtual int NumAvailablilityCell(const Cell* cell, const std::vector<engine::Ptr<Cell>>& list);
    // Plays one of the idle character's two animations after a while.
    virtual void runAnimation();
    virtual void cellUpdate(float dt);
    // The frame loop: clock, star marks, time bar, walking, the end of the level.
    virtual void Update(float dt);

    // --- Engine events ------------------------------------------------------------
    virtual bool onTouchBegan(engine::Touch& touch);
    virtual void onTouchMoved(engine::Touch& touch);
    virtual void onTouchEnded(engine::Touch& touch);
    virtual void onKeyReleased(engine::KeyCode key);
    // The level starts when the page has turned: one life is spent.
    void onEnterTransitionDidFinish() override;
    // A level resumed after the hammer shop shows the hammers bought there.
    void resume() override;

    // --- Items ----------------------------------------------------------------------
    // Takes the last cell of the path back; false when the path holds only the start.
    bool Undo();
    // Takes the path back to the start cell.
    void Reset();
    void StartBreak();
    void CancelBreak();
    // Smashes cells[index] with the hammer.
    void Break(int index);

    // --- What the level stands at (read by the lessons, the tests and the tools) ----
    int getLevel() const { return level; }
    int getState() const { return state; }
    int getCellsToPass() const { return cellsToPass; }
    int getCellsPassed() const { return cellsPassed; }
    int getCoinsEarned() const { return coinsEarned; }
    int getDiamondsEarned() const { return diamondsEarned; }
    bool isDiamondLevel() const { return diamondLevel; }
    int getWatermelons() const { return watermelons; }
    int getPapayas() const { return papayas; }
    int getChungCakes() const { return chungCakes; }
    float getElapsed() const { return elapsed; }
    float getTimeLimit() const { return timeLimit; }
    bool isBreakMode() const { return breakMode; }
    const std::vector<std::vector<int>>& getGrid() const { return grid; }
    const BoardModel& getBoard() const { return board; }
    const std::vector<engine::Ptr<Cell>>& getCells() const { return cells; }
    const std::vector<engine::Ptr<engine::Sprite>>& getObjects() const { return objects; }
    const std::vector<int>& getObjectKinds() const { return objectKinds; }
    const std::vector<engine::Vec2>& getPath() const { return path; }
    const std::vector<engine::Vec2>& getUndonePath() const { return undonePath; }
    Cell* getCurrentCell() const { return currentCell; }
    engine::Sprite* getBoyHead() const { return boyHead; }
    engine::Sprite* getGirlHead() const { return girlHead; }
    engine::Sprite* getItemBorder() const { return itemBorder; }
    ButtonX* getUndoButton() const { return undoButton; }
    ButtonX* getResetButton() const { return resetButton; }
    ButtonX* getHammerButton() const { return hammerButton; }
    ButtonX* getPauseButton() const { return pauseButton; }
    engine::Label* getUndoCountLabel() const { return undoCountLabel; }
    engine::Label* getResetCountLabel() const { return resetCountLabel; }
    engine::Label* getHammerCountLabel() const { return hammerCountLabel; }
    engine::Sprite* getStarMark(int stars) const; // the mark that goes grey when `stars` is lost
    engine::Sprite* getTimeBarMiddle() const { return timeBarMiddle; }

  protected:
    GamingArcade();

    // The dark-mode lesson answers true: winning it marks the lesson done.
    virtual bool isDarkLesson() const { return false; }
    // The look of the captions over the girl, which the lessons show too.
    static void styleCaption(engine::Label& caption);
    // The centres of the board's cells in a list of cells.
    std::vector<engine::Vec2> centresOf(const std::vector<int>& list) const;
    // The cell the object objects[object] lies on, or -1.
    int cellOfObject(int object) const;

    // --- The level's tallies ----------------------------------------------------------
    int coinsEarned = 0;
    int diamondsEarned = 0;
    bool diamondLevel = false; // never won: bonuses pay diamonds
    int cellsToPass = 0;       // every candy cell, the start and the destination
    int cellsPassed = 0;       // cells the path covers plus candies smashed since the last reset
    int watermelons = 0, papayas = 0, chungCakes = 0;
    int level = 1;
    float elapsed = 0;
    int state = kPlaying;
    float endDelay = 0.5f; // between the end of play and the result popup
    float endTimer = 0;
    float timeLimit = 0;
    bool breakMode = false; // the hammer is armed

    // --- The board --------------------------------------------------------------------
    BoardModel board;             // the rules; cell i of the model is cells[i]
    std::vector<int> objectKinds; // parallel to `objects`
    Cell* currentCell = nullptr;  // where the drawn path ends
    std::vector<engine::Vec2>
        path; // centres of the path's cells, from the start (a lesson's: its walking queue)
    std::vector<engine::Vec2> undonePath;             // centres taken back by undo, the latest last
    std::vector<engine::Ptr<Cell>> cells;             // row by row from the bottom, left to right
    std::vector<engine::Ptr<engine::Sprite>> objects; // candies and bonuses, in the order of their cells
    std::vector<int> objectOfCell;                    // index in `objects` by cell, -1 for none
    engine::Ptr<engine::Sprite> boyHead, girlHead;
    engine::Ptr<engine::Sprite> timeBarLeft, timeBarMiddle, timeBarRight;
    engine::Ptr<engine::Sprite> thirdStarMark, secondStarMark, firstStarMark;
    engine::Ptr<engine::Label> label18, labelNotForChild;
    engine::Ptr<engine::Sprite> itemBorder;
    engine::Ptr<ButtonX> undoButton, resetButton, hammerButton, pauseButton;
    engine::Ptr<engine::Label> undoCountLabel, resetCountLabel, hammerCountLabel;
    engine::Ptr<engine::Sprite> character;
    std::vector<engine::Ptr<engine::SpriteFrame>> idleFramesA, idleFramesB;
    std::vector<std::vector<int>> grid;
    engine::Ptr<engine::ParticleSystem> fireParticle;
    std::shared_ptr<PlayLayerOpener> opener_; // shared with the screen that opened the level

  private:
    // The size of a cell and the centre of the cell in row r, column c.
    float cellSize() const;
    engine::Vec2 cellCentre(int row, int column) const;
    engine::Ptr<engine::Sprite> layOutFrame();
    void layOutTimeBar(const engine::Sprite& topBar);
    void layOutCharacterAndGround();
    void layOutCaptions();
    void makeItemButton(engine::Ptr<ButtonX>& button, engine::Ptr<engine::Label>& countLabel,
                        const std::string& image, engine::Vec2 at, float side, int count,
                        bool pressedWhenEmpty);

    // The fruit counted for a candy of `kind`.
    void countFruit(int kind);
    // The coins or diamonds that an object of `kind` pays.
    void earnReward(int kind);
    void walkBoy();
    void collectUnderBoy();
    void judgeArrivalAtGirl();
    void updateStarMarks();
    void updateTimeBar();
    void finishLevel(float dt);
    void showResult(int stars, int coins, int diamonds);
    void openHammerShop();
    void openPausePopup();

    // The board's cell whose centre is exactly at `centre` (where the boy
    // stands still), or -1.
    int cellIndexAt(engine::Vec2 centre) const;
    // The model's index of a cell of `cells`.
    int cellIndexOf(const Cell& cell) const;
    // The candy or bonus sprite on a cell, or null.
    engine::Sprite* objectOnCell(int cell) const;
    // Brings the named fields and the cells' passed flags in step with the model.
    void showBoard();
    static bool buttonSounds();
    static void playEffect(const std::string& file);

    bool boardBuilt_ = false; // MapInit accepted the level
};
