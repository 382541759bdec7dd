/*
 * Checks how assets and the archives that hold them are loaded, counted and let go, using small
 * archives written to disk. The fixture packs three archives that depend on one another and
 * initialises the managers from their folder. Tests then load paths through rm(), and read the
 * records and archive counts that the loads leave in rm() and bm(). Releasing only lowers a count
 * or queues a record, so a test must run a frame with Step() before it expects a record or archive
 * to be gone. Background loads are paced by holding the static AssetWorker and letting it go
 * again, then pumping frames. The later tests feed in bad calls, damaged tables and absent files,
 * and compare the error texts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/resources/AutoUnload.h"
#include "game/resources/Bundle.h"
#include "game/resources/BundleAsync.h"
#include "game/resources/EditorResource.h"
#include "game/resources/GameOnlyTime.h"
#include "game/resources/Resource.h"
#include "game/resources/ResourceAsync.h"
#include "game/resources/ResourceError.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ResourceFixture.h"

using testsupport::BytesAt;
using testsupport::PictureAt;
using testsupport::TemplateAt;

namespace {

const std::string kA = "Assets/M/Sprite/a.png";
const std::string kB = "Assets/M/Sprite/b.png";
const std::string kShared = "Assets/M/Data/shared.bytes";
const std::string kHome = "Assets/M/UI/Home.prefab";
const std::string kShop = "Assets/M/UI/Shop.prefab";
const std::string kPlain = "Assets/M/UI/Plain.prefab";
const std::string kFont = "Assets/M/Font/x.bytes";

// Runs f and gives back the text of the ResourceError it raised. When nothing is raised the fixed
// phrase comes back, so a comparison with an expected text fails instead of passing unnoticed.
// Exceptions of other types are not caught here and reach the test framework.
std::string Thrown(const std::function<void()>& f) {
    try {
        f();
    } catch (const ResourceError& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// Starts its tests from the same three archives, already written and initialised, so a test body
// can load at once. A test that needs other data calls Init again on another folder or on
// rewritten files.
class ResourceTest : public testsupport::ResourceFixture {
protected:
    // Packs seven assets. Home needs a and shared, Shop needs shared, and Plain needs nothing,
    // which makes Plain the way to open ui without loading an asset from common. The expected
    // counts below follow from this layout, so adding an asset or a dependency here changes them.
    ResourceTest() {
        // common <- ui (through Home's dependencies), ui -> fonts (declared).
        set.Add("common", {PictureAt(kA, R"({"pivot":[0,1]})"), PictureAt(kB), BytesAt(kShared)})
            .Add("ui",
                 {TemplateAt(kHome, {{"name", "Home"}, {"children", {{{"name", "Canvas"}}}}},
                             {kA, kShared}),
                  TemplateAt(kShop, {{"name", "Shop"}}, {kShared}),
                  TemplateAt(kPlain, {{"name", "Plain"}})},
                 {"fonts"})
            .Add("fonts", {BytesAt(kFont)});
        // The files have to be on disk before Init reads the manifest and tables from the folder.
        set.Write(dir.path());
        Init(dir.path());
    }
    // Kept after writing so that a test can take its tables again, spoil them, or write the same
    // archives at another offset.
    testsupport::ArchiveSet set;
};

TEST_F(ResourceTest, LoadsAnAssetAfterItsDependencies) {
    auto home = rm()->Load(kHome, false);
    auto rec = Record(kHome);
    // The record in the manager's map is the very object that Load handed out, not a copy.
    ASSERT_EQ(rec, home);
    ASSERT_EQ(rec->dependencies.size(), 2u);
    // Dependencies keep the order in which the template lists them, which later tests rely on when
    // they index into the list.
    EXPECT_EQ(rec->dependencies[0]->url, kA);
    EXPECT_EQ(rec->dependencies[1]->url, kShared);
    EXPECT_TRUE(rec->dependencies[0]->done);
    EXPECT_EQ(rec->reference, 1);
    // The one reference on a is held by Home; nothing here asked for a directly.
    EXPECT_EQ(Record(kA)->reference, 1);
    // common: a and shared, plus ui's own dependency on it; fonts: ui's.
    EXPECT_EQ(BundleRefs("ui"), 1);
    EXPECT_EQ(BundleRefs("common"), 3);
    EXPECT_EQ(BundleRefs("fonts"), 1);

    eng::GameObject* clone = home->Instantiate();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->name(), "Home");
    EXPECT_TRUE(clone->transform()->Find("Canvas"));
}

// Home and Shop both list shared, so its single record is held twice. It sits at index 1 in Home's
// list and at index 0 in Shop's, and both entries must be the same object.
TEST_F(ResourceTest, ASharedDependencyIsLoadedOnceAndCountedTwice) {
    rm()->Load(kHome, false);
    rm()->Load(kShop, false);
    auto shared = Record(kShared);
    EXPECT_EQ(shared->reference, 2);
    EXPECT_EQ(Record(kHome)->dependencies[1], shared);
    EXPECT_EQ(Record(kShop)->dependencies[0], shared);
}

TEST_F(ResourceTest, TwoLoadsAndTwoReleasesDestroyOnceAtTheEndOfTheSecondFrame) {
    auto r = rm()->Load(kA, false);
    rm()->Load(kA, false);
    // The count goes from 2 to 1, so the frame that follows must leave the record in place.
    rm()->Unload(kA);
    Step();
    ASSERT_TRUE(Record(kA));
    EXPECT_EQ(Record(kA)->reference, 1);
    // Unload takes a path or a record; this second form brings the count from 1 to 0.
    rm()->Unload(r);
    EXPECT_TRUE(Record(kA));  // until the end of the frame
    Step();
    EXPECT_FALSE(Record(kA));
    // BundleRefs gives -1 for an archive that is no longer held, which differs from an archive
    // held with a count of 0.
    EXPECT_EQ(BundleRefs("common"), -1);
    // The test still owns r after the manager has dropped it, so the link to the archive must have
    // been cleared on the record itself.
    EXPECT_FALSE(std::dynamic_pointer_cast<AResource>(r)->bundle);
}

TEST_F(ResourceTest, ReleaseAndRequestInOneFrameKeepsRecordAssetAndArchive) {
    auto first = rm()->Load(kHome, false);
    auto asset = first->GetAsset();
    auto archive = bm()->bundles.at("ui")->assetBundle;
    // The count falls to 0 and the record is queued, but nothing is destroyed until the frame
    // ends.
    rm()->Unload(kHome);
    EXPECT_EQ(rm()->unloadQueue.size(), 1u);
    // Loading again in the same frame takes the record back out of the queue with its asset and
    // archive untouched. Were it left there, the Step below would destroy a record that has just
    // been handed out.
    auto again = rm()->Load(kHome, false);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(rm()->unloadQueue.empty());
    Step();
    EXPECT_EQ(Record(kHome), first);
    EXPECT_EQ(again->GetAsset(), asset);
    EXPECT_EQ(bm()->bundles.at("ui")->assetBundle, archive);
    EXPECT_FALSE(archive->closed());
}

TEST_F(ResourceTest, ReleasingBelowZeroRaisesTheCountText) {
    auto r = rm()->Load(kA, false);
    rm()->Unload(r);
    // No frame has run since the count reached 0, so the record is still there to be released once
    // too often. The count must stay at 0 after the error and not slip to -1.
    EXPECT_EQ(Thrown([&] { rm()->Unload(r); }),
              "Resource.ReduceReference() less than 0,url:" + kA + ".");
    EXPECT_EQ(Record(kA)->reference, 0);
    auto b = bm()->bundles.at("common");
    // The archive still has the reference taken by the record of a, because that record has not
    // been destroyed yet. The first UnLoad uses it up and the second one raises.
    ASSERT_EQ(b->reference, 1);
    bm()->UnLoad(b);
    EXPECT_EQ(Thrown([&] { bm()->UnLoad(b); }), "Bundle.ReduceReference() less than 0,url:common.");
}

TEST_F(ResourceTest, AnArchiveClosesWithItsLastAssetAndItsDependenciesInTheSamePass) {
    rm()->Load(kA, false);
    rm()->Load(kB, false);
    rm()->Load(kPlain, false);
    // The three references come from a, from b, and from ui, which depends on common although
    // Plain itself needs nothing in it.
    EXPECT_EQ(BundleRefs("common"), 3);
    rm()->Unload(kA);
    Step();
    EXPECT_EQ(BundleRefs("common"), 2);  // b and ui keep it open
    // Taken while the archive is still in the map, so that its closed state can be read after the
    // map is empty.
    auto common = bm()->bundles.at("common")->assetBundle;
    // Plain is the last asset of ui, so ui goes, and with it the references it held on fonts and
    // common. In one pass fonts disappears and common drops from 2 to 1, leaving only b.
    rm()->Unload(kPlain);
    Step();
    EXPECT_EQ(BundleRefs("ui"), -1);
    EXPECT_EQ(BundleRefs("fonts"), -1);
    EXPECT_EQ(BundleRefs("common"), 1);
    rm()->Unload(kB);
    Step();
    EXPECT_TRUE(bm()->bundles.empty());
    EXPECT_TRUE(common->closed());
}

TEST_F(ResourceTest, TypedReadsOfAPicture) {
    auto r = rm()->Load(kA, false);
    auto texture = std::dynamic_pointer_cast<eng::Texture>(r->GetAsset());
    EXPECT_TRUE(texture);
    auto sprite = r->GetAsset<eng::Sprite>();
    ASSERT_TRUE(sprite);
    // The pivot comes from the settings packed beside the picture in the fixture, {"pivot":[0,1]}.
    EXPECT_EQ(sprite->pivot, (eng::Vec2{0, 1}));
    EXPECT_EQ(sprite->texture->width, 2);
    // The sprite is made over the picture already read, not over a second decode of it.
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_FALSE(texture->unloaded);
    EXPECT_EQ(r->GetAsset<eng::Sprite>(), sprite);
    // Asking for a type the asset cannot give yields null and raises nothing.
    EXPECT_FALSE(r->GetAsset<eng::BytesAsset>());
    EXPECT_FALSE(r->GetAsset<eng::TemplateAsset>());

    // A picture is no template, so Instantiate must return null. Counting the world's objects
    // before and after also shows that no empty object was left behind, with or without the
    // auto-unload flag.
    size_t objects = world->ObjectCount();
    EXPECT_EQ(r->Instantiate(), nullptr);
    EXPECT_EQ(r->Instantiate(true), nullptr);
    EXPECT_EQ(world->ObjectCount(), objects);
}

TEST_F(ResourceTest, AnAwaiterOnALoadedPathIsCompleteAndResumesAtOnce) {
    auto r = rm()->Load(kA, false);
    auto awaiter = rm()->LoadWithAwaiter(kA);
    EXPECT_TRUE(awaiter->IsCompleted);
    EXPECT_EQ(awaiter->GetResult(), r);
    EXPECT_EQ(rm()->LoadWithAwaiter(kA), awaiter);  // one awaiter per path

    struct Waiter : eng::Script {
        std::shared_ptr<IResource> got;
        // The awaiter is passed by value as a shared pointer, so the coroutine's own frame keeps
        // it alive while the routine waits.
        eng::Routine Run(std::shared_ptr<ResourceAwaiter> a) { got = co_await *a; }
    };
    auto* w = eng::GameObject::Create("waiter")->AddComponent<Waiter>();
    w->StartRoutine(w->Run(awaiter));
    EXPECT_EQ(w->got, r);  // no frame needed
}

// The second root hands over a sprite once it is loaded, writing the unfinished flag as an
// error line on every frame it waits.
TEST_F(ResourceTest, TheSecondRootLogsEachFrameItWaitsForASprite) {
    testsupport::LogCapture log;
    auto* root = eng::GameObject::Create("GameOnlyTime")->AddComponent<GameOnlyTime>();
    // Adding the component is enough to register it as the second root.
    EXPECT_EQ(GameOnlyTime::_instance.get(), root);
    std::shared_ptr<eng::Sprite> got;
    int calls = 0;
    // With the worker held the load cannot finish, which makes the number of waiting frames, and
    // so of error lines, exact.
    eng::AssetWorker::SetHeld(true);
    root->SetASprite(kA, [&](std::shared_ptr<eng::Sprite> s) {
        got = std::move(s);
        ++calls;
    });
    StepFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 4);  // at the call, then once a frame
    EXPECT_TRUE(
        log.ContainsExact(eng::LogLevel::Error, "GameOnlyTime: " + kA + " IsCompleted=false"));
    eng::AssetWorker::SetHeld(false);
    // Six pumps give the load time to finish and the root time to hand the sprite over.
    Pump(6);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->pivot, (eng::Vec2{0, 1}));
    // Frames inside Pump may log before the sprite arrives, so the total is read here and then
    // only checked for not growing.
    const int waited = log.Count(eng::LogLevel::Error);
    StepFrames(3);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), waited);  // no more once it is done
}

TEST_F(ResourceTest, ABackgroundLoadRunsCallbacksThenTheAwaiter) {
    std::vector<std::string> order;
    rm()->LoadWithCallback(kHome, true, [&](std::shared_ptr<IResource> res) {
        order.push_back("callback");
        EXPECT_TRUE(res->GetAsset<eng::TemplateAsset>());
    });
    // A second request for the unfinished path joins the same record and adds a reference, which
    // is why the count is 2 further down. It also comes after the callback was registered, so the
    // order list tells apart who is served first.
    auto awaiter = rm()->LoadWithAwaiter(kHome);
    awaiter->OnCompleted([&] { order.push_back("awaiter"); });
    auto rec = Record(kHome);
    EXPECT_FALSE(rec->done);
    EXPECT_TRUE(std::dynamic_pointer_cast<ResourceAsync>(rec));
    // The loop is bounded, so a load that never finishes fails the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 6 && !awaiter->IsCompleted; ++i) Pump();
    ASSERT_TRUE(awaiter->IsCompleted);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "awaiter"}));
    EXPECT_TRUE(Record(kA)->done);
    // Finished records and archives must leave the waiting lists, or they would go on being polled
    // on later frames.
    EXPECT_TRUE(rm()->asyncResources.empty());
    EXPECT_TRUE(bm()->asyncBundles.empty());
    EXPECT_EQ(rec->reference, 2);
    // A routine waiting on the record itself goes on once it is done.
    struct Waiter : eng::Script {
        bool resumed = false;
        eng::Routine Run(std::shared_ptr<IResource> r) {
            co_await ResourceWait(r);
            resumed = true;
        }
    };
    auto* w = eng::GameObject::Create("waiter")->AddComponent<Waiter>();
    w->StartRoutine(w->Run(rec));
    // The record was done before the wait began, so the routine runs to its end inside
    // StartRoutine with no frame in between.
    EXPECT_TRUE(w->resumed);
}

TEST_F(ResourceTest, ABackgroundLoadReleasedBeforeItFinishesNeverCompletes) {
    eng::AssetWorker::SetHeld(true);
    int calls = 0;
    rm()->LoadWithCallback(kHome, true, [&](std::shared_ptr<IResource>) { ++calls; });
    StepFrames(2);  // the held worker keeps it unfinished
    ASSERT_FALSE(Record(kHome)->done);
    // The pointer is taken before the release, because afterwards the archive can no longer be
    // reached through the map.
    auto archive = std::dynamic_pointer_cast<BundleAsync>(bm()->bundles.at("common"));
    rm()->Unload(kHome);
    Step();
    EXPECT_TRUE(rm()->resources.empty());  // its dependencies went in the same pass
    EXPECT_TRUE(rm()->asyncResources.empty());
    EXPECT_TRUE(bm()->bundles.empty());
    EXPECT_TRUE(bm()->asyncBundles.empty());
    // The open request has to be dropped along with the archive, though the test still keeps the
    // archive object alive.
    EXPECT_FALSE(archive->m_AssetBundleCreateRequest);
    // Letting the worker run again gives a late result the chance to arrive; the callback must
    // still not be called.
    eng::AssetWorker::SetHeld(false);
    Pump(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(ResourceTest, ASynchronousRequestGetsTheUnfinishedBackgroundRecord) {
    eng::AssetWorker::SetHeld(true);
    auto bg = rm()->Load(kA, true);
    // The path already has a background record, so that one is returned, unfinished, even though
    // the caller asked for a synchronous load. A caller may not assume that the record is done
    // just because it passed false.
    auto sync = rm()->Load(kA, false);
    EXPECT_EQ(sync, bg);
    EXPECT_FALSE(sync->IsDone());
    // Reading the asset finishes the record at once, waiting for the archive.
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::Texture>(sync->GetAsset()));
    EXPECT_TRUE(sync->IsDone());
    eng::AssetWorker::SetHeld(false);
    // The record was finished by the read above and not by a frame, so a pump follows before the
    // waiting list is checked.
    Pump();
    EXPECT_TRUE(rm()->asyncResources.empty());
}

TEST_F(ResourceTest, SynchronousArchivesKeepObjectsBackgroundOnesDestroyThem) {
    auto kept = rm()->Load(kA, false)->GetAsset<eng::Texture>();
    rm()->Unload(kA);
    // a was the only user of common, so this frame closes the archive. The load of b below
    // therefore opens it afresh in the background, and the two halves of the test compare the two
    // kinds of archive.
    Step();
    EXPECT_EQ(kept->width, 2);
    EXPECT_FALSE(kept->unloaded);

    auto r = rm()->Load(kB, true);
    for (int i = 0; i < 6 && !r->IsDone(); ++i) Pump();
    auto gone = r->GetAsset<eng::Texture>();
    ASSERT_TRUE(gone);
    rm()->Unload(r);
    Step();
    // The test still owns the texture, but closing a background archive has emptied it: the object
    // remains while its pixels are gone.
    EXPECT_TRUE(gone->unloaded);
    EXPECT_TRUE(gone->pixels.empty());
}

TEST_F(ResourceTest, AnAutoUnloadCloneReleasesTheRecordWhenDestroyed) {
    auto r = rm()->Load(kPlain, false);
    eng::GameObject* clone = r->Instantiate(true);
    ASSERT_TRUE(clone);
    ASSERT_TRUE(clone->GetComponent<AutoUnload>());
    EXPECT_EQ(Record(kPlain)->reference, 1);  // cloning takes no reference
    // Destroying the clone takes two frames to clear the record: the first Step brings the count
    // from 1 to 0, the second removes the record.
    eng::GameObject::Destroy(clone);
    Step();
    EXPECT_EQ(Record(kPlain)->reference, 0);
    Step();
    EXPECT_FALSE(Record(kPlain));

    auto again = rm()->Load(kPlain, false);
    eng::GameObject* placed = again->Instantiate(eng::Vec3{3, 4, 0}, eng::Vec3{0, 0, 90});
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->transform()->position(), (eng::Vec3{3, 4, 0}));
    // Placing a clone by position and rotation attaches no AutoUnload, so destroying it would not
    // release the record by that route.
    EXPECT_FALSE(placed->GetComponent<AutoUnload>());
}

TEST_F(ResourceTest, ASecondInitialisationReplacesBothMaps) {
    // Three assets in common, three in ui and one in fonts make 7. Only Home and Shop have
    // dependencies, and assets without them get no entry in the second map, hence 2.
    EXPECT_EQ(rm()->assetToBundle.size(), 7u);
    EXPECT_EQ(rm()->assetDependencies.size(), 2u);
    testsupport::ArchiveSet other;
    other.Add("solo", {BytesAt("Assets/C.bytes"), BytesAt("Assets/D.bytes", {"Assets/C.bytes"})});
    std::filesystem::create_directories(dir / "two");
    other.Write(dir / "two");
    Init(dir / "two");
    // Whole maps are compared, so an entry left over from the first set would fail the test as
    // surely as a missing one.
    EXPECT_EQ(rm()->assetToBundle, (std::unordered_map<std::string, std::string>{
                                       {"Assets/C.bytes", "solo"}, {"Assets/D.bytes", "solo"}}));
    EXPECT_EQ(rm()->assetDependencies, (std::unordered_map<std::string, std::vector<std::string>>{
                                           {"Assets/D.bytes", {"Assets/C.bytes"}}}));
    EXPECT_EQ(bm()->manifest->GetAllAssetBundles(), (std::vector<std::string>{"solo"}));
}

TEST_F(ResourceTest, ALongPathReadsBack) {
    // The path is 7 + 189 + 4 = 200 characters long, too long for a length held in seven bits.
    const std::string longPath = "Assets/" + std::string(189, 'p') + ".png";
    testsupport::ArchiveSet s;
    s.Add("long", {PictureAt(longPath)});
    auto tables = s.Tables();
    auto res = tables.EncodeResource();
    // The length is written seven bits at a time, lowest first, with the top bit set when more
    // follows. For 200 the low seven bits are 72 (0x48), which with the top bit gives 0xC8; what
    // remains is 200 >> 7 = 1, the second byte.
    EXPECT_EQ(res[2], 0xC8);
    EXPECT_EQ(res[3], 0x01);
    std::filesystem::create_directories(dir / "long");
    s.Write(dir / "long");
    Init(dir / "long");
    EXPECT_TRUE(rm()->Load(longPath, false)->GetAsset<eng::Sprite>());
}

TEST_F(ResourceTest, ProgrammingErrorsRaiseTheirTexts) {
    // One bad call with the exact text it must raise. The name appears only in the failure
    // message, to tell the cases apart.
    struct Case {
        const char* name;
        std::function<void()> run;
        std::string text;
    };
    // The cases run in order against the same managers, so an archive opened by one is still there
    // for the next. The two "opened twice" cases count on LoadBundleWithDependencies having opened
    // the archive already; it is the extra Load() that raises.
    std::vector<Case> cases = {
        {"unload empty path", [] { rm()->Unload(std::string()); },
         "ResourceManager.Unload() assetUrl is null."},
        {"unload unknown path", [] { rm()->Unload(std::string("Assets/none")); },
         "ResourceManager.Unload(),Unload [Assets/none] failed."},
        {"unload nothing", [] { rm()->Unload(std::shared_ptr<IResource>()); },
         "ResourceManager.Unload() resource is null."},
        {"path without archive", [] { rm()->Load("Assets/none.png", false); },
         "Resource.Load() bundleUrl is null."},
        {"background path without archive", [] { rm()->Load("Assets/none2.png", true); },
         "ResourceAsync.Load() bundleUrl is null."},
        {"release no archive", [] { bm()->UnLoad(nullptr); },
         "BundleManager.UnLoad() bundle is null."},
        {"empty record path", [] { Resource().Load(); }, "Resource.Load() url is null."},
        {"empty background record path", [] { ResourceAsync().Load(); },
         "Resource.Load() url is null."},
        {"empty editor record path", [] { EditorResource().Load(); },
         "EditorResource.Load() url is null."},
        {"record already has an archive",
         [] {
             // The path is filled in first, since an empty one raises its own error before the
             // archive is looked at.
             Resource r;
             r.url = kA;
             r.bundle = std::make_shared<Bundle>();
             r.Load();
         },
         "Resource.Load() bundle not null."},
        {"read without archive", [] { Resource().LoadAsset(); },
         "Resource.LoadAsset() bundle is null."},
        {"unload without archive", [] { Resource().UnLoad(); },
         "Resource.UnLoad() bundle is null."},
        {"background unload without archive", [] { ResourceAsync().UnLoad(); },
         "Resource.UnLoad() bundle is null."},
        {"background read without archive", [] { ResourceAsync().LoadAsset(); },
         "ResourceAsync.LoadAsset() bundle is null."},
        {"background request without archive", [] { ResourceAsync().LoadAssetAsync(); },
         "ResourceAsync.LoadAssetAsync() bundle is null."},
        {"archive read without name", [] { Bundle().LoadAsset("", eng::AssetType::Any); },
         "Bundle.LoadAsset() name is null."},
        {"archive request without name", [] { Bundle().LoadAssetAsync("", eng::AssetType::Any); },
         "Bundle.LoadAssetAsync() name is null."},
        {"archive read without archive", [] { Bundle().LoadAsset("x", eng::AssetType::Any); },
         "Bundle.LoadAsset() Bundle is null."},
        {"archive request without archive",
         [] { Bundle().LoadAssetAsync("x", eng::AssetType::Any); },
         "Bundle.LoadAssetAsync() Bundle is null."},
        {"background archive read without name",
         [] { BundleAsync().LoadAsset("", eng::AssetType::Any); },
         "BundleAsync.LoadAsset() name is null."},
        {"background archive request without name",
         [] { BundleAsync().LoadAssetAsync("", eng::AssetType::Any); },
         "BundleAsync.LoadAssetAsync() name is null."},
        {"background archive read without request",
         [] { BundleAsync().LoadAsset("x", eng::AssetType::Any); },
         "BundleAsync.LoadAsset() m_AssetBundleCreateRequest is null."},
        {"background archive request without request",
         [] { BundleAsync().LoadAssetAsync("x", eng::AssetType::Any); },
         "BundleAsync.LoadAssetAsync() m_AssetBundleCreateRequest is null."},
        {"archive opened twice", [] { bm()->LoadBundleWithDependencies("fonts", false)->Load(); },
         "Bundle.Load() assetBundle not null , Url:fonts."},
        {"background archive opened twice",
         [] { bm()->LoadBundleWithDependencies("ui", true)->Load(); },
         "BundleAsync.Load() m_AssetBundleCreateRequest not null, ResourceFramework.BundleAsync."},
        {"archive name leaving the folder", [] { bm()->GetFileUrl("../secret"); },
         "BundleManager.GetFileUrl() archive name \"../secret\" is not a plain file name."},
    };
    for (auto& c : cases) {
        testsupport::LogCapture log;  // the background open of a missing file logs
        EXPECT_EQ(Thrown(c.run), c.text) << c.name;
    }
}

// A plain TEST, because the ResourceTest constructor runs Init and the callback would then be set.
TEST(BundleManagerTest, FileUrlBeforeInitialiseRaises) {
    EXPECT_EQ(Thrown([] { BundleManager::instance()->GetFileUrl("x"); }),
              "BundleManager.GetFileUrl() m_GetFileCallback is null.");
}

TEST_F(ResourceTest, AMissingArchiveFileFailsTheRead) {
    // Removed after initialisation, so the manifest and tables are already in memory and still
    // list the archive. Opening it merely logs an error and leaves it without contents; the
    // exception comes later, when the asset is read.
    std::filesystem::remove(dir / "common");
    testsupport::LogCapture log;
    EXPECT_EQ(Thrown([] { rm()->Load(kA, false); }), "Bundle.LoadAsset() Bundle is null.");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "cannot open"));
}

TEST_F(ResourceTest, APlatformManifestWithoutObjectsFailsInitialisation) {
    eng::ArchiveWriter empty;
    std::string error;
    // Overwrites the platform manifest with a valid archive that holds no objects, so the file
    // opens and only the search for the manifest in it fails.
    ASSERT_TRUE(empty.WriteFile(dir / "Android", 0, error));
    EXPECT_EQ(Thrown([&] { Init(dir.path()); }),
              "BundleManager.Initialize() AssetBundleManifest load fail.");
}

TEST_F(ResourceTest, DamagedTablesFailInitialisationAndLeaveNoMap) {
    auto tables = set.Tables();
    // The set has seven assets, so index 99 points at nothing.
    tables.archives[0].assets.push_back(99);
    set.WriteWith(dir.path(), tables);
    EXPECT_NE(Thrown([&] { Init(dir.path()); }).find("asset index 99"), std::string::npos);
    // The constructor's Init had filled both maps, so finding them empty shows that the failed one
    // cleared the old entries as well as adding none.
    EXPECT_TRUE(rm()->assetToBundle.empty());
    EXPECT_TRUE(rm()->assetDependencies.empty());
}

TEST_F(ResourceTest, ArchivesAndTablesAreReadThroughTheCallbackAtTheOffset) {
    // The same set written from byte 0 does not open at offset 8, and does at 0.
    std::filesystem::create_directories(dir / "zero");
    set.Write(dir / "zero", 0);
    testsupport::LogCapture log;
    EXPECT_THROW(Init(dir / "zero", 8), ResourceError);
    // The failed attempt must not stand in the way of a new one with the right offset.
    Init(dir / "zero", 0);
    EXPECT_EQ(bm()->Offset(), 0u);
    EXPECT_TRUE(rm()->Load(kA, false)->GetAsset<eng::Sprite>());
}

}  // namespace
