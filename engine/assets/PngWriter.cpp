#include "engine/assets/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

namespace eng {
namespace {

uint8_t* Put32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
    return p + 4;
}

// A chunk at `p`: length, type, data, CRC of type and data. Returns the end.
uint8_t* Chunk(uint8_t* p, const char* type, const uint8_t* data, size_t size) {
    p = Put32(p, static_cast<uint32_t>(size));
    uint8_t* typed = p;
    std::memcpy(p, type, 4);
    p += 4;
    if (size) std::memcpy(p, data, size);
    p += size;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, typed, static_cast<uInt>(p - typed));
    return Put32(p, static_cast<uint32_t>(crc));
}

// Rows [y0, y1) filtered and deflated as raw deflate data that a later part can follow
// (a sync flush ends it on a byte), or that ends the stream when `last`. Each row: filter
// byte 2 ("up", the byte above subtracted), then its bytes; the picture's first row is not
// filtered and a later part's first row is filtered "sub" (the pixel to the left
// subtracted), so a reader can undo each part without the one above.
struct Part {
    // Room for the worst case, left unfilled: pages never written are never touched.
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
    uLong adler = 1;  // of the filtered bytes
    size_t filtered = 0;
    bool ok = false;
};

void DeflateRows(const uint8_t* px, size_t stride, size_t bpp, size_t y0, size_t y1, bool last,
                 Part& part) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    part.filtered = (y1 - y0) * (stride + 1);
    const size_t room = deflateBound(&zs, static_cast<uLong>(part.filtered)) + 64;
    part.data.reset(new uint8_t[room]);
    zs.next_out = part.data.get();
    zs.avail_out = static_cast<uInt>(room);
    // One filtered row at a time: zlib keeps its own window, so no copy of the whole band.
    std::vector<uint8_t> row(stride + 1);
    int rc = Z_OK;
    for (size_t y = y0; y < y1 && rc == Z_OK; ++y) {
        const uint8_t* cur = px + y * stride;
        if (y == 0) {
            row[0] = 0;
            std::memcpy(row.data() + 1, cur, stride);
        } else if (y == y0) {
            row[0] = 1;
            std::memcpy(row.data() + 1, cur, bpp);
            for (size_t i = bpp; i < stride; ++i)
                row[1 + i] = static_cast<uint8_t>(cur[i] - cur[i - bpp]);
        } else {
            row[0] = 2;
            const uint8_t* up = cur - stride;
            for (size_t i = 0; i < stride; ++i) row[1 + i] = static_cast<uint8_t>(cur[i] - up[i]);
        }
        part.adler = adler32_z(part.adler, row.data(), row.size());
        zs.next_in = row.data();
        zs.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 < y1 ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
        rc = deflate(&zs, flush);
        if (flush == Z_NO_FLUSH && rc == Z_OK && zs.avail_in != 0) rc = Z_BUF_ERROR;
    }
    part.ok = last ? rc == Z_STREAM_END : (rc == Z_OK && zs.avail_in == 0);
    part.size = room - zs.avail_out;
    deflateEnd(&zs);
}

}  // namespace

std::optional<std::vector<uint8_t>> WritePng(const Texture& texture, std::string& error) {
    const size_t bpp = static_cast<size_t>(texture.BytesPerPixel());
    const size_t w = static_cast<size_t>(texture.width), h = static_cast<size_t>(texture.height);
    const size_t stride = w * bpp;
    if (w == 0 || h == 0 || texture.pixels.size() != stride * h || (bpp != 3 && bpp != 4)) {
        error = "no PNG of a picture of " + std::to_string(texture.width) + " x " +
                std::to_string(texture.height);
        return std::nullopt;
    }

    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t ihdr[13] = {0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        8,                                       // bits per channel
                        static_cast<uint8_t>(bpp == 4 ? 6 : 2),  // RGBA or RGB
                        0,
                        0,
                        0};  // deflate, adaptive filters, no interlace
    Put32(Put32(ihdr, static_cast<uint32_t>(w)), static_cast<uint32_t>(h));

    // Bands of rows deflated side by side (a full frame on one core takes tens of
    // milliseconds), joined into one zlib stream whose checksum is combined from theirs.
    // The bands depend on the picture alone, so the bytes are the same on any machine.
    constexpr size_t kMinPartBytes = 512 * 1024;
    const size_t count = std::clamp<size_t>(stride * h / kMinPartBytes, 1, std::min<size_t>(8, h));
    std::vector<Part> parts(count);
    auto bounds = [&](size_t i) { return h * i / count; };
    auto deflatePart = [&](size_t i) {
        DeflateRows(texture.pixels.data(), stride, bpp, bounds(i), bounds(i + 1), i + 1 == count,
                    parts[i]);
    };
    {
        const size_t threads =
            std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
        std::vector<std::thread> helpers;
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back([&, t] {
                for (size_t i = t; i < count; i += threads) deflatePart(i);
            });
        for (size_t i = 0; i < count; i += threads) deflatePart(i);
        for (auto& t : helpers) t.join();
    }
    size_t deflated = 0;
    uLong adler = 1;
    for (const Part& part : parts) {
        if (!part.ok) {
            error = "PNG encoding failed: zlib stopped";
            return std::nullopt;
        }
        deflated += part.size;
        adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.filtered));
    }

    // With several parts, a private chunk lists them (first row, offset in the zlib stream,
    // length), so our reader inflates them side by side; other readers skip it.
    std::vector<uint8_t> bandList;
    if (count > 1) {
        bandList.resize(4 + count * 12);
        uint8_t* b = Put32(bandList.data(), static_cast<uint32_t>(count));
        size_t offset = 2;
        for (size_t i = 0; i < count; ++i) {
            b = Put32(b, static_cast<uint32_t>(bounds(i)));
            b = Put32(b, static_cast<uint32_t>(offset));
            b = Put32(b, static_cast<uint32_t>(parts[i].size));
            offset += parts[i].size;
        }
    }

    // Signature, IHDR, the band list, IDAT (the zlib header, the parts, the checksum), IEND.
    const size_t idatSize = 2 + deflated + 4;
    std::vector<uint8_t> out(8 + (12 + sizeof ihdr) +
                             (bandList.empty() ? 0 : 12 + bandList.size()) + (12 + idatSize) + 12);
    std::memcpy(out.data(), kSignature, 8);
    uint8_t* p = Chunk(out.data() + 8, "IHDR", ihdr, sizeof ihdr);
    if (!bandList.empty()) p = Chunk(p, "baND", bandList.data(), bandList.size());
    uint8_t* idat = p;
    p = Put32(p, static_cast<uint32_t>(idatSize));
    std::memcpy(p, "IDAT", 4);
    p += 4;
    *p++ = 0x78;  // deflate, 32 KB window
    *p++ = 0x01;  // fastest level; the header's check bits
    for (const Part& part : parts) {
        std::memcpy(p, part.data.get(), part.size);
        p += part.size;
    }
    p = Put32(p, static_cast<uint32_t>(adler));
    uLong crc = crc32_z(crc32(0L, Z_NULL, 0), idat + 4, static_cast<size_t>(p - (idat + 4)));
    p = Put32(p, static_cast<uint32_t>(crc));
    Chunk(p, "IEND", nullptr, 0);
    return out;
}

}  // namespace eng
