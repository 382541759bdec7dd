#pragma once
// What every fuzz target shares: a silent log (a target logs on every bad input, and the
// fuzzer's speed is the point), and the input as bytes or text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace fuzz {

inline void Quiet() {
    static const bool done = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) {
    return std::vector<uint8_t>(data, data + size);
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
