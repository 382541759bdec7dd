#include "engine/ui/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <unordered_map>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextGenerator.h"

namespace eng {
namespace {
constexpr int kMaxSize = 512;

uint64_t Key(int size, char32_t ch) {
    return (static_cast<uint64_t>(size) << 32) | ch;
}
}  // namespace

struct TtfFont::Impl {
    std::vector<uint8_t> bytes;
    std::string path;  // a font file read in place, only the tables each size needs
    int faceIndex = 0;
    bool ttfStarted = false;
    std::map<int, TTF_Font*> faces;
    std::unordered_map<uint64_t, GlyphMetrics> metrics;
    std::unordered_map<uint64_t, bool> missing;
    struct Placed {
        Rect pixels;
        GlyphMetrics box;
        bool drawable = false;
    };
    std::unordered_map<uint64_t, Placed> placed;
    uint32_t placedClears = 0;
    GlyphAtlas atlas;

    ~Impl() {
        for (auto& [size, f] : faces)
            if (f) TTF_CloseFont(f);
        faces.clear();
        if (ttfStarted) TTF_Quit();
    }

    TTF_Font* Face(int size) {
        size = std::clamp(size, 1, kMaxSize);
        auto it = faces.find(size);
        if (it != faces.end()) return it->second;
        SDL_RWops* rw = path.empty()
                            ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                            : SDL_RWFromFile(path.c_str(), "rb");
        TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, size, faceIndex) : nullptr;
        faces[size] = f;
        return f;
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
    if (TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf failed to start: ") + TTF_GetError();
        return nullptr;
    }
    f->impl_->ttfStarted = true;
    f->impl_->bytes = std::move(bytes);
    f->impl_->path = std::move(path);
    f->impl_->faceIndex = faceIndex;
    if (!f->impl_->Face(16)) {
        if (error) *error = std::string("not a readable font: ") + TTF_GetError();
        return nullptr;
    }
    return f;
}

FontFaceMetrics TtfFont::FaceMetrics(int size) {
    TTF_Font* f = impl_->Face(size);
    if (!f) return {};
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

bool TtfFont::Glyph(char32_t ch, int size, GlyphMetrics& out) {
    uint64_t key = Key(size, ch);
    if (auto it = impl_->metrics.find(key); it != impl_->metrics.end()) {
        out = it->second;
        return true;
    }
    if (impl_->missing.count(key)) return false;
    TTF_Font* f = impl_->Face(size);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!f || !TTF_GlyphIsProvided32(f, ch) ||
        TTF_GlyphMetrics32(f, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        impl_->missing[key] = true;
        return false;
    }
    GlyphMetrics m;
    m.advance = static_cast<float>(advance);
    if (!TextGenerator::IsWhitespace(ch)) {
        m.minX = static_cast<float>(minx);
        m.maxX = static_cast<float>(maxx);
        m.minY = static_cast<float>(miny);
        m.maxY = static_cast<float>(maxy);
    }
    impl_->metrics[key] = m;
    out = m;
    return true;
}

bool TtfFont::RenderGlyph(char32_t ch, int rasterSize, GlyphImage& out) {
    if (TextGenerator::IsWhitespace(ch)) return false;
    rasterSize = std::clamp(rasterSize, 1, kMaxSize);
    Impl& im = *impl_;
    if (im.placedClears != im.atlas.clears()) {
        im.placed.clear();
        im.placedClears = im.atlas.clears();
    }
    uint64_t key = Key(rasterSize, ch);
    auto it = im.placed.find(key);
    if (it == im.placed.end()) {
        Impl::Placed p;
        GlyphMetrics m;
        TTF_Font* f = im.Face(rasterSize);
        if (f && Glyph(ch, rasterSize, m)) {
            SDL_Surface* s = TTF_RenderGlyph32_Blended(f, ch, SDL_Color{255, 255, 255, 255});
            if (s) {
                // The glyph's own pixels: the surface also holds the line's empty space.
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(s);
                if (conv) {
                    SDL_LockSurface(conv);
                    int x0 = conv->w, y0 = conv->h, x1 = -1, y1 = -1;
                    auto* px = static_cast<const uint8_t*>(conv->pixels);
                    for (int y = 0; y < conv->h; ++y)
                        for (int x = 0; x < conv->w; ++x)
                            if (px[static_cast<size_t>(y) * static_cast<size_t>(conv->pitch) +
                                   static_cast<size_t>(x) * 4 + 3]) {
                                x0 = std::min(x0, x);
                                x1 = std::max(x1, x);
                                y0 = std::min(y0, y);
                                y1 = std::max(y1, y);
                            }
                    if (x1 >= x0) {
                        int w = x1 - x0 + 1, h = y1 - y0 + 1;
                        std::vector<uint8_t> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
                        for (int y = 0; y < h; ++y)
                            for (int x = 0; x < w; ++x)
                                alpha[static_cast<size_t>(y) * static_cast<size_t>(w) +
                                      static_cast<size_t>(x)] =
                                    px[static_cast<size_t>(y0 + y) *
                                           static_cast<size_t>(conv->pitch) +
                                       static_cast<size_t>(x0 + x) * 4 + 3];
                        uint32_t clearsBefore = im.atlas.clears();
                        Rect placed;
                        if (im.atlas.Add(w, h, alpha.data(), w, placed)) {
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
                    SDL_UnlockSurface(conv);
                    SDL_FreeSurface(conv);
                }
            }
        }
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
