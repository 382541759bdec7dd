/*
 * Filters lines by level and passes them to one replaceable sink.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex g_logMutex;
LogSink& Sink() {
    // Built on first use, so static initialisers elsewhere can log.
    static LogSink sink = &Log::StderrSink;
    return sink;
}
LogLevel g_minLevel = LogLevel::Info;
}  // namespace

namespace Log {

void StderrSink(LogLevel level, std::string_view text) {
    static const char* tags[] = {"I", "W", "E"};
    // The explicit length is needed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", tags[static_cast<int>(level)],
                 static_cast<int>(text.size()), text.data());
}

void Write(LogLevel level, std::string_view text) {
    if (level < g_minLevel) return;
    LogSink sink;
    {
        std::lock_guard lock(g_logMutex);
        sink = Sink();
    }
    // Called on a copy after the lock is released, so a sink may itself log or call SetSink
    // without deadlock. An empty sink drops the line.
    if (sink) sink(level, text);
}

void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

LogSink SetSink(LogSink sink) {
    std::lock_guard lock(g_logMutex);
    LogSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

void SetMinLevel(LogLevel level) {
    g_minLevel = level;
}

}  // namespace Log
}  // namespace eng
