#pragma once
// The system clipboard as text. The window backend may install the system's own; until
// then (headless runs, tests) the text is kept in the process.
#include <functional>
#include <string>

namespace eng {

struct Clipboard {
    static void SetText(const std::string& text);
    static std::string GetText();
    // Both empty: back to the in-process store.
    static void SetBackend(std::function<void(const std::string&)> set,
                           std::function<std::string()> get);
};

}  // namespace eng
