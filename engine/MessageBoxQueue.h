#pragma once
// The message boxes of the running game: the one open over the running scene
// and those waiting behind it, first come first shown. The director owns the
// queue; it keeps the open box on the running scene when the scene is
// replaced, and gives the box every touch and key while it is open.

#include "engine/Layer.h"
#include "engine/MessageBox.h"
#include "engine/MessagePopup.h"

#include <deque>

namespace engine {

class MessageBoxQueue {
  public:
    // Opens the box over `scene` at once when none is open (and a scene
    // runs); else it waits its turn.
    void push(const ShownMessage& message, Scene* scene);
    // The box on the screen, or null.
    MessagePopup* open() const { return open_.get(); }
    // How many boxes wait behind the open one.
    std::size_t waiting() const { return waiting_.size(); }
    // The open box goes away (OK or Back) and the next one, if any, opens
    // on the scene it stood on.
    void closeOpen();
    // After a scene change: the open box moves onto the new scene (taken off
    // the old one before that is cleaned up), or the first waiting box opens.
    void moveTo(Scene* scene);
    // Every box goes, unanswered (the game is closing or a test starts).
    void clear();

  private:
    void openNext(Scene* scene);

    std::deque<ShownMessage> waiting_;
    Ptr<MessagePopup> open_;
};

} // namespace engine
