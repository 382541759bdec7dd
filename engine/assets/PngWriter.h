#pragma once
// Our PNG writer, for speed: rows filtered "up" and deflated at zlib's fastest level, which
// suits flat UI pictures, in bands of rows on several cores (a full 1080 x 1920 frame in a
// few milliseconds). Any PNG reader reads it; the pixels are exactly the texture's. A
// private "baND" chunk lists the bands, which our reader (PngReader.h) inflates side by side.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace eng {

// RGBA32 or RGB24 pixels, rows from the top. Nothing, with `error` filled, when zlib fails.
std::optional<std::vector<uint8_t>> WritePng(const Texture& texture, std::string& error);

}  // namespace eng
