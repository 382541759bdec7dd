#include "engine/assets/PngWriter.h"

#include <zlib.h>

#include <cstring>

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

    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
        error = "PNG encoding failed: zlib would not start";
        return std::nullopt;
    }
    // Signature, IHDR, then the IDAT data deflated straight into place behind its
    // header; its length and CRC follow once it is done.
    std::vector<uint8_t> out(8 + (12 + sizeof ihdr) + 8 + stride * h / 16 + 4096);
    std::memcpy(out.data(), kSignature, 8);
    Chunk(out.data() + 8, "IHDR", ihdr, sizeof ihdr);
    const size_t idat = 8 + 12 + sizeof ihdr;  // the IDAT chunk's length field
    size_t used = idat + 8;
    auto pump = [&](int flush) {
        int rc;
        do {
            if (out.size() - used < 4096) out.resize(out.size() * 2);
            zs.next_out = out.data() + used;
            zs.avail_out = static_cast<uInt>(out.size() - used);
            rc = deflate(&zs, flush);
            used = out.size() - zs.avail_out;
        } while (rc == Z_OK && (zs.avail_in > 0 || (flush == Z_FINISH)));
        return rc;
    };
    // Each row: filter byte 2 ("up", the byte above subtracted; none on the first row),
    // then its bytes.
    std::vector<uint8_t> row(stride + 1);
    const uint8_t* px = texture.pixels.data();
    int rc = Z_OK;
    for (size_t y = 0; y < h && rc == Z_OK; ++y) {
        const uint8_t* cur = px + y * stride;
        if (y == 0) {
            row[0] = 0;
            std::memcpy(row.data() + 1, cur, stride);
        } else {
            row[0] = 2;
            const uint8_t* up = cur - stride;
            for (size_t i = 0; i < stride; ++i) row[1 + i] = static_cast<uint8_t>(cur[i] - up[i]);
        }
        zs.next_in = row.data();
        zs.avail_in = static_cast<uInt>(row.size());
        rc = pump(Z_NO_FLUSH);
    }
    if (rc == Z_OK) rc = pump(Z_FINISH);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        error = "PNG encoding failed: zlib stopped";
        return std::nullopt;
    }
    const size_t dataSize = used - idat - 8;
    out.resize(used + 4 + 12);
    Put32(out.data() + idat, static_cast<uint32_t>(dataSize));
    std::memcpy(out.data() + idat + 4, "IDAT", 4);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + idat + 4, static_cast<uInt>(dataSize + 4));
    Put32(out.data() + used, static_cast<uint32_t>(crc));
    Chunk(out.data() + used + 4, "IEND", nullptr, 0);
    return out;
}

}  // namespace eng
