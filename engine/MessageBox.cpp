#include "engine/MessageBox.h"

#include "engine/Director.h"

#include <SDL.h>

#include <cstdio>

namespace engine {

namespace {
std::vector<ShownMessage>& log() {
    static std::vector<ShownMessage> messages;
    return messages;
}
MessageBoxStyle style = MessageBoxStyle::Print;
} // namespace

void showMessageBox(const std::string& text, const std::string& title) {
    log().push_back({title, text});
    auto* view = dynamic_cast<WindowView*>(director().getView());
    if (style == MessageBoxStyle::Window && view && view->isOpen()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), view->window());
        return;
    }
    std::fprintf(stderr, "message: %s: %s\n", title.c_str(), text.c_str());
}

const std::vector<ShownMessage>& shownMessages() {
    return log();
}
void clearShownMessages() {
    log().clear();
}
void setMessageBoxStyle(MessageBoxStyle s) {
    style = s;
}

} // namespace engine
