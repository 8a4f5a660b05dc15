#pragma once
// The message box: a popup drawn in the game over the running scene, with a
// title, a text and an OK button. The scene goes on running beneath it (its
// clocks and animations neither stop nor jump) but hears no touch or key
// while it is open; OK or Back closes it, and boxes shown while one is open
// wait their turn (engine/MessageBoxQueue.h). Every box shown is also kept in
// a log that scene dumps include; headless runs print each to standard error
// as well.

#include <string>
#include <vector>

namespace engine {

struct ShownMessage {
    std::string title;
    std::string text;
};

void showMessageBox(const std::string& text, const std::string& title);
const std::vector<ShownMessage>& shownMessages();
void clearShownMessages();

// What the game's boxes are drawn with, handed over at start-up: the panel's
// frame image (its top and bottom bands are kept, its middle stretched to the
// text), the font of the title, the text and the button, and optionally a
// plate for the title and an image for the OK button. A piece left empty, or
// whose file cannot be loaded, is drawn plainly instead: rectangles, and the
// engine's own font (engine/Label.h).
struct MessageBoxLook {
    std::string frameImage;
    std::string fontFile;
    std::string titlePlateImage;
    std::string buttonImage;
};
void setMessageBoxLook(MessageBoxLook look);
const MessageBoxLook& messageBoxLook();

// The open box is a child of the running scene under this name, above
// every screen and popup of the game.
inline const std::string kMessageBoxName = "messageBox";
inline constexpr int kMessageBoxZOrder = 10000;

// Window: boxes are only drawn. Print: each is also written to standard error
// as "message: TITLE: TEXT" (headless and scripted runs).
enum class MessageBoxStyle { Window, Print };
void setMessageBoxStyle(MessageBoxStyle style);

} // namespace engine
