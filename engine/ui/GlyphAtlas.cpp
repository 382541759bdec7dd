/*
 * Packs glyph images into rows of one texture and reports the pixel rectangle each one got. Add()
 * asks Place() for a spot, calls Grow() while there is none, and at the largest size calls Clear()
 * and starts again. Pixel rectangles outlive a growth but not a clear, while texture coordinates
 * outlive neither, hence the two counters.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/World.h"

namespace eng {
namespace {
constexpr int kPad = 1;  // keeps neighbours out of filtered samples
}

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize) : maxSize_(std::max(initialSize, maxSize)) {
    texture_ = Texture::Create(initialSize, initialSize, PixelFormat::RGBA32);
    texture_->name = "glyph atlas";
    // White everywhere; coverage goes into alpha.
    for (size_t i = 0; i < texture_->pixels.size(); i += 4)
        std::memset(&texture_->pixels[i], 255, 3);
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    int W = texture_->width, H = texture_->height;
    // A glyph that would run past the right edge opens a new row below the tallest glyph of this
    // one: in a 256 wide atlas with shelfX_ at 250, a width of 10 needs 261. A row opened by a
    // failed call stays open for the retry after Grow().
    if (shelfX_ + w + kPad > W) {
        shelfY_ += shelfH_ + kPad;
        shelfX_ = kPad;
        shelfH_ = 0;
    }
    if (shelfX_ + w + kPad > W || shelfY_ + h + kPad > H) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

bool GlyphAtlas::Grow() {
    int W = texture_->width, H = texture_->height;
    if (W >= maxSize_ && H >= maxSize_) return false;
    // Height first, so rows already placed keep their x.
    int nw = W, nh = H;
    // 256 x 256 becomes 256 x 512, then 512 x 512.
    if (H <= W)
        nh = std::min(maxSize_, H * 2);
    else
        nw = std::min(maxSize_, W * 2);
    PixelBytes px(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
    // Copied row by row, since a wider atlas has a longer row stride.
    for (int y = 0; y < H; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * static_cast<size_t>(nw) * 4],
                    &texture_->pixels[static_cast<size_t>(y) * static_cast<size_t>(W) * 4],
                    static_cast<size_t>(W) * 4);
    texture_->pixels = std::move(px);
    texture_->width = nw;
    texture_->height = nh;
    ++texture_->revision;
    ++revision_;
    // Texts placed on the old atlas must be drawn again.
    if (World* w = World::Current()) w->NoteSceneChange();
    return true;
}

void GlyphAtlas::Clear() {
    // The colour bytes stay white, so zeroing the alpha is enough.
    for (size_t i = 3; i < texture_->pixels.size(); i += 4) texture_->pixels[i] = 0;
    shelfX_ = kPad;
    shelfY_ = kPad;
    shelfH_ = 0;
    ++texture_->revision;
    ++revision_;
    ++clears_;
    if (World* w = World::Current()) w->NoteSceneChange();
}

bool GlyphAtlas::Add(int w, int h, const uint8_t* alpha, int pitch, Rect& placed) {
    if (w <= 0 || h <= 0 || w + 2 * kPad > maxSize_ || h + 2 * kPad > maxSize_) return false;
    int x = 0, y = 0;
    bool cleared = false;
    while (!Place(w, h, x, y)) {
        if (Grow()) continue;
        if (cleared) return false;
        Clear();
        cleared = true;
    }
    int W = texture_->width;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            texture_->pixels[(static_cast<size_t>(y + row) * static_cast<size_t>(W) +
                              static_cast<size_t>(x + col)) *
                                 4 +
                             3] = alpha[static_cast<size_t>(row) * static_cast<size_t>(pitch) +
                                        static_cast<size_t>(col)];
    // revision_ stays as it is: new pixels leave the uvs given out earlier valid.
    ++texture_->revision;
    placed = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
              static_cast<float>(h)};
    return true;
}

Rect GlyphAtlas::UvOf(Rect p) const {
    auto W = static_cast<float>(texture_->width);
    auto H = static_cast<float>(texture_->height);
    // The y axis flips here: in a 256 high atlas, a glyph at y 1 and 20 high gets 1 - 21 / 256,
    // its bottom edge.
    return {p.x / W, 1 - (p.y + p.height) / H, p.width / W, p.height / H};
}

}  // namespace eng
