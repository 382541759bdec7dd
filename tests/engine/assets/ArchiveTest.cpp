/*
 * Writes small archives to a temporary folder, opens them again and checks what the reader gives
 * back: objects by name and type, logged refusals, the lifetime of what was read, and background
 * requests. Most tests start from WriteSample and open the file at the offset it was written with.
 * An archive hands out the same object until it is unloaded or swept, and several tests compare
 * pointers to show it. Background requests need the worker to finish and then a world step, or a
 * caller that asks for the result and waits.
 */
#include <gtest/gtest.h>

#include "engine/assets/Archive.h"
#include "engine/assets/ArchiveManifest.h"
#include "engine/assets/ArchiveWriter.h"
#include "engine/assets/AssetWorker.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

using eng::AssetKind;
using eng::AssetType;
using testsupport::Bytes;
using testsupport::LogCapture;
using testsupport::MakePicture;

namespace {

class ArchiveTest : public testsupport::WorldTest {
protected:
    // bytes, a PNG with sprite settings, a JPG and a template, 8 bytes into the file.
    std::string WriteSample(uint64_t lead = 8, bool scene = false) {
        // The order of the Add calls matters: GetAllAssetNames is expected to return it, and the
        // damage test counts on the template being the last data in the file. The file name is
        // fixed, so a second call in one test replaces the first file.
        eng::ArchiveWriter w;
        w.Add("Assets/Data/hello.bytes", AssetKind::Bytes, Bytes("hello"));
        w.Add("Assets/Art/dot.png", AssetKind::Image, MakePicture(4, 2, 255, 0, 0, 128),
              R"({"pivot":[0.25,1],"border":[1,0,1,0],"pixelsPerUnit":50})");
        w.Add("Assets/Art/photo.jpg", AssetKind::Image, MakePicture(8, 8, 0, 0, 255, 255, true));
        w.Add("Assets/UI/Root.prefab", AssetKind::Template,
              testsupport::TemplateJson({{"name", "Root"}, {"children", {{{"name", "Canvas"}}}}}));
        w.SetScene(scene);
        std::string path = dir / "sample";
        std::string error;
        EXPECT_TRUE(w.WriteFile(path, lead, error)) << error;
        return path;
    }

    testsupport::TempDir dir;
};

TEST_F(ArchiveTest, ReadsEachKindByNameAndType) {
    // Registers the template decoder while in scope; without it the prefab below would not load.
    testsupport::TemplateDecoderScope templates;
    auto a = eng::Archive::Open(WriteSample(), 8);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetAllAssetNames(),
              (std::vector<std::string>{"Assets/Data/hello.bytes", "Assets/Art/dot.png",
                                        "Assets/Art/photo.jpg", "Assets/UI/Root.prefab"}));
    EXPECT_FALSE(a->isStreamedSceneAssetBundle());

    auto bytes = a->LoadAsset<eng::BytesAsset>("Assets/Data/hello.bytes");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->Text(), "hello");
    // The object's name is the file name without folder and extension.
    EXPECT_EQ(bytes->name, "hello");

    // A picture's main object is its texture; the sprite is a second object over it.
    auto main = a->LoadAsset("Assets/Art/dot.png");
    auto tex = std::dynamic_pointer_cast<eng::Texture>(main);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 4);
    EXPECT_EQ(tex->format, eng::PixelFormat::RGBA32);
    EXPECT_NEAR(tex->GetPixel(1, 1).a, 128 / 255.0f, 1e-3);
    auto sprite = a->LoadAsset<eng::Sprite>("Assets/Art/dot.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, tex);
    // The settings give no rectangle, so the sprite covers the whole 4 by 2 picture.
    EXPECT_EQ(sprite->rect, (eng::Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->pivot, (eng::Vec2{0.25f, 1}));
    EXPECT_EQ(sprite->border, (eng::Vec4{1, 0, 1, 0}));
    EXPECT_EQ(sprite->pixelsPerUnit, 50);
    EXPECT_EQ(sprite->name, "dot");

    auto jpg = a->LoadAsset<eng::Texture>("Assets/Art/photo.jpg");
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->format, eng::PixelFormat::RGB24);
    // JPEG is lossy, so full blue is only expected to come back nearly full.
    EXPECT_GT(jpg->GetPixel(3, 3).b, 0.9f);

    auto tmpl = a->LoadAsset<eng::TemplateAsset>("Assets/UI/Root.prefab");
    ASSERT_TRUE(tmpl);
    eng::GameObject* clone = tmpl->Instantiate();
    EXPECT_TRUE(clone->transform()->Find("Canvas"));
}

TEST_F(ArchiveTest, SameObjectTwiceAndNothingForOtherTypesOrNames) {
    auto a = eng::Archive::Open(WriteSample(), 8);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->LoadAsset("Assets/Art/dot.png"), a->LoadAsset("Assets/Art/dot.png"));
    EXPECT_EQ(a->LoadAsset<eng::Sprite>("Assets/Art/dot.png"),
              a->LoadAsset<eng::Sprite>("Assets/Art/dot.png"));
    // A name that exists still gives nothing when the type does not fit its kind.
    EXPECT_FALSE(a->LoadAsset("Assets/Art/dot.png", AssetType::Bytes));
    EXPECT_FALSE(a->LoadAsset("Assets/Data/hello.bytes", AssetType::Sprite));
    EXPECT_FALSE(a->LoadAsset("Assets/Art/DOT.png"));  // names are exact
    EXPECT_FALSE(a->LoadAsset("Assets/Art/missing.png"));
}

TEST_F(ArchiveTest, KindWithoutDecoderFailsWithALineAndNoObject) {
    auto a = eng::Archive::Open(WriteSample(), 8);
    ASSERT_TRUE(a);
    LogCapture log;
    EXPECT_FALSE(a->LoadAsset("Assets/UI/Root.prefab"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "no decoder is registered for objects of kind template"));
}

TEST_F(ArchiveTest, OpenFailuresAreLoggedAndGiveNothing) {
    std::string path = WriteSample();
    // The sample's header starts at byte 8, so opening at 0 takes the lead bytes for the header,
    // while 1u << 20 (1048576) lies far beyond the end of this small file.
    struct Case {
        const char* name;
        std::string file;
        uint64_t offset;
        const char* expect;
    } cases[] = {
        {"missing file", dir / "nope", 8, "cannot open"},
        {"lead bytes read as the header", path, 0, "wrong magic"},
        {"offset past the end", path, 1u << 20, "too short"},
    };
    for (auto& c : cases) {
        // A fresh capture for each case, so one case's line cannot satisfy the next.
        LogCapture log;
        EXPECT_FALSE(eng::Archive::Open(c.file, c.offset)) << c.name;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.expect)) << c.name;
    }
}

TEST_F(ArchiveTest, DamagedDataIsCaughtByItsChecksum) {
    std::string path = WriteSample();
    auto bytes = testsupport::TempDir::Read(path);
    // XOR with 0xFF turns every bit of the byte, so it surely differs. Opening still succeeds
    // below: the checksum is checked when the object is loaded, and the undamaged objects stay
    // readable.
    bytes[bytes.size() - 1] ^= 0xFF;  // inside the last object (the template)
    dir.Write("damaged", bytes);
    // With the decoder present, the load can't fail for the lack of one.
    testsupport::TemplateDecoderScope templates;
    auto a = eng::Archive::Open(dir / "damaged", 8);
    ASSERT_TRUE(a);
    LogCapture log;
    EXPECT_FALSE(a->LoadAsset("Assets/UI/Root.prefab"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "checksum"));
    EXPECT_TRUE(a->LoadAsset("Assets/Data/hello.bytes"));
}

TEST_F(ArchiveTest, ClosingKeepsOrDestroysWhatWasRead) {
    std::string path = WriteSample();
    auto keep = eng::Archive::Open(path, 8);
    auto tex = keep->LoadAsset<eng::Texture>("Assets/Art/dot.png");
    auto sprite = keep->LoadAsset<eng::Sprite>("Assets/Art/dot.png");
    keep->Unload(false);
    EXPECT_EQ(tex->width, 4);
    EXPECT_EQ(sprite->texture, tex);

    auto destroy = eng::Archive::Open(path, 8);
    tex = destroy->LoadAsset<eng::Texture>("Assets/Art/dot.png");
    sprite = destroy->LoadAsset<eng::Sprite>("Assets/Art/dot.png");
    auto bytes = destroy->LoadAsset<eng::BytesAsset>("Assets/Data/hello.bytes");
    destroy->Unload(true);
    // The pointers held here keep the objects alive, but Unload(true) has emptied them: a holder
    // finds width 0 and no pixels.
    EXPECT_TRUE(tex->unloaded);
    EXPECT_EQ(tex->width, 0);
    EXPECT_TRUE(tex->pixels.empty());
    EXPECT_FALSE(sprite->texture);
    EXPECT_TRUE(bytes->bytes.empty());
    destroy->Unload(true);  // twice is harmless

    LogCapture log;
    EXPECT_FALSE(destroy->LoadAsset("Assets/Data/hello.bytes"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "closed"));
}

TEST_F(ArchiveTest, AnUnloadedObjectIsReadAgainWhileTheArchiveIsOpen) {
    auto a = eng::Archive::Open(WriteSample(), 8);
    auto first = a->LoadAsset<eng::Texture>("Assets/Art/dot.png");
    first->Unload();
    auto again = a->LoadAsset<eng::Texture>("Assets/Art/dot.png");
    ASSERT_TRUE(again);
    // first is still held, so the new object cannot have been given the same address.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->width, 4);
    // The sprite is made over the fresh texture.
    EXPECT_EQ(a->LoadAsset<eng::Sprite>("Assets/Art/dot.png")->texture, again);
}

// What an open archive keeps read but nobody holds is freed by the next frame's sweep;
// what someone holds stays, a sprite keeping its texture.
TEST_F(ArchiveTest, UnusedObjectsOfOpenArchivesAreFreedNextFrame) {
    auto a = eng::Archive::Open(WriteSample(), 8);
    // Weak pointers, so the test itself does not count as a holder. Only sprite is held strongly,
    // and through it the texture.
    std::weak_ptr<eng::Asset> bytes = a->LoadAsset("Assets/Data/hello.bytes");
    std::weak_ptr<eng::Asset> photo = a->LoadAsset("Assets/Art/photo.jpg");
    auto sprite = a->LoadAsset<eng::Sprite>("Assets/Art/dot.png");
    std::weak_ptr<eng::Asset> texture = a->LoadAsset("Assets/Art/dot.png");
    EXPECT_FALSE(bytes.expired());  // the open archive keeps them

    // Only asks for the sweep; nothing is freed before the step.
    auto op = eng::UnloadUnusedAssets();
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(bytes.expired());
    Step();
    EXPECT_TRUE(op->isDone());
    // The two are the bytes and the photo.
    EXPECT_EQ(op->freed(), 2u);
    EXPECT_TRUE(bytes.expired());
    EXPECT_TRUE(photo.expired());
    EXPECT_FALSE(texture.expired());
    // Asked again, the freed object is read anew and the held one is the same.
    EXPECT_EQ(a->LoadAsset<eng::BytesAsset>("Assets/Data/hello.bytes")->Text(), "hello");
    EXPECT_EQ(a->LoadAsset<eng::Sprite>("Assets/Art/dot.png"), sprite);

    // Once the sprite is let go, sprite and texture both go.
    sprite.reset();
    auto second = eng::UnloadUnusedAssets();
    Step();
    EXPECT_EQ(second->freed(), 3u);  // the bytes read again, the sprite, its texture
    EXPECT_TRUE(texture.expired());
}

TEST_F(ArchiveTest, SceneFlagIsRead) {
    auto a = eng::Archive::Open(WriteSample(8, true), 8);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isStreamedSceneAssetBundle());
}

TEST_F(ArchiveTest, BackgroundOpenAndReadCompleteOnTheMainThreadNextFrame) {
    auto open = eng::Archive::OpenAsync(WriteSample(), 8);
    EXPECT_FALSE(open->isDone());
    eng::AssetWorker::WaitIdle();
    EXPECT_FALSE(open->isDone());  // the worker has finished; completion waits for the frame
    Step();
    // isDone must be checked before assetBundle is called: that call waits for an unfinished
    // request and completes it itself, which would hide a missing completion.
    ASSERT_TRUE(open->isDone());
    auto archive = open->assetBundle();
    ASSERT_TRUE(archive);

    auto read = archive->LoadAssetAsync("Assets/Art/dot.png", AssetType::Sprite);
    EXPECT_FALSE(read->isDone());
    eng::AssetWorker::WaitIdle();
    Step();
    ASSERT_TRUE(read->isDone());
    auto sprite = std::dynamic_pointer_cast<eng::Sprite>(read->asset());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pivot, (eng::Vec2{0.25f, 1}));
    // What the background read made is the archive's object from then on.
    EXPECT_EQ(archive->LoadAsset<eng::Sprite>("Assets/Art/dot.png"), sprite);
}

TEST_F(ArchiveTest, WaitingOnAHeldRequestRunsItHere) {
    // While held, the worker runs no jobs, so the frames stepped below cannot complete the
    // request.
    eng::AssetWorker::SetHeld(true);
    auto open = eng::Archive::OpenAsync(WriteSample(), 8);
    StepFrames(3);
    EXPECT_FALSE(open->isDone());
    auto archive = open->assetBundle();  // blocks: the job runs on this thread
    EXPECT_TRUE(open->isDone());
    ASSERT_TRUE(archive);

    auto read = archive->LoadAssetAsync("Assets/Data/hello.bytes");
    StepFrames(2);
    EXPECT_FALSE(read->isDone());
    auto bytes = std::dynamic_pointer_cast<eng::BytesAsset>(read->asset());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->Text(), "hello");
    eng::AssetWorker::SetHeld(false);
}

TEST_F(ArchiveTest, BackgroundOpenOfAMissingFileFailsWithALine) {
    auto open = eng::Archive::OpenAsync(dir / "nope", 8);
    eng::AssetWorker::WaitIdle();
    // Begins after the worker has finished, so the line it catches was logged on completion in the
    // main thread, not by the job.
    LogCapture log;
    Step();
    EXPECT_TRUE(open->isDone());
    EXPECT_FALSE(open->assetBundle());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "cannot open"));
}

TEST_F(ArchiveTest, ARequestWhoseWorldIsGoneIsDroppedQuietly) {
    std::string path = WriteSample();
    // Keeps the job from running until the world that asked for it is gone.
    eng::AssetWorker::SetHeld(true);
    std::shared_ptr<eng::ArchiveOpenRequest> open;
    {
        eng::World other;
        other.MakeCurrent();
        // The request belongs to the world that is current at this call, here other, which ends
        // with the block.
        open = eng::Archive::OpenAsync(path, 8);
    }
    world->MakeCurrent();
    eng::AssetWorker::SetHeld(false);
    eng::AssetWorker::WaitIdle();
    Step();
    EXPECT_FALSE(open->isDone());  // its completion went to the other world's queue
    // Asking for the result still completes the request on this thread and gives the archive.
    EXPECT_TRUE(open->assetBundle());
}

TEST_F(ArchiveTest, PlatformManifestAnswersDirectDependencies) {
    eng::ArchiveManifest m;
    m.archives = {{"ui", {"common", "fonts"}}, {"common", {}}, {"fonts", {}}};
    eng::ArchiveWriter w;
    w.Add(eng::kManifestObjectName, AssetKind::Manifest, m.Encode());
    std::string error;
    ASSERT_TRUE(w.WriteFile(dir / "Android", 0, error)) << error;
    auto a = eng::Archive::Open(dir / "Android", 0);
    ASSERT_TRUE(a);
    auto all = a->LoadAllAssets();
    ASSERT_EQ(all.size(), 1u);
    auto read = std::dynamic_pointer_cast<eng::ArchiveManifest>(all[0]);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetDirectDependencies("ui"), (std::vector<std::string>{"common", "fonts"}));
    EXPECT_TRUE(read->GetDirectDependencies("common").empty());
    // An unknown archive answers like one without dependencies, so the caller cannot tell the two
    // apart by this call.
    EXPECT_TRUE(read->GetDirectDependencies("unknown").empty());
    EXPECT_EQ(read->GetAllAssetBundles(), (std::vector<std::string>{"ui", "common", "fonts"}));
}

TEST(ArchiveManifestTest, RefusesNamesThatLeaveTheFolder) {
    // Parent steps, both kinds of slash and the empty name. Each is tried as a dependency and then
    // as an archive's own name; Encode lets them through, and Decode is where they are refused.
    for (const char* bad : {"../x", "a/b", "..", "", "a\\b"}) {
        eng::ArchiveManifest m;
        m.archives = {{"ok", {bad}}};
        std::string error;
        EXPECT_FALSE(eng::ArchiveManifest::Decode(m.Encode(), error)) << bad;
        EXPECT_FALSE(error.empty());
        m.archives = {{bad, {}}};
        error.clear();
        EXPECT_FALSE(eng::ArchiveManifest::Decode(m.Encode(), error)) << bad;
    }
    eng::ArchiveManifest twice;
    // The same archive listed twice is refused as well, even with equal contents.
    twice.archives = {{"a", {}}, {"a", {}}};
    std::string error;
    EXPECT_FALSE(eng::ArchiveManifest::Decode(twice.Encode(), error));
    EXPECT_NE(error.find("twice"), std::string::npos);
}

}  // namespace
