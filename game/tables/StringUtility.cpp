/*
 * Turns the text of table cells into numbers, vectors, colours and nested lists, and adds a few
 * helpers for display text. A list parser splits at its outermost separator and hands each piece
 * to the parser one level down, until StringToInt, StringToFloat, StringToByte or StringToBool
 * reads a single value or a plain string is copied out. The text helpers walk UTF-8 one code point
 * at a time. Nothing is kept between calls except the fallback generator in GetRandomString.
 */
#include "game/tables/StringUtility.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/unicode/Unicode.h"

namespace {

// Converts each piece in order. The early return matters because Split gives one empty piece for
// an empty text, which would otherwise become a list of one default value. Empty pieces inside a
// longer text are still converted: "1||3" read as ints gives 1, 0, 3.
template <class T, class F>
std::vector<T> MapPieces(std::string_view text, char separator, F convert) {
    std::vector<T> out;
    if (text.empty()) return out;
    for (auto piece : StringUtility::Split(text, separator)) out.push_back(convert(piece));
    return out;
}

// The same for lists of lists: W is a wrapper whose single member, the inner vector, is filled by
// the braces. An empty piece becomes an empty inner list and keeps its place, so "1|2&&3" gives
// {1, 2}, {} and {3}.
template <class W, class F>
std::vector<W> MapLists(std::string_view text, char separator, F convertList) {
    std::vector<W> out;
    if (text.empty()) return out;
    for (auto piece : StringUtility::Split(text, separator)) out.push_back(W{convertList(piece)});
    return out;
}

// Folds only the ASCII letters A to Z, whatever the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Reads the whole text as an int or gives nothing: "12a", "" and values past the int range all
// fail. White space fails too, so callers trim first. from_chars takes a minus but no plus, hence
// the plus is removed by hand, and the test after it keeps "+-5" from reading as -5.
std::optional<int> ParseInt(std::string_view s) {
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Maps a 0..1 channel to a byte, clamping at both ends: 0.5 gives 127.5, which rounds to 128.
uint8_t ChannelByte(float c) {
    float v = std::nearbyint(c * 255.0f);  // half to even
    // Written as a negated test so that NaN, which fails every comparison, also ends here; casting
    // NaN to an integer is undefined.
    if (!(v >= 0)) return 0;
    return v > 255 ? 255 : static_cast<uint8_t>(v);
}

// The code points of a text as the phone's UTF-16 strings count them.
int Utf16Units(char32_t cp) {
    return cp > 0xFFFF ? 2 : 1;
}

// The one rule behind both FilterEmoji and IsFilterEmoji, so the two agree on what is dropped. The
// last range has to be named because its characters lie below U+FFFF and are mostly ordinary
// assigned ones, which the other tests let through.
bool IsFiltered(char32_t cp) {
    return cp > 0xFFFF || eng::unicode::IsPrivateUse(cp) || eng::unicode::IsUnassigned(cp) ||
           (cp >= 0x2702 && cp <= 0x27B0);
}

// 64 characters; 'o' and 'C' are each listed twice and so hold two of the 64 places.
constexpr std::string_view kRandomChars =
    "abcdefghijklmnopqrstuvwxyzo0123456789QWERTYUIOPASDFGHJKLZXCCVBMN";

}  // namespace

// Strips ASCII white space only, so an ideographic space stays. The result is a view into the
// caller's text.
std::string_view StringUtility::Trim(std::string_view s) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// N separators give N + 1 pieces, so the result has at least one element and callers may read
// parts[0] without a check. The pieces are views: the text behind them must outlive them.
std::vector<std::string_view> StringUtility::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        // After a separator at the very end, start equals the text's size; find then fails and
        // substr yields the last, empty piece: "a_" gives "a" and "".
        start = end + 1;
    }
}

// Widens the result but not the accepted range: a number too large for int counts as no number,
// and StringToEnum then looks it up as a name.
std::optional<long long> StringUtility::WholeNumber(std::string_view text) {
    if (auto v = ParseInt(text)) return *v;
    return std::nullopt;
}

void StringUtility::LogEnumError(std::string_view typeName, std::string_view text) {
    eng::Log::Error(eng::Format("解析枚举错误 {0} : {1}", typeName, text));
}

// --- scalars ---

uint8_t StringUtility::StringToByte(std::string_view text) {
    auto v = ParseInt(Trim(text));
    // The range is checked before the cast, which would otherwise wrap 257 to 1. Values outside it
    // become 0 rather than the nearest limit: "256" and "-1" both give 0.
    return v && *v >= 0 && *v <= 255 ? static_cast<uint8_t>(*v) : 0;
}

int StringUtility::StringToInt(std::string_view text) {
    // A cell holding "0" and one that does not parse look the same to the caller.
    return ParseInt(Trim(text)).value_or(0);
}

float StringUtility::StringToFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return 0;
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up, so "1.5x" gives 0, and so does a value beyond float's range
    // such as "1e50". from_chars ignores the locale: the decimal mark is always a point, and "1,5"
    // gives 0.
    if (ec != std::errc() || ptr != s.data() + s.size()) return 0;
    return v;
}

bool StringUtility::StringToBool(std::string_view text) {
    // Any other word, "1" and "yes" included, is false.
    return EqualsIgnoreCase(Trim(text), "true");
}

// --- lists ---

std::vector<std::string> StringUtility::StringToStringArray(std::string_view text, char sep) {
    // The pieces are copied, so the list may outlive the text. They are not trimmed: "a| b" keeps
    // the space before b.
    return MapPieces<std::string>(text, sep, [](std::string_view p) { return std::string(p); });
}
std::vector<int> StringUtility::StringToIntArray(std::string_view text, char sep) {
    return MapPieces<int>(text, sep, [](std::string_view p) { return StringToInt(p); });
}
std::vector<float> StringUtility::StringToFloatArray(std::string_view text, char sep) {
    return MapPieces<float>(text, sep, [](std::string_view p) { return StringToFloat(p); });
}
std::vector<bool> StringUtility::StringToBoolArray(std::string_view text, char sep) {
    return MapPieces<bool>(text, sep, [](std::string_view p) { return StringToBool(p); });
}

std::vector<StringArr> StringUtility::StringToStringArray2D(std::string_view text, char sep1,
                                                            char sep2) {
    return MapLists<StringArr>(text, sep1,
                               [&](std::string_view p) { return StringToStringArray(p, sep2); });
}
std::vector<IntArr> StringUtility::StringToIntArray2D(std::string_view text, char sep1, char sep2) {
    return MapLists<IntArr>(text, sep1,
                            [&](std::string_view p) { return StringToIntArray(p, sep2); });
}
std::vector<FloatArr> StringUtility::StringToFloatArray2D(std::string_view text, char sep1,
                                                          char sep2) {
    return MapLists<FloatArr>(text, sep1,
                              [&](std::string_view p) { return StringToFloatArray(p, sep2); });
}
std::vector<BoolArr> StringUtility::StringToBoolArray2D(std::string_view text, char sep1,
                                                        char sep2) {
    return MapLists<BoolArr>(text, sep1,
                             [&](std::string_view p) { return StringToBoolArray(p, sep2); });
}

// --- vectors ---

eng::Vec2 StringUtility::StringToVector2(std::string_view text, char sep) {
    auto parts = Split(text, sep);
    // Only a missing number warns. "1,x" has two parts and gives (1, 0) silently, and "1,2,3"
    // gives (1, 2) with the rest ignored.
    if (text.empty() || parts.size() < 2) {
        eng::Log::Warning("String to Vector2 error");
        return {};
    }
    return {StringToFloat(parts[0]), StringToFloat(parts[1])};
}

eng::Vec3 StringUtility::StringToVector3(std::string_view text, char sep) {
    auto parts = Split(text, sep);
    if (text.empty() || parts.size() < 3) {
        eng::Log::Warning("String to Vector3 error");
        return {};
    }
    return {StringToFloat(parts[0]), StringToFloat(parts[1]), StringToFloat(parts[2])};
}

Vector2Int StringUtility::StringToVector2Int(std::string_view text, char sep) {
    auto parts = Split(text, sep);
    if (text.empty() || parts.size() < 2) {
        eng::Log::Warning("String to Vector2Int error");
        return {};
    }
    // Each part must be a whole number: "1.5,2" gives (0, 2), not (1, 2).
    return {StringToInt(parts[0]), StringToInt(parts[1])};
}

Vector3Int StringUtility::StringToVector3Int(std::string_view text, char sep) {
    auto parts = Split(text, sep);
    if (text.empty() || parts.size() < 3) {
        // The same words as the float form: the phone build logs it this way.
        eng::Log::Warning("String to Vector3 error");
        return {};
    }
    return {StringToInt(parts[0]), StringToInt(parts[1]), StringToInt(parts[2])};
}

// A bad pair keeps its place as a default vector, so later indices do not shift: "1,2|5|3,4" gives
// three elements and one warning, for the middle one.
std::vector<eng::Vec2> StringUtility::StringToVector2Array(std::string_view text, char sep1,
                                                           char sep2) {
    return MapPieces<eng::Vec2>(text, sep1,
                                [&](std::string_view p) { return StringToVector2(p, sep2); });
}
std::vector<eng::Vec3> StringUtility::StringToVector3Array(std::string_view text, char sep1,
                                                           char sep2) {
    return MapPieces<eng::Vec3>(text, sep1,
                                [&](std::string_view p) { return StringToVector3(p, sep2); });
}
std::vector<Vector2Int> StringUtility::StringToVector2IntArray(std::string_view text, char sep1,
                                                               char sep2) {
    return MapPieces<Vector2Int>(text, sep1,
                                 [&](std::string_view p) { return StringToVector2Int(p, sep2); });
}
std::vector<Vector3Int> StringUtility::StringToVector3IntArray(std::string_view text, char sep1,
                                                               char sep2) {
    return MapPieces<Vector3Int>(text, sep1,
                                 [&](std::string_view p) { return StringToVector3Int(p, sep2); });
}
// The separators run from the outside in: "1,2|3,4&5,6" gives a first list of two vectors and a
// second list of one.
std::vector<Vector2Arr> StringUtility::StringToVector2Array2D(std::string_view text, char sep1,
                                                              char sep2, char sep3) {
    return MapLists<Vector2Arr>(
        text, sep1, [&](std::string_view p) { return StringToVector2Array(p, sep2, sep3); });
}
std::vector<Vector3Arr> StringUtility::StringToVector3Array2D(std::string_view text, char sep1,
                                                              char sep2, char sep3) {
    return MapLists<Vector3Arr>(
        text, sep1, [&](std::string_view p) { return StringToVector3Array(p, sep2, sep3); });
}
std::vector<Vector2IntArr> StringUtility::StringToVector2IntArray2D(std::string_view text,
                                                                    char sep1, char sep2,
                                                                    char sep3) {
    return MapLists<Vector2IntArr>(
        text, sep1, [&](std::string_view p) { return StringToVector2IntArray(p, sep2, sep3); });
}
std::vector<Vector3IntArr> StringUtility::StringToVector3IntArray2D(std::string_view text,
                                                                    char sep1, char sep2,
                                                                    char sep3) {
    return MapLists<Vector3IntArr>(
        text, sep1, [&](std::string_view p) { return StringToVector3IntArray(p, sep2, sep3); });
}

// --- colours ---

eng::Color StringUtility::StringToColor(std::string_view text, char sep) {
    // Unlike the vectors, a colour that is empty or too short falls back without a log line.
    if (text.empty()) return eng::Color::White();
    auto parts = Split(text, sep);
    if (parts.size() < 3) return eng::Color::White();
    // A missing alpha means opaque, but one that is present and unreadable reads as 0: "1,1,1" is
    // opaque while "1,1,1," has a fourth, empty part and alpha 0.
    float a = parts.size() > 3 ? StringToFloat(parts[3]) : 1.0f;
    return {StringToFloat(parts[0]), StringToFloat(parts[1]), StringToFloat(parts[2]), a};
}

// Channels are whole numbers from 0 to 255. StringToByte reads each, so "300" and "0.5" both
// become 0.
Color32 StringUtility::StringToColor32(std::string_view text, char sep) {
    static constexpr Color32 kWhite{255, 255, 255, 255};
    if (text.empty()) return kWhite;
    auto parts = Split(text, sep);
    if (parts.size() < 3) return kWhite;
    uint8_t a = parts.size() > 3 ? StringToByte(parts[3]) : uint8_t{255};
    return {StringToByte(parts[0]), StringToByte(parts[1]), StringToByte(parts[2]), a};
}

// An empty piece becomes white, so "1,0,0|" gives two colours, red and white.
std::vector<eng::Color> StringUtility::StringToColorArray(std::string_view text, char sep1,
                                                          char sep2) {
    return MapPieces<eng::Color>(text, sep1,
                                 [&](std::string_view p) { return StringToColor(p, sep2); });
}
std::vector<Color32> StringUtility::StringToColor32Array(std::string_view text, char sep1,
                                                         char sep2) {
    return MapPieces<Color32>(text, sep1,
                              [&](std::string_view p) { return StringToColor32(p, sep2); });
}
std::vector<ColorArr> StringUtility::StringToColorArray2D(std::string_view text, char sep1,
                                                          char sep2, char sep3) {
    return MapLists<ColorArr>(
        text, sep1, [&](std::string_view p) { return StringToColorArray(p, sep2, sep3); });
}
std::vector<Color32Arr> StringUtility::StringToColor32Array2D(std::string_view text, char sep1,
                                                              char sep2, char sep3) {
    return MapLists<Color32Arr>(
        text, sep1, [&](std::string_view p) { return StringToColor32Array(p, sep2, sep3); });
}

// --- other text helpers ---

std::string StringUtility::AddColor(std::string_view text, float r, float g, float b, float a) {
    // Eight hex digits and the terminator fill the buffer exactly. That holds because ChannelByte
    // never exceeds 255, which keeps each channel at two digits: (1, 0.5, 0, 1) gives FF8000FF.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", ChannelByte(r), ChannelByte(g),
                  ChannelByte(b), ChannelByte(a));
    return eng::Format("<color=#{0}>{1}</color>", std::string_view(hex), text);
}

std::string StringUtility::AddColor(std::string_view text1, std::string_view text2, float r,
                                    float g, float b, float a) {
    // The joined temporary lives until the inner call returns, which is long enough for the view
    // passed to it.
    return AddColor(std::string(text1) + std::string(text2), r, g, b, a);
}

std::string StringUtility::AddColor(std::string_view text1, std::string_view text2,
                                    std::string_view text3, float r, float g, float b, float a) {
    return AddColor(std::string(text1) + std::string(text2) + std::string(text3), r, g, b, a);
}

// Works in two passes: the first records where each code point starts and sums the UTF-16 length,
// the second adds up widths until the limit is passed. The suffix is not counted, so a shortened
// result can be wider than `width`.
std::string StringUtility::AbbrevStringWithinLength(std::string_view text, int width,
                                                    std::string_view suffix) {
    std::vector<std::pair<size_t, char32_t>> chars;  // byte offset, code point
    int length = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t at = pos;
        char32_t cp = 0xFFFD;
        eng::unicode::DecodeUtf8(text, pos, cp);
        chars.emplace_back(at, cp);
        length += Utf16Units(cp);
    }
    // No UTF-16 unit counts more than 2, so a text of 3 units always fits in width 6 and needs no
    // second pass. A width of 0 or less means no limit: the text comes back whole.
    if (width <= 0 || text.empty() || width >= 2 * length) return std::string(text);
    int count = 0;
    for (auto [at, cp] : chars) {
        // Characters past U+FFFF count 2 as well, through their two UTF-16 units; CJK punctuation
        // and full-width forms count 1.
        count += (cp >= 0x4E00 && cp <= 0x9FBB) ? 2 : Utf16Units(cp);
        // Cuts at the first byte of the character that does not fit, so no UTF-8 sequence is
        // split. With width 4, two ideographs followed by "abc" reach 5 at the 'a' and keep just
        // the ideographs.
        if (count > width) return std::string(text.substr(0, at)) + std::string(suffix);
    }
    return std::string(text);
}

// Draws once per character from the current world's generator, so a call moves that world's random
// sequence on by `length` steps. Without a world, one generator shared by all calls stands in. A
// length of 0 or less gives an empty text and draws nothing.
std::string StringUtility::GetRandomString(int length) {
    static eng::Random fallback;
    eng::World* world = eng::World::Current();
    eng::Random& random = world ? world->random() : fallback;
    std::string out;
    for (int i = 0; i < length; ++i)
        out += kRandomChars[static_cast<size_t>(
            random.Range(0, static_cast<int>(kRandomChars.size())))];
    return out;
}

std::string StringUtility::ToDBC(std::string_view text) {
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        size_t at = pos;
        char32_t cp = 0;
        if (!eng::unicode::DecodeUtf8(text, pos, cp)) {
            // Bytes that do not decode are copied as they stand, so this conversion loses nothing,
            // unlike FilterEmoji.
            out.append(text.substr(at, pos - at));
            continue;
        }
        // The ideographic space lies outside the full-width block and needs its own case. The
        // block itself is ASCII shifted by 0xFEE0: U+FF21 becomes 0x41, "A".
        if (cp == 0x3000)
            cp = 0x20;
        else if (cp >= 0xFF01 && cp <= 0xFF5E)
            cp -= 0xFEE0;
        eng::unicode::AppendUtf8(out, cp);
    }
    return out;
}

int StringUtility::Asc(std::string_view character) {
    size_t pos = 0;
    char32_t cp = 0;
    // Exactly one character is accepted: decoding must use up the whole text, so "AB" fails just
    // as an empty text does.
    bool one = !character.empty() && eng::unicode::DecodeUtf8(character, pos, cp) &&
               pos == character.size() && cp <= 0xFFFF;
    if (!one) {
        eng::Log::Error("Character is not valid.");
        return -1;
    }
    return cp < 0x80 ? static_cast<int>(cp) : '?';  // not ASCII: the encoder's "?"
}

std::string StringUtility::Chr(int asciiCode) {
    if (asciiCode < 0 || asciiCode > 255) {
        eng::Log::Error("ASCII Code is not valid.");
        return "";
    }
    // Codes 128 to 255 give "?", since a lone byte of that range would not be valid UTF-8. Code 0
    // gives a string of one zero character, not an empty one.
    return std::string(1, asciiCode < 0x80 ? static_cast<char>(asciiCode) : '?');
}

std::string StringUtility::FilterEmoji(std::string_view text) {
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        // Undecodable bytes are dropped here; the loop goes on because the decoder has already
        // moved pos.
        if (!eng::unicode::DecodeUtf8(text, pos, cp)) continue;
        if (!IsFiltered(cp)) eng::unicode::AppendUtf8(out, cp);
    }
    return out;
}

bool StringUtility::IsFilterEmoji(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        // Stops at the first thing FilterEmoji would drop, without building a new text.
        if (!eng::unicode::DecodeUtf8(text, pos, cp) || IsFiltered(cp)) return true;
    }
    return false;
}

// Cuts the key by the prefix's length alone and does not compare the prefix, so the caller must
// have matched it. The digit scan stops at the end of the head and cannot eat into a prefix that
// itself ends in digits: "a12" with prefix "a1" gives "a1", "" and "2".
StringUtility::Segments StringUtility::Get3Segment(std::string_view key, std::string_view prefix) {
    size_t head = std::min(prefix.size(), key.size());
    size_t digitsAt = key.size();
    while (digitsAt > head && key[digitsAt - 1] >= '0' && key[digitsAt - 1] <= '9') --digitsAt;
    return {std::string(key.substr(0, head)), std::string(key.substr(head, digitsAt - head)),
            std::string(key.substr(digitsAt))};
}
