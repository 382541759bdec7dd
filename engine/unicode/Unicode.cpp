/*
 * Converts between UTF-8 and code points, resolves backslash escapes into UTF-8 and asks ICU for
 * character categories. Decoding is strict and reports bad bytes, while encoding trusts its input,
 * so Unescape replaces lone surrogates before it encodes them. Nothing is kept between calls.
 */
#include "engine/unicode/Unicode.h"

#include <unicode/uchar.h>

namespace eng::unicode {

// Needs pos < s.size(). On failure pos moves one byte and cp is untouched, so a caller's loop goes
// on and finds the next valid start. E2 82 AC gives 2, then 0x82, then 0x20AC.
bool DecodeUtf8(std::string_view s, size_t& pos, char32_t& cp) {
    auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) {
        cp = c;
        ++pos;
        return true;
    }
    size_t len = 0;
    char32_t v = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        v = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        v = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        v = c & 0x07;
    } else {
        ++pos;
        return false;
    }
    if (pos + len > s.size()) {
        ++pos;
        return false;
    }
    for (size_t k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[pos + k]);
        if ((cc & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        v = (v << 6) | (cc & 0x3F);
    }
    // Indexed by length: the smallest value that needs that many bytes. It refuses overlong forms,
    // such as C0 80 for 0; surrogates and values past 0x10FFFF are refused too.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
        ++pos;
        return false;
    }
    cp = v;
    pos += len;
    return true;
}

// Does not check cp, which should be at most 0x10FFFF and no surrogate. 0xE9 takes two bytes: 0xC0
// | 3 and 0x80 | 0x29, that is C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `n` hex digits at `i`; -1 when they are not all there.
long ReadHex(std::string_view s, size_t i, int n) {
    if (i + n > s.size()) return -1;
    long v = 0;
    for (int k = 0; k < n; ++k) {
        int h = HexValue(s[i + k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

}  // namespace

std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Holds the first half of a pair between two turns of the loop. Anything but a low half makes
    // flushHigh write U+FFFD in its place.
    char32_t pendingHigh = 0;  // a high surrogate waiting for its low half
    auto flushHigh = [&] {
        if (pendingHigh) AppendUtf8(out, 0xFFFD);
        pendingHigh = 0;
    };
    for (size_t i = 0; i < s.size();) {
        // A lone backslash at the very end is copied as it stands.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            flushHigh();
            out += s[i++];
            continue;
        }
        char c = s[i + 1];
        if (c == 'u') {
            long unit = ReadHex(s, i + 2, 4);
            if (unit >= 0) {
                i += 6;
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    flushHigh();
                    pendingHigh = static_cast<char32_t>(unit);
                } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    if (pendingHigh)
                        AppendUtf8(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                    else
                        AppendUtf8(out, 0xFFFD);
                    pendingHigh = 0;
                } else {
                    flushHigh();
                    AppendUtf8(out, static_cast<char32_t>(unit));
                }
                continue;
            }
        }
        flushHigh();
        if (c == 'x') {
            long v = ReadHex(s, i + 2, 2);
            if (v >= 0) {
                // The value is a code point, not a raw byte: \xE9 adds two bytes.
                AppendUtf8(out, static_cast<char32_t>(v));
                i += 4;
                continue;
            }
        }
        i += 2;
        switch (c) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'e':
                out += '\x1B';
                break;
            default:
                out += c;
                break;
        }
    }
    flushHigh();
    return out;
}

bool IsUnassigned(char32_t cp) {
    // Depends on the Unicode data of the ICU in use. Noncharacters such as U+FFFF count as
    // unassigned too.
    return u_charType(static_cast<UChar32>(cp)) == U_UNASSIGNED;
}

bool IsPrivateUse(char32_t cp) {
    return u_charType(static_cast<UChar32>(cp)) == U_PRIVATE_USE_CHAR;
}

}  // namespace eng::unicode
