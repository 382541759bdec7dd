#pragma once
// Keyboard text for the focused input field. The window backend (or a test, or the headless
// player) pushes what the player types; the field that has focus reads it. A field asks for
// text while it is focused (Begin/End), which is when the window turns the platform's text
// input (and any input method) on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace eng {

struct TextInputEvent {
    enum class Kind : uint8_t {
        Text,         // committed UTF-8 text in `text`
        Composition,  // the input method's text being composed (`text`, empty when it ends)
        Backspace,
        Delete,
        Enter,
        Left,
        Right,
        Home,
        End,
    };
    Kind kind = Kind::Text;
    std::string text;
    constexpr bool operator==(const TextInputEvent&) const = default;
};

class TextInput final : public WorldExtension {
public:
    explicit TextInput(World& world) {}

    // The current world's (made on first use); null without a world.
    static TextInput* Current();

    // A field takes the keyboard; `owner` is any tag it recognises itself by. The events
    // go to the listener as they arrive, and queue up for Drain() without one.
    using Listener = std::function<void(const TextInputEvent&)>;
    void Begin(const void* owner, Listener listener = {});
    // Ends `owner`'s turn (another owner's turn is left alone).
    void End(const void* owner);
    bool active() const { return owner_ != nullptr; }
    const void* owner() const { return owner_; }

    // From the platform: dropped when no field has the keyboard.
    void Push(TextInputEvent event);
    void PushText(std::string utf8) { Push({TextInputEvent::Kind::Text, std::move(utf8)}); }
    std::vector<TextInputEvent> Drain();

private:
    const void* owner_ = nullptr;
    Listener listener_;
    std::vector<TextInputEvent> queue_;
};

}  // namespace eng
