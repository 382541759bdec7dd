/*
 * Checks that new textures read as zero, that pictures survive being written as PNG and read back,
 * that unreadable bytes are refused with a fitting message, and that sprite settings are kept
 * inside their texture. Most tests walk a table of cases and print the case's label when a check
 * fails. The codec calls give an empty result on failure and put the reason in a string passed by
 * the caller, which the refusal test searches.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/ImageCodec.h"
#include "tests/support/AssetFixtures.h"

namespace {

// A new picture's pixels are not written to make them zero (its pages come fresh from the
// allocator), yet they read as zero, also where a freed picture's bytes were before.
TEST(TextureTest, ANewTextureReadsAsZeroWhereAFreedOneWasWritten) {
    struct Case {
        int w, h;
    } cases[] = {{3, 2}, {64, 64}, {1080, 1920}};
    for (const Case& c : cases) {
        // Later rounds ask for the same size just after a marked texture was released, which gives
        // the allocator the chance to hand the same bytes back.
        for (int round = 0; round < 3; ++round) {
            auto tex = eng::Texture::Create(c.w, c.h, eng::PixelFormat::RGBA32);
            ASSERT_EQ(tex->pixels.size(), size_t(c.w) * size_t(c.h) * 4);
            size_t nonzero = 0;
            for (uint8_t b : tex->pixels) nonzero += b != 0;
            EXPECT_EQ(nonzero, 0u) << c.w << " x " << c.h << ", round " << round;
            // Marks the buffer before tex goes out of scope, so that reused memory would show up
            // as nonzero in the next round.
            std::fill(tex->pixels.begin(), tex->pixels.end(), uint8_t{0xAB});
        }
    }
    // 5 x 4 pixels of three bytes make the 60.
    auto rgb = eng::Texture::Create(5, 4, eng::PixelFormat::RGB24);
    EXPECT_EQ(rgb->pixels, std::vector<uint8_t>(60, 0));
}

TEST(ImageCodecTest, PngKeepsEveryPixelAndItsAlpha) {
    // Gradients, and noise whose rows differ byte by byte (every filtered byte wraps
    // somewhere), in both pixel formats.
    struct Case {
        const char* name;
        int w, h;
        eng::PixelFormat format;
        bool noise;
    } cases[] = {
        {"gradient rgba", 3, 2, eng::PixelFormat::RGBA32, false},
        {"noise rgba", 37, 23, eng::PixelFormat::RGBA32, true},
        {"noise rgb", 37, 23, eng::PixelFormat::RGB24, true},
        // Large enough to be deflated in bands on several cores and joined.
        {"large gradient rgba", 700, 900, eng::PixelFormat::RGBA32, false},
        {"large noise rgb", 1000, 700, eng::PixelFormat::RGB24, true},
    };
    for (const Case& c : cases) {
        auto tex = eng::Texture::Create(c.w, c.h, c.format);
        uint32_t seed = 12345;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                tex->SetPixel(x, y, eng::Color(x / 2.0f, y, 0.5f, (x + y) / 3.0f));
        // Noise replaces the gradient completely, alpha included where there is one.
        if (c.noise)
            for (uint8_t& b : tex->pixels) {
                // Unsigned arithmetic wraps by definition, so the sequence is the same on each
                // run. The byte comes from bits 16 to 23 because the low bits of such a generator
                // repeat after short periods.
                seed = seed * 1103515245u + 12345u;
                b = static_cast<uint8_t>(seed >> 16);
            }
        std::string error;
        auto png = eng::EncodePng(*tex, error);
        ASSERT_TRUE(png) << c.name << ": " << error;
        auto back = eng::DecodeImage(*png, error);
        ASSERT_TRUE(back) << c.name << ": " << error;
        EXPECT_EQ(back->width, c.w) << c.name;
        EXPECT_EQ(back->height, c.h) << c.name;
        if (c.format == eng::PixelFormat::RGBA32) {
            EXPECT_EQ(back->format, eng::PixelFormat::RGBA32) << c.name;
            EXPECT_EQ(back->pixels, tex->pixels) << c.name;
        } else {
            // PNG reads as RGBA32: the colours as written, opaque.
            ASSERT_EQ(back->pixels.size(), tex->pixels.size() / 3 * 4) << c.name;
            // One flag for the whole picture: a check per pixel could print 700,000 failures for
            // the 1000 x 700 case.
            bool same = true;
            for (size_t i = 0, n = tex->pixels.size() / 3; i < n; ++i)
                same = same && back->pixels[i * 4] == tex->pixels[i * 3] &&
                       back->pixels[i * 4 + 1] == tex->pixels[i * 3 + 1] &&
                       back->pixels[i * 4 + 2] == tex->pixels[i * 3 + 2] &&
                       back->pixels[i * 4 + 3] == 255;
            EXPECT_TRUE(same) << c.name;
        }
    }
}

TEST(ImageCodecTest, JpgReadsAsRgbOfTheSameSize) {
    auto bytes = testsupport::MakePicture(16, 9, 200, 40, 10, 255, true);
    std::string error;
    auto tex = eng::DecodeImage(bytes, error);
    ASSERT_TRUE(tex) << error;
    EXPECT_EQ(tex->format, eng::PixelFormat::RGB24);
    EXPECT_EQ(tex->width, 16);
    EXPECT_EQ(tex->height, 9);
    eng::Color c = tex->GetPixel(8, 4);
    // JPG is lossy, so the colour may drift; 0.05 is about 13 steps of 255.
    EXPECT_NEAR(c.r, 200 / 255.0f, 0.05);
    EXPECT_NEAR(c.g, 40 / 255.0f, 0.05);
}

// The picture with its first chunk after the header claiming a gigabyte.
std::vector<uint8_t> Longer(std::vector<uint8_t> png) {
    // Byte 33 follows the signature (8) and the IHDR chunk (25), so it is the top byte of the next
    // chunk's big-endian length: 0x40 there means at least 0x40000000 bytes. png is a copy, and
    // the caller's picture stays whole.
    png[33] = 0x40;
    return png;
}

TEST(ImageCodecTest, RefusesWhatIsNotAReadablePicture) {
    std::vector<uint8_t> png = testsupport::MakePicture(2, 2, 1, 2, 3);
    // A header that claims a picture far larger than allowed is refused before decoding.
    std::vector<uint8_t> huge = png;
    // The width is big-endian at bytes 16 to 19, after the signature, the chunk length and its
    // type. The header's CRC is not redone, so the size has to be judged before the checksum for
    // "out of range" to be the message.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // width 65536
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // expect is a fragment of the message. The row without an end marker loses 12 bytes, the whole
    // IEND chunk: length, type and CRC, with no data.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* expect;
    } cases[] = {
        {"text", testsupport::Bytes("hello world"), "not a PNG or JPG"},
        {"empty", {}, "not a PNG or JPG"},
        {"huge", huge, "out of range"},
        {"truncated", cut, "cut short"},
        {"chunk longer than the file", Longer(png), "cut short"},
        {"no end marker", std::vector<uint8_t>(png.begin(), png.end() - 12), "cut short"},
        {"jpg magic only", {0xFF, 0xD8, 0xFF}, "damaged"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::DecodeImage(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
    }
}

// Without settings the rect is the whole texture and the border zero. On a width of 10, a rect at
// x 8 with width 5 is cut to 2. In the border [6,-1,6,9] the first 6 stays, -1 becomes 0, the
// second 6 gets the remaining 10 - 6 = 4, and 9 is cut to the height 8. A warning is due exactly
// when something was cut.
TEST(ImageCodecTest, SpriteSettingsAreClampedIntoTheTexture) {
    auto tex = eng::Texture::Create(10, 8, eng::PixelFormat::RGBA32);
    struct Case {
        const char* settings;
        eng::Rect rect;
        eng::Vec4 border;
        bool warns;
    } cases[] = {
        {"{}", {0, 0, 10, 8}, {}, false},
        {R"({"rect":[2,2,4,4],"border":[1,1,1,1]})", {2, 2, 4, 4}, {1, 1, 1, 1}, false},
        {R"({"rect":[8,0,5,8]})", {8, 0, 2, 8}, {}, true},
        {R"({"border":[6,-1,6,9]})", {0, 0, 10, 8}, {6, 0, 4, 8}, true},
    };
    for (auto& c : cases) {
        std::string warning;
        auto s = eng::MakeSprite(tex, nlohmann::json::parse(c.settings), warning);
        EXPECT_EQ(s->rect, c.rect) << c.settings;
        EXPECT_EQ(s->border, c.border) << c.settings;
        EXPECT_EQ(!warning.empty(), c.warns) << c.settings << ": " << warning;
    }
}

}  // namespace
