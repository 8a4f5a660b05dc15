#pragma once
// A lesson opened on its shipped board as the preparation popup opens it:
// the player has reached the lesson's level and its flag is not set. Touches
// go to the cells by their index in the board's list, as the scripts name
// them.

#include "GameTest.h"
#include "board/GamingArcade.h"
#include "player/Database.h"
#include "screens/ResultScreen.h"

#include <cstdint>
#include <string>
#include <vector>

class LessonTest : public GameTest {
  protected:
    // Levels 1 to level - 1 won with three stars, `level` open; every lesson
    // done but the one of `level`. Then the level's layer, in its own scene.
    GamingArcade* open(int level);
    GamingArcade& layer() const { return *layer_; }
    template <class Lesson> Lesson& lesson() const { return dynamic_cast<Lesson&>(*layer_); }

    engine::Vec2 cellCentre(int index) const;
    void tapCell(int index) { tap(cellCentre(index)); }
    void tapNode(const engine::Node& node) { tap(node.getPosition()); }
    // Taps somewhere that holds no cell and no button: the bubble's left end.
    void tapAside();
    std::string message() const;

    ResultScreen* result() const;
    // The frame as drawn now, the pixels (RGBA) inside a box of the window
    // (y up), clipped to it.
    std::vector<std::uint8_t> pixelsIn(const engine::Rect& box);
    // Effects played since the last call, by file name.
    std::vector<std::string> effects();
    static Database& record() { return *Database::getInstance(); }

  private:
    engine::Ptr<GamingArcade> layer_;
};
