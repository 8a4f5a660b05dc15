#pragma once
// One message box on the screen: a dimmed backdrop over the whole window and,
// centred on it, a panel with the title, the text wrapped to the panel and an
// OK button the size of a finger. The box claims every touch that begins while
// it is shown (engine/Director.cpp gives it every touch and key while it is
// open); a touch lifted over a pressed OK, or the Back key, closes it.
//
// Its children, by name: "backdrop", "panel" (the frame's pieces),
// "titlePlate" (when the look has one), "title", "text", and "ok" with its
// label "okText".

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MessageBox.h"

#include <functional>

namespace engine {

class MessagePopup : public Layer {
  public:
    // `onClose` runs once, when OK or Back closes the box; it is the owner's
    // part to take the box away.
    static Ptr<MessagePopup> create(const ShownMessage& message, const MessageBoxLook& look,
                                    std::function<void()> onClose);

    const ShownMessage& message() const { return message_; }
    // The OK button; owned by the popup, as long as the popup lives.
    Node* okButton() const { return ok_; }
    bool isOkPressed() const { return okPressed_; }
    // OK or Back: the box closes (at most once).
    void close();

  protected:
    MessagePopup(const ShownMessage& message, const MessageBoxLook& look, std::function<void()> onClose);

  private:
    struct Metrics;
    void build();
    void addBackdrop();
    // The pieces, made before the panel is sized round them.
    Ptr<Label> makeTitle(const Metrics& m, bool onPlate);
    Ptr<Label> makeText(const Metrics& m);
    Ptr<Node> makeOkButton(const Metrics& m);
    void addPanel(const Metrics& m, float height);
    void listen();
    void pressOk(bool pressed);
    bool isOverOk(Vec2 location) const;
    const std::string& font() const;

    ShownMessage message_;
    MessageBoxLook look_;
    std::function<void()> onClose_;
    bool closed_ = false;
    bool okPressed_ = false;
    Node* ok_ = nullptr; // a child of this popup
};

} // namespace engine
