/*
 * Keeps the innermost live capture in g_active, with the outer ones chained through previous_, and
 * searches the lines recorded in one capture.
 */
#include "tests/support/LogCapture.h"

namespace testsupport {
namespace {
LogCapture* g_active = nullptr;
}

// Captures must end in reverse order of creation, as each destructor restores the pointer found
// here.
LogCapture::LogCapture() : previous_(g_active) {
    g_active = this;
}
LogCapture::~LogCapture() {
    g_active = previous_;
}
LogCapture* LogCapture::Active() {
    return g_active;
}

bool LogCapture::Contains(eng::LogLevel level, std::string_view text) const {
    for (auto& [l, t] : lines_)
        if (l == level && t.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::ContainsExact(eng::LogLevel level, std::string_view text) const {
    for (auto& [l, t] : lines_)
        if (l == level && t == text) return true;
    return false;
}

int LogCapture::Count(eng::LogLevel level) const {
    int n = 0;
    for (auto& [l, t] : lines_)
        if (l == level) ++n;
    return n;
}

}  // namespace testsupport
