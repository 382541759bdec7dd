/*
 * Packs a small sprite, panel and skeleton into archives for each test and loads them back through
 * the loading facade, the helpers above it and their caches. A request goes from a cache to the
 * facade, then to the resource records and the archives beneath them. The first load settles
 * whether the process reads archives or runs in editor mode, so tests set the app root before it.
 * Records are released at once but dropped at the end of a frame, which is why tests step before
 * looking for them. Stored preferences are covered at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ContentPacker.h"
#include "engine/assets/LooseAssets.h"
#include "game/resources/EaseUse.h"
#include "game/resources/Loader.h"
#include "game/resources/ResourceError.h"
#include "game/resources/ResourcesTools.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ResourceFixture.h"

using testsupport::BytesAt;
using testsupport::PictureAt;
using testsupport::TemplateAt;

namespace {

// Has no extension, because the sprite helpers add .png or .jpg themselves; calls to the facade
// need the full path.
const std::string kIcon = "Assets/Marquetta/DynamicAssets/Sprite/Icon/star";
const std::string kPanel = "Assets/Marquetta/Prefabs/Panel.prefab";
const std::string kDoll = "Assets/Marquetta/DynamicAssets/Spine/doll";

class TestSkeleton : public eng::SkeletonDataAsset {};

class LoaderTest : public testsupport::ResourceFixture {
protected:
    LoaderTest() {
        skeletons_ = eng::AssetDecoders::Register(
            eng::AssetKind::SkeletonData,
            [](const eng::DecodeInput&, std::string&) -> std::shared_ptr<eng::Asset> {
                return std::make_shared<TestSkeleton>();
            },
            true);
        // The panel lists the star picture as a dependency, so the ui archive relies on icons. The
        // .png and .jpg of the star share a key and differ only in extension.
        set.Add("icons", {PictureAt(kIcon + ".png", R"({"border":[1,1,1,1]})"),
                          PictureAt(kIcon + ".jpg", "", {}, true)})
            .Add("ui", {TemplateAt(kPanel, {{"name", "Panel"}, {"children", {{{"name", "down"}}}}},
                                   {kIcon + ".png"})})
            .Add("doll", {{kDoll + ".asset",
                           eng::AssetKind::SkeletonData,
                           testsupport::Bytes("skeleton"),
                           "",
                           {}}});
        std::filesystem::create_directories(dir / "AssetBundle/Android");
        set.Write(dir / "AssetBundle/Android");
        world->app().packagedDataPath = dir.path();
    }
    ~LoaderTest() override {
        eng::AssetDecoders::Restore(eng::AssetKind::SkeletonData, std::move(skeletons_));
    }

    void ArchiveMode() {
        // An app root that answers false selects the archives. This has to run before anything is
        // loaded, as the choice is not made again.
        Loader::SetAppRoot([] { return false; });
    }
    ResourcesTools* tools() { return ResourcesTools::Instance(); }

    testsupport::ArchiveSet set;
    eng::AssetDecoders::Entry skeletons_;
};

TEST_F(LoaderTest, LoadsThroughTheArchivesAndReleasesAtOnce) {
    ArchiveMode();
    auto sprite = Loader::LoadAsset<eng::Sprite>(kIcon + ".png");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(Loader::archiveMode());
    EXPECT_EQ(sprite->border, (eng::Vec4{1, 1, 1, 1}));
    // Released at once: the record and its archive wait for the end of the frame.
    ASSERT_TRUE(Record(kIcon + ".png"));
    // The facade gives its reference back before it returns. What keeps the sprite alive from here
    // on is the caller's shared pointer, not the record.
    EXPECT_EQ(Record(kIcon + ".png")->reference, 0);
    EXPECT_EQ(rm()->unloadQueue.size(), 1u);
    Step();
    EXPECT_TRUE(rm()->resources.empty());
    EXPECT_TRUE(bm()->bundles.empty());
    // The object outlives its record and its archive.
    EXPECT_EQ(sprite->texture->width, 2);
    EXPECT_FALSE(sprite->texture->pixels.empty());
}

TEST_F(LoaderTest, APackedContentTreeLoadsThroughTheFacade) {
    testsupport::TempDir content;
    content.Write("art/home/btn.png", testsupport::MakePicture(6, 4, 250, 120, 160));
    content.Write("ui/Home.json", std::string(R"({"name":"Home","children":[{"name":"down"}]})"));
    // A folder rule: every .png beside this file is packed under the given asset path with the
    // same border settings, so btn.png needs no entry of its own.
    content.Write("art/home/bundle.json",
                  nlohmann::json{{"archives",
                                  {{{"name", "home_art"},
                                    {"folders",
                                     {{{"source", "."},
                                       {"path", "Assets/Marquetta/DynamicAssets/Sprite/Home"},
                                       {"match", {".png"}},
                                       {"settings", {{"border", {2, 1, 2, 1}}}}}}}}}}}
                      .dump());
    // An asset rule names each file singly and states its dependencies by asset path, not by
    // archive.
    content.Write(
        "ui/bundle.json",
        nlohmann::json{
            {"archives",
             {{{"name", "home_ui"},
               {"assets",
                {{{"path", "Assets/Marquetta/Prefabs/Home.prefab"},
                  {"source", "Home.json"},
                  {"dependencies", {"Assets/Marquetta/DynamicAssets/Sprite/Home/btn.png"}}}}}}}}}
            .dump());
    eng::PackOptions options;
    options.contentRoots = {content.path()};
    options.outDir = dir / "packed";
    eng::PackReport report;
    ASSERT_TRUE(eng::PackContent(options, report))
        << (report.errors.empty() ? "" : report.errors[0]);
    // Points the process at the new archives in place of the fixture's. It comes before the first
    // load, which reads the tables.
    world->app().packagedDataPath = dir / "packed";
    ArchiveMode();

    auto sprite = EaseUse::LoadSprite("Assets/Marquetta/DynamicAssets/Sprite/Home/btn");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->border, (eng::Vec4{2, 1, 2, 1}));
    EXPECT_EQ(sprite->texture->width, 6);
    auto home = EaseUse::LoadPrefab("Assets/Marquetta/Prefabs/Home.prefab");
    ASSERT_TRUE(home);
    EXPECT_EQ(rm()->assetDependencies.at("Assets/Marquetta/Prefabs/Home.prefab"),
              (std::vector<std::string>{"Assets/Marquetta/DynamicAssets/Sprite/Home/btn.png"}));
    // The rule files never mention this link between archives. It follows from the prefab in
    // home_ui depending on a picture packed in home_art.
    EXPECT_EQ(bm()->manifest->GetDirectDependencies("home_ui"),
              (std::vector<std::string>{"home_art"}));
    EXPECT_TRUE(home->Instantiate()->transform()->Find("down"));
    Step();
    EXPECT_TRUE(rm()->resources.empty());
}

TEST_F(LoaderTest, TheGameFolderAndOffsetAreUsed) {
    ArchiveMode();
    // Settles the mode and the paths without loading an asset.
    Loader::EnsureInit();
    EXPECT_EQ(bm()->Offset(), 8u);
    EXPECT_EQ(bm()->GetFileUrl("ui"), dir.path() + "/AssetBundle/Android/ui");
}

TEST_F(LoaderTest, APathTheTablesDoNotListYieldsNothingQuietly) {
    ArchiveMode();
    testsupport::LogCapture log;
    EXPECT_FALSE(Loader::LoadAsset<eng::Sprite>("Assets/Marquetta/none.png"));
    EXPECT_TRUE(rm()->resources.empty());
    // In archive mode a path the tables do not list leaves no log line; an editor run warns about
    // it instead.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LoaderTest, AnAssetOfAnotherTypeYieldsNothing) {
    ArchiveMode();
    // The asset exists but is a sprite, so asking for another type gives null rather than a wrong
    // cast.
    EXPECT_FALSE(Loader::LoadAsset<eng::MaterialAsset>(kIcon + ".png"));
    EXPECT_TRUE(Loader::LoadAsset<eng::TemplateAsset>(kPanel));
}

TEST_F(LoaderTest, InstantiateClonesUnderTheParentOrFails) {
    ArchiveMode();
    eng::GameObject* parent = eng::GameObject::Create("Canvas");
    eng::GameObject* panel = Loader::Instantiate(kPanel, parent->transform());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform()->parent(), parent->transform());
    EXPECT_TRUE(panel->transform()->Find("down"));
    // Unlike LoadAsset, which answers null for a missing asset, Instantiate throws.
    EXPECT_THROW(Loader::Instantiate("Assets/Marquetta/Prefabs/None.prefab", parent->transform()),
                 ResourceError);
}

TEST_F(LoaderTest, WithoutAnAppRootTheProcessStaysInEditorMode) {
    EXPECT_FALSE(Loader::LoadAsset<eng::Sprite>(kIcon + ".png"));
    // Even a load that finds nothing settles the mode.
    EXPECT_TRUE(Loader::initialised());
    EXPECT_TRUE(rm()->editorMode);
    ArchiveMode();  // too late: the first load decided
    EXPECT_FALSE(Loader::LoadAsset<eng::Sprite>(kIcon + ".png"));
    EXPECT_FALSE(Loader::LoadAsset<eng::TemplateAsset>(kPanel));
}

TEST_F(LoaderTest, AnAppRootWithLoadEditOnAlsoMeansEditorMode) {
    Loader::SetAppRoot([] { return true; });
    EXPECT_FALSE(Loader::LoadAsset<eng::Sprite>(kIcon + ".png"));
    EXPECT_TRUE(rm()->editorMode);
}

TEST_F(LoaderTest, EditorRunsReadLooseContent) {
    testsupport::TempDir content;
    // Uses the same asset path as the packed star but another size and pivot. A width of 3
    // therefore shows that the loose file answered, since the packed picture is 2 wide.
    content.Write("art/icons/star.png", testsupport::MakePicture(3, 3, 1, 2, 3));
    content.Write("art/icons/bundle.json",
                  nlohmann::json{{"archives",
                                  {{{"name", "icons"},
                                    {"assets",
                                     {{{"path", kIcon + ".png"},
                                       {"source", "star.png"},
                                       {"settings", {{"pivot", {1, 1}}}}}}}}}}}
                      .dump());
    world->app().isEditor = true;
    world->app().contentPath = content.path();
    Loader::SetAppRoot([] { return true; });
    auto sprite = Loader::LoadAsset<eng::Sprite>(kIcon + ".png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width, 3);
    EXPECT_EQ(sprite->pivot, (eng::Vec2{1, 1}));
    testsupport::LogCapture log;
    EXPECT_FALSE(Loader::LoadAsset<eng::Sprite>("Assets/Marquetta/none.png"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no rule file packs"));
}

TEST_F(LoaderTest, ArchiveFilePathsShareOneBufferWithoutLeftovers) {
    ArchiveMode();
    Loader::EnsureInit();
    const std::string base = dir.path() + "/AssetBundle/Android/";
    EXPECT_EQ(Loader::BuildBundlePath("a-rather-long-archive-name"),
              base + "a-rather-long-archive-name");
    // The short name comes after the long one on purpose: a buffer that was not cut back would
    // leave the long name's tail behind the b.
    EXPECT_EQ(Loader::BuildBundlePath("b"), base + "b");
}

TEST_F(LoaderTest, TheSpriteCacheReadsOncePerClean) {
    ArchiveMode();
    auto first = EaseUse::LoadSprite(kIcon);
    ASSERT_TRUE(first);
    // Lets the first load's record go, so that an empty table after the next call proves the
    // sprite came from the cache.
    Step();
    ASSERT_TRUE(rm()->resources.empty());
    EXPECT_EQ(EaseUse::LoadSprite(kIcon), first);
    EXPECT_TRUE(rm()->resources.empty());  // no load this time
    tools()->Clean();
    auto again = EaseUse::LoadSprite(kIcon);
    ASSERT_TRUE(again);
    EXPECT_FALSE(rm()->resources.empty());  // asked of the resource layer again
    EXPECT_EQ(again, first);                // which gives the picture still held, not a copy
}

TEST_F(LoaderTest, AMissingSpriteIsRememberedAsNothing) {
    ArchiveMode();
    const std::string missing = "Assets/Marquetta/DynamicAssets/Sprite/Icon/none";
    EXPECT_FALSE(EaseUse::LoadSprite(missing));
    // Even if the tables now listed it, the cache does not look again until Clean.
    rm()->assetToBundle[missing + ".png"] = "icons";
    EXPECT_FALSE(EaseUse::LoadSprite(missing));
    EXPECT_TRUE(rm()->resources.empty());
    // The miss is stored as an entry of its own, which is what stops the second lookup.
    EXPECT_EQ(tools()->spriteCache.count(missing), 1u);
}

TEST_F(LoaderTest, PngAndJpgOfOneKeyAreSeparateEntries) {
    ArchiveMode();
    auto png = EaseUse::LoadSprite(kIcon);
    auto jpg = EaseUse::LoadSpriteJpg(kIcon);
    ASSERT_TRUE(png && jpg);
    EXPECT_NE(png, jpg);
    EXPECT_EQ(png->texture->format, eng::PixelFormat::RGBA32);
    EXPECT_EQ(jpg->texture->format, eng::PixelFormat::RGB24);
}

TEST_F(LoaderTest, TemplatesStayInTheShadowCache) {
    ArchiveMode();
    auto t = EaseUse::LoadPrefab(kPanel);
    ASSERT_TRUE(t);
    tools()->Clean();
    EXPECT_TRUE(tools()->templateCache.empty());
    // Clean empties the main template cache only; the shadow cache keeps holding the same object.
    EXPECT_EQ(tools()->templateShadowCache.at(kPanel), t);
}

TEST_F(LoaderTest, SkeletonsReadOnTheHomeScreenSurviveClean) {
    ArchiveMode();
    // While this is set, a skeleton that is read also goes into the resident cache, which Clean
    // leaves alone and CleanResident empties.
    tools()->isInMain = true;
    auto home = tools()->GetSkeletonDataAsset(kDoll);
    ASSERT_TRUE(home);
    EXPECT_EQ(tools()->residentSkeletonCache.at(kDoll), home);
    Step();
    tools()->isInMain = false;
    tools()->Clean();
    EXPECT_EQ(tools()->residentSkeletonCache.at(kDoll), home);
    EXPECT_TRUE(tools()->skeletonCache.empty());
    auto again = tools()->GetSkeletonDataAsset(kDoll);
    ASSERT_TRUE(again);
    EXPECT_FALSE(rm()->resources.empty());  // read again through the main cache
    EXPECT_EQ(tools()->skeletonCache.at(kDoll), again);
    EXPECT_EQ(again, home);  // the data still held, not a copy
    EXPECT_EQ(tools()->residentSkeletonCache.at(kDoll), home);
    tools()->CleanResident();
    EXPECT_TRUE(tools()->residentSkeletonCache.empty());
}

TEST_F(LoaderTest, BackgroundSpriteLoadHandsTheSpriteOver) {
    ArchiveMode();
    std::shared_ptr<eng::Sprite> got;
    bool called = false;
    Loader::LoadAwaiterAsset(kIcon + ".png", [&](std::shared_ptr<eng::Sprite> s) {
        got = s;
        called = true;
    });
    // Gives the load up to six pumps and then stops, so a load that never finishes fails the
    // assertion below instead of hanging.
    for (int i = 0; i < 6 && !called; ++i) Pump();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->border, (eng::Vec4{1, 1, 1, 1}));
    // Further frames give the released record time to go; the sprite handed over must not be
    // unloaded with it.
    Pump(2);
    EXPECT_FALSE(got->unloaded);
    bool none = false;
    Loader::LoadAwaiterAsset("Assets/none.png", [&](std::shared_ptr<eng::Sprite> s) { none = !s; });
    // No pump is needed here: for an unknown path the callback gets null before the call returns.
    EXPECT_TRUE(none);
}

TEST_F(LoaderTest, PreferencesReadDefaultsAndWriteAtOnce) {
    // The default's type picks the kind of value that is read, a number here and text on the next
    // line.
    EXPECT_EQ(EaseUse::GetPrefsData("GuideModuleStep", 1), 1);
    EXPECT_EQ(EaseUse::GetPrefsData("Name", "none"), "none");
    EaseUse::SetPrefsData("GuideModuleStep", 4);
    EaseUse::SetPrefsData("Name", "Ayla");
    EXPECT_EQ(EaseUse::GetPrefsData("GuideModuleStep", 1), 4);
    EXPECT_EQ(EaseUse::GetPrefsData("Name", "none"), "Ayla");
    // Read from the engine's own store to show that the value was written through.
    EXPECT_EQ(world->prefs().GetInt("GuideModuleStep"), 4);
    // A key stored as another kind reads as the default.
    EXPECT_EQ(EaseUse::GetPrefsData("Name", 7), 7);
}

}  // namespace
