/*
 * Scans JSON text once, without recursion, so ParseJson can refuse deep nesting before the parser
 * runs, and trims the tag from the library's error messages.
 */
#include "engine/core/JsonText.h"

namespace eng {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skipping the escaped character keeps the quote in "a\"[" from ending the string, so
            // that bracket stays uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[" passes and the third "[" fails.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            // A stray closer is the parser's to report; never let it buy depth.
            if (depth > 0) --depth;
        }
    }
    return true;
}

std::string JsonErrorText(const std::exception& e) {
    std::string what = e.what();
    if (what.rfind("[json.", 0) == 0)
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    return what;
}

}  // namespace eng
