/*
 * Offers the conversions from cell text to typed values, and defines the templates in place
 * because each caller instantiates them for its own types. Enum cells are trimmed, then matched by
 * number or by name against the EnumInfo of the type, which must be specialised before use. Join
 * goes the other way, from values to text. GetValuesWithoutPrefix picks keys by prefix and leaves
 * the cutting to Get3Segment. The functions are all static and the class has no data members, so
 * no object is needed.
 */
#pragma once
// Cell parsers of the config tables and a few text helpers. Parsers never fail: a number
// that does not parse reads as 0 (false for flags), vectors and colours fall back to
// their defaults with a warning, enumerations to their default with an error.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "game/tables/TableTypes.h"
#include "game/util/OrderedMap.h"

// The default separators nest as '&' outside '|' outside ','. The outer split runs first and knows
// nothing of the inner levels, so a caller that passes its own separators must use a different one
// for each level.
class StringUtility {
public:
    // --- scalars ---
    static uint8_t StringToByte(std::string_view text);
    // White space around the number and one leading plus are accepted: " +7 " gives 7.
    static int StringToInt(std::string_view text);
    static float StringToFloat(std::string_view text);
    static bool StringToBool(std::string_view text);

    // --- lists ("|" between values; an empty text gives no list) ---
    static std::vector<std::string> StringToStringArray(std::string_view text,
                                                        char separator = '|');
    // A piece that does not parse stays in the list as 0, so indices match the positions in the
    // cell: "1|x|3" gives 1, 0, 3.
    static std::vector<int> StringToIntArray(std::string_view text, char separator = '|');
    static std::vector<float> StringToFloatArray(std::string_view text, char separator = '|');
    static std::vector<bool> StringToBoolArray(std::string_view text, char separator = '|');

    // --- lists of lists ("&" between lists, "|" inside one) ---
    static std::vector<StringArr> StringToStringArray2D(std::string_view text,
                                                        char separator1 = '&',
                                                        char separator2 = '|');
    // "1|2&3" gives {1, 2} and {3}.
    static std::vector<IntArr> StringToIntArray2D(std::string_view text, char separator1 = '&',
                                                  char separator2 = '|');
    static std::vector<FloatArr> StringToFloatArray2D(std::string_view text, char separator1 = '&',
                                                      char separator2 = '|');
    static std::vector<BoolArr> StringToBoolArray2D(std::string_view text, char separator1 = '&',
                                                    char separator2 = '|');

    // --- vectors ("," between the numbers) ---
    static eng::Vec2 StringToVector2(std::string_view text, char separator = ',');
    static eng::Vec3 StringToVector3(std::string_view text, char separator = ',');
    static Vector2Int StringToVector2Int(std::string_view text, char separator = ',');
    static Vector3Int StringToVector3Int(std::string_view text, char separator = ',');
    static std::vector<eng::Vec2> StringToVector2Array(std::string_view text, char separator1 = '|',
                                                       char separator2 = ',');
    static std::vector<eng::Vec3> StringToVector3Array(std::string_view text, char separator1 = '|',
                                                       char separator2 = ',');
    static std::vector<Vector2Int> StringToVector2IntArray(std::string_view text,
                                                           char separator1 = '|',
                                                           char separator2 = ',');
    static std::vector<Vector3Int> StringToVector3IntArray(std::string_view text,
                                                           char separator1 = '|',
                                                           char separator2 = ',');
    static std::vector<Vector2Arr> StringToVector2Array2D(std::string_view text,
                                                          char separator1 = '&',
                                                          char separator2 = '|',
                                                          char separator3 = ',');
    static std::vector<Vector3Arr> StringToVector3Array2D(std::string_view text,
                                                          char separator1 = '&',
                                                          char separator2 = '|',
                                                          char separator3 = ',');
    static std::vector<Vector2IntArr> StringToVector2IntArray2D(std::string_view text,
                                                                char separator1 = '&',
                                                                char separator2 = '|',
                                                                char separator3 = ',');
    static std::vector<Vector3IntArr> StringToVector3IntArray2D(std::string_view text,
                                                                char separator1 = '&',
                                                                char separator2 = '|',
                                                                char separator3 = ',');

    // --- colours ("r,g,b[,a]"; white when empty or short) ---
    static eng::Color StringToColor(std::string_view text, char separator = ',');
    // Takes byte channels, so its cells are not interchangeable with those of StringToColor, whose
    // missing alpha is 1 rather than 255.
    static Color32 StringToColor32(std::string_view text, char separator = ',');
    static std::vector<eng::Color> StringToColorArray(std::string_view text, char separator1 = '|',
                                                      char separator2 = ',');
    static std::vector<Color32> StringToColor32Array(std::string_view text, char separator1 = '|',
                                                     char separator2 = ',');
    static std::vector<ColorArr> StringToColorArray2D(std::string_view text, char separator1 = '&',
                                                      char separator2 = '|', char separator3 = ',');
    static std::vector<Color32Arr> StringToColor32Array2D(std::string_view text,
                                                          char separator1 = '&',
                                                          char separator2 = '|',
                                                          char separator3 = ',');

    // --- enumerations (see EnumInfo in TableTypes.h) ---
    template <class E>
    static E StringToEnum(std::string_view text);
    template <class E>
    static std::vector<E> StringToEnumArray(std::string_view text, char separator = '|');
    template <class E>
    static std::vector<EnumArr<E>> StringToEnumArray2D(std::string_view text, char separator1 = '&',
                                                       char separator2 = '|');

    // --- other text helpers ---
    // "<color=#RRGGBBAA>text</color>"; channels 0..1.
    static std::string AddColor(std::string_view text, float r, float g, float b, float a);
    // Joins the texts inside one tag rather than giving each its own.
    static std::string AddColor(std::string_view text1, std::string_view text2, float r, float g,
                                float b, float a);
    static std::string AddColor(std::string_view text1, std::string_view text2,
                                std::string_view text3, float r, float g, float b, float a);
    // Cuts the text where its width (CJK ideographs count 2) would pass `width`.
    static std::string AbbrevStringWithinLength(std::string_view text, int width,
                                                std::string_view suffix);
    static std::string GetRandomString(int length);
    // Full-width ASCII forms and the ideographic space to their plain forms.
    static std::string ToDBC(std::string_view text);
    // Gives -1 and logs an error unless the text is exactly one character up to U+FFFF. A valid
    // character outside ASCII gives 63, the code of "?".
    static int Asc(std::string_view character);
    static std::string Chr(int asciiCode);
    // Removes surrogates (here: bytes that are not UTF-8 and characters past U+FFFF),
    // private-use and unassigned characters, and U+2702 to U+27B0.
    static std::string FilterEmoji(std::string_view text);
    // True when FilterEmoji would remove something from the text; it changes nothing itself.
    static bool IsFilterEmoji(std::string_view text);

    // An empty list gives no value, which keeps it apart from a list holding one empty text, whose
    // result is "".
    template <class T>
    static std::optional<std::string> Join(const std::vector<T>& list,
                                           std::string_view separator = ",");

    // The three parts are consecutive slices of the key, so joined in order they give it back:
    // "item_hp12" with prefix "item_" splits into "item_", "hp" and "12".
    struct Segments {
        std::string prefix, middle, digits;
    };
    static Segments Get3Segment(std::string_view key, std::string_view prefix = "");

    // Entries whose key starts with `prefix`, grouped by the key's trailing digits, each
    // element (middle part of the key, value).
    template <class V>
    static OrderedMap<std::string, std::vector<std::pair<std::string, V>>> GetValuesWithoutPrefix(
        const OrderedMap<std::string, V>& map, std::string_view prefix = "");

    // Splits at every separator, keeping empty pieces.
    static std::vector<std::string_view> Split(std::string_view text, char separator);

private:
    static std::string_view Trim(std::string_view text);
    static void LogEnumError(std::string_view typeName, std::string_view text);
    // Returns a long long so that StringToEnum can compare it with a member's value without
    // narrowing that value to int.
    static std::optional<long long> WholeNumber(std::string_view text);
    template <class T>
    static std::string ToText(const T& value);
};

template <class E>
E StringUtility::StringToEnum(std::string_view text) {
    // An empty cell is an ordinary default and logs nothing. A cell of spaces alone passes this
    // test, is trimmed to nothing, matches no name and is logged as an error.
    if (text.empty()) return E{};
    std::string_view t = Trim(text);
    // A number counts only when some member has that value; otherwise it ends in the error below
    // instead of being cast to an E that has no name. Numeric text is not tried as a name.
    if (auto number = WholeNumber(t)) {
        for (const auto& [name, value] : EnumInfo<E>::members)
            if (static_cast<long long>(value) == *number) return value;
    } else {
        // Names must match in full and in letter case: "gold" does not find "Gold".
        for (const auto& [name, value] : EnumInfo<E>::members)
            if (name == t) return value;
    }
    // Logs the text as it stood in the cell, before trimming, so stray spaces show up in the
    // message.
    LogEnumError(EnumInfo<E>::name, text);
    return E{};
}

// Repeats the loop of MapPieces, which is local to the .cpp and out of reach of a template defined
// here. A wrong name keeps its place as E{} and logs an error; an empty piece, as in "A||B", gives
// E{} silently.
template <class E>
std::vector<E> StringUtility::StringToEnumArray(std::string_view text, char separator) {
    std::vector<E> out;
    if (text.empty()) return out;
    for (auto piece : Split(text, separator)) out.push_back(StringToEnum<E>(piece));
    return out;
}

template <class E>
std::vector<EnumArr<E>> StringUtility::StringToEnumArray2D(std::string_view text, char separator1,
                                                           char separator2) {
    std::vector<EnumArr<E>> out;
    if (text.empty()) return out;
    // An empty piece gives an empty inner list: "A&&B" makes three lists, the middle one with no
    // elements.
    for (auto piece : Split(text, separator1))
        out.push_back(EnumArr<E>{StringToEnumArray<E>(piece, separator2)});
    return out;
}

// Picks the text form at compile time, so only the branch that fits T is instantiated. The order
// counts: bool and floating-point types would also compile with std::to_string but read
// differently there.
template <class T>
std::string StringUtility::ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        // std::to_string would promote a bool to int and give "1" or "0".
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        // std::to_string writes floating-point values with six fixed decimals, so 0.5 would come
        // out as "0.500000".
        return eng::Format("{0}", value);
    } else {
        // Left for integers; a type without a std::to_string overload, such as a struct, fails to
        // compile here.
        return std::to_string(value);
    }
}

template <class T>
std::optional<std::string> StringUtility::Join(const std::vector<T>& list,
                                               std::string_view separator) {
    if (list.empty()) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        // The separator goes before every element but the first, so none trails: 1, 2, 3 gives
        // "1,2,3".
        if (i > 0) out += separator;
        out += ToText(list[i]);
    }
    return out;
}

template <class V>
OrderedMap<std::string, std::vector<std::pair<std::string, V>>>
StringUtility::GetValuesWithoutPrefix(const OrderedMap<std::string, V>& map,
                                      std::string_view prefix) {
    OrderedMap<std::string, std::vector<std::pair<std::string, V>>> out;
    for (const auto& [key, value] : map) {
        // compare stops at the key's end, so a key shorter than the prefix is unequal rather than
        // an error. Get3Segment relies on this test, as it only counts off the prefix's length.
        if (key.compare(0, prefix.size(), prefix) != 0 || key.size() < prefix.size()) continue;
        Segments s = Get3Segment(key, prefix);
        // With prefix "p_", the keys "p_hp1", "p_atk1" and "p_hp2" give group "1" with hp and atk,
        // and group "2" with hp. Keys without trailing digits share the group "", and a key such
        // as "p_12" has an empty middle part. Digits are compared as text, so "1" and "01" are
        // separate groups.
        out[s.digits].emplace_back(s.middle, value);
    }
    return out;
}
