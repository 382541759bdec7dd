/*
 * Fills the numbered holes of a pattern: FormatList walks the pattern once, picks each argument by
 * index and lets its Render turn the stored value and the spec into text. The helpers above Render
 * do zero padding, fixed decimals and thousands grouping. Without a D, F or N spec, numbers keep
 * their plain default form.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

std::string PadDigits(std::string digits, int width) {
    bool neg = !digits.empty() && digits[0] == '-';
    // The sign is set aside so that zeros land between it and the digits, and width counts digits
    // only: -7 at width 3 gives "-007".
    if (neg) digits.erase(0, 1);
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
    return neg ? "-" + digits : digits;
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Grouped(double v, int decimals) {
    std::string s = Fixed(v, decimals);
    bool neg = !s.empty() && s[0] == '-';
    if (neg) s.erase(0, 1);
    auto dot = s.find('.');
    std::string whole = s.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : s.substr(dot);
    std::string out;
    int n = static_cast<int>(whole.size());
    for (int i = 0; i < n; ++i) {
        out += whole[i];
        // A comma follows a digit when the count of digits still to come is a non-zero multiple of
        // three: "1234567" has 6 left after the 1 and 3 after the 4, giving "1,234,567".
        int left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return (neg ? "-" : "") + out + frac;
}

}  // namespace

std::string FloatToText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the length comes from r.ptr.
    return std::string(buf, r.ptr);
}

std::string DoubleToText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FormatArg::Render(std::string_view spec) const {
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case, so "d2" and "D2" act
    // alike.
    char letter = spec.empty() ? '\0' : static_cast<char>(spec[0] & ~0x20);
    // -1 stands for no number in the spec: F and N then use two decimals, and D pads nothing.
    int width = -1;
    if (spec.size() > 1) width = std::atoi(std::string(spec.substr(1)).c_str());
    switch (kind_) {
        case Kind::Text:
            return text_;
        case Kind::Int:
        case Kind::UInt: {
            std::string digits = kind_ == Kind::Int ? std::to_string(i_) : std::to_string(u_);
            double asDouble =
                kind_ == Kind::Int ? static_cast<double>(i_) : static_cast<double>(u_);
            if (letter == 'D') return PadDigits(digits, width);
            if (letter == 'F') return Fixed(asDouble, width < 0 ? 2 : width);
            if (letter == 'N') return Grouped(asDouble, width < 0 ? 2 : width);
            return digits;
        }
        case Kind::Double:
            if (letter == 'F') return Fixed(d_, width < 0 ? 2 : width);
            if (letter == 'N') return Grouped(d_, width < 0 ? 2 : width);
            // The cast drops the fraction, so 3.9 with "D2" gives "03".
            if (letter == 'D') return PadDigits(std::to_string(static_cast<int64_t>(d_)), width);
            // A float was widened for storage; narrowing it first makes 0.1f print as "0.1"
            // instead of the longer digits of its double value.
            return isFloat_ ? FloatToText(static_cast<float>(d_)) : DoubleToText(d_);
    }
    return {};
}

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            auto close = pattern.find('}', i);
            if (close == std::string_view::npos) {
                out += pattern.substr(i);
                break;
            }
            std::string_view hole = pattern.substr(i + 1, close - i - 1);
            std::string_view spec;
            auto colon = hole.find(':');
            if (colon != std::string_view::npos) {
                spec = hole.substr(colon + 1);
                hole = hole.substr(0, colon);
            }
            int index = -1;
            auto res = std::from_chars(hole.data(), hole.data() + hole.size(), index);
            if (res.ec != std::errc() || index < 0 || index >= static_cast<int>(args.size())) {
                // Holes without an argument stay as written rather than failing the text.
                out += pattern.substr(i, close - i + 1);
            } else {
                out += args[static_cast<size_t>(index)].Render(spec);
            }
            // Leaves i on the closing brace; the loop's own step then moves past it.
            i = close;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace eng
