/*
 * Records each message, prints it under the Print style, then hands it to the director's queue
 * with the running scene. The log, look and style are shared by the whole program and kept until
 * changed.
 */
#include "engine/MessageBox.h"

#include "engine/Director.h"

#include <cstdio>

namespace engine {

namespace {
std::vector<ShownMessage>& log() {
    static std::vector<ShownMessage> messages;
    return messages;
}
MessageBoxLook& look() {
    static MessageBoxLook chosen;
    return chosen;
}
MessageBoxStyle style = MessageBoxStyle::Print;
} // namespace

void showMessageBox(const std::string& text, const std::string& title) {
    log().push_back({title, text});
    if (style == MessageBoxStyle::Print) {
        std::fprintf(stderr, "message: %s: %s\n", title.c_str(), text.c_str());
    }
    // The scene may be null; the queue then keeps the message until it is given one.
    director().messageBoxes().push({title, text}, director().getRunningScene());
}

const std::vector<ShownMessage>& shownMessages() {
    return log();
}
void clearShownMessages() {
    log().clear();
}

void setMessageBoxLook(MessageBoxLook chosen) {
    look() = std::move(chosen);
}
const MessageBoxLook& messageBoxLook() {
    return look();
}

void setMessageBoxStyle(MessageBoxStyle s) {
    style = s;
}

} // namespace engine
