#pragma once
// The line breaks of a viewer comment: a "\n" at every 28th position of the growing text,
// so the first line holds 28 characters and every further one 27; a text of 28 or fewer
// stays on one line. Characters are counted, not bytes: a UTF-8 sequence is never split
// (a byte that is not valid UTF-8 counts as one character and is kept as it is).
#include <string>
#include <string_view>

namespace CommentLines {

constexpr size_t kBreakEvery = 28;

std::string Break(std::string_view text);

}  // namespace CommentLines
