#include "engine/assets/Asset.h"

#include <algorithm>

namespace eng {

static uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
               static_cast<size_t>(BytesPerPixel());
    float a = format == PixelFormat::RGBA32 ? pixels[i + 3] / 255.0f : 1.0f;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, a};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
               static_cast<size_t>(BytesPerPixel());
    pixels[i] = ToByte(c.r);
    pixels[i + 1] = ToByte(c.g);
    pixels[i + 2] = ToByte(c.b);
    if (format == PixelFormat::RGBA32) pixels[i + 3] = ToByte(c.a);
    ++revision;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, PixelFormat format) {
    auto t = std::make_shared<Texture>();
    t->width = std::max(0, width);
    t->height = std::max(0, height);
    t->format = format;
    // Zero as allocated: no pass over the bytes, and no page touched until it is written.
    t->pixels.resize(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) *
                     static_cast<size_t>(t->BytesPerPixel()));
    return t;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       Vec4 border) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->border = border;
    return s;
}

void BytesAsset::Unload() {
    std::vector<uint8_t>().swap(bytes);
    Asset::Unload();
}

void Texture::Unload() {
    PixelBytes().swap(pixels);
    width = 0;
    height = 0;
    ++revision;
    Asset::Unload();
}

void Sprite::Unload() {
    texture.reset();
    Asset::Unload();
}

}  // namespace eng
