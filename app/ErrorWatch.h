#pragma once
// Counts the errors logged while it lives, keeping the first one's text, and passes the
// lines on to the sink that was there before (Info lines too, unless told to drop them).
#include <mutex>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

class ErrorWatch {
public:
    explicit ErrorWatch(bool dropInfo = false) : dropInfo_(dropInfo) {
        previous_ = eng::Log::SetSink([this](eng::LogLevel level, std::string_view text) {
            if (level == eng::LogLevel::Error) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (count_++ == 0) first_ = std::string(text);
            }
            if (dropInfo_ && level == eng::LogLevel::Info) return;
            if (previous_) previous_(level, text);
        });
    }
    ~ErrorWatch() { eng::Log::SetSink(previous_); }
    ErrorWatch(const ErrorWatch&) = delete;
    ErrorWatch& operator=(const ErrorWatch&) = delete;

    int count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }
    std::string first() {
        std::lock_guard<std::mutex> lock(mutex_);
        return first_;
    }

private:
    bool dropInfo_;
    eng::LogSink previous_;
    std::mutex mutex_;
    int count_ = 0;
    std::string first_;
};
