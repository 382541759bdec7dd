/*
 * Tests the picture check on small generated pictures, from the pixel arithmetic up to whole
 * folders. Reduce averages blocks of 4 x 4 pixels, and Compare counts the reduced pixels that
 * differ by more than a tolerance. CheckShot applies both to a shot and its stored reference, and
 * CheckFolder does so for two folders. Their last argument chooses between only checking and also
 * writing references. The file tests each work in their own temporary folder, so none sees
 * another's output.
 */
#include "tools/picturecheck/PictureCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ImageCodec.h"
#include "tests/support/TempDir.h"

namespace {

using picturecheck::Tolerance;
using picturecheck::Verdict;
namespace fs = std::filesystem;

std::shared_ptr<eng::Texture> Flat(int w, int h, eng::Color c) {
    auto t = eng::Texture::Create(w, h, eng::PixelFormat::RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

// Returns the path of the written file. A failed encode is reported and leaves an empty file, so
// the test still goes on with a path.
std::string WritePng(const testsupport::TempDir& dir, const std::string& rel,
                     const eng::Texture& t) {
    std::string error;
    auto bytes = eng::EncodePng(t, error);
    EXPECT_TRUE(bytes) << error;
    return dir.Write(rel, bytes ? *bytes : std::vector<uint8_t>{});
}

// The decoder's error text is dropped; the caller has to test the pointer.
std::shared_ptr<eng::Texture> ReadPng(const std::string& path) {
    std::string error;
    return eng::DecodeImage(testsupport::TempDir::Read(path), error);
}

const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1.f};

TEST(PictureReduce, AveragesEachBlockAndTheCutOffEdgeOverItsOwnPixels) {
    // 5 x 2: one full 4 x 2 block of black and white columns, and a one-pixel-wide edge block.
    auto t = Flat(5, 2, {0, 0, 0, 1});
    for (int y = 0; y < 2; ++y) {
        t->SetPixel(1, y, {1, 1, 1, 1});
        t->SetPixel(3, y, {1, 1, 1, 1});
        t->SetPixel(4, y, {1, 0, 0, 0});  // alpha is dropped, not averaged in
    }
    auto r = picturecheck::Reduce(*t);
    ASSERT_EQ(r->width, 2);
    ASSERT_EQ(r->height, 1);
    ASSERT_EQ(r->format, eng::PixelFormat::RGB24);
    // Two white columns of two rows make four white pixels in eight: 4 * 255 / 8 = 127.5, rounded
    // to 128. The edge block is divided by its own two pixels and stays at 255; divided by eight,
    // its red would come to 64.
    EXPECT_EQ(r->pixels, (std::vector<uint8_t>{128, 128, 128, 255, 0, 0}));
}

TEST(PictureCompare, CountsReducedPixelsOverTheChannelTolerance) {
    // A channel may be off by up to 10, and one reduced pixel may be off by more than that.
    const Tolerance tolerance{10, 1};
    struct Case {
        const char* what;
        int width, changed, by;  // reduced pixels changed and by how much in red
        long over;
        bool passes;
    } cases[] = {
        {"same", 8, 0, 0, 0, true},
        {"one pixel at the tolerance", 8, 1, 10, 0, true},
        {"one pixel just over it", 8, 1, 11, 1, true},
        {"two pixels over it", 8, 2, 11, 2, false},
        {"many pixels within it", 8, 8, 10, 0, true},
        {"a picture of another size", 9, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto reference = eng::Texture::Create(8, 4, eng::PixelFormat::RGB24);
        std::fill(reference->pixels.begin(), reference->pixels.end(), uint8_t{100});
        auto actual = eng::Texture::Create(c.width, 4, eng::PixelFormat::RGB24);
        std::fill(actual->pixels.begin(), actual->pixels.end(), uint8_t{100});
        // Three bytes make a pixel, so i * 3 is the red of pixel i in the first row. At most 8
        // pixels change, which is the whole row, and 100 + 11 stays well within a byte.
        for (int i = 0; i < c.changed; ++i) actual->pixels[static_cast<size_t>(i) * 3] += c.by;
        auto result = picturecheck::Compare(*reference, *actual, tolerance);
        EXPECT_EQ(result.over, c.over);
        // The picture of another size has no pixel over and must still fail, so the count alone
        // does not decide.
        EXPECT_EQ(result.Passes(tolerance), c.passes);
        if (c.width == 8) {
            // The largest difference is kept even when it is within the tolerance: 10 for the case
            // with eight changed pixels and none over.
            EXPECT_EQ(result.worst, c.by);
            // Reference, shot and marks side by side: the first pixel's mark red when over,
            // amber when changed within the tolerance, else the shot dimmed (100 -> 25).
            ASSERT_TRUE(result.diff);
            EXPECT_EQ(result.diff->width, 24);
            // The three panels are 8 pixels wide each, so the marks start at column 16 of 24.
            const uint8_t* mark = &result.diff->pixels[16 * 3];
            const std::vector<uint8_t> want = c.over          ? std::vector<uint8_t>{255, 0, 0}
                                              : c.changed > 0 ? std::vector<uint8_t>{255, 176, 0}
                                                              : std::vector<uint8_t>{25, 25, 25};
            EXPECT_EQ(std::vector<uint8_t>(mark, mark + 3), want);
        }
    }
}

TEST(PictureCheckShot, MissingReferenceSaysHowToMakeIt) {
    testsupport::TempDir dir;
    const std::string shot = WritePng(dir, "shots/home.png", *Flat(16, 16, kGrey));
    // Without the update flag a missing reference is only reported. The reduced shot is still left
    // beside the full one, and nothing appears under refs.
    auto outcome = picturecheck::CheckShot(dir / "refs/home.png", shot, {}, false);
    EXPECT_EQ(outcome.verdict, Verdict::NoReference);
    EXPECT_NE(outcome.message.find(shot), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("scripts/pictures --refresh"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "refs/home.png"));
    EXPECT_TRUE(fs::exists(dir / "shots/home.reduced.png"));
}

TEST(PictureCheckShot, UpdateWritesTheReducedShotAndAChangedShotFailsWithItsDiff) {
    testsupport::TempDir dir;
    const std::string ref = dir / "refs/home.png";
    std::string shot = WritePng(dir, "shots/home.png", *Flat(16, 16, kGrey));
    // With the update flag the missing reference is written, in reduced form: 16 / 4 = 4 pixels
    // wide.
    auto made = picturecheck::CheckShot(ref, shot, {}, true);
    EXPECT_EQ(made.verdict, Verdict::Updated) << made.message;
    auto stored = ReadPng(ref);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->width, 4);
    // The full-size shot matches the small reference only because it is reduced before the two are
    // compared.
    EXPECT_EQ(picturecheck::CheckShot(ref, shot, {}, false).verdict, Verdict::Same);

    // A square of a quarter of the picture moved to another colour: four reduced pixels.
    auto changed = Flat(16, 16, kGrey);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) changed->SetPixel(x, y, {1, 0, 0, 1});
    // Written to the same path, so shot now names the changed picture.
    WritePng(dir, "shots/home.png", *changed);
    // The red square spans 8 / 4 = 2 blocks each way, so four reduced pixels are far more than 12
    // off, one more than the three allowed.
    auto differs = picturecheck::CheckShot(ref, shot, {12, 3}, false);
    EXPECT_EQ(differs.verdict, Verdict::Differs);
    EXPECT_NE(differs.message.find("4 pixels differ"), std::string::npos) << differs.message;
    EXPECT_NE(differs.message.find(shot), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "shots/home.diff.png"));
    // Within a looser count it passes, and the stale diff goes.
    EXPECT_EQ(picturecheck::CheckShot(ref, shot, {12, 4}, false).verdict, Verdict::Same);
    EXPECT_FALSE(fs::exists(dir / "shots/home.diff.png"));
}

TEST(PictureCheckShot, UpdateLeavesAReferenceWithinTheToleranceAsItIs) {
    testsupport::TempDir dir;
    const std::string ref = dir / "refs/a.png";
    const std::string shot = WritePng(dir, "shots/a.png", *Flat(8, 8, kGrey));
    picturecheck::CheckShot(ref, shot, {}, true);
    const auto before = testsupport::TempDir::Read(ref);
    // A change of 0.01 is only two or three steps of 255. The update must then answer Same and
    // leave the stored bytes alone, although this shot would encode differently.
    WritePng(dir, "shots/a.png", *Flat(8, 8, {0.51f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(picturecheck::CheckShot(ref, shot, {}, true).verdict, Verdict::Same);
    EXPECT_EQ(testsupport::TempDir::Read(ref), before);
}

TEST(PictureCheckShot, UnreadablePicturesAreNamed) {
    testsupport::TempDir dir;
    const std::string shot = dir.Write("shots/a.png", std::string("not a picture"));
    auto outcome = picturecheck::CheckShot(dir / "refs/a.png", shot, {}, false);
    EXPECT_EQ(outcome.verdict, Verdict::Unreadable);
    EXPECT_NE(outcome.message.find(shot), std::string::npos) << outcome.message;

    const std::string good = WritePng(dir, "shots/b.png", *Flat(8, 8, kGrey));
    const std::string badRef = dir.Write("refs/b.png", std::string("torn"));
    auto torn = picturecheck::CheckShot(badRef, good, {}, false);
    // Only a match is ruled out for a torn reference; which other verdict it gets is left open.
    // The message has to name the reference, not the good shot.
    EXPECT_NE(torn.verdict, Verdict::Same);
    EXPECT_NE(torn.message.find(badRef), std::string::npos) << torn.message;
}

TEST(PictureCheckShot, AnOutputThatCannotBeWrittenIsNamed) {
    testsupport::TempDir dir;
    const std::string shot = WritePng(dir, "shots/a.png", *Flat(8, 8, kGrey));
    // A folder where the reduced shot goes: it cannot be removed nor written over.
    dir.Write("shots/a.reduced.png/keep", std::string("x"));
    // The shot itself can be read here: Unreadable also covers an output that cannot be written,
    // and the message names that output. The file inside the folder matters, as an empty folder
    // could simply be removed.
    auto outcome = picturecheck::CheckShot(dir / "refs/a.png", shot, {}, false);
    EXPECT_EQ(outcome.verdict, Verdict::Unreadable);
    EXPECT_NE(outcome.message.find("a.reduced.png"), std::string::npos) << outcome.message;
}

TEST(PictureCheckFolder, EveryShotHasAReferenceAndEveryReferenceAShot) {
    testsupport::TempDir dir;
    WritePng(dir, "shots/a.png", *Flat(8, 8, kGrey));
    WritePng(dir, "shots/b.png", *Flat(8, 8, kGrey));
    WritePng(dir, "shots/last.png", *Flat(8, 8, kGrey));  // the run's last frame: no picture
    WritePng(dir, "refs/gone.png", *Flat(2, 2, kGrey));

    // This check has to run before the update below, which removes gone.png and writes the lacking
    // references.
    auto check = picturecheck::CheckFolder(dir / "refs", dir / "shots", {}, false);
    // gone.png lacks its shot; a.png and b.png lack references.
    ASSERT_EQ(check.failures.size(), 3u);
    // The reference without a shot comes first in the list, ahead of the shots without references.
    EXPECT_NE(check.failures[0].find("gone.png has no shot"), std::string::npos)
        << check.failures[0];
    EXPECT_TRUE(check.changes.empty());

    // The three failures become three changes: gone.png is deleted, a.png and b.png are written.
    // last.png takes no part in either run.
    auto update = picturecheck::CheckFolder(dir / "refs", dir / "shots", {}, true);
    EXPECT_TRUE(update.failures.empty());
    EXPECT_EQ(update.changes.size(), 3u);
    EXPECT_FALSE(fs::exists(dir / "refs/gone.png"));
    EXPECT_FALSE(fs::exists(dir / "refs/last.png"));
    EXPECT_TRUE(fs::exists(dir / "refs/a.png"));

    // The check's own outputs beside a failed shot are not shots.
    WritePng(dir, "shots/a.diff.png", *Flat(8, 8, kGrey));
    WritePng(dir, "shots/a.reduced.png", *Flat(8, 8, kGrey));
    auto again = picturecheck::CheckFolder(dir / "refs", dir / "shots", {}, false);
    // If the diff and reduced pictures counted as shots, each would fail for want of a reference.
    // front() is evaluated only when the expectation fails, and the list then has an entry.
    EXPECT_TRUE(again.failures.empty()) << again.failures.front();
}

}  // namespace
