#include "game/live/CommentLines.h"

#include <vector>

#include "engine/unicode/Unicode.h"

namespace CommentLines {

std::string Break(std::string_view text) {
    // Where each character starts, in bytes, and the end.
    std::vector<size_t> starts;
    for (size_t pos = 0; pos < text.size();) {
        starts.push_back(pos);
        char32_t cp = 0;
        eng::unicode::DecodeUtf8(text, pos, cp);
    }
    const size_t count = starts.size();
    starts.push_back(text.size());
    std::string out;
    out.reserve(text.size() + text.size() / kBreakEvery + 1);
    // Positions count in the text as it grows: each break is one character more, so after
    // the first line of 28 every line holds 27. A break goes only before a character, never
    // at the end.
    size_t position = 0;  // characters (breaks included) written so far
    for (size_t i = 0; i < count; ++i) {
        if (position > 0 && position % kBreakEvery == 0) {
            out += '\n';
            ++position;
        }
        out.append(text.substr(starts[i], starts[i + 1] - starts[i]));
        ++position;
    }
    return out;
}

}  // namespace CommentLines
