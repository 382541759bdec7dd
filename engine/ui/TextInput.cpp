/*
 * Passes typed events to one owner at a time: Begin claims the turn, Push calls the listener at
 * once or queues for Drain without one, and End or a change of owner empties the queue.
 */
#include "engine/ui/TextInput.h"

#include <utility>

namespace eng {

TextInput* TextInput::Current() {
    World* w = World::Current();
    return w ? &w->Extension<TextInput>() : nullptr;
}

void TextInput::Begin(const void* owner, Listener listener) {
    // The same owner may begin again without losing its undrained events.
    if (owner != owner_) queue_.clear();
    owner_ = owner;
    listener_ = std::move(listener);
}

void TextInput::End(const void* owner) {
    if (owner != owner_ || !owner_) return;
    owner_ = nullptr;
    listener_ = nullptr;
    queue_.clear();
}

void TextInput::Push(TextInputEvent event) {
    if (!owner_) return;
    if (listener_) {
        // The listener may end the turn (Enter closes a field): call a copy.
        Listener l = listener_;
        l(event);
        return;
    }
    queue_.push_back(std::move(event));
}

std::vector<TextInputEvent> TextInput::Drain() {
    return std::exchange(queue_, {});
}

}  // namespace eng
