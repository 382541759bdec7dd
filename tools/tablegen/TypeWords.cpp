/*
 * Turns a type word into a ColumnType, then works from that in two directions: it spells the C++
 * types and conversion expressions of the generated code, and it checks cell texts against the
 * type. ResolveTypeWord comes first, since the other functions trust its rank of 0 to 2 and its
 * checked enumeration name. Cells nest by separator: "&" between inner lists, "|" between
 * elements, "," between the numbers of one vector or colour. The checks return a reason on failure
 * and nothing on success.
 */
#include "tools/tablegen/TypeWords.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace tablegen {
namespace {

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Gives one part more than there are separators, so the result is never empty: "" gives one empty
// part and "1,2," gives "1", "2" and "". Callers depend on those empty parts to notice a missing
// value.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = s.find(sep, start);
        if (end == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct BaseInfo {
    const char* word;
    BaseType base;
    const char* element;  // C++ element type
    const char* wrapper;  // wrapper of one inner list
    const char* parser;   // StringUtility parser stem, "" for the text itself
};

// Words stand in lower case because ResolveTypeWord compares them with a lowered word. Enum has no
// row: its C++ name comes from the sheet, not from a table.
constexpr std::array<BaseInfo, 10> kBases{{
    {"int", BaseType::Int, "int", "IntArr", "Int"},
    {"float", BaseType::Float, "float", "FloatArr", "Float"},
    {"bool", BaseType::Bool, "bool", "BoolArr", "Bool"},
    {"string", BaseType::String, "std::string", "StringArr", "String"},
    {"vector2", BaseType::Vector2, "eng::Vec2", "Vector2Arr", "Vector2"},
    {"vector3", BaseType::Vector3, "eng::Vec3", "Vector3Arr", "Vector3"},
    {"vector2int", BaseType::Vector2Int, "Vector2Int", "Vector2IntArr", "Vector2Int"},
    {"vector3int", BaseType::Vector3Int, "Vector3Int", "Vector3IntArr", "Vector3Int"},
    {"color", BaseType::Color, "eng::Color", "ColorArr", "Color"},
    {"color32", BaseType::Color32, "Color32", "Color32Arr", "Color32"},
}};

// Null for BaseType::Enum, so callers must deal with enumerations before they use the result.
const BaseInfo* InfoOf(BaseType base) {
    for (const auto& b : kBases)
        if (b.base == base) return &b;
    return nullptr;
}

// The text is scanned by hand before from_chars sees it, because from_chars also takes words such
// as "inf" and "nan". Blanks around the number are allowed; anything else left over is refused.
bool ParseFloatStrict(std::string_view text, float* out = nullptr) {
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
    // fail.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        // An exponent mark needs digits after it; "1e" and "1e+" are refused.
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    // from_chars takes a leading minus but no plus. The scan has already made sure that no second
    // sign follows.
    if (s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The shape can be right and the value still too large for a float: "1e99" ends here.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    if (out) *out = v;
    return true;
}

bool ParseBoolStrict(std::string_view text) {
    std::string w = Lower(Trim(text));
    return w == "true" || w == "false";
}

// Checks a comma-joined group of numbers. `maxValue` counts only for integers, and 0 means no
// limit, so negative numbers pass then; a positive value sets the range 0 to maxValue. Every
// failure gives the same text, `what`, which describes the whole form.
std::optional<std::string> CheckNumbers(std::string_view cell, size_t minParts, size_t maxParts,
                                        bool integers, int maxValue, const char* what) {
    auto parts = Split(cell, ',');
    // The count alone does not catch every stray comma: "1,2,3," has four parts, which a colour
    // allows, and fails below on its empty fourth part.
    if (parts.size() < minParts || parts.size() > maxParts) return std::string(what);
    for (auto p : parts) {
        if (integers) {
            auto v = ParseInt32(p);
            if (!v || (maxValue > 0 && (*v < 0 || *v > maxValue))) return std::string(what);
        } else if (!ParseFloatStrict(p)) {
            return std::string(what);
        }
    }
    return std::nullopt;
}

// Judges one value. CheckCell and CheckList deal with empty text before calling, so an empty
// string is not a normal input here; a cell of blanks does arrive, and fails for every type but
// text.
std::optional<std::string> CheckScalar(std::string_view cell, BaseType base) {
    switch (base) {
        case BaseType::String:
            return std::nullopt;
        case BaseType::Int:
            if (ParseInt32(cell)) return std::nullopt;
            return "not a whole number in the 32-bit range";
        case BaseType::Float:
            if (ParseFloatStrict(cell)) return std::nullopt;
            return "not a decimal number";
        case BaseType::Bool:
            if (ParseBoolStrict(cell)) return std::nullopt;
            return "a flag is written true or false";
        case BaseType::Vector2:
            return CheckNumbers(cell, 2, 2, false, 0, "a 2-vector is two numbers joined by \",\"");
        case BaseType::Vector3:
            return CheckNumbers(cell, 3, 3, false, 0,
                                "a 3-vector is three numbers joined by \",\"");
        case BaseType::Vector2Int:
            return CheckNumbers(cell, 2, 2, true, 0,
                                "an integer 2-vector is two whole numbers joined by \",\"");
        case BaseType::Vector3Int:
            return CheckNumbers(cell, 3, 3, true, 0,
                                "an integer 3-vector is three whole numbers joined by \",\"");
        case BaseType::Color:
            return CheckNumbers(cell, 3, 4, false, 0,
                                "a colour is three or four numbers (r,g,b[,a]) joined by \",\"");
        case BaseType::Color32:
            return CheckNumbers(cell, 3, 4, true, 255,
                                "a 32-bit colour is three or four whole numbers from 0 to 255 "
                                "joined by \",\"");
        // Only the form is checked. Whether the enumeration has such a member is not known here.
        case BaseType::Enum: {
            std::string_view t = Trim(cell);
            if (IsIdentifier(t) || ParseInt32(t)) return std::nullopt;
            return "an enumeration value is a member name or a whole number";
        }
    }
    return std::nullopt;
}

// Asked only for single values; an empty cell in a list column is an empty list whatever its
// element type.
bool EmptyIsFine(BaseType base) {
    // An empty vector reads as zero with a warning at every load: make the author write it.
    return base != BaseType::Vector2 && base != BaseType::Vector3 && base != BaseType::Vector2Int &&
           base != BaseType::Vector3Int;
}

// Checks one level of list. For int, "1|2" passes, "1||2" and "1|" fail on an empty element, and
// "" is a list of no elements.
std::optional<std::string> CheckList(std::string_view cell, BaseType base) {
    if (cell.empty()) return std::nullopt;
    for (auto element : Split(cell, '|')) {
        // Any text is a valid text element, the empty one included, so "a||b" is a list of three.
        if (base == BaseType::String) continue;
        if (element.empty())
            return "an empty value in a list (two \"|\" in a row or one at an end)";
        if (auto err = CheckScalar(element, base)) return "in the list: " + *err;
    }
    return std::nullopt;
}

}  // namespace

// Reads the whole trimmed text as a decimal int or gives nothing. "12x" fails because from_chars
// stops before the end, and "2147483648" because it overflows.
std::optional<int> ParseInt32(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') {
        s.remove_prefix(1);
        // With the plus gone, from_chars would read "+-5" as -5, so a minus in this place is
        // refused.
        if (s.empty() || s.front() == '-') return std::nullopt;
    }
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// ASCII letters, digits and "_" only, with no digit first. Keywords and reserved names pass here
// and have their own tests.
bool IsIdentifier(std::string_view name) {
    if (name.empty()) return false;
    auto first = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (!first(name[0])) return false;
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return first(c) || (c >= '0' && c <= '9'); });
}

bool IsCppKeyword(std::string_view name) {
    // Keywords, alternative tokens, and names the standard headers define as macros.
    static constexpr std::string_view kWords[] = {
        "alignas",       "alignof",     "and",
        "and_eq",        "asm",         "auto",
        "bitand",        "bitor",       "bool",
        "break",         "case",        "catch",
        "char",          "char8_t",     "char16_t",
        "char32_t",      "class",       "compl",
        "concept",       "const",       "consteval",
        "constexpr",     "constinit",   "const_cast",
        "continue",      "co_await",    "co_return",
        "co_yield",      "decltype",    "default",
        "delete",        "do",          "double",
        "dynamic_cast",  "else",        "enum",
        "explicit",      "export",      "extern",
        "false",         "float",       "for",
        "friend",        "goto",        "if",
        "inline",        "int",         "long",
        "mutable",       "namespace",   "new",
        "noexcept",      "not",         "not_eq",
        "nullptr",       "operator",    "or",
        "or_eq",         "private",     "protected",
        "public",        "register",    "reinterpret_cast",
        "requires",      "return",      "short",
        "signed",        "sizeof",      "static",
        "static_assert", "static_cast", "struct",
        "switch",        "template",    "this",
        "thread_local",  "throw",       "true",
        "try",           "typedef",     "typeid",
        "typename",      "union",       "unsigned",
        "using",         "virtual",     "void",
        "volatile",      "wchar_t",     "while",
        "xor",           "xor_eq",      "final",
        "override",      "import",      "module",
        "NULL",          "EOF",         "errno",
        "assert",        "stdin",       "stdout",
        "stderr",        "offsetof",    "setjmp",
        "va_arg",        "va_start",    "va_end",
        "va_copy",       "BUFSIZ",      "CHAR_BIT",
        "INT_MAX",       "INT_MIN",     "UINT_MAX",
        "SIZE_MAX",      "RAND_MAX",    "EXIT_SUCCESS",
        "EXIT_FAILURE",  "linux",       "unix",
        "major",         "minor",       "std"};
    // The match is exact and minds case: "class" is found, "Class" is not.
    return std::find(std::begin(kWords), std::end(kWords), name) != std::end(kWords);
}

bool IsReservedIdentifier(std::string_view name) {
    // A lone "_" and "_a" are allowed; "_A" and "a__b" are not.
    if (name.find("__") != std::string_view::npos) return true;
    return name.size() >= 2 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z';
}

// Sets either `type` or `error`, never both. Enumerations are tried first on the word as written,
// because their type name must keep its case; other words are lowered. An unknown word of good
// shape is not an error but becomes a text column.
TypeWordResult ResolveTypeWord(std::string_view raw) {
    TypeWordResult r;
    std::string_view word = Trim(raw);
    if (word.empty()) {
        r.error = "empty type word";
        return r;
    }
    // Every word that begins with "enum" is settled in this branch, so "enumx" is refused here and
    // does not fall back to text.
    if (word.substr(0, 4) == "enum") {
        std::string_view rest = word.substr(4);
        int rank = 0;
        // "enum[][]|Kind" loses two "[]", giving rank 2, and leaves "|Kind" for the test below.
        // Requiring "|" at this point also refuses blanks and stray letters between the parts.
        while (rest.substr(0, 2) == "[]") {
            ++rank;
            rest.remove_prefix(2);
        }
        if (rank > 2 || rest.empty() || rest[0] != '|') {
            r.error = "an enumeration is written enum|Type, enum[]|Type or enum[][]|Type";
            return r;
        }
        std::string_view name = rest.substr(1);
        // The name is pasted into generated C++ as it stands, so it has to be usable there as a
        // type name.
        if (!IsIdentifier(name) || IsCppKeyword(name) || IsReservedIdentifier(name)) {
            r.error = "the enumeration's type name must be a plain C++ identifier";
            return r;
        }
        ColumnType t;
        t.base = BaseType::Enum;
        t.rank = rank;
        t.enumName = std::string(name);
        t.canonical = "enum";
        for (int i = 0; i < rank; ++i) t.canonical += "[]";
        t.canonical += "|" + t.enumName;
        r.type = std::move(t);
        return r;
    }
    std::string lower = Lower(word);
    // `w` is a view into `lower`, which therefore has to stay alive and unchanged until the end of
    // the function.
    std::string_view w = lower;
    int rank = 0;
    // Levels are taken off the end: "Float[][]" becomes "float" with rank 2. Counting goes on past
    // two so that a third level is refused instead of being left in the name.
    while (w.size() >= 2 && w.substr(w.size() - 2) == "[]") {
        ++rank;
        w.remove_suffix(2);
    }
    bool shapeOk = rank <= 2 && !w.empty() && w[0] >= 'a' && w[0] <= 'z' &&
                   std::all_of(w.begin(), w.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
                   });
    if (!shapeOk) {
        r.error =
            "a type word is a name with at most two \"[]\" (for example int, string[], "
            "float[][])";
        return r;
    }
    ColumnType t;
    t.rank = rank;
    auto known =
        std::find_if(kBases.begin(), kBases.end(), [&](const BaseInfo& b) { return w == b.word; });
    // The rank is dropped along with the unknown word: "long[]" gives a plain text column whose
    // cells are not split at "|". `textFallback` lets a caller tell this from a column declared as
    // "string".
    if (known == kBases.end()) {
        t.base = BaseType::String;
        t.rank = 0;
        t.textFallback = true;
        t.canonical = "string";
    } else {
        t.base = known->base;
        t.canonical = known->word;
        for (int i = 0; i < rank; ++i) t.canonical += "[]";
    }
    r.type = std::move(t);
    return r;
}

std::string ElementTypeName(const ColumnType& type) {
    // An enumeration has to return here, since InfoOf gives null for it and the next line reads
    // through the pointer.
    if (type.base == BaseType::Enum) return type.enumName;
    return InfoOf(type.base)->element;
}

std::string WrapperTypeName(const ColumnType& type) {
    if (type.base == BaseType::Enum) return "EnumArr<" + type.enumName + ">";
    return InfoOf(type.base)->wrapper;
}

// Only the outer level of a list of lists is a vector of wrappers: "int[]" becomes
// std::vector<int>, "int[][]" becomes std::vector<IntArr>.
std::string CodeTypeName(const ColumnType& type) {
    if (type.rank == 0) return ElementTypeName(type);
    if (type.rank == 1) return "std::vector<" + ElementTypeName(type) + ">";
    return "std::vector<" + WrapperTypeName(type) + ">";
}

// `cell` is the C++ expression that will hold the text at run time, not the text itself. With the
// expression s, "float[][]" gives StringUtility::StringToFloatArray2D(s) and "enum[]|Kind" gives
// StringUtility::StringToEnumArray<Kind>(s).
std::string CellConvertCode(std::string_view cell, const ColumnType& type) {
    std::string arg = "(" + std::string(cell) + ")";
    if (type.rank == 0 && type.base == BaseType::String) return "std::string" + arg;
    std::string fn = "StringUtility::StringTo";
    fn += type.base == BaseType::Enum ? "Enum" : InfoOf(type.base)->parser;
    // Rank 2 passes both tests, so "Array" and "2D" are joined in that order.
    if (type.rank >= 1) fn += "Array";
    if (type.rank == 2) fn += "2D";
    if (type.base == BaseType::Enum) fn += "<" + type.enumName + ">";
    return fn + arg;
}

// Looks at the base type alone; for a list column the text is the default of one element, not of
// the list.
std::string DefaultValueCode(const ColumnType& type) {
    switch (type.base) {
        case BaseType::Int:
            return "0";
        case BaseType::Float:
            return "0.0f";
        case BaseType::Bool:
            return "false";
        case BaseType::String:
            return "std::string()";
        case BaseType::Color:
            return "eng::Color(0, 0, 0, 0)";
        case BaseType::Color32:
            return "Color32{0, 0, 0, 0}";
        case BaseType::Enum:
            return type.enumName + "{}";
        // The vector types land here and become, for example, eng::Vec2{}.
        default:
            return ElementTypeName(type) + "{}";
    }
}

bool ReturnsByReference(const ColumnType& type) {
    return type.rank > 0 || type.base == BaseType::String;
}

// Splits from the outside in. For "int[][]" the cell "1|2&3" gives the inner lists "1|2" and "3",
// each passed to CheckList. Emptiness is judged on the text as given: a cell of one blank is not
// empty, and is then refused as a number.
std::optional<std::string> CheckCell(std::string_view cell, const ColumnType& type) {
    if (type.rank == 0) {
        if (cell.empty()) {
            if (EmptyIsFine(type.base)) return std::nullopt;
            return "an empty vector cell (write its numbers, for example 0,0)";
        }
        return CheckScalar(cell, type.base);
    }
    if (type.rank == 1) return CheckList(cell, type.base);
    // An empty cell is an outer list with nothing in it; without this return, Split would hand on
    // one empty part and the cell would be refused.
    if (cell.empty()) return std::nullopt;
    for (auto inner : Split(cell, '&')) {
        // CheckList takes an empty text for an empty list, so "1&&2" has to be caught before that
        // call. Text columns may hold empty inner lists.
        if (type.base != BaseType::String && inner.empty())
            return "an empty list in a list of lists (two \"&\" in a row or one at an end)";
        if (auto err = CheckList(inner, type.base)) return err;
    }
    return std::nullopt;
}

}  // namespace tablegen
