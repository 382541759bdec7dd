/*
 * Turns a JSON value into text by walking it depth first and appending to one string passed down
 * by reference. WriteValue picks the form from the value's stored type and calls itself for array
 * elements and member values, while strings and member names both go through WriteString. Quote
 * enters at WriteString directly, so a string quoted alone reads exactly as it does inside a
 * written value. No state is kept between calls.
 */
#include "game/services/ServiceJson.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Format.h"
#include "engine/unicode/Unicode.h"

namespace ServiceJson {
namespace {

// Decodes one code point at `i` (advancing it); a malformed sequence reads as U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // The lead byte's top bits give the number of bytes that follow; -1 marks a stray continuation
    // byte or an impossible lead.
    int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text costs one byte, so the bytes after it are still
    // read on their own.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. C3 A9 gives 3, then 3 << 6 | 0x29 = U+00E9.
    uint32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = byte(i + k);
        // Only the lead byte is consumed here, so C3 41 reads as U+FFFD followed by a normal "A".
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // From here the whole sequence is consumed, even when its value is refused: an overlong form
    // such as C0 80, a surrogate half or a value past U+10FFFF gives a single U+FFFD.
    i += extra + 1;
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

void AppendUnit(std::string& out, uint32_t unit) {
    // Six characters and the terminator fit because callers pass at most 0xFFFF.
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04X", unit);
    out += buf;
}

void WriteString(std::string& out, std::string_view s) {
    out += '"';
    // The loop has no step of its own: NextCodePoint moves i by at least one byte on every path,
    // which is what ends it.
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = NextCodePoint(s, i);
        switch (cp) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        if (cp >= 32 && cp <= 126) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            AppendUnit(out, cp);
        } else {
            cp -= 0x10000;
            AppendUnit(out, 0xD800 + (cp >> 10));
            AppendUnit(out, 0xDC00 + (cp & 0x3FF));
        }
    }
    out += '"';
}

void WriteNumber(std::string& out, double v) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // A float formatted as "2" becomes "2.0", while text that already has a point or an exponent
    // is kept. Stored integers never come here and stay "2".
    std::string text = eng::DoubleToText(v);
    // A whole number still reads as a real number.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    out += text;
}

void WriteValue(std::string& out, const nlohmann::ordered_json& v) {
    using T = nlohmann::ordered_json::value_t;
    switch (v.type()) {
        case T::null:
        case T::discarded:
            out += "null";
            break;
        case T::boolean:
            out += v.get<bool>() ? "true" : "false";
            break;
        case T::number_integer:
            out += std::to_string(v.get<int64_t>());
            break;
        case T::number_unsigned:
            out += std::to_string(v.get<uint64_t>());
            break;
        case T::number_float:
            WriteNumber(out, v.get<double>());
            break;
        case T::string:
            WriteString(out, v.get_ref<const std::string&>());
            break;
        case T::binary:
            out += "null";
            break;
        case T::array: {
            out += '[';
            bool first = true;
            for (const auto& e : v) {
                if (!first) out += ',';
                first = false;
                WriteValue(out, e);
            }
            out += ']';
            break;
        }
        case T::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                WriteString(out, it.key());
                out += ':';
                WriteValue(out, it.value());
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::string Write(const nlohmann::ordered_json& value) {
    std::string out;
    WriteValue(out, value);
    return out;
}

std::string Quote(std::string_view utf8) {
    std::string out;
    WriteString(out, utf8);
    return out;
}

}  // namespace ServiceJson
