#pragma once
// Composite formatting with numbered holes: "{0}", "{1:D2}", "{0:F1}", "{{" and "}}".
// Texts of the game are written this way, so the helper keeps them as authored.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class FormatArg {
public:
    enum class Kind { Int, UInt, Double, Text };
    FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
    FormatArg(bool b) : kind_(Kind::Text), text_(b ? "True" : "False") {}
    FormatArg(char c) : kind_(Kind::Text), text_(1, c) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> &&
                                            !std::is_same_v<T, bool> && !std::is_same_v<T, char>,
                                        int> = 0>
    FormatArg(T v) : kind_(Kind::Int), i_(static_cast<int64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> &&
                                            !std::is_same_v<T, bool>,
                                        int> = 0>
    FormatArg(T v) : kind_(Kind::UInt), u_(static_cast<uint64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T v) : kind_(Kind::Double), d_(static_cast<double>(v)), isFloat_(sizeof(T) == 4) {}

    // Writes the value with a format spec such as "D2", "F1", "N0" or "" (default form).
    std::string Render(std::string_view spec) const;

private:
    Kind kind_;
    std::string text_;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    bool isFloat_ = false;
};

std::string FormatList(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    return FormatList(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

// Shortest text that reads back as the same value, as the game's default number form.
std::string FloatToText(float v);
std::string DoubleToText(double v);

}  // namespace eng
