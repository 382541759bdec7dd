#include <gtest/gtest.h>

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/ImageCodec.h"
#include "tests/support/AssetFixtures.h"

namespace {

TEST(ImageCodecTest, PngKeepsEveryPixelAndItsAlpha) {
    auto tex = eng::Texture::Create(3, 2, eng::PixelFormat::RGBA32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tex->SetPixel(x, y, eng::Color(x / 2.0f, y, 0.5f, (x + y) / 3.0f));
    std::string error;
    auto png = eng::EncodePng(*tex, error);
    ASSERT_TRUE(png) << error;
    auto back = eng::DecodeImage(*png, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->format, eng::PixelFormat::RGBA32);
    EXPECT_EQ(back->pixels, tex->pixels);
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
    EXPECT_NEAR(c.r, 200 / 255.0f, 0.05);
    EXPECT_NEAR(c.g, 40 / 255.0f, 0.05);
}

TEST(ImageCodecTest, RefusesWhatIsNotAReadablePicture) {
    std::vector<uint8_t> png = testsupport::MakePicture(2, 2, 1, 2, 3);
    // A header that claims a picture far larger than allowed is refused before decoding.
    std::vector<uint8_t> huge = png;
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // width 65536
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* expect;
    } cases[] = {
        {"text", testsupport::Bytes("hello world"), "not a PNG or JPG"},
        {"empty", {}, "not a PNG or JPG"},
        {"huge", huge, "out of range"},
        {"truncated", cut, "cannot be decoded"},
        {"jpg magic only", {0xFF, 0xD8, 0xFF}, "damaged"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::DecodeImage(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
    }
}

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
