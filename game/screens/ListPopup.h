#pragma once
// A popup over the map that shows a list: the popup frame with its title and
// close button, a line under the title, and the rows below it in a list that
// scrolls when they do not fit. The close button or the Back key closes it and
// gives the map its input back. The achievements and leaderboards screens are
// made of it.

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "widgets/ButtonX.h"
#include "widgets/PopupFrame.h"

#include <string>
#include <vector>

// Pieces of a row. A row is a node whose content size is its box; its pieces
// are placed in its own coordinates, from its bottom-left corner.
engine::Ptr<engine::Node> makeRow(engine::Size size);
// The row's plate; a dimmed one for what the player has not reached yet.
void addRowPlate(engine::Node& row, bool lit);
// An image fitted inside a square box of side `side`, centred on `centre`;
// a dimmed one is drawn grey and faint.
engine::Sprite* addRowIcon(engine::Node& row, const std::string& image, engine::Vec2 centre, float side,
                           bool lit = true);
// A one-line text that starts at `left` and keeps to `width` (shrinking to fit).
engine::Label* addRowText(engine::Node& row, const std::string& text, const std::string& font, float size,
                          engine::Color4B colour, engine::Vec2 left, float width);

class ListPopup : public engine::Layer {
  public:
    ButtonX* closeButton() const { return frame_.closeButton; }
    engine::ScrollView* list() const { return list_; }
    engine::Label* subtitle() const { return subtitle_; }
    // The rows, top first, as they lie in the list.
    const std::vector<engine::Node*>& rows() const { return rows_; }
    // The width rows are made for.
    float rowWidth() const;

    void close();

  protected:
    ListPopup() = default;
    bool init() override;

    // The frame, its title and the line under it, and the empty list.
    void buildFrame(const std::string& title, const std::string& subtitle);
    // Stacks the rows (each a node whose content size is its box) from the
    // top of the list down; the list scrolls when they are taller than it.
    void placeRows(const std::vector<engine::Ptr<engine::Node>>& rows);

    PopupFrame frame_;

  private:
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);

    engine::Label* subtitle_ = nullptr;
    engine::ScrollView* list_ = nullptr;
    std::vector<engine::Node*> rows_; // children of the list
};
