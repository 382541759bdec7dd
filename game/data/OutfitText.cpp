/*
 * Turns outfit slot values into text and back. Split and ValueAt both cut the text at the
 * separator and hand each piece to ParseValue, so a given piece reads the same through either.
 */
#include "game/data/OutfitText.h"

#include <charconv>

#include "engine/core/Format.h"
#include "engine/log/Log.h"
#include "game/tables/StringUtility.h"

std::optional<int> OutfitText::ParseValue(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    // from_chars refuses a leading plus, so one is dropped by hand; "+5" reads as 5, while "++5"
    // and a lone "+" give none.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A number too large for int sets ec, and a tail as in "12a" stops ptr early; both give none.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string OutfitText::Join(const OrderedMap<int, int>& slots) {
    std::string out;
    bool first = true;
    for (const auto& [slot, value] : slots) {
        if (!first) out += kSeparator;
        out += std::to_string(value);
        first = false;
    }
    return out;
}

std::vector<int> OutfitText::Split(std::string_view text) {
    std::vector<int> values;
    // An empty text means no slots, not one bad piece, so nothing is logged.
    if (text.empty()) return values;
    auto pieces = StringUtility::Split(text, kSeparator);
    values.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto v = ParseValue(pieces[i]);
        if (!v)
            eng::Log::Error(eng::Format("[OutfitText] value {0} \"{1}\" is not a whole number",
                                        static_cast<int>(i) + 1, pieces[i]));
        values.push_back(v.value_or(-1));
    }
    return values;
}

int OutfitText::ValueAt(std::string_view text, int index, int fallback) {
    if (index < 0 || text.empty()) return fallback;
    auto pieces = StringUtility::Split(text, kSeparator);
    // The fallback stands for a missing position; a damaged piece gives -1 below whatever the
    // fallback is.
    if (static_cast<size_t>(index) >= pieces.size()) return fallback;
    auto v = ParseValue(pieces[static_cast<size_t>(index)]);
    if (!v) {
        eng::Log::Error(eng::Format("[OutfitText] value {0} \"{1}\" is not a whole number",
                                    index + 1, pieces[static_cast<size_t>(index)]));
        return -1;
    }
    return *v;
}
