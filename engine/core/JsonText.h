#pragma once
// Parsing JSON that comes from outside (files, archives, the store, replies). The library
// throws on more than malformed text (a number out of range is another exception) and the
// values it builds are copied, printed and destroyed recursively, so text nested past a
// bound is refused before it is parsed. Nothing here throws.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Deep enough for any template, skeleton or record we write; shallow enough that
// recursing over it is safe on any thread's stack, sanitizers included.
inline constexpr int kJsonMaxDepth = 512;

// True when no array or object in the text opens deeper than `maxDepth` levels (brackets
// inside strings do not count). Malformed text is left for the parser to name.
bool JsonDepthWithin(std::string_view text, int maxDepth = kJsonMaxDepth);

// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string JsonErrorText(const std::exception& e);

// Parses `text` as one JSON value. On failure: empty, with the reason in `error` (the
// place in the text when the parser knows it).
template <class J = nlohmann::json>
std::optional<J> ParseJson(std::string_view text, std::string* error = nullptr,
                           int maxDepth = kJsonMaxDepth) {
    if (!JsonDepthWithin(text, maxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = JsonErrorText(e);
        return std::nullopt;
    }
}

// The same, answering a discarded value on failure, as the library's non-throwing parse
// does.
template <class J = nlohmann::json>
J ParseJsonOrDiscarded(std::string_view text, int maxDepth = kJsonMaxDepth) {
    std::optional<J> j = ParseJson<J>(text, nullptr, maxDepth);
    return j ? std::move(*j) : J(J::value_t::discarded);
}

// A number that a float holds (finite, within its range), or empty: a double past a
// float's range converted as it is would be undefined.
template <class J>
std::optional<float> JsonFloat(const J& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.template get<double>();
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}

// A whole number that an int32 holds, or empty.
template <class J>
std::optional<int32_t> JsonInt(const J& v) {
    if (v.is_number_unsigned()) {
        uint64_t u = v.template get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (!v.is_number_integer()) return std::nullopt;
    int64_t i = v.template get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(i);
}

}  // namespace eng
