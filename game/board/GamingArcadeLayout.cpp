// The board on screen: cells, candies and heads, the frame around them, the
// time bar with its star marks, the idle character, the ground and the two
// captions over the girl. Every size comes from the window and the cell size.
#include "board/BoardImages.h"
#include "board/CellBlock.h"
#include "board/CellFinish.h"
#include "board/CellNormal.h"
#include "board/CellReady.h"
#include "board/GamingArcade.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "util/FileHelpers.h"
#include "util/TextUtils.h"

#include <algorithm>

using namespace engine;

namespace {
// Scaled size of a node's content.
float widthOf(const Node* node) {
    // The bounding box follows the node's current scale, so a piece must be scaled before it is
    // measured. The layout steps below set the scale first and place the piece afterwards for this
    // reason.
    return node->getBoundingBox().size.width;
}
float heightOf(const Node* node) {
    return node->getBoundingBox().size.height;
}

constexpr float kBoardCentreDivisor = 1.8f; // the board's centre sits at H / 1.8
constexpr Color4B kCaptionColour{214, 36, 84, 255};
} // namespace

// The side of a square cell: the tighter of two limits, so that the board fits both ways. In a
// 1000 by 800 window with 10 columns and 6 rows the width allows 700 / 10 = 70 and the height 480
// / 6 = 80, so cells are 70. The grid needs at least one row and one column, and the first row's
// length stands for all rows.
float GamingArcade::cellSize() const {
    Size win = director().getWinSize();
    const auto rows = static_cast<float>(grid.size());
    const auto columns = static_cast<float>(grid.front().size());
    return std::min(0.7f * win.width / columns, 0.6f * win.height / rows);
}

// Cells are counted from the board's centre, with row 0 at the bottom. With 4 columns of 70 in a
// window 1000 wide, column 0 is centred at 500 - 1.5 * 70 = 395 and column 3 at 605.
Vec2 GamingArcade::cellCentre(int row, int column) const {
    Size win = director().getWinSize();
    const float d = cellSize();
    const auto rows = static_cast<float>(grid.size());
    const auto columns = static_cast<float>(grid.front().size());
    return {win.width / 2 + (static_cast<float>(column) + 0.5f - columns / 2) * d,
            win.height / kBoardCentreDivisor + (static_cast<float>(row) + 0.5f - rows / 2) * d};
}

// Creates the model first, then one node per model cell in index order. That order keeps cells[i]
// and model cell i the same square, which showBoard and the walking code rely on.
void GamingArcade::pathInit() {
    board = BoardModel(grid, [] { return engine::random().nextInt(1, 4); });
    const int columns = board.columns();
    const float d = cellSize();
    cellsToPass = board.cellsToPass();
    // -1 marks a cell without an object. Bricks, the start and the destination keep it, and
    // objectOnCell turns it into a null pointer.
    objectOfCell.assign(static_cast<std::size_t>(board.cellCount()), -1);

    for (int i = 0; i < board.cellCount(); ++i) {
        const int r = board.rowOf(i);
        const int c = board.columnOf(i);
        const Vec2 centre = cellCentre(r, c);
        // Even boards alternate by row, odd boards make a checkerboard.
        auto base =
            getGlobalSpriteFrame((r + c * columns) % 2 != 0 ? "images/Normal2.png" : "images/Normal1.png");
        const int kind = board.objectOn(i);

        Ptr<Cell> cell;
        Ptr<Sprite> object;
        switch (board.squareOf(i)) {
        case BoardModel::Square::Walkable:
            cell = CellNormal::createWithSpriteFrame(base);
            // The bonus picture follows diamondLevel, the same flag by which earnReward pays
            // diamonds or coins, so the two must change together.
            if (kind == kSingleBonus) {
                object = boardSprite(diamondLevel ? "images/diamond.png" : "images/coin.png");
            } else if (kind == kDoubleBonus) {
                object = boardSprite(diamondLevel ? "images/diamonds.png" : "images/coins.png");
            } else {
                object = boardSprite("images/object_" + integer2string(kind) + ".png");
            }
            break;
        case BoardModel::Square::Start:
            cell = CellReady::createWithSpriteFrame(base);
            // Set here so that the comparison further down recognises the start cell and places
            // the boy's head. showBoard sets it again from the model at the end.
            currentCell = cell;
            boyHead = boardSprite("images/head_boy.png");
            break;
        case BoardModel::Square::Destination:
            cell = CellFinish::createWithSpriteFrame(base);
            girlHead = boardSprite("images/head_girl_1.png");
            break;
        case BoardModel::Square::Brick: {
            auto brick = CellBlock::createWithSpriteFrame(getGlobalSpriteFrame("images/block.png"));
            // Rows 0, 2, 4 are flipped and the rows between are not, so bricks stacked on each
            // other do not repeat the same picture.
            brick->setFlippedY(r % 2 == 0);
            cell = brick;
            break;
        }
        }

        Size image = cell->getContentSize();
        cell->setScale(scaleFor(d, image.height), scaleFor(d, image.width));
        cell->setPosition(centre);
        // cellIndexOf reads this row and column back to find the model's index, so a cell without
        // them could be neither entered nor smashed correctly.
        cell->placeOnBoard(r, c);
        cells.push_back(cell);
        addChild(cell, 2);

        if (object) {
            object->setPosition(centre);
            // The index is taken before the push: the first object is stored as 0 while the list
            // is still empty. Swapping the two lines would make every entry point one object too
            // far.
            objectOfCell[static_cast<std::size_t>(i)] = static_cast<int>(objects.size());
            objects.push_back(object);
            objectKinds.push_back(kind);
            object->setScale(scaleFor(0.9f * d, object->getContentSize().width));
            // Cells lie at level 2, objects at 3 and the heads at 4, so the boy walks over the
            // candies rather than under them.
            addChild(object, 3);
        }
        if (cell == currentCell) {
            // Exactly the cell's own centre: cellIndexAt finds the boy's cell by comparing
            // positions for equality, without tolerance.
            boyHead->setPosition(centre);
            boyHead->setScale(scaleFor(d, boyHead->getContentSize().width));
            addChild(boyHead, 4);
        } else if (board.squareOf(i) == BoardModel::Square::Destination) {
            girlHead->setPosition(centre);
            girlHead->setScale(scaleFor(d, girlHead->getContentSize().height));
            addChild(girlHead, 4);
        }
        DarkInit(centre.x, centre.y, cell->getScaleX(), cell->getScaleY(), r);
    }
    // Only now, since showBoard looks cells up by the model's indices and needs the whole list.
    showBoard();
}

void GamingArcade::DarkInit(float, float, float, float, int) {}

// The order matters: the captions read the position of the girl's head, which pathInit creates,
// and the time bar is measured from a top bar that is already scaled and placed.
void GamingArcade::createBoard() {
    pathInit();
    auto topBar = layOutFrame();
    layOutTimeBar(*topBar);
    layOutCharacterAndGround();
    layOutCaptions();
}

// Four pieces around the board: the top and bottom bars and the two sides.
// Gives back the top bar, which carries the time bar.
Ptr<Sprite> GamingArcade::layOutFrame() {
    Size win = director().getWinSize();
    const float d = cellSize();
    const auto rows = static_cast<float>(grid.size());
    const auto columns = static_cast<float>(grid.front().size());
    const float barThickness = 0.075f * win.height;
    const float centreY = win.height / kBoardCentreDivisor;

    auto top = boardSprite("images/popup_top_gameplay.png");
    auto bottom = boardSprite("images/popup_bottom_gameplay.png");
    auto left = boardSprite("images/popup_left_gameplay.png");
    auto right = boardSprite("images/popup_right_gameplay.png");
    const Size T = top->getContentSize(), B = bottom->getContentSize();
    const Size L = left->getContentSize(), R = right->getContentSize();

    // The bar picture includes the width of both side pieces, so only its inner part is fitted to
    // the board. For a board 700 wide and pictures of 800, 50 and 50 the scale is 700 / 700 = 1.
    // The sides take the same horizontal scale, so bar and sides together keep their outer edges
    // in line.
    const float scaleX = scaleFor(d * columns, T.width - L.width - R.width);
    top->setScale(scaleX, scaleFor(barThickness, T.height));
    bottom->setScale(scaleX, scaleFor(barThickness, B.height));
    left->setScale(scaleX, scaleFor(d * rows, L.height));
    right->setScale(scaleX, scaleFor(d * rows, R.height));

    // The bars span the board and the two sides, which may differ in width.
    const float barX = win.width / 2 - widthOf(left) / 2 + widthOf(right) / 2;
    // Half of each piece's own scaled size is added, so its inner edge touches the board's edge.
    // With sides 60 and 40 wide, barX lies 10 left of the window's middle.
    top->setPosition(barX, centreY + d * rows / 2 + heightOf(top) / 2);
    bottom->setPosition(barX, centreY - d * rows / 2 - heightOf(bottom) / 2);
    left->setPosition(win.width / 2 - d * columns / 2 - widthOf(left) / 2, centreY);
    right->setPosition(win.width / 2 + d * columns / 2 + widthOf(right) / 2, centreY);
    for (auto* piece : {top.get(), bottom.get(), left.get(), right.get()}) {
        addChild(Ptr<Node>(piece), 0);
    }
    return top;
}

// A base on the top bar; the middle piece grows with the time used, the
// right cap follows it, and the star marks hang under the base.
void GamingArcade::layOutTimeBar(const Sprite& topBar) {
    const Sprite* top = &topBar;
    auto base = boardSprite("images/score_bar_base.png");
    // One scale serves the base, the caps and the stars, so the pieces keep their proportions to
    // each other.
    const float scale = scaleFor(0.8f * widthOf(top), base->getContentSize().width);
    base->setScale(scale);
    // Half the base's height above the top bar's centre: the base's lower edge runs along the
    // middle of the bar.
    const float baseY = top->getPositionY() + heightOf(base) / 2;
    base->setPosition(top->getPositionX(), baseY);
    addChild(base, 0);
    const float baseX = base->getPositionX();
    const float baseWidth = widthOf(base);

    timeBarLeft = boardSprite("images/score_bar_1.png");
    timeBarLeft->setScale(scale);
    timeBarLeft->setPosition(baseX - baseWidth / 2 + widthOf(timeBarLeft) / 2, baseY);

    timeBarMiddle = boardSprite("images/score_bar_2.png");
    // No width yet, as no time is used. The vertical scale is also what updateTimeBar multiplies
    // by the share of time used: with scale 0.5 and 15 of 60 seconds gone the horizontal scale
    // becomes 0.125.
    timeBarMiddle->setScale(0, scale);
    timeBarMiddle->setPosition(
        timeBarLeft->getPositionX() + widthOf(timeBarLeft) / 2 + widthOf(timeBarMiddle) / 2, baseY);

    timeBarRight = boardSprite("images/score_bar_3.png");
    timeBarRight->setScale(scale);
    timeBarRight->setPosition(
        timeBarMiddle->getPositionX() + widthOf(timeBarMiddle) / 2 + widthOf(timeBarRight) / 2, baseY);
    for (auto* piece : {timeBarLeft.get(), timeBarMiddle.get(), timeBarRight.get()}) {
        addChild(Ptr<Node>(piece), 0);
    }

    // One third along the bar, two thirds along, and the right end.
    auto mark = [&](float x) {
        auto star = boardSprite("images/star_score_bar.png");
        star->setScale(scale);
        star->setPosition(x, baseY - heightOf(star) / 2);
        addChild(star, 0);
        return star;
    };
    // On a base 600 wide the marks stand 200, 400 and 600 from its left end. The first two match
    // the thirds of the time limit at which Rating drops a star, and updateStarMarks greys them
    // then.
    thirdStarMark = mark(baseX - baseWidth / 6);
    secondStarMark = mark(baseX + baseWidth / 6);
    firstStarMark = mark(baseX + baseWidth / 2);
}

void GamingArcade::layOutCharacterAndGround() {
    Size win = director().getWinSize();
    character = boardSprite("images/anim/char1/0.png");
    character->setScale(scaleFor(win.width / 3, character->getContentSize().width));
    // The centre lies 0.6 of the width from the right edge, which leaves a gap of a tenth. A
    // character 300 wide in a window of 900 is centred at 720 and ends at 870.
    character->setPosition(win.width - 0.6f * widthOf(character), heightOf(character) / 2);
    addChild(character, 20);

    auto frames = [](std::initializer_list<int> numbers) {
        std::vector<Ptr<SpriteFrame>> list;
        for (int n : numbers) {
            // A picture that gives no frame is left out, so the animation gets shorter instead of
            // holding a null frame.
            if (auto frame = getGlobalSpriteFrame("images/anim/char1/" + integer2string(n) + ".png")) {
                list.push_back(frame);
            }
        }
        return list;
    };
    // Both lists begin and end with picture 0, the one the character stands in, so an animation
    // starts and stops without a jump.
    idleFramesA = frames({0, 1, 2, 1, 0});
    idleFramesB = frames({0, 3, 4, 5, 6, 3, 0});
    character->runAction(CallFunc::create([this] { runAnimation(); }));

    // In front of the character's feet.
    auto ground = boardSprite("images/BG_2.png");
    ground->setScale(scaleFor(win.width, ground->getContentSize().width));
    ground->setPosition(win.width / 2, heightOf(ground) / 2);
    // Level 21 is above the character at 20 and below the item row, which starts at 22, so the
    // ground never covers the buttons.
    addChild(ground, 21);
}

void GamingArcade::runAnimation() {
    // A draw of 0.5 waits 7 + 4 = 11 seconds before the chosen animation starts.
    const float wait = 7.0f + 8.0f * engine::random().nextFloat();
    const auto& frames = engine::random().nextInt(0, 1) == 0 ? idleFramesA : idleFramesB;
    std::vector<Ptr<Action>> steps{DelayTime::create(wait), Animate::create(Animation::create(frames, 0.2f))};
    character->runAction(Sequence::create(std::move(steps)));
}

// A warning red with a white rim reads on the pale cells.
void GamingArcade::styleCaption(Label& caption) {
    caption.setTextColor(kCaptionColour);
    caption.enableOutline({255, 255, 255, 255}, 1);
}

// "18+" over "not for child" inside the girl's cell, hidden until the boy
// reaches her.
void GamingArcade::layOutCaptions() {
    const float d = cellSize();
    label18 = Label::createWithTTF("18+", "fonts/Marker Felt.ttf", d / 3);
    labelNotForChild = Label::createWithTTF("not for child", "fonts/Marker Felt.ttf", d / 6);
    styleCaption(*label18);
    styleCaption(*labelNotForChild);
    const float h18 = label18->getContentSize().height;
    const float hN = labelNotForChild->getContentSize().height;
    const float margin = (d - h18 - hN) / 2;
    // Needs a destination in the grid, since only that cell creates the girl's head.
    const Vec2 girl = girlHead->getPosition();
    label18->setPosition(girl.x, girl.y + d / 2 - margin - hN / 2);
    // Half of each height below the upper caption's centre, so the two lines touch without
    // overlapping.
    labelNotForChild->setPosition(label18->getPositionX(), label18->getPositionY() - h18 / 2 - hN / 2);
    for (auto* caption : {label18.get(), labelNotForChild.get()}) {
        // Scale 0 hides a caption, and finishLevel sets it to 1 when the boy stands on the girl.
        // The heights above come from the content size, not the scaled box.
        caption->setScale(0);
        addChild(Ptr<Node>(caption), 9);
    }
}
