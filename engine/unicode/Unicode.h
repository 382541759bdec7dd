#pragma once
// UTF-8 walking, backslash escapes, and the few Unicode character facts the game asks about.
#include <string>
#include <string_view>

namespace eng::unicode {

// Reads the code point at `pos` and moves past it. An invalid sequence (stray byte,
// overlong form, surrogate, past U+10FFFF, cut short) gives false and skips one byte.
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);

// Replaces each backslash escape by the character it stands for: \n \t \r \f \v \a \b
// \e, \xHH, \uHHHH (pairs of surrogates joined, a lone half read as U+FFFD), and a
// backslash before any other character gives that character. A lone backslash at the end
// stays.
std::string Unescape(std::string_view text);

// General category Cn: no character is assigned to the code point (noncharacters too).
bool IsUnassigned(char32_t codePoint);
// General category Co: private use.
bool IsPrivateUse(char32_t codePoint);

}  // namespace eng::unicode
