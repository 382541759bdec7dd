/*
 * Reads a font face through FreeType and serves measurements and drawn glyphs from caches. Load
 * and FromBytes both go through Make, which fills Impl and opens the face. The face has one active
 * size and one glyph slot, shared by all calls, so Activate must precede any load and the slot
 * must be read before the next one. Glyph measures without rendering; RenderGlyph renders once,
 * trims the bitmap, puts it in the atlas and remembers where.
 */
#include "engine/ui/TtfFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <fstream>
#include <unordered_map>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextGenerator.h"

namespace eng {
namespace {
constexpr int kMaxSize = 512;

// The size takes the upper 32 bits and the character the lower 32, so pairs cannot collide: size 2
// with U+0041 gives 0x200000041.
uint64_t Key(int size, char32_t ch) {
    return (static_cast<uint64_t>(size) << 32) | ch;
}

// 26.6 fixed point to whole pixels, up and down.
int Ceil26(FT_Pos v) {
    // Adding 63 and clearing the low six bits rounds towards positive infinity: 65 (just over one
    // pixel) becomes 128, so 2, while 64 stays 1.
    return static_cast<int>((v + 63) & -64) / 64;
}

std::string FtErrorText(FT_Error e) {
    const char* s = FT_Error_String(e);
    return s ? s : "FreeType error " + std::to_string(e);
}
}  // namespace

struct TtfFont::Impl {
    std::vector<uint8_t> bytes;  // the face reads from these for its whole life
    std::string path;            // a font file read in place, only the tables each size needs
    int faceIndex = 0;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    struct Sized {
        FT_Size size = nullptr;
        FontFaceMetrics metrics;
    };
    // One FreeType size object per clamped size, kept until the library closes, so returning to a
    // size only switches objects.
    std::unordered_map<int, Sized> sizes;
    // The key in `sizes` of the face's current size. 0 means none is known to be active; it never
    // matches a request, as those are clamped to at least 1.
    int activeSize = 0;
    std::unordered_map<uint64_t, GlyphMetrics> metrics;
    // Failed lookups are remembered too, so a character the font lacks is not searched for on each
    // call.
    std::unordered_map<uint64_t, bool> missing;
    struct Placed {
        Rect pixels;
        GlyphMetrics box;
        bool drawable = false;
    };
    // Atlas places by raster size and character, valid only while `placedClears` equals the
    // atlas's own count of clears.
    std::unordered_map<uint64_t, Placed> placed;
    uint32_t placedClears = 0;
    GlyphAtlas atlas;

    // The library takes its face, and the face its sizes, with it.
    ~Impl() {
        // This runs before the members are destroyed, so `bytes` is still there while FreeType
        // closes a face that reads from it.
        if (library) FT_Done_FreeType(library);
    }

    bool Open(std::string& error) {
        FT_Error e = FT_Init_FreeType(&library);
        if (e) {
            library = nullptr;
            error = "FreeType failed to start: " + FtErrorText(e);
            return false;
        }
        e = path.empty() ? FT_New_Memory_Face(library, bytes.data(),
                                              static_cast<FT_Long>(bytes.size()), faceIndex, &face)
                         : FT_New_Face(library, path.c_str(), faceIndex, &face);
        if (e) {
            face = nullptr;
            error = "not a readable font: " + FtErrorText(e);
            return false;
        }
        // Activate scales to arbitrary sizes, which needs outlines; a font of fixed bitmaps alone
        // is refused.
        if (!FT_IS_SCALABLE(face)) {
            error = "not a readable font: it has no outlines";
            return false;
        }
        return Activate(16);
    }

    // Makes `size` the face's current size; false when FreeType cannot scale to it.
    bool Activate(int size) {
        size = std::clamp(size, 1, kMaxSize);
        if (size == activeSize) return true;
        auto it = sizes.find(size);
        if (it == sizes.end()) {
            Sized s;
            if (FT_New_Size(face, &s.size) != 0) return false;
            // FT_Set_Char_Size acts on the active size object, so the new one is activated first.
            // The height is in 1/64 points, and a resolution of 0 means 72 dpi, where a point is a
            // pixel: size 16 is passed as 1024 and gives 16 pixels per em.
            if (FT_Activate_Size(s.size) != 0 || FT_Set_Char_Size(face, 0, size * 64, 0, 0) != 0) {
                FT_Done_Size(s.size);
                // The face may no longer be on the size noted before, so the next call must
                // activate one afresh.
                activeSize = 0;
                return false;
            }
            // The line's metrics from the face's design units, rounded up, at this scale.
            const FT_Fixed scale = face->size->metrics.y_scale;
            // With 2048 units per em at size 16, an ascender of 1900 units scales to 950 in 26.6,
            // about 14.8 pixels, and is stored as 15.
            s.metrics.ascent = static_cast<float>(Ceil26(FT_MulFix(face->ascender, scale)));
            s.metrics.descent = static_cast<float>(-Ceil26(FT_MulFix(face->descender, scale)));
            s.metrics.lineHeight = static_cast<float>(Ceil26(FT_MulFix(face->height, scale)));
            sizes.emplace(size, s);
            activeSize = size;
            return true;
        }
        if (FT_Activate_Size(it->second.size) != 0) {
            activeSize = 0;
            return false;
        }
        activeSize = size;
        return true;
    }

    // Loads `ch` at `size` into the face's glyph slot; false when the font has no glyph.
    bool Load(char32_t ch, int size) {
        if (!Activate(size)) return false;
        // Index 0 is the font's missing-glyph box; it counts as a failure so that the box is never
        // measured or drawn as the character.
        const FT_UInt index = FT_Get_Char_Index(face, ch);
        return index != 0 &&
               FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) == 0;
    }
};

TtfFont::TtfFont() : impl_(std::make_unique<Impl>()) {}
TtfFont::~TtfFont() = default;

std::shared_ptr<TtfFont> TtfFont::Load(const std::string& path, int faceIndex, std::string* error) {
    // Read from the file as FreeType asks: the bundled font is megabytes, of which a start
    // needs a few tables.
    if (std::ifstream in(path, std::ios::binary); !in) {
        if (error) *error = "cannot read font file " + path;
        return nullptr;
    }
    // The empty byte vector together with a non-empty path is what makes Open read from the file.
    auto f = Make(std::vector<uint8_t>(), path, faceIndex, error);
    if (!f && error) *error += " (" + path + ")";
    return f;
}

std::shared_ptr<TtfFont> TtfFont::FromBytes(std::vector<uint8_t> bytes, int faceIndex,
                                            std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "empty font data";
        return nullptr;
    }
    return Make(std::move(bytes), std::string(), faceIndex, error);
}

std::shared_ptr<TtfFont> TtfFont::Make(std::vector<uint8_t> bytes, std::string path, int faceIndex,
                                       std::string* error) {
    std::shared_ptr<TtfFont> f(new TtfFont());
    // Moved in before Open, because FT_New_Memory_Face keeps a pointer to the bytes and does not
    // copy them.
    f->impl_->bytes = std::move(bytes);
    f->impl_->path = std::move(path);
    f->impl_->faceIndex = faceIndex;
    std::string why;
    if (!f->impl_->Open(why)) {
        if (error) *error = why;
        return nullptr;
    }
    return f;
}

FontFaceMetrics TtfFont::FaceMetrics(int size) {
    if (!impl_->Activate(size)) return {};
    // Looked up by `activeSize`, not `size`, since Activate clamps: a request for 600 finds the
    // metrics stored under 512.
    return impl_->sizes.at(impl_->activeSize).metrics;
}

bool TtfFont::Glyph(char32_t ch, int size, GlyphMetrics& out) {
    uint64_t key = Key(size, ch);
    if (auto it = impl_->metrics.find(key); it != impl_->metrics.end()) {
        out = it->second;
        return true;
    }
    if (impl_->missing.count(key)) return false;
    if (!impl_->Load(ch, size)) {
        impl_->missing[key] = true;
        return false;
    }
    // The box of the pixels the glyph will cover, as FreeType places its bitmap.
    const FT_GlyphSlot slot = impl_->face->glyph;
    GlyphMetrics m;
    m.advance = static_cast<float>(Ceil26(slot->metrics.horiAdvance));
    // Whitespace keeps its advance but has an empty box.
    if (!TextGenerator::IsWhitespace(ch)) {
        m.minX = static_cast<float>(slot->bitmap_left);
        m.maxX = static_cast<float>(slot->bitmap_left + static_cast<int>(slot->bitmap.width));
        // `bitmap_top` counts upwards from the baseline: a top of 8 with 10 rows gives minY -2 and
        // maxY 8, two pixels below the baseline.
        m.minY = static_cast<float>(slot->bitmap_top - static_cast<int>(slot->bitmap.rows));
        m.maxY = static_cast<float>(slot->bitmap_top);
    }
    impl_->metrics[key] = m;
    out = m;
    return true;
}

namespace {
// The coverage of one bitmap pixel, 0 to 255, whatever depth FreeType rendered at.
uint8_t CoverageAt(const FT_Bitmap& b, const uint8_t* row, unsigned x) {
    switch (b.pixel_mode) {
        case FT_PIXEL_MODE_MONO:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 with mask 0x20.
            return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        case FT_PIXEL_MODE_GRAY2: {
            const unsigned v = (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
            // Spreads 0 to 3 over the full range, as 3 * 85 = 255; the four-bit case does the same
            // with 15 * 17.
            return static_cast<uint8_t>(v * 85);
        }
        case FT_PIXEL_MODE_GRAY4: {
            const unsigned v = (row[x >> 1] >> (4 - 4 * (x & 1))) & 15;
            return static_cast<uint8_t>(v * 17);
        }
        case FT_PIXEL_MODE_GRAY:
            return b.num_grays == 256 || b.num_grays < 2
                       ? row[x]
                       : static_cast<uint8_t>(row[x] * 255u / (b.num_grays - 1u));
        default:
            return 0;
    }
}
}  // namespace

bool TtfFont::RenderGlyph(char32_t ch, int rasterSize, GlyphImage& out) {
    if (TextGenerator::IsWhitespace(ch)) return false;
    rasterSize = std::clamp(rasterSize, 1, kMaxSize);
    Impl& im = *impl_;
    // The atlas has been cleared since the last call, so the remembered rectangles no longer hold
    // their glyphs.
    if (im.placedClears != im.atlas.clears()) {
        im.placed.clear();
        im.placedClears = im.atlas.clears();
    }
    uint64_t key = Key(rasterSize, ch);
    auto it = im.placed.find(key);
    if (it == im.placed.end()) {
        Impl::Placed p;
        GlyphMetrics m;
        // Glyph may answer from its cache without touching the slot, so the character is loaded
        // again before rendering.
        if (Glyph(ch, rasterSize, m) && im.Load(ch, rasterSize) &&
            FT_Render_Glyph(im.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& b = im.face->glyph->bitmap;
            // The glyph's own pixels: rows and columns of nothing around them are left out.
            const int bw = static_cast<int>(b.width), bh = static_cast<int>(b.rows);
            auto rowAt = [&](int y) {
                // A negative pitch means the rows are stored bottom first, so the top row is the
                // last one in the buffer.
                return b.pitch >= 0 ? b.buffer + static_cast<ptrdiff_t>(y) * b.pitch
                                    : b.buffer + static_cast<ptrdiff_t>(bh - 1 - y) * -b.pitch;
            };
            // Starts as an inside-out box: if no pixel is covered, x1 stays -1 and the glyph is
            // not drawable. Covered columns 2 to 7 give a width of 6.
            int x0 = bw, y0 = bh, x1 = -1, y1 = -1;
            for (int y = 0; y < bh; ++y) {
                const uint8_t* row = rowAt(y);
                for (int x = 0; x < bw; ++x)
                    if (CoverageAt(b, row, static_cast<unsigned>(x))) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            }
            if (x1 >= x0) {
                int w = x1 - x0 + 1, h = y1 - y0 + 1;
                std::vector<uint8_t> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
                for (int y = 0; y < h; ++y) {
                    const uint8_t* row = rowAt(y0 + y);
                    for (int x = 0; x < w; ++x)
                        alpha[static_cast<size_t>(y) * static_cast<size_t>(w) +
                              static_cast<size_t>(x)] =
                            CoverageAt(b, row, static_cast<unsigned>(x0 + x));
                }
                uint32_t clearsBefore = im.atlas.clears();
                Rect placed;
                if (im.atlas.Add(w, h, alpha.data(), w, placed)) {
                    // Add itself cleared the atlas, so earlier places are forgotten; the rectangle
                    // just returned belongs to the new contents and is stored below.
                    if (im.atlas.clears() != clearsBefore) {
                        im.placed.clear();
                        im.placedClears = im.atlas.clears();
                    }
                    // Box: the glyph's left bearing and top, the image's own size.
                    p.pixels = placed;
                    p.box = {m.advance, m.minX, m.minX + static_cast<float>(w),
                             m.maxY - static_cast<float>(h), m.maxY};
                    p.drawable = true;
                }
            }
        }
        // Stored even when nothing could be drawn, so the failure is not retried until the atlas
        // is next cleared.
        it = im.placed.emplace(key, p).first;
    }
    if (!it->second.drawable) return false;
    const Impl::Placed& p = it->second;
    out.minX = p.box.minX;
    out.maxX = p.box.maxX;
    out.minY = p.box.minY;
    out.maxY = p.box.maxY;
    out.uv = im.atlas.UvOf(p.pixels);
    return true;
}

std::shared_ptr<Texture> TtfFont::atlas() const {
    return impl_->atlas.texture();
}
uint32_t TtfFont::atlasRevision() const {
    return impl_->atlas.revision();
}

}  // namespace eng
