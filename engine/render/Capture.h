#pragma once
// Screen pixels into pictures: a region of a drawn frame as an RGB24 texture, a sprite over
// a whole texture, and PNG / JPG files (encoded and decoded through ImageCodec).
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/RenderBackend.h"

namespace eng::render {

// `region` of `frame` (RGBA32 or RGB24, rows from the top) as a new RGB24 texture, rows
// from the top. The region counts from the frame's bottom-left corner, as screen pixels
// do; it must be non-empty and lie inside the frame.
std::shared_ptr<Texture> ReadRegion(const Texture& frame, PixelRect region, std::string& error);

// A sprite over the whole texture, pivot at its centre (none for no texture).
std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> texture);

// Writes the picture to `path` (through a temporary file beside it, so a failed write
// never leaves half a file under the name). False with `error` on failure.
bool SavePng(const Texture& texture, const std::string& path, std::string& error);
// quality 1..100
bool SaveJpg(const Texture& texture, const std::string& path, int quality, std::string& error);
// A PNG (as RGBA32) or JPG (as RGB24) file; nothing, with `error`, when unreadable.
std::shared_ptr<Texture> LoadImageFile(const std::string& path, std::string& error);

}  // namespace eng::render
