#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/ImageHelper.h"
#include "engine/platform/StandIns.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

namespace plat = eng::platform;
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}
// The helper's interface uses signed bytes, so a value such as 0xff travels as -1 and has to come
// back as the same bit pattern.
std::vector<int8_t> Signed(const std::string& text) {
    return {text.begin(), text.end()};
}

// Lists one level only, folders included. With the error code a folder that does not exist gives
// an empty set instead of an exception.
std::set<std::string> FilesIn(const std::string& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.insert(e.path().filename().string());
    return out;
}

// The suffix goes before the last dot, so "two.dots.jpg" becomes "two.dots_1.jpg", or at the end
// of a name without a dot. The album folder is not made here: the first write has to create it.
TEST(WriteNewFileTest, NeverReplacesAFileAndLeavesNothingHalfWritten) {
    testsupport::TempDir dir;
    const std::string album = dir / "album";
    std::string error;
    struct Case {
        const char* name;
        const char* stored;
    };
    // The same names again and again: each write gets the next free suffix.
    const Case cases[] = {
        {"20240305010709.png", "20240305010709.png"},
        {"20240305010709.png", "20240305010709_1.png"},
        {"20240305010709.png", "20240305010709_2.png"},
        {"noending", "noending"},
        {"noending", "noending_1"},
        {"two.dots.jpg", "two.dots.jpg"},
        {"two.dots.jpg", "two.dots_1.jpg"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The running number makes each content different, so a write that replaced an earlier
        // picture would show up when the first one is read again.
        std::string content = "picture " + std::to_string(n++);
        std::string path = plat::WriteNewFile(album, c.name, Bytes(content), error);
        EXPECT_EQ(path, album + "/" + c.stored) << error;
        EXPECT_EQ(testsupport::TempDir::Read(path), Bytes(content));
    }
    // The first picture is still the first one written.
    EXPECT_EQ(testsupport::TempDir::Read(album + "/20240305010709.png"), Bytes("picture 0"));
    EXPECT_EQ(FilesIn(album).size(), 7u);  // no temporary files left

    // A name must be a plain file name. Both kinds of slash are refused, also the backslash, which
    // is an ordinary character in names on some systems. Refusal means an empty path and a filled
    // error.
    for (const char* bad : {"", ".", "..", "../escape.png", "a/b.png", "a\\b.png"}) {
        error.clear();
        EXPECT_EQ(plat::WriteNewFile(album, bad, Bytes("x"), error), "") << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // Joined to the album, "../escape.png" would have landed here.
    EXPECT_FALSE(fs::exists(dir / "escape.png"));

    // A folder that cannot be made (a file is in the way).
    dir.Write("blocked", "not a folder");
    error.clear();
    EXPECT_EQ(plat::WriteNewFile(dir / "blocked/Pictures", "a.png", Bytes("x"), error), "");
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

class StandInImageHelperTest : public testsupport::WorldTest {
protected:
    // The log and the folder must stay declared before the helper: members are initialised in this
    // order, and the helper is built from both.
    std::shared_ptr<plat::CallLog> log = std::make_shared<plat::CallLog>();
    testsupport::TempDir dir;
    plat::StandInImageHelper helper{log, dir.path()};
};

TEST_F(StandInImageHelperTest, KeepsTheAlbumAndThePrivateFolderInTheDataFolder) {
    std::string inAlbum = helper.SaveImageToPublicGallery("a.png", Signed("\x89PNG"), "a.png");
    EXPECT_EQ(inAlbum, dir / "album/a.png");
    std::string inPrivate = helper.SaveImageToPrivateDir("roomImage1.jpg", Signed("\xff\xd8"));
    EXPECT_EQ(inPrivate, dir / "pictures/roomImage1.jpg");
    EXPECT_EQ(helper.GetPrivateImageDirectoryPath(), dir / "pictures");
    EXPECT_EQ(helper.PublicPicturesDirectory(), dir / "album/");

    // Signed bytes go out and come back unchanged.
    EXPECT_EQ(helper.LoadImageFromPrivateDir("roomImage1.jpg"), Signed("\xff\xd8"));
    EXPECT_EQ(helper.LoadImageFromUri("file://" + inAlbum), Signed("\x89PNG"));
    // A missing picture is an ordinary answer without a value, whereas a location outside the
    // picture folders throws.
    EXPECT_EQ(helper.LoadImageFromPrivateDir("missing.jpg"), std::nullopt);
    // Only this app's pictures can be read by location.
    dir.Write("secret.txt", "x");
    EXPECT_THROW(helper.LoadImageFromUri(dir / "secret.txt"), plat::ImageHelperError);
    // This path begins with the album folder but leads out of it, so comparing the start of the
    // text would not be enough.
    EXPECT_THROW(helper.LoadImageFromUri(dir / "album/../secret.txt"), plat::ImageHelperError);
    EXPECT_THROW(helper.LoadImageFromPrivateDir("../secret.txt"), plat::ImageHelperError);

    EXPECT_TRUE(helper.DeleteImageFromPrivateDir("roomImage1.jpg"));
    // The second delete finds nothing and reports that with false, not with an exception.
    EXPECT_FALSE(helper.DeleteImageFromPrivateDir("roomImage1.jpg"));

    auto saves = log->Calls("imageHelper", "SaveImageToPublicGallery");
    ASSERT_EQ(saves.size(), 1u);
    // The log holds the number of bytes, 4 for "\x89PNG", in place of the picture data.
    EXPECT_EQ(
        saves[0].Line(),
        R"({"sdk":"imageHelper","call":"SaveImageToPublicGallery","args":["a.png",4,"a.png"],"result":")" +
            inAlbum + "\"}");
}

TEST_F(StandInImageHelperTest, FailsEachCallOnDemand) {
    // Failure::Empty makes a call answer with its empty value, "" or false here. Without a kind
    // the call throws, and a later Fail for the same call replaces the earlier one.
    helper.Fail("SaveImageToPublicGallery", plat::StandInImageHelper::Failure::Empty);
    EXPECT_EQ(helper.SaveImageToPublicGallery("a.png", Signed("x"), ""), "");
    helper.Fail("SaveImageToPublicGallery");
    EXPECT_THROW(helper.SaveImageToPublicGallery("a.png", Signed("x"), ""), plat::ImageHelperError);
    helper.Fail("SaveImageToPrivateDir");
    EXPECT_THROW(helper.SaveImageToPrivateDir("a.png", Signed("x")), plat::ImageHelperError);
    helper.Fail("CheckReadMediaImagesPermission", plat::StandInImageHelper::Failure::Empty);
    EXPECT_FALSE(helper.CheckReadMediaImagesPermission());
    // Must stay ahead of the healed call, which does write. Since folders are listed too, a
    // failing call may not even create the album.
    EXPECT_TRUE(FilesIn(dir.path()).empty());
    // A call that throws is still recorded, with the error as its result. The last entry is the
    // throwing call, as the empty answer was logged before it.
    EXPECT_EQ(log->Calls("imageHelper", "SaveImageToPublicGallery").back().result->dump(),
              R"x({"error":"SaveImageToPublicGallery failed (made to fail)"})x");

    helper.Heal("SaveImageToPublicGallery");
    EXPECT_NE(helper.SaveImageToPublicGallery("a.png", Signed("x"), ""), "");
}

// No picture exists at the given path, so sharing and scanning have to manage without opening it,
// and neither may create a folder.
TEST_F(StandInImageHelperTest, SharingRecordsTheRequestAndCopiesNothing) {
    helper.shareImage("title", "text", dir / "album/a.png");
    helper.ScanFile({dir / "album/a.png"});
    EXPECT_TRUE(FilesIn(dir.path()).empty());
    auto shares = log->Calls("imageHelper", "shareImage");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args, (nlohmann::ordered_json{"title", "text", dir / "album/a.png"}));
}

TEST_F(StandInImageHelperTest, PermissionIsAskedForAndRemembered) {
    helper.readMediaImagesGranted = false;
    helper.grantOnRequest = false;
    // A request changes the permission only when grantOnRequest is set, and the check afterwards
    // reads the remembered state.
    helper.RequestReadMediaImagesPermission();
    EXPECT_FALSE(helper.CheckReadMediaImagesPermission());
    helper.grantOnRequest = true;
    helper.RequestReadMediaImagesPermission();
    EXPECT_TRUE(helper.CheckReadMediaImagesPermission());
}

TEST_F(StandInImageHelperTest, TheDefaultHelperUsesTheWorldsDataFolderAndTheInstalledLog) {
    // Installs the recording set whose log is read at the end.
    plat::InstallRecording();
    EXPECT_THROW(plat::ImageHelper().SaveImageToPrivateDir("a.png", Signed("x")),
                 plat::ImageHelperError);  // no data folder yet
    // The path is set after the first ImageHelper call, so the default helper must pick up the
    // world's current value rather than one from the start.
    world->app().persistentDataPath = dir.path();
    EXPECT_EQ(plat::ImageHelper().SaveImageToPrivateDir("a.png", Signed("x")),
              dir / "pictures/a.png");
    // The failed save counts as well as the successful one.
    EXPECT_EQ(plat::StandIns().log().Calls("imageHelper").size(), 2u);
}

}  // namespace
