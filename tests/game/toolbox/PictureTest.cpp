#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AndroidImageHelper.h"
#include "engine/platform/ImageHelper.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Presenter.h"
#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/resources/EaseUse.h"
#include "game/toolbox/Tools.h"
#include "game/ui/GameTipsPool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

namespace plat = eng::platform;
namespace fs = std::filesystem;
using Failure = plat::StandInImageHelper::Failure;

// Counted in UTC, where it is 05:07:09; the fixture sets the offset below separately, and the two
// together give the local time.
constexpr int64_t kLocal130709 = 1709615229;  // 2024-03-05 13:07:09 at UTC+8
constexpr int32_t kChinaOffset = 8 * 3600;

// A folder that doesn't exist gives an empty set: the error code keeps the iterator's constructor
// from throwing. Names of subfolders are listed as well, but their contents are not.
std::set<std::string> FilesIn(const std::string& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.insert(e.path().filename().string());
    return out;
}

// Judges by the leading signature bytes, so a JPG stored under a .png name doesn't pass.
bool IsPng(const std::vector<uint8_t>& b) {
    return b.size() > 4 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
}
bool IsJpg(const std::vector<uint8_t>& b) {
    return b.size() > 2 && b[0] == 0xFF && b[1] == 0xD8;
}

// Width 4 and height 3 differ, so a mix-up of the two shows when a picture is read back.
std::shared_ptr<eng::Texture> Picture(eng::Color c = {1, 0, 0, 1}) {
    auto t = eng::Texture::Create(4, 3, eng::PixelFormat::RGBA32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
    return t;
}

class PictureTest : public testsupport::WorldTest {
public:  // the case table arranges through a reference
    // The members have their initial values before this body runs, so the helper and the temporary
    // folder already exist when they are handed over.
    PictureTest() {
        world->app().persistentDataPath = data.path();
        plat::SetImageHelper(helper);
        wall().SetUtcSeconds(kLocal130709);
        wall().SetOffset(kChinaOffset);
        SetAndroidVersion(33);
        // A bare tip, so the tests can count the tips shown.
        std::string error;
        auto tip = eng::Template::FromJson(
            R"({"name": "GameTips", "rect": {}, "components": ["CanvasGroup"],
                "children": [{"name": "Text", "rect": {}, "components": ["Text"]}]})",
            "GameTips.json", error);
        EXPECT_TRUE(tip) << error;
        GameTipsPool::Instance()->pool().prefab(tip);
    }

    // 33 keeps the direct write out of the chain and 28 lets it in. The value is stored as text.
    static void SetAndroidVersion(int v) {
        plat::StandIns().settings().Set("/native/buildVersion", std::to_string(v));
    }
    std::string Album() { return data / "album"; }
    std::string Private() { return data / "pictures"; }
    // One ScanFile call can carry several paths; they are joined into one list in call order.
    std::vector<std::string> Scanned() {
        std::vector<std::string> out;
        for (auto& c : plat::StandIns().log().Calls("imageHelper", "ScanFile"))
            for (auto& p : c.args[0]) out.push_back(p.get<std::string>());
        return out;
    }
    // Counts the tips of the whole pool, so a test that saves more than once compares with an
    // earlier count.
    static size_t TipsShown() { return GameTipsPool::Instance()->tipCount(); }

    testsupport::TempDir data;
    std::shared_ptr<plat::StandInImageHelper> helper = std::make_shared<plat::StandInImageHelper>();
};

// Each case breaks the chain at a certain stage and lists what must be left: the folder of the one
// file, whether a tip appears and which log lines are written. Fail with a name alone makes the
// call throw; Failure::Empty makes it answer with nothing. Both move the save to the next stage,
// but only a throw adds an error line for that stage.
TEST_F(PictureTest, TheFallbackChainRunsStageByStage) {
    // The generated name uses the 12-hour clock, so 13:07:09 becomes 010709.
    const std::string name = "20240305010709.png";
    struct Case {
        const char* name;
        std::function<void(PictureTest&)> arrange;
        bool saved;
        // Also says which stage succeeded, since each stage writes to a folder of its own here.
        std::string where;  // folder of the file, empty for none
        bool tip;
        std::vector<std::pair<eng::LogLevel, const char*>> lines;
    };
    using L = eng::LogLevel;
    const Case cases[] = {
        {"the album takes it",
         [](PictureTest&) {},
         true,
         "album",
         false,
         {{L::Info, "图片已保存到公共相册: "}}},
        {"no permission: asked for, then the private folder",
         [](PictureTest& t) {
             // Both flags are needed: permission is missing, and asking for it doesn't bring it.
             t.helper->readMediaImagesGranted = false;
             t.helper->grantOnRequest = false;
         },
         true,
         "pictures",
         false,
         {{L::Warning, "没有读取媒体图片权限，无法保存到公共相册"},
          {L::Info, "保存到公共相册失败，尝试保存到私有目录"},
          {L::Info, "图片已保存到私有目录: "}}},
        {"the album throws: the private folder",
         [](PictureTest& t) { t.helper->Fail("SaveImageToPublicGallery"); },
         true,
         "pictures",
         false,
         {{L::Error, "保存图片到公共相册失败: "}, {L::Info, "图片已保存到私有目录: "}}},
        {"the album answers nothing: the private folder",
         [](PictureTest& t) { t.helper->Fail("SaveImageToPublicGallery", Failure::Empty); },
         true,
         "pictures",
         false,
         {{L::Info, "保存到公共相册失败，尝试保存到私有目录"}}},
        {"both fail on Android 13: nothing is written",
         [](PictureTest& t) {
             // The version stays at 33, so there is no third stage and the save ends here with a
             // tip.
             t.helper->Fail("SaveImageToPublicGallery");
             t.helper->Fail("SaveImageToPrivateDir");
         },
         false,
         "",
         true,
         {{L::Error, "保存图片到私有目录失败: "},
          {L::Error, "保存图片失败：所有保存方法都失败了"}}},
        {"the private folder answers nothing: a failure too",
         [](PictureTest& t) {
             t.helper->Fail("SaveImageToPublicGallery", Failure::Empty);
             t.helper->Fail("SaveImageToPrivateDir", Failure::Empty);
         },
         false,
         "",
         true,
         {{L::Error, "保存图片失败：所有保存方法都失败了"}}},
        {"both fail on Android 9: written directly",
         [](PictureTest& t) {
             t.helper->Fail("SaveImageToPublicGallery");
             t.helper->Fail("SaveImageToPrivateDir");
             // Points the direct write into the temporary folder, where the file check below looks
             // for it.
             t.helper->publicPictures = t.data / "sdcard/Pictures/";
             SetAndroidVersion(28);
         },
         true,
         "sdcard/Pictures",
         false,
         {{L::Error, "保存图片到公共相册失败: "},
          {L::Error, "保存图片到私有目录失败: "},
          {L::Info, "使用旧方法保存图片"}}},
        {"all three fail on Android 9",
         [](PictureTest& t) {
             t.helper->Fail("SaveImageToPublicGallery");
             t.helper->Fail("SaveImageToPrivateDir");
             // With a plain file named sdcard in the way, the folder sdcard/Pictures can't be
             // created, and so the last stage fails too.
             t.data.Write("sdcard", "a file where the folder should be");
             t.helper->publicPictures = t.data / "sdcard/Pictures/";
             SetAndroidVersion(28);
         },
         false,
         "",
         true,
         {{L::Error, "创建目录失败: "}, {L::Error, "保存图片失败: "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new helper drops the failures and folder set by the previous case. The call log is
        // cleared so that Scanned sees this case alone, and the folders are removed because the
        // clock stands still: a leftover file of the same name would push the next one to a "_1"
        // suffix.
        helper = std::make_shared<plat::StandInImageHelper>();
        plat::SetImageHelper(helper);
        plat::StandIns().log().Clear();
        SetAndroidVersion(33);
        fs::remove_all(data.path() + "/album");
        fs::remove_all(data.path() + "/pictures");
        fs::remove_all(data.path() + "/sdcard");
        const size_t tipsBefore = TipsShown();
        // Runs after the reset, because a case may set its own Android version.
        c.arrange(*this);

        testsupport::LogCapture log;
        EXPECT_EQ(Tools::Instance()->SaveTextureToFile(Picture(), ""), c.saved);
        for (auto& [level, text] : c.lines) EXPECT_TRUE(log.Contains(level, text)) << text;
        // A case that lists no error line must log no error at all. Where errors are listed,
        // further ones are not ruled out.
        bool errorListed = false;
        for (auto& line : c.lines) errorListed |= line.first == L::Error;
        if (!errorListed) {
            EXPECT_EQ(log.Count(L::Error), 0);
        }
        EXPECT_EQ(TipsShown() - tipsBefore, c.tip ? 1u : 0u);

        std::vector<std::string> files;
        // All three target folders are searched, so a copy left behind by an earlier stage would
        // be found as well.
        for (const char* folder : {"album", "pictures", "sdcard/Pictures"})
            for (const std::string& f : FilesIn(data / folder))
                files.push_back(data / folder + "/" + f);
        if (c.where.empty()) {
            EXPECT_TRUE(files.empty());
            EXPECT_TRUE(Scanned().empty());
        } else {
            ASSERT_EQ(files.size(), 1u);
            // This is the file name from the top of the test, not the label of the case.
            EXPECT_EQ(files[0], data / c.where + "/" + name);
            EXPECT_TRUE(IsPng(testsupport::TempDir::Read(files[0])));
            // The saved file is reported to the media scan once, with its full path.
            EXPECT_EQ(Scanned(), std::vector<std::string>{files[0]});
        }
    }
}

// The tip belongs to saves without a given name. With a name, the caller gets false and the error
// line, and no tip.
TEST_F(PictureTest, ANamedSaveThatFailsShowsNoTip) {
    helper->Fail("SaveImageToPublicGallery");
    helper->Fail("SaveImageToPrivateDir");
    testsupport::LogCapture log;
    EXPECT_FALSE(Tools::Instance()->SaveTextureToFile(Picture(), "shot"));
    EXPECT_EQ(TipsShown(), 0u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "保存图片失败：所有保存方法都失败了"));

    log.Clear();
    // An empty name would bring up the tip for other failures, but a null texture is turned down
    // with a line of its own and no tip.
    EXPECT_FALSE(Tools::Instance()->SaveTextureToFile(nullptr, ""));
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Error, "SaveTextureToFile: texture is null!"));
    EXPECT_EQ(TipsShown(), 0u);
}

// The two times lie 43200 seconds, exactly twelve hours, apart and share the local date, so both
// give 20240305010000.
TEST_F(PictureTest, SavesAtOneAndAtThirteenOClockKeepBothPictures) {
    // The 12-hour clock gives both the same name; the second gets a suffix.
    wall().SetUtcSeconds(1709571600);  // 01:00:00 local
    ASSERT_TRUE(Tools::Instance()->SaveTextureToFile(Picture({1, 0, 0, 1}), ""));
    wall().SetUtcSeconds(1709614800);  // 13:00:00 local
    ASSERT_TRUE(Tools::Instance()->SaveTextureToFile(Picture({0, 0, 1, 1}), ""));
    EXPECT_EQ(FilesIn(Album()),
              (std::set<std::string>{"20240305010000.png", "20240305010000_1.png"}));
    auto first =
        eng::platform::AndroidImageHelper::LoadImageFromUri(Album() + "/20240305010000.png");
    ASSERT_TRUE(first);
    // Still red, so the blue picture didn't overwrite the first one.
    EXPECT_EQ(first->GetPixel(0, 0), (eng::Color{1, 0, 0, 1}));

    // The direct save keeps earlier pictures too.
    helper->Fail("SaveImageToPublicGallery");
    helper->Fail("SaveImageToPrivateDir");
    SetAndroidVersion(28);
    testsupport::LogCapture log;
    ASSERT_TRUE(Tools::Instance()->SaveTextureToFile(Picture(), ""));
    // The clock hasn't moved and the plain name and "_1" are taken, so the direct write goes on to
    // "_2". It lands in the album because publicPictures was left at its default.
    EXPECT_TRUE(FilesIn(Album()).count("20240305010000_2.png"));
}

// .png and .jpg are recognised in either case and kept as given, and they choose the format. Any
// other ending counts as part of the name: "shot.jpeg" is stored as a PNG called "shot.jpeg.png".
TEST_F(PictureTest, NamesGetTheirEndingAndFormat) {
    struct Case {
        const char* given;
        const char* stored;
        bool png;
    };
    const Case cases[] = {
        {"shot", "shot.png", true},
        {"shot.JPG", "shot.JPG", false},
        {"shot.jpeg", "shot.jpeg.png", true},
        {"shot.PNG", "shot.PNG", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        ASSERT_TRUE(Tools::Instance()->SaveTextureToFile(Picture(), c.given));
        auto bytes = testsupport::TempDir::Read(Album() + "/" + c.stored);
        EXPECT_TRUE(c.png ? IsPng(bytes) : IsJpg(bytes));
    }
    // The private folder's own rule keeps ".jpeg" for JPG.
    using F = eng::platform::AndroidImageHelper::ImageFormat;
    EXPECT_EQ(
        eng::platform::AndroidImageHelper::SaveImageToPrivateDir(Picture(), "room.jpeg", F::JPG),
        Private() + "/room.jpeg");
    EXPECT_EQ(eng::platform::AndroidImageHelper::SaveImageToPrivateDir(Picture(), "room", F::JPG),
              Private() + "/room.jpg");
    EXPECT_TRUE(IsJpg(testsupport::TempDir::Read(Private() + "/room.jpg")));
}

// When the helper throws, the facade catches it, logs one line and returns null or false, so
// callers need no handling of their own.
TEST_F(PictureTest, TheHelperFacadeLogsAndAnswersNothing) {
    using L = eng::LogLevel;
    struct Case {
        const char* call;
        std::function<bool()> run;  // true when the answer is the failure answer
        const char* line;
    };
    const Case cases[] = {
        {"LoadImageFromPrivateDir",
         [] { return !eng::platform::AndroidImageHelper::LoadImageFromPrivateDir("a.png"); },
         "从私有目录读取图片失败: "},
        {"LoadImageFromUri",
         [] { return !eng::platform::AndroidImageHelper::LoadImageFromUri("x"); },
         "从URI读取图片失败: "},
        {"CheckReadMediaImagesPermission",
         [] { return !eng::platform::AndroidImageHelper::CheckReadMediaImagesPermission(); },
         "检查权限失败: "},
        {"RequestReadMediaImagesPermission",
         [] {
             // Returns nothing, so the log line is the only thing to check for this call.
             eng::platform::AndroidImageHelper::RequestReadMediaImagesPermission();
             return true;
         },
         "请求权限失败: "},
        {"DeleteImageFromPrivateDir",
         [] { return !eng::platform::AndroidImageHelper::DeleteImageFromPrivateDir("a.png"); },
         "删除图片失败: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Failures add up over the loop, as the helper isn't replaced. That is why
        // LoadImageFromPrivateDir has to be healed further down.
        helper->Fail(c.call);
        testsupport::LogCapture log;
        EXPECT_TRUE(c.run());
        EXPECT_TRUE(log.Contains(L::Error, c.line));
    }
    // Without the helper's folder, the data folder.
    helper->Fail("GetPrivateImageDirectoryPath");
    testsupport::LogCapture log;
    EXPECT_EQ(eng::platform::AndroidImageHelper::GetPrivateImageDirectoryPath(), data.path());
    EXPECT_TRUE(log.Contains(L::Error, "获取图片目录失败: "));

    // Bytes that are no picture, and no bytes, give nothing without a word.
    helper->Heal("LoadImageFromPrivateDir");
    data.Write("pictures/bad.png", "not a picture");
    data.Write("pictures/empty.png", "");
    // Drops the line of the folder check above, so that the count covers just the two loads.
    log.Clear();
    EXPECT_FALSE(eng::platform::AndroidImageHelper::LoadImageFromPrivateDir("bad.png"));
    EXPECT_FALSE(eng::platform::AndroidImageHelper::LoadImageFromPrivateDir("empty.png"));
    EXPECT_EQ(log.Count(L::Error), 0);
}

// Each number stands for one situation: 1 is in the private folder, 2 is just in the old photo
// folder, 3 is there but can't be decoded, and 4 is in neither.
TEST_F(PictureTest, RoomImagesAreReadFromThePrivateFolderThenTheOldPhotoFolder) {
    std::string error;
    auto jpg = eng::EncodeJpg(*Picture(), 90, error);
    ASSERT_TRUE(jpg);
    data.Write("pictures/roomImage1.jpg", *jpg);
    data.Write("album/Quillane/roomImage2.jpg", *jpg);
    data.Write("album/Quillane/roomImage3.jpg", "broken");

    auto one = EaseUse::GetTextureFromFile(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->width, 4);
    auto two = EaseUse::GetTextureFromFile(2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->height, 3);
    EXPECT_FALSE(EaseUse::GetTextureFromFile(3));

    testsupport::LogCapture log;
    EXPECT_FALSE(EaseUse::GetTextureFromFile(4));
    // The warning names the old folder's path, the last place searched.
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Warning,
                                  "图片文件不存在: " + Album() + "/Quillane/roomImage4.jpg"));
}

TEST_F(PictureTest, PhotoSizesAndSharing) {
    MomentsRecords::MomentsData post;
    // Codes 1 and 2 are the portrait and landscape sizes, 3:4 and 4:3. The others tried here, the
    // negative one included, give the 1080 square.
    const std::pair<int, eng::Vec2> sizes[] = {{0, {1080, 1080}},
                                               {1, {936, 1248}},
                                               {2, {1080, 810}},
                                               {3, {1080, 1080}},
                                               {-1, {1080, 1080}}};
    for (auto [code, size] : sizes) {
        post.sizePath = code;
        EXPECT_EQ(Tools::Instance()->GetPhotoSize(&post), size) << code;
        EXPECT_EQ(Tools::Instance()->GetPhotoSize(code), size) << code;
    }
    // nullptr doesn't convert to int, so this picks the overload that takes a post; a missing post
    // counts as a square one.
    EXPECT_EQ(Tools::Instance()->GetPhotoSize(nullptr), (eng::Vec2{1080, 1080}));

    Tools::Instance()->ShareSprite("title", "text", "picture");
    auto shares = plat::StandIns().log().Calls("imageHelper", "shareImage");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args, (nlohmann::ordered_json{"title", "text", "picture"}));
    // Sharing passes the three texts on in order and writes nothing to the data folder.
    EXPECT_TRUE(FilesIn(data.path()).empty());
}

// The screen crop over the software renderer's drawn frame.
class CropTest : public testsupport::WorldTest {
protected:
    // An empty script: a routine needs a component to run on, and this one has no behaviour that
    // could disturb the frame count.
    struct Holder : eng::Script {};

    CropTest() {
        // A 200 x 100 screen, small enough to check the crop sizes by hand.
        eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 200, 100);
        auto* canvas = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
        canvas->AddComponent<eng::Canvas>();
        auto* go = eng::GameObject::CreateWith<eng::RectTransform>("photo", canvas->transform());
        rect = static_cast<eng::RectTransform*>(go->transform());
        go->AddComponent<eng::Image>()->SetColor({0, 1, 0, 1});
        holder = eng::GameObject::Create("holder")->AddComponent<Holder>();
    }

    // Anchors and pivot are centred, so pos is the offset of the photo's centre from the screen's
    // centre at (100, 50).
    void Place(eng::Vec2 size, eng::Vec2 pos) {
        rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    }

    eng::RectTransform* rect = nullptr;
    Holder* holder = nullptr;
};

TEST_F(CropTest, ReadsTheDrawnAreaCutAtTheScreenEdges) {
    struct Case {
        const char* name;
        eng::Vec2 size, pos;
        bool fullWidth;
        int width, height;
    };
    // Past the right and top edges, the centre is at (180, 90), so the photo spans 140 to 220 and
    // 70 to 110; cut at 200 and 100, that leaves 60 x 30. Entirely to the left it spans -70 to
    // -30: the width is 0 while the height stays 20. Full width takes the whole 200 pixels and the
    // height of the photo.
    const Case cases[] = {
        {"inside", {40, 20}, {0, 0}, false, 40, 20},
        {"past the right and top edges", {80, 40}, {80, 40}, false, 60, 30},
        {"past the left and bottom edges", {40, 20}, {-100, -50}, false, 20, 10},
        {"entirely left of the screen", {40, 20}, {-150, 0}, false, 0, 20},
        {"full width", {40, 20}, {0, 0}, true, 200, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.size, c.pos);
        // The placement has to be drawn once before the routine starts, as the crop reads the
        // drawn frame and not the layout.
        Step();
        std::shared_ptr<eng::Texture> got;
        // The callbacks write to these locals by reference, so the routine must finish within the
        // same turn of the loop.
        int calls = 0, afterRead = 0;
        auto done = [&](std::shared_ptr<eng::Texture> t) {
            got = std::move(t);
            ++calls;
        };
        if (c.fullWidth)
            holder->StartRoutine(Tools::Instance()->OrderCropTexture(rect, done));
        else
            holder->StartRoutine(Tools::Instance()->CropTexture(
                rect, [&] { ++afterRead; }, done));
        Step();
        // The first callback comes in the frame of the read, the picture one frame after it.
        // OrderCropTexture takes no first callback, so its count stays 0.
        EXPECT_EQ(afterRead, c.fullWidth ? 0 : 1);
        EXPECT_EQ(calls, 0);  // a frame later
        Step();
        ASSERT_EQ(calls, 1);
        // Even a crop with no width delivers a texture, not null.
        ASSERT_TRUE(got);
        EXPECT_EQ(got->format, eng::PixelFormat::RGB24);
        EXPECT_EQ(got->width, c.width);
        EXPECT_EQ(got->height, c.height);
        // A texture of width 0 has no pixel to read, and a full-width crop has the background
        // rather than the photo at its corners.
        if (c.width > 0 && !c.fullWidth) {
            EXPECT_EQ(got->GetPixel(0, 0), (eng::Color{0, 1, 0, 1}));
            EXPECT_EQ(got->GetPixel(c.width - 1, c.height - 1), (eng::Color{0, 1, 0, 1}));
        }
        // One more frame shows that the picture isn't delivered a second time.
        Step();
        EXPECT_EQ(calls, 1);
    }
}

}  // namespace
