/*
 * Passes text to installed callbacks or, without them, to a string in one shared state. That state
 * is built on first use, together with the hook for StaticReset that empties it and drops the
 * callbacks.
 */
#include "engine/core/Clipboard.h"

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"

namespace eng {

namespace {
struct ClipboardState {
    std::string text;
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
};
ClipboardState& State() {
    static ClipboardState state;
    // The state is static, so the inner lambda reaches it without a capture.
    eng::RunOnce([] { StaticReset::Register([] { state = ClipboardState{}; }); });
    return state;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
    ClipboardState& s = State();
    if (s.set)
        s.set(text);
    else
        s.text = text;
}

std::string Clipboard::GetText() {
    ClipboardState& s = State();
    return s.get ? s.get() : s.text;
}

void Clipboard::SetBackend(std::function<void(const std::string&)> set,
                           std::function<std::string()> get) {
    ClipboardState& s = State();
    s.set = std::move(set);
    s.get = std::move(get);
}

}  // namespace eng
