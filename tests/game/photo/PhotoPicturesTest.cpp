// The photo studio drawn headless in both looks and on a taller canvas, with a template,
// a pose and stickers; the pictures land in the build tree (out/photo/) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/game/photo/PhotoMainFixture.h"

namespace {

struct Shot {
    const char* look;
    int width, height;
};
// Found by GoogleTest through the argument's namespace, so a failing case is reported by look and
// size instead of raw bytes.
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << "look " << shot.look << " on " << shot.width << " x " << shot.height;
}

class PhotoPicturesTest : public phototest::PhotoMainTest,
                          public testing::WithParamInterface<Shot> {
protected:
    // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    PhotoPicturesTest() : PhotoMainTest(GetParam().width, GetParam().height, true) {}
};

TEST_P(PhotoPicturesTest, DrawsTheStudio) {
    const Shot shot = GetParam();
    PhotoMain* s = Open(shot.look);
    StepFrames(30);
    const std::string dir = std::string(PACKAGED_DATA_DIR) + "/../out/photo";
    std::filesystem::create_directories(dir);
    // Look A at 1080 x 1920 gives a stem ending in lookA_1080x1920, so the three shots of one case
    // share it and no two cases overwrite each other.
    const std::string name = dir + "/look" + shot.look + "_" + std::to_string(shot.width) + "x" +
                             std::to_string(shot.height);
    std::string error;
    ASSERT_TRUE(presenter->SaveScreenshot(name + "_open.png", error)) << error;
    s->OnTypeClick(PhotoMain::kTemplateTab);
    s->OnTemplateClick(10001);
    s->OnTypeClick(PhotoMain::kPoseTab);
    s->OnPoseClick(1002);
    StepFrames(40);
    // The assertion covers the writing of the file alone; how the picture looks is left to whoever
    // opens it.
    ASSERT_TRUE(presenter->SaveScreenshot(name + "_template.png", error)) << error;
    s->OnTypeClick(PhotoMain::kStickerTab);
    s->OnItemClick(2003);
    // The sticker is placed before the size changes, so the last picture shows an existing
    // composition under the new size.
    s->OnTypeClick(PhotoMain::kSizeTab);
    s->OnSizeClick(1);
    StepFrames(20);
    ASSERT_TRUE(presenter->SaveScreenshot(name + "_size1.png", error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Looks, PhotoPicturesTest,
                         testing::Values(Shot{"A", 1080, 1920}, Shot{"B", 1080, 1920},
                                         Shot{"A", 1080, 2340}));

}  // namespace
