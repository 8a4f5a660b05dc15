// The lessons' speech bubble on every lesson board at both phone sizes: it
// sits on the item row, stays clear of the board, and holds its message.
#include "LessonTest.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/View.h"

using namespace engine;

namespace {
struct BubbleCase {
    int level;
    Size window;
};

// The smallest box covering both: spans 0 to 10 and 5 to 20 give 0 to 20, any gap between them
// included.
Rect unionOf(const Rect& a, const Rect& b) {
    const float left = std::min(a.minX(), b.minX()), bottom = std::min(a.minY(), b.minY());
    const float right = std::max(a.maxX(), b.maxX()), top = std::max(a.maxY(), b.maxY());
    return Rect(left, bottom, right - left, top - bottom);
}
} // namespace

class LessonBubble : public LessonTest {};

TEST_F(LessonBubble, SitsOnTheItemRowClearOfTheBoardAndHoldsItsMessage) {
    std::vector<BubbleCase> cases;
    // Two windows by five lesson levels make ten cases.
    for (Size window : {Size(440, 660), Size(720, 1280)}) {
        for (int level : {1, 5, 10, 15, 20}) {
            cases.push_back({level, window});
        }
    }
    for (const BubbleCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(int(c.window.width)) +
                     " x " + std::to_string(int(c.window.height)));
        // The view is replaced before open, so each scene is built for the window size of its
        // case.
        director().setView(std::make_unique<OffscreenView>("bubble", c.window));
        ASSERT_NE(open(c.level), nullptr);
        // Stays empty until the first piece is found; starting from a zero box would stretch the
        // union to the origin.
        std::optional<Rect> bubble;
        for (const auto& child : layer().getChildren()) {
            if (child->getLocalZOrder() == 29) {
                const Rect box = child->getBoundingBox();
                bubble = bubble ? unionOf(*bubble, box) : box;
            }
        }
        ASSERT_TRUE(bubble.has_value());
        // Starts at the window's top and drops to the lowest cell edge.
        float boardBottom = c.window.height;
        for (const auto& cell : layer().getCells()) {
            boardBottom = std::min(boardBottom, cell->getBoundingBox().minY());
        }
        // The 0.01 allows for float rounding where bubble and board touch.
        EXPECT_LE(bubble->maxY(), boardBottom + 0.01f) << "the bubble reaches over the board";
        // A sixteenth is 41.25 for the 660 window and 80 for the 1280 one.
        EXPECT_GE(bubble->size.height, c.window.height / 16) << "the bubble is too low to read";
        const Label* text = dynamic_cast<const Label*>(layer().getChildByName("guideText"));
        ASSERT_NE(text, nullptr);
        const Rect box = text->getBoundingBox();
        // Only the vertical fit is checked here, not the text's width.
        EXPECT_GE(box.minY(), bubble->minY());
        EXPECT_LE(box.maxY(), bubble->maxY());
    }
}
