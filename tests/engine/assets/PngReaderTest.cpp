/*
 * Builds PNG files byte by byte and checks that eng::ReadPng decodes them to the expected pixels
 * or declines them. A Picture holds samples and layout choices: it filters the rows, deflates them
 * as one stream or in bands and wraps the result in chunks, while a second path turns the same
 * samples straight into the RGBA a reader must show. This tests the reader without relying on the
 * engine's own writer. The library decoder is a second judge, of pixels in the first test and of
 * verdicts and messages in the next. The last test alone starts from eng::EncodePng and alters the
 * band list in its output.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/PngReader.h"

namespace {

// Appends v with its highest byte first, the order PNG and zlib use: 0x01020304 becomes 01 02 03
// 04.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// Appends length, type, body and CRC. The length counts the body alone while the CRC covers type
// and body, so typed remembers where the type begins. type needs four characters; its terminating
// zero is not copied.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    Put32(out, static_cast<uint32_t>(body.size()));
    const size_t typed = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    // The CRC is computed as an argument, before Put32 appends anything, so it covers just the
    // type and body.
    Put32(out, static_cast<uint32_t>(
                   crc32(0, out.data() + typed, static_cast<uInt>(out.size() - typed))));
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. Ties go to a,
// then b, and a decoder must use the same order. With a = 10, b = 20, c = 12 the estimate is 18,
// the distances are 8, 2 and 6, and the result is 20. The sums are done in int because they can
// leave the range of a byte.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// A PNG of 8-bit samples built by hand, so every filter, colour type and stream layout a
// file may have can be tried: rows filtered by `filterOf(y)`, the stream cut into `idats`
// chunks, or deflated in separate bands listed in a "baND" chunk as our writer does.
struct Picture {
    uint32_t w = 0, h = 0;
    uint8_t color = 6, depth = 8, interlace = 0;
    std::vector<uint8_t> samples;  // rows of w * channels bytes (the packed bits at depth < 8)
    // palette holds RGB triples. The meaning of trns depends on color: big-endian 16-bit samples
    // for grey and RGB, whose low bytes are at 1, 3 and 5, or one alpha per palette entry for
    // color 3.
    std::vector<uint8_t> palette, trns;
    // Rows cycle through the five PNG filters by default. This is a plain function pointer, so a
    // replacement lambda must not capture anything.
    int (*filterOf)(uint32_t y) = [](uint32_t y) { return static_cast<int>(y % 5); };
    int idats = 1;
    // Must rise and start at 0: a band ends where the next one begins, and the last ends at h.
    std::vector<uint32_t> bandRows;  // first rows of the bands; empty: one stream
    bool extraChunk = false;

    size_t Channels() const { return color == 2 ? 3 : color == 4 ? 2 : color == 6 ? 4 : 1; }
    // Bytes per row, rounded up to whole bytes: 30 pixels of one 4-bit channel give (120 + 7) / 8
    // = 15.
    size_t Stride() const { return (size_t{w} * Channels() * depth + 7) / 8; }

    // Gives h rows of one filter byte plus Stride() bytes. Predictions use the original samples,
    // not the filtered output, because a decoder has already restored those neighbours when it
    // needs them.
    std::vector<uint8_t> Filtered() const {
        // bpp is the distance to the same channel of the pixel on the left. It is at least 1: at 4
        // bits the division gives 0, and a byte would be predicted from itself.
        const size_t stride = Stride(), bpp = std::max<size_t>(1, Channels() * depth / 8);
        std::vector<uint8_t> out;
        for (uint32_t y = 0; y < h; ++y) {
            const uint8_t* cur = samples.data() + y * stride;
            const uint8_t* up = y ? cur - stride : nullptr;
            const int f = filterOf(y);
            out.push_back(static_cast<uint8_t>(f));
            for (size_t i = 0; i < stride; ++i) {
                // Neighbours outside the picture count as 0, on the first row and at the left
                // edge.
                const int a = i >= bpp ? cur[i - bpp] : 0, b = up ? up[i] : 0,
                          c = up && i >= bpp ? up[i - bpp] : 0;
                // Values other than 0 to 3 take the Paeth branch, so the invalid filter 9 used
                // further down still yields a row of full length.
                const int pred = f == 0   ? 0
                                 : f == 1 ? a
                                 : f == 2 ? b
                                 : f == 3 ? (a + b) / 2
                                          : Paeth(a, b, c);
                // The difference wraps modulo 256: 5 - 10 is stored as 251, and adding 10 back
                // gives 5.
                out.push_back(static_cast<uint8_t>(cur[i] - pred));
            }
        }
        return out;
    }

    // Returns the complete zlib stream. bandList is filled when bandRows is set and otherwise left
    // untouched, which Bytes uses to decide whether to write the chunk.
    std::vector<uint8_t> Stream(std::vector<uint8_t>& bandList) const {
        const std::vector<uint8_t> rows = Filtered();
        if (bandRows.empty()) {
            // n goes in as the capacity and comes back as the size used, hence the resize.
            uLongf n = compressBound(static_cast<uLong>(rows.size()));
            std::vector<uint8_t> z(n);
            compress2(z.data(), &n, rows.data(), static_cast<uLong>(rows.size()), 6);
            z.resize(n);
            return z;
        }
        // The bands are raw deflate data, so the zlib header before them and the checksum after
        // them are written by hand.
        std::vector<uint8_t> z = {0x78, 0x01};
        Put32(bandList, static_cast<uint32_t>(bandRows.size()));
        const size_t rowBytes = Stride() + 1;
        for (size_t k = 0; k < bandRows.size(); ++k) {
            const size_t y0 = bandRows[k], y1 = k + 1 < bandRows.size() ? bandRows[k + 1] : h;
            z_stream zs{};
            // Negative window bits ask for raw deflate without header or checksum. A new state per
            // band means that no band refers back to bytes of an earlier one.
            deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
            // deflateBound does not promise enough room for a sync flush, which adds an empty
            // block, so some space is added.
            std::vector<uint8_t> part(deflateBound(&zs, static_cast<uLong>((y1 - y0) * rowBytes)) +
                                      64);
            zs.next_in = const_cast<uint8_t*>(rows.data() + y0 * rowBytes);
            zs.avail_in = static_cast<uInt>((y1 - y0) * rowBytes);
            zs.next_out = part.data();
            zs.avail_out = static_cast<uInt>(part.size());
            // A sync flush ends on a byte boundary without marking the stream as finished, so the
            // joined parts form one valid stream. Finishing earlier than the last band would make
            // an ordinary decoder stop there.
            deflate(&zs, k + 1 == bandRows.size() ? Z_FINISH : Z_SYNC_FLUSH);
            part.resize(part.size() - zs.avail_out);
            deflateEnd(&zs);
            Put32(bandList, static_cast<uint32_t>(y0));
            // The offset is taken before the band is appended and counts from the start of the
            // stream, so the first band is at 2, after the header.
            Put32(bandList, static_cast<uint32_t>(z.size()));
            Put32(bandList, static_cast<uint32_t>(part.size()));
            z.insert(z.end(), part.begin(), part.end());
        }
        // The checksum runs over the filtered rows of all bands together, as for a single stream,
        // so a decoder that ignores the list can verify it.
        Put32(z, static_cast<uint32_t>(adler32(1, rows.data(), static_cast<uInt>(rows.size()))));
        return z;
    }

    // What a reader must show: RGBA, the transparency chunk applied.
    std::vector<uint8_t> Rgba() const {
        // Fits 8-bit samples only. The 16-bit and 4-bit pictures are compared with the library's
        // pixels instead.
        std::vector<uint8_t> out;
        const size_t n = Channels();
        for (size_t i = 0; i + n <= samples.size(); i += n) {
            const uint8_t* s = samples.data() + i;
            switch (color) {
                case 0:
                    out.insert(out.end(),
                               {s[0], s[0], s[0],
                                static_cast<uint8_t>(!trns.empty() && trns[1] == s[0] ? 0 : 255)});
                    break;
                case 2: {
                    const bool key =
                        !trns.empty() && trns[1] == s[0] && trns[3] == s[1] && trns[5] == s[2];
                    out.insert(out.end(), {s[0], s[1], s[2], static_cast<uint8_t>(key ? 0 : 255)});
                    break;
                }
                // Needs a palette entry for each index in use, so it does not suit the picture
                // whose palette is cut to 16 colours.
                case 3:
                    out.insert(out.end(), palette.begin() + s[0] * 3,
                               palette.begin() + s[0] * 3 + 3);
                    out.push_back(s[0] < trns.size() ? trns[s[0]] : 255);
                    break;
                case 4:
                    out.insert(out.end(), {s[0], s[0], s[0], s[1]});
                    break;
                default:
                    out.insert(out.end(), s, s + 4);
            }
        }
        return out;
    }

    // Puts the chunks in the order PNG asks for: IHDR first, palette before transparency, both
    // before the image data, IEND last. Signature and IHDR take 33 bytes when there is no extra
    // chunk, and tests below index by that.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<uint8_t> ihdr;
        Put32(ihdr, w);
        Put32(ihdr, h);
        ihdr.insert(ihdr.end(), {depth, color, 0, 0, interlace});
        PutChunk(out, "IHDR", ihdr);
        if (extraChunk) PutChunk(out, "tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'});
        if (!palette.empty()) PutChunk(out, "PLTE", palette);
        if (!trns.empty()) PutChunk(out, "tRNS", trns);
        std::vector<uint8_t> bandList;
        // Has to run before the check on bandList, which it fills.
        const std::vector<uint8_t> z = Stream(bandList);
        if (!bandList.empty()) PutChunk(out, "baND", bandList);
        for (int k = 0; k < idats; ++k) {
            // Multiplying before dividing lets neighbouring pieces meet and the last one end at
            // the stream's end: 100 bytes in 7 pieces are cut at 14, 28, 42, 57, 71 and 85.
            const size_t a = z.size() * k / idats, b = z.size() * (k + 1) / idats;
            PutChunk(out, "IDAT",
                     std::vector<uint8_t>(z.begin() + static_cast<long>(a),
                                          z.begin() + static_cast<long>(b)));
        }
        PutChunk(out, "IEND", {});
        return out;
    }
};

Picture Noise(uint32_t w, uint32_t h, uint8_t color, uint32_t seed = 7) {
    Picture p;
    p.w = w, p.h = h, p.color = color;
    // Stride reads w and color, so they are set first. A test that changes depth afterwards must
    // resize the samples itself.
    p.samples.resize(p.Stride() * h);
    // Noise on a gradient: runs for the compressor and every byte wrapping somewhere.
    for (size_t i = 0; i < p.samples.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        p.samples[i] = static_cast<uint8_t>((i / 7) + ((seed >> 16) % 3 == 0 ? seed >> 24 : 0));
    }
    // 256 entries make any sample byte a valid index.
    if (color == 3) {
        for (int k = 0; k < 256; ++k)  // distinct colours
            p.palette.insert(p.palette.end(),
                             {static_cast<uint8_t>(k), static_cast<uint8_t>(255 - k),
                              static_cast<uint8_t>(k * 7)});
    }
    return p;
}

// The pixels the library reads from the same bytes.
std::vector<uint8_t> LibraryPixels(const std::vector<uint8_t>& bytes) {
    std::string error;
    auto tex = eng::DecodeImageWithLibrary(bytes.data(), bytes.size(), error);
    // A failure is reported here, and the empty result then makes the caller's comparison fail
    // instead of reading through null.
    EXPECT_TRUE(tex) << error;
    return tex ? std::vector<uint8_t>(tex->pixels.begin(), tex->pixels.end())
               : std::vector<uint8_t>{};
}

TEST(PngReaderTest, ReadsWhatTheLibraryReads) {
    struct Case {
        const char* name;
        Picture picture;
        bool libraryAgrees = true;
    };
    std::vector<Case> cases;
    // With 23 rows, each of the five filters is used at least four times per colour type.
    for (uint8_t color : {0, 2, 3, 4, 6}) cases.push_back({"every filter", Noise(61, 23, color)});
    {
        Picture p = Noise(40, 9, 0);
        p.trns = {0, 12};
        // Makes sure at least one pixel matches the transparent grey 12.
        p.samples[5] = 12;
        // The library shows this one in false colours.
        cases.push_back({"grey with a transparent grey", p, false});
    }
    {
        Picture p = Noise(40, 9, 2);
        p.trns = {0, 10, 0, 20, 0, 30};
        // Bytes 9 to 11 are the fourth pixel, set to 10, 20, 30 so that at least one matches the
        // transparent colour.
        std::memcpy(p.samples.data() + 9, "\x0a\x14\x1e", 3);
        cases.push_back({"rgb with a transparent colour", p});
    }
    {
        Picture p = Noise(40, 9, 3);
        p.trns = {0, 128, 255, 7};  // shorter than the palette: the rest opaque
        cases.push_back({"palette with alpha", p});
    }
    {
        Picture p = Noise(300, 40, 6);
        p.idats = 7;
        p.extraChunk = true;
        cases.push_back({"seven IDAT chunks and a text chunk", p});
    }
    {
        Picture p = Noise(300, 64, 6);
        p.bandRows = {0, 10, 30, 31};
        // Rows 10, 30 and 31 open bands and use filter 1, which reads just the row itself. The
        // others use filter 2; on row 0 the row above counts as zero. So a band can be restored
        // without the one before it.
        p.filterOf = [](uint32_t y) { return y == 10 || y == 30 || y == 31 ? 1 : 2; };
        cases.push_back({"bands that stand alone", p});
    }
    {
        Picture p = Noise(300, 64, 2);
        p.bandRows = {0, 20, 40};
        // Bands opening on rows that read the row above: undone after the band above.
        cases.push_back({"bands that read the band above", p});
    }
    {
        Picture p = Noise(1, 3, 6);
        // Rows 0, 1 and 2 use filters 0, 1 and 2, so the last band opens on a row that reads the
        // band above.
        p.bandRows = {0, 1, 2};
        cases.push_back({"one pixel a band", p});
    }
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = c.picture.Bytes();
        auto ours = eng::ReadPng(bytes.data(), bytes.size());
        ASSERT_TRUE(ours) << c.name << " color " << int{c.picture.color};
        EXPECT_EQ(ours->width, static_cast<int>(c.picture.w)) << c.name;
        EXPECT_EQ(ours->format, eng::PixelFormat::RGBA32) << c.name;
        EXPECT_EQ(ours->pixels, c.picture.Rgba()) << c.name << " color " << int{c.picture.color};
        if (c.libraryAgrees) {
            EXPECT_EQ(ours->pixels, LibraryPixels(bytes))
                << c.name << " color " << int{c.picture.color};
        }
    }
}

// Files the reader does not take whole go to the library, which decides: the same verdict
// and pixels as the library alone.
TEST(PngReaderTest, LeavesOtherFilesToTheLibrary) {
    std::vector<uint8_t> good = Noise(30, 12, 6).Bytes();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool readable;
    };
    std::vector<Case> cases;
    {
        Picture p = Noise(30, 12, 6);
        // depth is changed before Stride is called, so the row size doubles to 240 bytes and the
        // added samples are filled with 90.
        p.depth = 16;
        p.samples.resize(p.Stride() * p.h, 90);
        cases.push_back({"16 bits a channel", p.Bytes(), true});
    }
    {
        Picture p = Noise(30, 12, 3);
        p.depth = 4;
        // A 4-bit index is at most 15, so 16 entries cover each one.
        p.palette.resize(16 * 3);
        p.samples.resize(p.Stride() * p.h, 0x12);
        cases.push_back({"4-bit palette", p.Bytes(), true});
    }
    // The IDAT chunk follows the signature (8) and IHDR (25): its data from byte 41.
    const size_t idat = 33;
    const uint32_t idatLen = (uint32_t{good[idat]} << 24) | (uint32_t{good[idat + 1]} << 16) |
                             (uint32_t{good[idat + 2]} << 8) | good[idat + 3];
    // With the CRC redone, the changed byte passes the chunk check and has to be noticed in the
    // compressed data; without it, the chunk's own checksum is wrong.
    for (bool fixCrc : {true, false}) {
        std::vector<uint8_t> b = good;
        b[idat + 8 + 40] ^= 0x5A;
        if (fixCrc) {
            uLong crc = crc32(0, b.data() + idat + 4, idatLen + 4);
            for (int k = 0; k < 4; ++k)
                b[idat + 8 + idatLen + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
        }
        cases.push_back({fixCrc ? "damaged stream" : "damaged IDAT checksum", b, false});
    }
    {
        std::vector<uint8_t> b = good;
        b[29] ^= 0x40;  // IHDR's CRC
        cases.push_back({"header checksum", b, false});
    }
    // The 20 bytes are the IEND chunk (12), the IDAT checksum (4) and the last 4 bytes of the
    // stream, its Adler-32.
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.end() - 20), false});
    {
        Picture p = Noise(30, 12, 6);
        p.filterOf = [](uint32_t y) { return y == 5 ? 9 : 0; };
        cases.push_back({"unknown filter", p.Bytes(), false});
    }
    {
        Picture p = Noise(40, 9, 3);
        p.palette.resize(16 * 3);
        cases.push_back({"indices past the palette", p.Bytes(), true});
    }
    for (const Case& c : cases) {
        EXPECT_FALSE(eng::ReadPng(c.bytes.data(), c.bytes.size())) << c.name;
        std::string error, libraryError;
        auto tex = eng::DecodeImage(c.bytes, error);
        auto lib = eng::DecodeImageWithLibrary(c.bytes.data(), c.bytes.size(), libraryError);
        EXPECT_EQ(bool(tex), c.readable) << c.name << ": " << error;
        EXPECT_EQ(bool(lib), c.readable) << c.name;
        // The messages must match too, so a caller of DecodeImage sees the library's own reason.
        EXPECT_EQ(error, libraryError) << c.name;
        if (tex && lib) {
            EXPECT_EQ(tex->pixels, lib->pixels) << c.name;
        }
    }
}

// A band list that does not fit its stream is ignored: the one stream is read instead.
TEST(PngReaderTest, BandListThatDoesNotFitIsIgnored) {
    // A picture this large is written in bands, and the test needs the list that comes with them.
    auto tex = eng::Texture::Create(700, 900, eng::PixelFormat::RGBA32);
    for (size_t i = 0; i < tex->pixels.size(); ++i)
        tex->pixels[i] = static_cast<uint8_t>(i * 31 / 7);
    std::string error;
    auto png = eng::EncodePng(*tex, error);
    ASSERT_TRUE(png) << error;
    const std::string bytes(png->begin(), png->end());
    // at is the position of the chunk's type: its length is in the four bytes before, its data
    // starts at at + 4. The string is built from iterators, so zero bytes do not end the search.
    const size_t at = bytes.find("baND");
    ASSERT_NE(at, std::string::npos) << "the writer lists its bands";
    const uint32_t len = (uint32_t{(*png)[at - 4]} << 24) | (uint32_t{(*png)[at - 3]} << 16) |
                         (uint32_t{(*png)[at - 2]} << 8) | (*png)[at - 1];
    // The list is a 4-byte count, then 12 bytes per band: first row, offset, length. So 4 + 12 + 4
    // + 3 is the low byte of the second band's offset, and 4 + 8 + 3 that of the first band's
    // length. value is XORed in, and the row with two zeros leaves the file as written.
    struct Case {
        const char* name;
        size_t byte;  // in the chunk's data
        uint8_t value;
    } cases[] = {
        {"as written", 0, 0},
        {"second band starts early", 4 + 12 + 4 + 3, 0x05},
        {"second band starts on a later row", 4 + 12 + 3, 0x7F},
        {"first band too long", 4 + 8 + 3, 0x01},
        {"count too large", 3, 0x40},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = *png;
        if (c.byte || c.value) {
            b[at + 4 + c.byte] ^= c.value;
            // The CRC is redone over type and data, so that the list is judged by its contents and
            // not turned down for its checksum.
            uLong crc = crc32(0, b.data() + at, len + 4);
            for (int k = 0; k < 4; ++k)
                b[at + 4 + len + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
        }
        auto back = eng::ReadPng(b.data(), b.size());
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->pixels, tex->pixels) << c.name;
    }
}

}  // namespace
