/*
 * Converts between picture bytes and textures, and draws SVG. Decoding first checks signature and
 * size from the header alone, then tries ReadPng for PNGs and falls back to SDL_image; JPG and SVG
 * go straight to SDL_image. The library is loaded on first need through Img, which each path using
 * SDL calls before it touches sdl. Surfaces are copied to and from textures row by row, because
 * SDL may pad its rows while texture rows are packed.
 */
#include "engine/assets/ImageCodec.h"

#include "engine/assets/ByteIO.h"
#include "engine/assets/PngReader.h"
#include "engine/assets/PngWriter.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/core/Sdl.h"
#include "engine/core/SharedLibrary.h"

namespace eng {
namespace {

// SDL_image's functions (its errors are SDL's), loaded with SDL2 by the first picture that
// our own reader does not take: the game's packed pictures never need it.
struct ImgApi {
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_LoadTyped_RW) LoadTyped_RW = nullptr;
    decltype(&IMG_LoadSVG_RW) LoadSVG_RW = nullptr;
    decltype(&IMG_SaveJPG_RW) SaveJPG_RW = nullptr;
};

// Either a usable api, or a null one with the reason in error.
struct LoadedImg {
    std::unique_ptr<ImgApi> api;
    std::string error;
};

LoadedImg LoadImg() {
    LoadedImg out;
    if (!Sdl(out.error)) return out;
    // Static, so the library stays loaded for as long as the function pointers bound from it are
    // in use.
    static SharedLibrary lib("libSDL2_image-2.0.so.0");
    out.api = std::make_unique<ImgApi>();
    lib.Bind(out.api->Init, "IMG_Init");
    lib.Bind(out.api->LoadTyped_RW, "IMG_LoadTyped_RW");
    lib.Bind(out.api->LoadSVG_RW, "IMG_LoadSVG_RW");
    lib.Bind(out.api->SaveJPG_RW, "IMG_SaveJPG_RW");
    if (!lib.Loaded()) {
        out.error = lib.error();
        // Img recognises a failed load by the null pointer.
        out.api.reset();
        return out;
    }
    // SDL_image keeps its loaded codecs in globals; set them up once, before any thread reads.
    out.api->Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return out;
}

// Null with `error` set when SDL_image cannot be loaded.
const ImgApi* Img(std::string& error) {
    // Loading is tried once and its result kept, failure included: after a failed load each later
    // call returns null with the same reason.
    static const LoadedImg loaded = LoadImg();
    if (!loaded.api) error = "the picture library is missing: " + loaded.error;
    return loaded.api.get();
}

bool IsPng(const uint8_t* d, size_t n) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return n >= 8 && std::memcmp(d, sig, 8) == 0;
}
bool IsJpg(const uint8_t* d, size_t n) {
    return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF;
}

// Reads the picture's size from its header, so a huge one is refused before decoding.
bool PngSize(const uint8_t* d, size_t n, uint32_t& w, uint32_t& h) {
    // 24 bytes cover the signature (8), the chunk length (4), the type (4), and width and height
    // (4 each). IHDR must be the first chunk, so its type sits at offset 12.
    if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
    w = LoadBe32(d + 16);
    h = LoadBe32(d + 20);
    return true;
}

// Every chunk up to the end marker lies inside the bytes. The library reads on past the end
// of a cut file for as long as a chunk claims (seconds, or without end when the end marker
// is missing).
bool PngChunksFit(const uint8_t* d, size_t n) {
    size_t i = 8;
    while (i < n) {
        // A chunk takes 12 bytes besides its body: length, type and CRC. Comparing against what
        // remains, instead of adding to i, keeps a huge length from wrapping. In a 100-byte file
        // with i = 33, 67 bytes remain, so a body of up to 55 fits.
        if (n - i < 12) return false;
        const uint32_t len = LoadBe32(d + i);
        if (len > n - i - 12) return false;
        // Bytes after the end marker are not looked at.
        if (std::memcmp(d + i + 4, "IEND", 4) == 0) return true;
        i += 12 + size_t{len};
    }
    return false;
}

// Steps from segment to segment until a frame header, which holds the size. False when the
// segments break off or none of them is a frame header.
bool JpgSize(const uint8_t* d, size_t n, uint32_t& w, uint32_t& h) {
    size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return false;
        uint8_t marker = d[i + 1];
        // A marker may be preceded by extra 0xFF fill bytes; stepping by one finds the real marker
        // code.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // These markers stand alone, without a length field, so the next two bytes must not be
        // read as one.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        size_t len = (size_t{d[i + 2]} << 8) | d[i + 3];
        if (len < 2) return false;
        // 0xC0 to 0xCF are frame headers except for 0xC4 (Huffman tables), 0xC8 (reserved) and
        // 0xCC (arithmetic coding conditions), whose bodies hold no picture size.
        bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // Marker, length and sample precision take five bytes, then come height and width, in
            // that order. FF C0 00 11 08 04 38 07 80 gives h = 0x0438 = 1080 and w = 0x0780 =
            // 1920.
            if (i + 9 > n) return false;
            h = (uint32_t{d[i + 5]} << 8) | d[i + 6];
            w = (uint32_t{d[i + 7]} << 8) | d[i + 8];
            return true;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // leads to the next marker at 20.
        i += 2 + len;
    }
    return false;
}

// Frees through the loaded SDL table, so a surface can only be held once SDL is there. unique_ptr
// does not call this for null.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { sdl->FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that appends what is written to a vector.
struct VectorStream {
    // SDL counts in objects, not bytes: size * num bytes are appended, and num is returned to
    // report a full write.
    static size_t Write(SDL_RWops* rw, const void* p, size_t size, size_t num) {
        auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
        auto* bytes = static_cast<const uint8_t*>(p);
        out->insert(out->end(), bytes, bytes + size * num);
        return num;
    }
    static Sint64 Size(SDL_RWops* rw) {
        return static_cast<Sint64>(
            static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
    }
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        // Encoders only ask where they are; the stream is append-only.
        if (offset == 0 && whence == RW_SEEK_CUR) return Size(rw);
        if (offset == 0 && whence == RW_SEEK_END) return Size(rw);
        return -1;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    // Frees the stream alone; the vector belongs to the caller.
    static int Close(SDL_RWops* rw) {
        sdl->FreeRW(rw);
        return 0;
    }
};

// The stream keeps a pointer to out, so out must outlive it. Null when SDL cannot allocate the
// stream.
SDL_RWops* OpenVectorStream(std::vector<uint8_t>& out) {
    SDL_RWops* rw = sdl->AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = &VectorStream::Size;
    rw->seek = &VectorStream::Seek;
    rw->read = &VectorStream::Read;
    rw->write = &VectorStream::Write;
    rw->close = &VectorStream::Close;
    rw->hidden.unknown.data1 = &out;
    return rw;
}

// Expects a texture that passed Encodable, since the row copies rely on pixels holding the full
// width * height.
SurfacePtr SurfaceOf(const Texture& t) {
    Uint32 format =
        t.format == PixelFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    SDL_Surface* s =
        sdl->CreateRGBSurfaceWithFormat(0, t.width, t.height, t.BytesPerPixel() * 8, format);
    if (!s) return nullptr;
    // The row length in the texture and the surface's pitch can differ: an RGB24 row of 5 pixels
    // is 15 bytes, while the surface may use 16.
    size_t row = static_cast<size_t>(t.width) * static_cast<size_t>(t.BytesPerPixel());
    for (int y = 0; y < t.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                    t.pixels.data() + static_cast<size_t>(y) * row, row);
    return SurfacePtr(s);
}

bool Encodable(const Texture& t, std::string& error) {
    // Tested before the product below, so no negative side is cast to size_t.
    if (t.width <= 0 || t.height <= 0 || t.width > kMaxImageSide || t.height > kMaxImageSide) {
        error = "cannot encode a picture of " + std::to_string(t.width) + " x " +
                std::to_string(t.height);
        return false;
    }
    if (t.pixels.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) *
                               static_cast<size_t>(t.BytesPerPixel())) {
        error = "the texture's pixels do not match its size";
        return false;
    }
    return true;
}

// Which kind the bytes are, once the header says a picture of a size we take.
enum class Kind { None, Png, Jpg };
// Kind::None always comes with error filled. Only the header has been looked at, so the picture
// may still fail to decode.
Kind CheckHeader(const uint8_t* data, size_t size, std::string& error) {
    const bool png = IsPng(data, size);
    const bool jpg = !png && IsJpg(data, size);
    if (!png && !jpg) {
        error = "not a PNG or JPG picture";
        return Kind::None;
    }
    uint32_t w = 0, h = 0;
    if (!(png ? PngSize(data, size, w, h) : JpgSize(data, size, w, h))) {
        error = std::string("the ") + (png ? "PNG" : "JPG") + " header is damaged";
        return Kind::None;
    }
    // Both limits are inclusive: 8192 passes, 8193 does not.
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) {
        error =
            "picture size " + std::to_string(w) + " x " + std::to_string(h) + " is out of range";
        return Kind::None;
    }
    return png ? Kind::Png : Kind::Jpg;
}

std::shared_ptr<Texture> DecodeThroughLibrary(const uint8_t* data, size_t size, Kind kind,
                                              std::string& error) {
    const bool png = kind == Kind::Png;
    if (png && !PngChunksFit(data, size)) {
        error = "the picture cannot be decoded: the PNG file is cut short";
        return nullptr;
    }
    const ImgApi* img = Img(error);
    if (!img) return nullptr;
    // The stream reads from data directly without a copy, so data must stay valid until loading is
    // done.
    SDL_RWops* rw = sdl->RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        error = sdl->GetError();
        return nullptr;
    }
    // The 1 hands the stream to the loader, which closes it on success and on failure alike.
    SurfacePtr loaded(img->LoadTyped_RW(rw, 1, png ? "PNG" : "JPG"));
    if (!loaded) {
        error = std::string("the picture cannot be decoded: ") + sdl->GetError();
        return nullptr;
    }
    // The target format depends on the file type alone: a PNG without alpha still becomes RGBA32.
    PixelFormat fmt = png ? PixelFormat::RGBA32 : PixelFormat::RGB24;
    const Uint32 want = fmt == PixelFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    // Most pictures arrive in the format asked for: no converted copy of them then.
    SurfacePtr conv(loaded->format->format == want
                        ? loaded.release()
                        : sdl->ConvertSurfaceFormat(loaded.get(), want, 0));
    if (!conv) {
        error = std::string("the picture cannot be converted: ") + sdl->GetError();
        return nullptr;
    }
    auto tex = Texture::Create(conv->w, conv->h, fmt);
    size_t row = static_cast<size_t>(conv->w) * static_cast<size_t>(tex->BytesPerPixel());
    if (SDL_MUSTLOCK(conv.get())) sdl->LockSurface(conv.get());
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(tex->pixels.data() + static_cast<size_t>(y) * row,
                    static_cast<const uint8_t*>(conv->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(conv->pitch),
                    row);
    if (SDL_MUSTLOCK(conv.get())) sdl->UnlockSurface(conv.get());
    return tex;
}

}  // namespace

std::shared_ptr<Texture> DecodeImage(const uint8_t* data, size_t size, std::string& error) {
    const Kind kind = CheckHeader(data, size, error);
    if (kind == Kind::None) return nullptr;
    // Our own pictures read fastest through our reader; the library reads everything else.
    if (kind == Kind::Png)
        if (auto tex = ReadPng(data, size)) return tex;
    // Reached by JPGs and by PNGs that ReadPng returned null for. ReadPng gives no reason, so the
    // message comes from the library. Both readers give RGBA32 for a PNG, so callers cannot tell
    // which one ran.
    return DecodeThroughLibrary(data, size, kind, error);
}

std::shared_ptr<Texture> DecodeImageWithLibrary(const uint8_t* data, size_t size,
                                                std::string& error) {
    const Kind kind = CheckHeader(data, size, error);
    return kind == Kind::None ? nullptr : DecodeThroughLibrary(data, size, kind, error);
}

std::shared_ptr<Texture> RasterizeSvg(const std::vector<uint8_t>& bytes, std::string& error) {
    // The limit is 16,777,216 bytes, which also keeps the cast to int below in range.
    if (bytes.empty() || bytes.size() > (16u << 20)) {
        error = "not an SVG picture of a sensible size";
        return nullptr;
    }
    const ImgApi* img = Img(error);
    if (!img) return nullptr;
    SDL_RWops* rw = sdl->RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = sdl->GetError();
        return nullptr;
    }
    SurfacePtr loaded(img->LoadSVG_RW(rw));
    // Unlike the typed loader, LoadSVG_RW does not take over the stream, so it is closed here
    // whatever the result.
    sdl->RWclose(rw);
    if (!loaded) {
        error = std::string("the SVG picture cannot be drawn: ") + sdl->GetError();
        return nullptr;
    }
    // The size is known only from the drawn surface, so unlike for PNG and JPG this test comes
    // after the library's work.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxImageSide ||
        loaded->h > kMaxImageSide) {
        error = "SVG picture size " + std::to_string(loaded->w) + " x " +
                std::to_string(loaded->h) + " is out of range";
        return nullptr;
    }
    SurfacePtr conv(sdl->ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!conv) {
        error = std::string("the SVG picture cannot be converted: ") + sdl->GetError();
        return nullptr;
    }
    auto tex = Texture::Create(conv->w, conv->h, PixelFormat::RGBA32);
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(tex->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(conv->w) * 4,
                    static_cast<const uint8_t*>(conv->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(conv->pitch),
                    static_cast<size_t>(conv->w) * 4);
    return tex;
}

std::optional<std::vector<uint8_t>> EncodePng(const Texture& texture, std::string& error) {
    if (!Encodable(texture, error)) return std::nullopt;
    // Our own writer: fast compression, so a screenshot at exit costs milliseconds.
    return WritePng(texture, error);
}

std::optional<std::vector<uint8_t>> EncodeJpg(const Texture& texture, int quality,
                                              std::string& error) {
    if (!Encodable(texture, error)) return std::nullopt;
    const ImgApi* img = Img(error);
    if (!img) return std::nullopt;
    SurfacePtr s = SurfaceOf(texture);
    if (!s) {
        error = sdl->GetError();
        return std::nullopt;
    }
    // Declared before the stream that writes into it.
    std::vector<uint8_t> out;
    SDL_RWops* rw = OpenVectorStream(out);
    // A null stream skips the encoder. The 1 lets the encoder close the stream, which frees it
    // through VectorStream::Close. Quality is clamped, so 0 becomes 1 and 150 becomes 100.
    if (!rw ||
        img->SaveJPG_RW(s.get(), rw, 1, quality < 1 ? 1 : (quality > 100 ? 100 : quality)) != 0) {
        error = std::string("JPG encoding failed: ") + sdl->GetError();
        return std::nullopt;
    }
    return out;
}

}  // namespace eng
