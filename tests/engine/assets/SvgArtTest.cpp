/*
 * Checks the SVG path through the image code from end to end: markup is drawn at its own width and
 * height, pixels are sampled, and the result goes through PNG encoding and back. Input that can't
 * be drawn must give an empty result and a filled error string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(SvgArtTest, DrawsAtTheAuthoredSizeAndReencodesAsPng) {
    std::string error;
    auto tex =
        eng::RasterizeSvg(Bytes("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                                "<rect x='0' y='0' width='20' height='20' fill='#ff0000'/></svg>"),
                          error);
    ASSERT_TRUE(tex) << error;
    EXPECT_EQ(tex->width, 40);
    EXPECT_EQ(tex->height, 20);
    // The red rect covers x 0 to 19 of 40, so x=5 falls inside it and x=35 on bare background,
    // which must stay transparent.
    eng::Color left = tex->GetPixel(5, 10), right = tex->GetPixel(35, 10);
    EXPECT_NEAR(left.r, 1.0f, 0.01f);
    EXPECT_NEAR(left.a, 1.0f, 0.01f);
    EXPECT_NEAR(right.a, 0.0f, 0.01f);
    auto png = eng::EncodePng(*tex, error);
    ASSERT_TRUE(png) << error;
    auto back = eng::DecodeImage(*png, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 40);
}

TEST(SvgArtTest, RefusesWhatIsNotSvg) {
    for (const std::string& bad : {std::string(), std::string("not svg at all"),
                                   std::string("<svg width='0' height='0'></svg>")}) {
        std::string error;
        EXPECT_FALSE(eng::RasterizeSvg(Bytes(bad), error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
