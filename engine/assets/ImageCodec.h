#pragma once
// PNG and JPG in memory <-> textures. PNG reads as RGBA32, JPG as RGB24.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace eng {

// Pictures larger than this on either side are refused before anything is allocated.
constexpr int kMaxImageSide = 8192;

// Nothing, with `error` filled, for bytes that are not a readable PNG or JPG.
std::shared_ptr<Texture> DecodeImage(const uint8_t* data, size_t size, std::string& error);
inline std::shared_ptr<Texture> DecodeImage(const std::vector<uint8_t>& bytes, std::string& error) {
    return DecodeImage(bytes.data(), bytes.size(), error);
}
// The library's reading alone: what our PNG reader does not take, and the reference the
// two are compared against.
std::shared_ptr<Texture> DecodeImageWithLibrary(const uint8_t* data, size_t size,
                                                std::string& error);

// Draws an SVG picture at the size its root element gives (the packer turns authored SVG
// art into PNG this way, so the game only ever reads PNG and JPG).
std::shared_ptr<Texture> RasterizeSvg(const std::vector<uint8_t>& bytes, std::string& error);

std::optional<std::vector<uint8_t>> EncodePng(const Texture& texture, std::string& error);
// quality 1..100
std::optional<std::vector<uint8_t>> EncodeJpg(const Texture& texture, int quality,
                                              std::string& error);

}  // namespace eng
