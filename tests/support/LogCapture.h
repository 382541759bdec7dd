#pragma once
// Tests fail on any error line the game logs, unless a LogCapture is alive:
// then every line is recorded for the test to check.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<eng::LogLevel, std::string>>& lines() const { return lines_; }
    bool Contains(eng::LogLevel level, std::string_view text) const;
    bool ContainsExact(eng::LogLevel level, std::string_view text) const;
    int Count(eng::LogLevel level) const;
    void Clear() { lines_.clear(); }

    // Used by the test main's sink.
    static LogCapture* Active();
    void Record(eng::LogLevel level, std::string_view text) { lines_.emplace_back(level, text); }

private:
    LogCapture* previous_;
    std::vector<std::pair<eng::LogLevel, std::string>> lines_;
};

}  // namespace testsupport
