/*
 * Shows messages one at a time, in the order pushed. A message waits in waiting_ until openNext
 * turns it into a popup, whose close callback runs closeOpen, which opens the next; open_ is set
 * while a box is up.
 */
#include "engine/MessageBoxQueue.h"

namespace engine {

void MessageBoxQueue::push(const ShownMessage& message, Scene* scene) {
    waiting_.push_back(message);
    if (!open_) {
        openNext(scene);
    }
}

void MessageBoxQueue::openNext(Scene* scene) {
    if (open_ || waiting_.empty() || !scene) {
        return;
    }
    ShownMessage next = std::move(waiting_.front());
    waiting_.pop_front();
    open_ = MessagePopup::create(next, messageBoxLook(), [this] { closeOpen(); });
    if (open_) {
        scene->addChild(open_, kMessageBoxZOrder, kMessageBoxName);
    }
}

void MessageBoxQueue::closeOpen() {
    if (!open_) {
        return;
    }
    Ptr<MessagePopup> closing = std::move(open_);
    open_.reset();
    // The parent is read before the removal, which clears it, and open_ is already empty, since
    // openNext returns at once while it is set.
    auto* scene = dynamic_cast<Scene*>(closing->getParent());
    closing->removeFromParent();
    openNext(scene);
}

void MessageBoxQueue::moveTo(Scene* scene) {
    if (!open_) {
        openNext(scene);
        return;
    }
    if (open_->getParent() == scene) {
        return;
    }
    // Moved, not cleaned up: the box keeps its listeners and its look.
    open_->removeFromParent(false);
    if (scene) {
        scene->addChild(open_, kMessageBoxZOrder, kMessageBoxName);
    }
}

void MessageBoxQueue::clear() {
    waiting_.clear();
    if (open_) {
        Ptr<MessagePopup> gone = std::move(open_);
        open_.reset();
        gone->removeFromParent();
    }
}

} // namespace engine
