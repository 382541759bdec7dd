// Reading screen pixels into pictures, and pictures to and from PNG and JPG files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ImageCodec.h"
#include "engine/render/Capture.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace eng;
using render::PixelRect;

// A frame whose every pixel tells where it is: r = x, g = row from the top, b = 7.
std::shared_ptr<Texture> Numbered(int w, int h) {
    auto t = Texture::Create(w, h, PixelFormat::RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel, rows stored from the top. The cast comes first so that the
            // offset is calculated in size_t and not in int.
            uint8_t* p = &t->pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    return t;
}

TEST(CaptureTest, RegionCountsFromTheBottomLeftAndReadsAsRgb24) {
    auto frame = Numbered(6, 5);
    std::string error;
    // The rectangle is x, y, width, height: columns 1 to 3 and the two lowest rows, which are rows
    // 3 and 4 of a frame five rows high.
    auto region = render::ReadRegion(*frame, {1, 0, 3, 2}, error);
    ASSERT_TRUE(region) << error;
    EXPECT_EQ(region->format, PixelFormat::RGB24);
    EXPECT_EQ(region->width, 3);
    EXPECT_EQ(region->height, 2);
    // Its top row is screen row 1 from the bottom, which is frame row 3 from the top.
    EXPECT_EQ(region->pixels[0], 1);
    EXPECT_EQ(region->pixels[1], 3);
    EXPECT_EQ(region->pixels[2], 7);
    // Row 1, column 2 of a picture three pixels wide, at three bytes each: byte 15. It comes from
    // the frame's bottom row, so the region is stored from the top like the frame.
    const uint8_t* last = &region->pixels[(1 * 3 + 2) * 3];
    EXPECT_EQ(last[0], 3);
    EXPECT_EQ(last[1], 4);
}

TEST(CaptureTest, RegionsOutsideTheScreenOrEmptyAreRefused) {
    auto frame = Numbered(6, 5);
    struct Case {
        PixelRect region;
        const char* words;
    };
    // Both far edges count: 4 + 3 = 7 is beyond the width of 6, and 3 + 3 = 6 is beyond the height
    // of 5.
    const Case cases[] = {
        {{0, 0, 0, 3}, "is empty"},
        {{0, 0, 3, -1}, "is empty"},
        {{-1, 0, 3, 3}, "leaves the 6 x 5 screen"},
        {{4, 0, 3, 3}, "leaves the"},
        {{0, 3, 3, 3}, "leaves the"},
        {{0, 0, 7, 5}, "leaves the"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(render::ReadRegion(*frame, c.region, error));
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
    std::string error;
    // The full screen is the largest region allowed, so the edge itself is still inside.
    EXPECT_TRUE(render::ReadRegion(*frame, {0, 0, 6, 5}, error)) << error;
    // A texture without pixels has no region to read, not even a single pixel.
    EXPECT_FALSE(render::ReadRegion(Texture(), {0, 0, 1, 1}, error));
}

TEST(CaptureTest, SpriteCoversTheWholeTexture) {
    auto t = Texture::Create(30, 20, PixelFormat::RGB24);
    auto s = render::SpriteOf(t);
    ASSERT_TRUE(s);
    // The sprite refers to the same texture object and does not copy it. Its rectangle is in
    // pixels, its pivot in fractions of the size.
    EXPECT_EQ(s->texture, t);
    EXPECT_EQ(s->rect, (Rect{0, 0, 30, 20}));
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(render::SpriteOf(nullptr));
}

class ScreenCaptureTest : public rendertest::RenderTest {};

TEST_F(ScreenCaptureTest, CapturedRegionSurvivesPngAndJpg) {
    // A red block and a smooth gradient across the region, on a dark screen.
    MakeStretched("bg", canvas)
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor({0.1f, 0.1f, 0.2f, 1});
    // At three units per pixel this covers 200 x 150 screen pixels around the centre, rows 245 to
    // 395. The region read below spans rows 250 to 400, so its top five rows show the dark
    // background.
    MakeImage("gradient", canvas, {600, 450}, {0, 0}, Color::White(),
              Whole(Gradient(64, 4, {0, 0.5f, 1, 1}, {1, 0.9f, 0.2f, 1})));
    // Screen pixels 150..180 x 320..350 (canvas units are three pixels each).
    MakeImage("red", canvas, {90, 90}, {(165 - 180) * 3.0f, (335 - 320) * 3.0f}, {1, 0, 0, 1});
    // The frame has to be drawn before ReadPixels can find the images in it.
    Step();
    std::string error;
    auto shot = presenter->ReadPixels({80, 250, 200, 150}, error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->format, PixelFormat::RGB24);
    // Screen (165, 335) is region (85, 85) from its bottom left, row 150 - 1 - 85 from the top.
    Color red = shot->GetPixel(85, 150 - 1 - 85);
    // Exact equality works because the point is the middle of the block, far from any blended
    // edge.
    EXPECT_EQ(red, (Color{1, 0, 0, 1}));

    testsupport::TempDir dir;
    ASSERT_TRUE(render::SavePng(*shot, dir / "shot.png", error)) << error;
    ASSERT_TRUE(render::SaveJpg(*shot, dir / "shot.jpg", 95, error)) << error;
    // The ".part" name belongs to a file still being written and must be gone once the save has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.part"));

    auto png = render::LoadImageFile(dir / "shot.png", error);
    ASSERT_TRUE(png) << error;
    auto jpg = render::LoadImageFile(dir / "shot.jpg", error);
    ASSERT_TRUE(jpg) << error;
    for (const auto& t : {png, jpg}) {
        EXPECT_EQ(t->width, 200);
        EXPECT_EQ(t->height, 150);
    }
    // PNG keeps each pixel, so no mismatch is allowed. JPG loses detail, so its error is averaged
    // over 200 x 150 x 3 = 90000 channel values and must stay below 2 steps of 255.
    double jpgError = 0;
    int pngMismatches = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            Color want = shot->GetPixel(x, y), p = png->GetPixel(x, y), j = jpg->GetPixel(x, y);
            pngMismatches += !(p == want);
            jpgError += std::fabs(j.r - want.r) + std::fabs(j.g - want.g) + std::fabs(j.b - want.b);
        }
    EXPECT_EQ(pngMismatches, 0);
    EXPECT_LT(jpgError / (200 * 150 * 3) * 255, 2.0);
    // The red block is 900 of 30000 pixels, so the average could hide damage to it. Its middle is
    // checked separately, within about 15 steps of 255.
    Color jr = jpg->GetPixel(85, 150 - 1 - 85);
    EXPECT_NEAR(jr.r, 1, 0.06);
    EXPECT_NEAR(jr.g, 0, 0.06);
}

TEST(ImageFileTest, BrokenFilesGiveAClearError) {
    testsupport::TempDir dir;
    auto tex = Texture::Create(40, 30, PixelFormat::RGBA32);
    // Sets one of red, green and blue in turn, so neighbouring pixels differ and the encoder has a
    // real pattern to store.
    for (int i = 0; i < 40 * 30; ++i) tex->pixels[static_cast<size_t>(i) * 4 + (i % 3)] = 200;
    std::string error;
    auto png = EncodePng(*tex, error);
    ASSERT_TRUE(png) << error;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* words;
    };
    // Half the file keeps a valid header but loses pixel data, so the failure comes in decoding.
    std::vector<uint8_t> truncated(png->begin(), png->begin() + static_cast<long>(png->size() / 2));
    // Twelve bytes are the eight of the PNG signature and the length field of the first chunk:
    // enough to be recognised as PNG, too few for a size.
    std::vector<uint8_t> headerOnly(png->begin(), png->begin() + 12);
    const Case cases[] = {
        {"truncated.png", truncated, "cannot be decoded"},
        {"header.png", headerOnly, "header is damaged"},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPG"},
        {"empty.jpg", {}, "not a PNG or JPG"},
    };
    for (const Case& c : cases) {
        std::string path = dir.Write(c.name, c.bytes);
        error.clear();
        EXPECT_FALSE(render::LoadImageFile(path, error)) << c.name;
        // The message must name the file as well as the reason.
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
    // A file that is not there gets a different message from one that is there but empty, as
    // "empty.jpg" was above.
    EXPECT_FALSE(render::LoadImageFile(dir / "missing.png", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    // A folder that does not exist: nothing written, and said so.
    EXPECT_FALSE(render::SavePng(*tex, dir / "no/such/folder/x.png", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_FALSE(render::SaveJpg(Texture(), dir / "blank.jpg", 90, error));
    // A texture without pixels is refused without leaving an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "blank.jpg"));
}

}  // namespace
