#pragma once
// A texture that glyph coverage images are packed into, row by row (white, the coverage
// in alpha). It starts small, doubles when full, and is cleared once at its largest.
// Growing or clearing bumps revision(): uvs handed out before no longer hold.
#include <cstdint>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace eng {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int initialSize = 256, int maxSize = 2048);

    // Copies a w x h coverage image (rows from the top, `pitch` bytes apart) in; the
    // pixel rectangle it got (origin top left) goes to `placed`. False when it cannot fit
    // even in an empty atlas of the largest size. When revision() changed, entries placed
    // before moved in uv terms (a growth) or are gone (a clear).
    bool Add(int w, int h, const uint8_t* alpha, int pitch, Rect& placed);
    void Clear();
    // Texture coordinates (origin bottom left) of a pixel rectangle.
    Rect UvOf(Rect pixels) const;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    uint32_t revision() const { return revision_; }
    // Bumped only by clears: pixel rectangles from before are gone.
    uint32_t clears() const { return clears_; }

private:
    bool Place(int w, int h, int& x, int& y);
    bool Grow();

    std::shared_ptr<Texture> texture_;
    int maxSize_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    uint32_t revision_ = 0;
    uint32_t clears_ = 0;
};

}  // namespace eng
