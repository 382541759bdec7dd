#pragma once
// Logging for the whole program. The game writes its own area prefixes
// ("[PersistentData] ...") into the text; the level is ours.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Replaces the sink (stderr by default); returns the previous one.
LogSink SetSink(LogSink sink);
// The sink that writes to stderr.
void StderrSink(LogLevel level, std::string_view text);
// Below this level lines are dropped before the sink (default Info: all pass).
void SetMinLevel(LogLevel level);
}  // namespace Log

}  // namespace eng
