#pragma once
// The system message box. Every box shown is also kept in a log that scene
// dumps include; headless runs print each to standard error instead of
// showing it.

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

// How boxes are shown: a modal window box, or a line on standard error.
enum class MessageBoxStyle { Window, Print };
void setMessageBoxStyle(MessageBoxStyle style);

} // namespace engine
