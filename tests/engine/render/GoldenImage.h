#pragma once
// Compares a drawn picture with a stored PNG in tests/data/render/. With UPDATE_GOLDEN=1 in
// the environment the stored picture is rewritten from what was drawn (look at it before
// committing it). A mismatch leaves the drawn picture and a difference picture in
// RENDER_OUT_DIR for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/Capture.h"

#ifndef RENDER_OUT_DIR
#define RENDER_OUT_DIR "render-out"
#endif

namespace rendertest {

inline std::string GoldenPath(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/render/" + name + ".png";
}

inline bool UpdatingGoldens() {
    const char* v = std::getenv("UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

// Channels may differ by `tolerance`; at most `maxBadFraction` of the pixels may differ by more.
inline testing::AssertionResult MatchesGolden(const eng::Texture& actual, const std::string& name,
                                              int tolerance = 4, double maxBadFraction = 0.002) {
    std::string path = GoldenPath(name);
    std::string error;
    if (UpdatingGoldens()) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!eng::render::SavePng(actual, path, error))
            return testing::AssertionFailure() << "cannot write " << path << ": " << error;
        return testing::AssertionSuccess();
    }
    auto golden = eng::render::LoadImageFile(path, error);
    if (!golden)
        return testing::AssertionFailure() << error << " (run with UPDATE_GOLDEN=1 to make it)";
    if (golden->width != actual.width || golden->height != actual.height)
        return testing::AssertionFailure()
               << name << ": drawn " << actual.width << " x " << actual.height << ", stored "
               << golden->width << " x " << golden->height;
    auto diff = eng::Texture::Create(actual.width, actual.height, eng::PixelFormat::RGBA32);
    long bad = 0;
    int worst = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            eng::Color a = actual.GetPixel(x, y), g = golden->GetPixel(x, y);
            int d = static_cast<int>(
                std::lround(255 * std::max({std::fabs(a.r - g.r), std::fabs(a.g - g.g),
                                            std::fabs(a.b - g.b), std::fabs(a.a - g.a)})));
            worst = std::max(worst, d);
            if (d > tolerance) ++bad;
            float k = d > tolerance ? 1.0f : 0.0f;
            diff->SetPixel(x, y, {k, d / 255.0f * 4, 0, 1});
        }
    }
    double fraction =
        static_cast<double>(bad) / (static_cast<double>(actual.width) * actual.height);
    if (fraction <= maxBadFraction) return testing::AssertionSuccess();
    std::filesystem::create_directories(RENDER_OUT_DIR);
    std::string out = std::string(RENDER_OUT_DIR) + "/" + name;
    eng::render::SavePng(actual, out + ".actual.png", error);
    eng::render::SavePng(*diff, out + ".diff.png", error);
    return testing::AssertionFailure()
           << name << ": " << bad << " pixels differ by more than " << tolerance << " (worst "
           << worst << "); see " << out << ".actual.png";
}

}  // namespace rendertest
