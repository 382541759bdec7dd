#include "engine/assets/PngReader.h"

#include "engine/assets/ByteIO.h"
#include "engine/assets/ImageCodec.h"

#include <libdeflate.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace eng {
namespace {

// A band of rows our writer deflated on its own: raw deflate data at `offset` in the zlib
// stream, ending on a byte (a sync flush) or ending the stream.
struct Band {
    uint32_t row = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
};

struct Png {
    uint32_t width = 0, height = 0;
    uint8_t color = 0;
    const uint8_t* palette = nullptr;
    size_t paletteSize = 0;
    const uint8_t* trns = nullptr;
    size_t trnsSize = 0;
    const uint8_t* bandChunk = nullptr;
    size_t bandChunkSize = 0;
    std::vector<std::pair<const uint8_t*, size_t>> idat;
};

size_t ChannelsOf(uint8_t color) {
    switch (color) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // RGB
        case 3:
            return 1;  // palette
        case 4:
            return 2;  // grey and alpha
        case 6:
            return 4;  // RGBA
        default:
            return 0;
    }
}

// Walks the chunks. False for anything this reader leaves to the library: a bad CRC, an
// unknown critical chunk, IDAT chunks not in one run, another bit depth, interlacing.
bool ParseChunks(const uint8_t* d, size_t n, Png& png) {
    size_t i = 8;
    bool header = false, idatRunEnded = false;
    for (;;) {
        if (n - i < 12) return false;
        const uint32_t len = LoadBe32(d + i);
        if (len > n - i - 12) return false;
        const uint8_t* type = d + i + 4;
        const uint8_t* body = type + 4;
        if (static_cast<uint32_t>(libdeflate_crc32(0, type, len + 4)) != LoadBe32(body + len))
            return false;
        auto is = [&](const char* t) { return std::memcmp(type, t, 4) == 0; };
        if (!header) {
            if (!is("IHDR") || len != 13) return false;
            png.width = LoadBe32(body);
            png.height = LoadBe32(body + 4);
            png.color = body[9];
            if (body[8] != 8 || ChannelsOf(png.color) == 0 || body[10] != 0 || body[11] != 0 ||
                body[12] != 0)
                return false;
            header = true;
        } else if (is("IDAT")) {
            if (idatRunEnded) return false;
            png.idat.emplace_back(body, len);
        } else {
            if (!png.idat.empty()) idatRunEnded = true;
            if (is("IEND")) break;
            if (is("PLTE")) {
                if (len == 0 || len % 3 != 0 || len > 768 || png.palette || !png.idat.empty())
                    return false;
                png.palette = body;
                png.paletteSize = len / 3;
            } else if (is("tRNS")) {
                if (png.trns || !png.idat.empty()) return false;
                png.trns = body;
                png.trnsSize = len;
            } else if (is("baND")) {
                png.bandChunk = body;
                png.bandChunkSize = len;
            } else if (is("IHDR") || !(type[0] & 0x20)) {
                return false;  // a second header, or a critical chunk we do not know
            }
        }
        i += 12 + size_t{len};
    }
    if (png.idat.empty()) return false;
    if (png.color == 3 && !png.palette) return false;
    if (png.trns) {
        const bool fits = png.color == 0   ? png.trnsSize == 2
                          : png.color == 2 ? png.trnsSize == 6
                          : png.color == 3 ? png.trnsSize <= png.paletteSize
                                           : false;
        if (!fits) return false;
    }
    return true;
}

// Scratch for the filtered rows, kept between pictures: a full-screen picture's worth of
// fresh pages costs more in page faults than its inflating.
struct Scratch {
    std::unique_ptr<uint8_t[]> bytes;
    size_t capacity = 0;
};
std::mutex scratchMutex;
Scratch spareScratch;

Scratch TakeScratch(size_t size) {
    {
        std::lock_guard<std::mutex> lock(scratchMutex);
        if (spareScratch.capacity >= size) return std::exchange(spareScratch, Scratch{});
    }
    return {std::unique_ptr<uint8_t[]>(new uint8_t[size]), size};
}

void GiveScratch(Scratch scratch) {
    std::lock_guard<std::mutex> lock(scratchMutex);
    if (scratch.capacity > spareScratch.capacity) spareScratch = std::move(scratch);
}

uint8_t Paeth(uint8_t a, uint8_t b, uint8_t c) {
    const int p = int{a} + int{b} - int{c};
    const int pa = std::abs(p - int{a}), pb = std::abs(p - int{b}), pc = std::abs(p - int{c});
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// 16 bytes at a time: the compiler's vectors (SSE2 on x86-64) without alias checks.
typedef uint8_t Bytes16 __attribute__((vector_size(16)));

// out = in + prior, byte by byte; `out` may be `in`.
void AddRows(const uint8_t* in, const uint8_t* prior, uint8_t* out, size_t n) {
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 a, b;
        std::memcpy(&a, in + i, 16);
        std::memcpy(&b, prior + i, 16);
        a += b;
        std::memcpy(out + i, &a, 16);
    }
    for (; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] + prior[i]);
}

// Undoes one row's filter from `in` into `out` (which may be `in`); `prior` is the row above,
// already undone, or null above the first row. False for a filter type PNG does not have.
bool Unfilter(uint8_t filter, const uint8_t* in, uint8_t* out, const uint8_t* prior, size_t stride,
              size_t bpp) {
    switch (filter) {
        case 0:
            if (out != in) std::memcpy(out, in, stride);
            return true;
        case 1:
            for (size_t i = 0; i < bpp && i < stride; ++i) out[i] = in[i];
            for (size_t i = bpp; i < stride; ++i)
                out[i] = static_cast<uint8_t>(in[i] + out[i - bpp]);
            return true;
        case 2:
            if (prior)
                AddRows(in, prior, out, stride);
            else if (out != in)
                std::memcpy(out, in, stride);
            return true;
        case 3:
            for (size_t i = 0; i < stride; ++i) {
                const unsigned left = i >= bpp ? out[i - bpp] : 0, up = prior ? prior[i] : 0;
                out[i] = static_cast<uint8_t>(in[i] + ((left + up) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < stride; ++i) {
                const uint8_t a = i >= bpp ? out[i - bpp] : 0, b = prior ? prior[i] : 0,
                              c = prior && i >= bpp ? prior[i - bpp] : 0;
                out[i] = static_cast<uint8_t>(in[i] + Paeth(a, b, c));
            }
            return true;
        default:
            return false;
    }
}

// Turns the filtered rows [y0, y1) into texture rows. Row y0 reads row y0 - 1 of `rows`, so
// that one must be undone already.
class RowWriter {
public:
    RowWriter(const Png& png, uint8_t* rows, Texture& tex)
        : png_(png),
          rows_(rows),
          tex_(tex),
          bpp_(ChannelsOf(png.color)),
          stride_(size_t{png.width} * bpp_) {
        if (png.color == 3) {
            // The transparency table covers the first entries, the rest are opaque.
            for (size_t k = 0; k < png.paletteSize; ++k) {
                uint8_t* e = lut_ + k * 4;
                std::memcpy(e, png.palette + k * 3, 3);
                e[3] = png.trns && k < png.trnsSize ? png.trns[k] : 255;
            }
        }
        if (png.trns && png.color == 0) keyGrey_ = (png.trns[0] << 8) | png.trns[1];
        if (png.trns && png.color == 2)
            for (int c = 0; c < 3; ++c) keyRgb_[c] = (png.trns[c * 2] << 8) | png.trns[c * 2 + 1];
    }

    uint8_t FilterOf(size_t y) const { return rows_[y * (stride_ + 1)]; }

    bool Write(size_t y0, size_t y1) const {
        const size_t texStride = size_t{png_.width} * 4;
        uint8_t* texRows = tex_.pixels.data();
        for (size_t y = y0; y < y1; ++y) {
            const uint8_t* row = rows_ + y * (stride_ + 1);
            uint8_t* texRow = texRows + y * texStride;
            if (png_.color == 6) {
                // RGBA is the texture's own layout: undone straight into it.
                if (!Unfilter(row[0], row + 1, texRow, y ? texRow - texStride : nullptr, stride_,
                              bpp_))
                    return false;
                continue;
            }
            // Other layouts are undone in place (the next row reads this one), then widened.
            uint8_t* data = rows_ + y * (stride_ + 1) + 1;
            if (!Unfilter(row[0], data, data, y ? data - (stride_ + 1) : nullptr, stride_, bpp_))
                return false;
            if (!Expand(data, texRow)) return false;
        }
        return true;
    }

private:
    // False for a palette index past the palette (readers differ on what it shows).
    bool Expand(const uint8_t* s, uint8_t* out) const {
        const size_t w = png_.width;
        switch (png_.color) {
            case 2:
                for (size_t x = 0; x < w; ++x, s += 3, out += 4) {
                    out[0] = s[0], out[1] = s[1], out[2] = s[2];
                    out[3] =
                        png_.trns && s[0] == keyRgb_[0] && s[1] == keyRgb_[1] && s[2] == keyRgb_[2]
                            ? 0
                            : 255;
                }
                break;
            case 0:
                for (size_t x = 0; x < w; ++x, ++s, out += 4) {
                    out[0] = out[1] = out[2] = s[0];
                    out[3] = png_.trns && s[0] == keyGrey_ ? 0 : 255;
                }
                break;
            case 4:
                for (size_t x = 0; x < w; ++x, s += 2, out += 4) {
                    out[0] = out[1] = out[2] = s[0];
                    out[3] = s[1];
                }
                break;
            case 3:
                for (size_t x = 0; x < w; ++x, ++s, out += 4) {
                    if (s[0] >= png_.paletteSize) return false;
                    std::memcpy(out, lut_ + s[0] * 4, 4);
                }
                break;
            default:
                break;
        }
        return true;
    }

    const Png& png_;
    uint8_t* rows_;
    Texture& tex_;
    size_t bpp_, stride_;
    uint8_t lut_[256 * 4] = {};
    int keyGrey_ = -1;
    int keyRgb_[3] = {-1, -1, -1};
};

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
using Decompressor = std::unique_ptr<libdeflate_decompressor, DecompressorDeleter>;

// The writer's band list, checked against the stream: every band follows the one before
// and the last ends at the checksum. Empty when there is none or it does not fit.
std::vector<Band> BandsOf(const Png& png, size_t streamSize) {
    std::vector<Band> bands;
    if (!png.bandChunk || png.bandChunkSize < 4) return bands;
    const uint32_t count = LoadBe32(png.bandChunk);
    if (count < 2 || count > 64 || png.bandChunkSize != 4 + size_t{count} * 12) return bands;
    bands.resize(count);
    for (uint32_t k = 0; k < count; ++k) {
        const uint8_t* e = png.bandChunk + 4 + size_t{k} * 12;
        bands[k] = {LoadBe32(e), LoadBe32(e + 4), LoadBe32(e + 8)};
    }
    bool ok = bands[0].row == 0 && bands[0].offset == 2;
    for (uint32_t k = 0; ok && k < count; ++k) {
        const Band& b = bands[k];
        const size_t end = size_t{b.offset} + b.length;
        ok = b.length > 0 && b.row < png.height &&
             (k + 1 < count ? bands[k + 1].row > b.row && bands[k + 1].offset == end
                            : end + 4 == streamSize);
    }
    if (!ok) bands.clear();
    return bands;
}

// The cores this process may run on: on one core, helper threads only cost their start.
size_t UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Inflates the bands side by side into `rows`, writing the texture rows of every band
// that does not read the band above; those are written after, in order. False when any
// band does not inflate to its rows exactly or the checksum does not hold.
bool ReadBands(const Png& png, const std::vector<Band>& bands, const uint8_t* stream,
               size_t streamSize, uint8_t* rows, size_t rowBytes, const RowWriter& writer) {
    const size_t count = bands.size();
    struct Result {
        uLong adler = 0;
        bool inflated = false;
        bool written = false;
    };
    std::vector<Result> results(count);
    std::atomic<bool> failed{false};
    auto rowsOf = [&](size_t k) {
        const size_t end = k + 1 < count ? bands[k + 1].row : png.height;
        return std::pair<size_t, size_t>{bands[k].row, end};
    };
    auto readBand = [&](size_t k, libdeflate_decompressor* dec, std::vector<uint8_t>& copy) {
        const auto [y0, y1] = rowsOf(k);
        const uint8_t* in = stream + bands[k].offset;
        size_t inSize = bands[k].length;
        if (k + 1 < count) {
            // The band ends on a sync flush; an empty final block makes it a whole stream.
            copy.assign(in, in + inSize);
            copy.push_back(0x03);
            copy.push_back(0x00);
            in = copy.data();
            inSize = copy.size();
        }
        uint8_t* out = rows + y0 * rowBytes;
        const size_t outSize = (y1 - y0) * rowBytes;
        size_t usedIn = 0, madeOut = 0;
        if (libdeflate_deflate_decompress_ex(dec, in, inSize, out, outSize, &usedIn, &madeOut) !=
                LIBDEFLATE_SUCCESS ||
            usedIn != inSize || madeOut != outSize) {
            failed = true;
            return;
        }
        results[k].adler = libdeflate_adler32(1, out, outSize);
        results[k].inflated = true;
        const uint8_t first = writer.FilterOf(y0);
        if (y0 == 0 || first == 0 || first == 1) {
            if (!writer.Write(y0, y1)) failed = true;
            results[k].written = true;
        }
    };
    const size_t threads = std::min<size_t>(count, UsableCores());
    auto worker = [&](size_t t) {
        Decompressor dec(libdeflate_alloc_decompressor());
        if (!dec) {
            failed = true;
            return;
        }
        std::vector<uint8_t> copy;
        for (size_t k = t; k < count && !failed; k += threads) readBand(k, dec.get(), copy);
    };
    {
        std::vector<std::thread> helpers;
        for (size_t t = 1; t < threads; ++t) helpers.emplace_back(worker, t);
        worker(0);
        for (auto& h : helpers) h.join();
    }
    if (failed) return false;
    uLong adler = 1;
    for (size_t k = 0; k < count; ++k) {
        const auto [y0, y1] = rowsOf(k);
        adler =
            adler32_combine(adler, results[k].adler, static_cast<z_off_t>((y1 - y0) * rowBytes));
    }
    if (adler != LoadBe32(stream + streamSize - 4)) return false;
    for (size_t k = 0; k < count; ++k) {
        const auto [y0, y1] = rowsOf(k);
        if (!results[k].written && !writer.Write(y0, y1)) return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Texture> ReadPng(const uint8_t* data, size_t size) {
    Png png;
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0 || !ParseChunks(data, size, png) ||
        png.width == 0 || png.height == 0 || png.width > kMaxImageSide ||
        png.height > kMaxImageSide)
        return nullptr;

    // One IDAT (our writer's) is read in place; several are joined first.
    std::vector<uint8_t> joined;
    const uint8_t* stream = png.idat[0].first;
    size_t streamSize = png.idat[0].second;
    if (png.idat.size() > 1) {
        for (const auto& [p, n] : png.idat) joined.insert(joined.end(), p, p + n);
        stream = joined.data();
        streamSize = joined.size();
    }
    if (streamSize < 6) return nullptr;
    const uint8_t cmf = stream[0], flg = stream[1];
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (flg & 0x20) || ((cmf << 8) | flg) % 31 != 0)
        return nullptr;

    const size_t rowBytes = size_t{png.width} * ChannelsOf(png.color) + 1;
    const size_t filteredSize = rowBytes * png.height;
    Scratch scratch = TakeScratch(filteredSize);
    auto tex = Texture::Create(static_cast<int>(png.width), static_cast<int>(png.height),
                               PixelFormat::RGBA32);
    RowWriter writer(png, scratch.bytes.get(), *tex);

    bool ok = false;
    const std::vector<Band> bands = BandsOf(png, streamSize);
    if (!bands.empty())
        ok = ReadBands(png, bands, stream, streamSize, scratch.bytes.get(), rowBytes, writer);
    if (!ok) {
        Decompressor dec(libdeflate_alloc_decompressor());
        size_t usedIn = 0, madeOut = 0;
        ok = dec &&
             libdeflate_zlib_decompress_ex(dec.get(), stream, streamSize, scratch.bytes.get(),
                                           filteredSize, &usedIn, &madeOut) == LIBDEFLATE_SUCCESS &&
             usedIn == streamSize && madeOut == filteredSize && writer.Write(0, png.height);
    }
    GiveScratch(std::move(scratch));
    return ok ? tex : nullptr;
}

}  // namespace eng
