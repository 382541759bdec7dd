// The resource layer's loading styles as the sample scripts drive them: callbacks, a
// routine waiting on records, a synchronous load, awaiters, the cycling test screen and
// the launcher that goes through the facade. The samples live here: the game does not
// ship them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetWorker.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/resources/BundleManager.h"
#include "game/resources/Loader.h"
#include "game/resources/ResourceManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/ArchiveSet.h"

using testsupport::PictureAt;
using testsupport::TemplateAt;

namespace {

// The fixture packs assets under these paths and the tests use them as keys into the resources
// map, so both sides must share the same spelling.
const std::string kRoot = "Assets/AssetBundle/UI/UIRoot.prefab";
const std::string kTestUi = "Assets/AssetBundle/UI/TestUI.prefab";
const std::string kCube = "Assets/AssetBundle/Prefabs/Cube.prefab";
const std::string kBtn = "Assets/AssetBundle/Prefabs/btn.prefab";
const std::string kModel = "Assets/AssetBundle/Model/GeBuLin/GeBuLin.prefab";

// The platform the samples believe they run on.
std::string g_runningPlatform = "Android";

// Both Windows names share one folder. An unknown platform throws, and SetUp calls this first, so
// the layer is then never initialized.
std::string SamplePlatformName() {
    const std::string& p = g_runningPlatform;
    if (p == "WindowsPlayer" || p == "WindowsEditor") return "Windows";
    if (p == "IPhonePlayer") return "iOS";
    if (p == "Android") return "Android";
    throw std::runtime_error(eng::Format("未支持的平台:{0}", p));
}

// Ticks the layer as the four scene samples do.
class TickingSample : public eng::Script {
public:
    void Update() override { ResourceManager::instance()->Update(); }
    void LateUpdate() override { ResourceManager::instance()->LateUpdate(); }
};

// Callback and routine samples: their own archive folder beside the data folder, offset 0.
class OwnFolderSample : public TickingSample {
public:
    // Must be set before Start runs, because SetUp derives the archive folder from it.
    std::string dataPath;  // the app's data folder

protected:
    // With dataPath at <dir>/game/Data, the two parent steps lead back to <dir>, giving
    // <dir>/AssetBundle/Android after the platform is appended. That is where the fixture writes
    // its archives.
    void SetUp() {
        std::string platform = SamplePlatformName();
        std::string folder =
            std::filesystem::absolute(std::filesystem::path(dataPath) / "../../AssetBundle")
                .lexically_normal()
                .generic_string();
        for (char& c : folder)
            if (c == '\\') c = '/';
        folder += "/" + platform;
        // The lambda copies folder because the layer keeps the callback after this method has
        // returned. The final 0 has to match the offset the archives were written with.
        ResourceManager::instance()->Initialize(
            platform, [folder](const std::string& name) { return folder + "/" + name; }, false, 0);
    }
};

class DemoCallback : public OwnFolderSample {
public:
    void Start() override {
        SetUp();
        // The second request is nested in the first callback because Canvas is part of the root
        // template: before the root is cloned there is nothing to find or to parent the test
        // screen to.
        ResourceManager::instance()->LoadWithCallback(
            kRoot, true, [](std::shared_ptr<IResource> root) {
                root->Instantiate();
                eng::Transform* parent = eng::GameObject::Find("Canvas")->transform();
                // parent is captured by value, since the outer callback's locals are gone by the
                // time the inner one runs.
                ResourceManager::instance()->LoadWithCallback(
                    kTestUi, true,
                    [parent](std::shared_ptr<IResource> ui) { ui->Instantiate(parent, false); });
            });
    }
};

class DemoCoroutine : public OwnFolderSample {
public:
    void Start() override {
        SetUp();
        // Run requests a resource as soon as it executes, so SetUp has to come first.
        StartRoutine(Run());
    }

private:
    // The same sequence as DemoCallback written in a straight line. The records and the parent
    // pointer live in the coroutine frame, so they survive each suspension.
    eng::Routine Run() {
        auto root = ResourceManager::instance()->Load(kRoot, true);
        // The record exists as soon as Load returns, but its asset may not be there yet. Cloning
        // has to wait until this resumes.
        co_await ResourceWait(root);
        root->Instantiate();
        eng::Transform* parent = eng::GameObject::Find("Canvas")->transform();
        auto ui = ResourceManager::instance()->Load(kTestUi, true);
        co_await ResourceWait(ui);
        ui->Instantiate(parent, false);
    }
};

class DemoAwaitAsync : public TickingSample {
public:
    void Start() override {
        // The platform folder is fixed here, so g_runningPlatform has no effect on this sample.
        std::string folder = world()->app().packagedDataPath + "/AssetBundle" + "/" + "Android";
        eng::Log::Info(folder);
        ResourceManager::instance()->Initialize(
            "Android", [folder](const std::string& name) { return folder + "/" + name; }, false, 0);
        // Passing false makes the load synchronous, which is why the clone can follow on the next
        // line without a wait.
        auto cube = ResourceManager::instance()->Load(kCube, false);
        eng::GameObject* clone = cube->Instantiate();
        // The template calls its object "CubeClone" while the asset is named "Cube". Renaming
        // makes the clone findable under the asset's name.
        clone->SetName(cube->GetAsset()->name);
    }
    // Not run by Start; started by hand.
    eng::Routine AwaitRoutine() {
        // Awaiting yields the loaded record itself, so unlike ResourceWait no separate Load call
        // is needed. Start must have run before this, as it is what initializes the layer.
        auto root = co_await *ResourceManager::instance()->LoadWithAwaiter(kRoot);
        root->Instantiate();
        eng::Transform* parent = eng::GameObject::Find("Canvas")->transform();
        auto ui = co_await *ResourceManager::instance()->LoadWithAwaiter(kTestUi);
        ui->Instantiate(parent, false);
    }
};

// A screen with three picture lists that advance on each press and one model that is loaded and
// unloaded on demand. The fixture's template decoder attaches it to objects whose template lists
// the "TestUI" component, so a usable screen comes from cloning kTestUi.
class TestUI : public eng::Script {
public:
    eng::Transform* m_ModelRoot = nullptr;
    // Stand-ins for the screen's raw images and image: what each shows.
    std::shared_ptr<eng::Texture> m_RawImage_Background;
    std::shared_ptr<eng::Sprite> m_Image_Bear;
    std::shared_ptr<eng::Texture> m_RawImage_Icon;

    // Builds lists of 2, 8 and 10 paths. The fixture packs the same names, so a changed range or
    // pattern has to be changed there as well.
    TestUI() {
        m_Backgrounds = {"Assets/AssetBundle/Background/Background_01.jpg",
                         "Assets/AssetBundle/Background/Background_02.jpg"};
        for (int i = 1; i <= 8; ++i)
            m_Bears.push_back(eng::Format("Assets/AssetBundle/Atlas/Bear/Bear_{0}.png", i));
        for (int i = 40; i <= 49; ++i)
            m_Icons.push_back(
                eng::Format("Assets/AssetBundle/Icon/INV_Weapon_Shortblade_{0}.png", i));
    }
    // ModelRoot is a child in the screen's template. Tests use it right after cloning, without a
    // frame in between, so it is looked up here and not in Start.
    void Awake() override { m_ModelRoot = transform()->Find("ModelRoot"); }

    void OnChangeBackground() {
        // The cast leaves the background null if the asset is not a texture.
        if (auto r = Next(m_Backgrounds, m_BackgroundIndex))
            m_RawImage_Background = std::dynamic_pointer_cast<eng::Texture>(r->GetAsset());
    }
    void OnChangeBear() {
        // Asks for the picture as a sprite, where the icon below asks for a plain texture.
        if (auto r = Next(m_Bears, m_BearIndex)) m_Image_Bear = r->GetAsset<eng::Sprite>();
    }
    void OnChangeIcon() {
        if (auto r = Next(m_Icons, m_IconIndex)) m_RawImage_Icon = r->GetAsset<eng::Texture>();
    }
    // m_ModelResource doubles as the "model is held" flag. While it is set, further calls return
    // at once, so the screen holds at most one reference and one clone.
    void OnLoadModel() {
        if (m_ModelResource) return;
        m_ModelResource = ResourceManager::instance()->Load(kModel, false);
        m_Model = m_ModelResource->Instantiate(m_ModelRoot, false);
        if (m_Model) m_Model->transform()->SetEulerAngles({0, 180, 0});
    }
    // Gives back the reference taken by OnLoadModel and clears the flag, so the next load starts
    // afresh. Calling it with nothing held does nothing.
    void OnUnloadModel() {
        if (!m_ModelResource) return;
        ResourceManager::instance()->Unload(m_ModelResource);
        m_ModelResource.reset();
        // Something else may have destroyed the clone already. The handle can tell, where a raw
        // pointer would dangle.
        if (m_Model.IsAlive()) eng::GameObject::Destroy(m_Model.get());
        m_Model.reset();
    }
    eng::GameObject* model() const { return m_Model.get(); }

    std::vector<std::string> m_Backgrounds, m_Bears, m_Icons;

private:
    // Never released: each press holds one more reference on the record.
    std::shared_ptr<IResource> Next(const std::vector<std::string>& list, int& index) {
        // Keeps the modulo below from dividing by zero; the callers check for null before using
        // the result.
        if (list.empty()) return nullptr;
        // Starting from -1, the first press gives 0. With two backgrounds the index then runs 0,
        // 1, 0, 1.
        index = (index + 1) % static_cast<int>(list.size());
        return ResourceManager::instance()->Load(list[static_cast<size_t>(index)], false);
    }
    int m_BackgroundIndex = -1, m_BearIndex = -1, m_IconIndex = -1;
    std::shared_ptr<IResource> m_ModelResource;
    eng::Handle<eng::GameObject> m_Model;
};

class LaunchTest : public TickingSample {
public:
    // Registering in the constructor makes GetInstance work as soon as the component is added,
    // before Start. A later instance replaces an earlier one.
    LaunchTest() { s_instance = this; }
    static LaunchTest* GetInstance() { return s_instance.get(); }
    // Goes through the facade without initializing the layer itself, unlike the other samples. The
    // clone is parented to the launcher.
    void Start() override { Loader::Instantiate(kBtn, transform()); }

private:
    inline static eng::Handle<LaunchTest> s_instance;
};

// Writes a fresh set of archives into a temporary folder for each test, so they are on disk before
// a sample's Start points the layer at them.
class ResourceSamplesTest : public testsupport::WorldTest {
protected:
    ResourceSamplesTest()
        : templates({{"TestUI", [](eng::GameObject* go) { go->AddComponent<TestUI>(); }}}) {
        // This global outlives a test, and one of the tests sets it to unsupported names, so it is
        // reset here.
        g_runningPlatform = "Android";
        std::vector<testsupport::TestAsset> pictures;
        for (int i = 1; i <= 2; ++i)
            pictures.push_back(PictureAt(
                eng::Format("Assets/AssetBundle/Background/Background_0{0}.jpg", i), "", {}, true));
        for (int i = 1; i <= 8; ++i)
            pictures.push_back(
                PictureAt(eng::Format("Assets/AssetBundle/Atlas/Bear/Bear_{0}.png", i)));
        for (int i = 40; i <= 49; ++i)
            pictures.push_back(
                PictureAt(eng::Format("Assets/AssetBundle/Icon/INV_Weapon_Shortblade_{0}.png", i)));
        // Canvas and ModelRoot exist only as children inside these templates, so finding them
        // depends on the clone being made first. The model refers to Bear_1.png, which is packed
        // in a different archive.
        samples
            .Add("ui",
                 {TemplateAt(kRoot, {{"name", "UIRoot"}, {"children", {{{"name", "Canvas"}}}}}),
                  TemplateAt(kTestUi, {{"name", "TestUI"},
                                       {"components", {"TestUI"}},
                                       {"children", {{{"name", "ModelRoot"}}}}})})
            .Add("prefabs", {TemplateAt(kCube, {{"name", "CubeClone"}})})
            .Add("pictures", pictures)
            .Add("model", {TemplateAt(kModel, {{"name", "GeBuLin"}},
                                      {"Assets/AssetBundle/Atlas/Bear/Bear_1.png"})});
        // The samples' folder, read from byte 0, beside the data folder.
        std::filesystem::create_directories(dir / "AssetBundle/Android");
        samples.Write(dir / "AssetBundle/Android", 0);
        // The data folder must sit two levels below dir, because the samples climb exactly two
        // parents to reach AssetBundle.
        std::filesystem::create_directories(dir / "game/Data");
        dataPath = dir / "game/Data";
    }

    // Waits for the worker before each frame, so work requested in one frame is finished by the
    // next and the tests do not depend on thread timing. Work requested by the last frame may
    // still be pending on return.
    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            eng::AssetWorker::WaitIdle();
            Step();
        }
    }
    template <class S>
    S* Sample() {
        // Start does not run until the next frame, which leaves time to set dataPath after the
        // component is added.
        auto* s = eng::GameObject::Create(typeid(S).name())->AddComponent<S>();
        // Has to be if constexpr: the other samples have no dataPath member, and an ordinary if
        // would not compile for them.
        if constexpr (std::is_base_of_v<OwnFolderSample, S>) s->dataPath = dataPath;
        return s;
    }
    static ResourceManager* rm() { return ResourceManager::instance(); }

    testsupport::TempDir dir;
    testsupport::TemplateDecoderScope templates;
    testsupport::ArchiveSet samples;
    std::string dataPath;
};

// Both samples clone the root, find "Canvas" only then, request the test screen only
// then, and clone it under the canvas.
void ExpectRootThenTestScreen(const std::function<void(int)>& pump) {
    pump(1);  // Start: the root is requested in the background
    // After one frame the root has a record but no clone, so Canvas is missing and the test screen
    // cannot have been requested yet.
    EXPECT_TRUE(ResourceManager::instance()->resources.count(kRoot));
    EXPECT_FALSE(ResourceManager::instance()->resources.count(kTestUi));
    EXPECT_FALSE(eng::GameObject::Find("Canvas"));
    // Stops as soon as the screen appears and gives up after ten more frames, so the callback and
    // routine versions may take different numbers of frames.
    for (int i = 0; i < 10 && !eng::GameObject::Find("UIRoot/Canvas/TestUI"); ++i) pump(1);
    eng::GameObject* ui = eng::GameObject::Find("UIRoot/Canvas/TestUI");
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->GetComponent<TestUI>());
    // The sample loads the root once, and cloning it adds no reference.
    EXPECT_EQ(ResourceManager::instance()->resources.at(kRoot)->reference, 1);  // never released
}

TEST_F(ResourceSamplesTest, CallbacksChainTheRootAndTheTestScreen) {
    Sample<DemoCallback>();
    ExpectRootThenTestScreen([this](int n) { Pump(n); });
}

TEST_F(ResourceSamplesTest, ARoutineWaitsOnEachRecord) {
    Sample<DemoCoroutine>();
    ExpectRootThenTestScreen([this](int n) { Pump(n); });
}

TEST_F(ResourceSamplesTest, OtherPlatformsStopBeforeTheLayerIsSetUp) {
    const char* names[] = {"LinuxPlayer", "OSXPlayer"};
    for (const char* p : names) {
        // Set before the step, because the samples read the platform in Start.
        g_runningPlatform = p;
        testsupport::LogCapture log;
        Sample<DemoCallback>();
        Sample<DemoCoroutine>();
        Step();
        // One error for each of the two samples. Those from the first round are still in the world
        // during the second, so the count also shows that they log nothing more.
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 2) << p;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string("未支持的平台:") + p)) << p;
        // The platform check throws before Initialize is reached, so no file callback has been
        // installed.
        EXPECT_FALSE(BundleManager::instance()->m_GetFileCallback) << p;
    }
}

TEST_F(ResourceSamplesTest, TheSynchronousSampleNamesItsCloneAfterTheAsset) {
    // Start builds its folder from this path, so it must be set before the first step. It points
    // at the archives the fixture has already written.
    world->app().packagedDataPath = dir.path();
    testsupport::LogCapture log;
    auto* s = Sample<DemoAwaitAsync>();
    Step();
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Info, dir.path() + "/AssetBundle/Android"));
    EXPECT_TRUE(eng::GameObject::Find("Cube"));
    EXPECT_FALSE(eng::GameObject::Find("CubeClone"));

    // The routine relies on the layer set up by Start in the step above.
    s->StartRoutine(s->AwaitRoutine());
    for (int i = 0; i < 10 && !eng::GameObject::Find("UIRoot/Canvas/TestUI"); ++i) Pump();
    EXPECT_TRUE(eng::GameObject::Find("UIRoot/Canvas/TestUI"));
}

// Sets up the layer by hand and clones the screen synchronously, so tests can press its buttons
// without running a frame first.
class TestScreen : public ResourceSamplesTest {
protected:
    TestScreen() {
        rm()->Initialize(
            "Android", [this](const std::string& n) { return dir / "AssetBundle/Android/" + n; },
            false, 0);
        auto r = rm()->Load(kTestUi, false);
        screen = r->Instantiate()->GetComponent<TestUI>();
        // No ticking sample is in this world, so the hooks make the two per-frame calls in its
        // place. Without the late one, a released record would not leave the map.
        world->AddHook(eng::FramePhase::PreUpdate, [] { ResourceManager::instance()->Update(); });
        world->AddHook(eng::FramePhase::LateUpdate,
                       [] { ResourceManager::instance()->LateUpdate(); });
    }
    TestUI* screen = nullptr;
};

TEST_F(TestScreen, EachButtonCyclesItsListFromTheFirstEntry) {
    ASSERT_TRUE(screen);
    struct Case {
        const char* name;
        std::function<void()> press;
        std::function<std::string()> shown;
        std::vector<std::string>* list;
    } cases[] = {
        {"background", [&] { screen->OnChangeBackground(); },
         [&] { return screen->m_RawImage_Background->name; }, &screen->m_Backgrounds},
        {"bear", [&] { screen->OnChangeBear(); }, [&] { return screen->m_Image_Bear->name; },
         &screen->m_Bears},
        {"icon", [&] { screen->OnChangeIcon(); }, [&] { return screen->m_RawImage_Icon->name; },
         &screen->m_Icons},
    };
    for (auto& c : cases) {
        const auto& list = *c.list;
        // One press more than the list is long, so the last one must wrap to entry 0.
        for (size_t i = 0; i <= list.size(); ++i) {
            c.press();
            EXPECT_EQ(c.shown(), eng::AssetObjectName(list[i % list.size()]))
                << c.name << " press " << i;
        }
        // With two backgrounds the presses show 01, 02, 01: the first entry has been loaded twice
        // and the last once, and each load keeps its reference.
        EXPECT_EQ(rm()->resources.at(list[0])->reference, 2) << c.name;  // never released
        EXPECT_EQ(rm()->resources.at(list.back())->reference, 1) << c.name;
        // A full frame must not drop records that are still referenced.
        Step();
        EXPECT_TRUE(rm()->resources.count(list[0])) << c.name;
    }
    EXPECT_TRUE(screen->m_Image_Bear->texture);  // a picture read as its sprite
}

TEST_F(TestScreen, AModelLoadsOnceAndComesBackFromTheQueueInTheSameFrame) {
    ASSERT_TRUE(screen && screen->m_ModelRoot);
    screen->OnUnloadModel();  // nothing held: nothing happens
    screen->OnLoadModel();
    eng::GameObject* first = screen->model();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->parent(), screen->m_ModelRoot);
    EXPECT_EQ(first->transform()->eulerAngles(), (eng::Vec3{0, 180, 0}));
    // Holding the record itself allows its count to be read after the unload and its identity to
    // be compared after the reload.
    auto record = rm()->resources.at(kModel);

    screen->OnLoadModel();  // a model is held: nothing more is loaded or cloned
    EXPECT_EQ(screen->model(), first);
    EXPECT_EQ(record->reference, 1);

    screen->OnUnloadModel();
    // Reaching zero only queues the record. It stays in the map until the frame's late update,
    // which gives the load below its chance.
    EXPECT_EQ(record->reference, 0);
    screen->OnLoadModel();  // same frame: the queued record is taken back
    EXPECT_EQ(rm()->resources.at(kModel), record);
    EXPECT_EQ(record->reference, 1);
    EXPECT_TRUE(rm()->unloadQueue.empty());
    ASSERT_TRUE(screen->model());
    // The record is reused but the clone is new. The old pointer is only compared here, not
    // dereferenced.
    EXPECT_NE(screen->model(), first);
    // Runs the late update, which must not remove the record that was taken back.
    Step();
    EXPECT_EQ(rm()->resources.at(kModel), record);

    // A clone destroyed by other means is not destroyed again.
    eng::GameObject::Destroy(screen->model());
    Step();
    screen->OnUnloadModel();
    Step();
    EXPECT_FALSE(rm()->resources.count(kModel));
}

TEST_F(ResourceSamplesTest, TheLauncherClonesThroughTheFacade) {
    // The game's own folder and offset, as the facade builds them.
    samples.Add("launch", {TemplateAt(kBtn, {{"name", "btn"}})});
    std::filesystem::create_directories(dir / "packaged/AssetBundle/Android");
    // Writes the whole set again, this time at offset 8, to match what the facade passes to the
    // layer.
    samples.Write(dir / "packaged/AssetBundle/Android", 8);
    world->app().packagedDataPath = dir / "packaged";
    // Has to be in place before the step, since the launcher calls the facade from Start.
    Loader::SetAppRoot([] { return false; });
    auto* launcher = Sample<LaunchTest>();
    // Checked before any frame has run, so it covers registration in the constructor.
    EXPECT_EQ(LaunchTest::GetInstance(), launcher);
    Step();
    EXPECT_TRUE(launcher->transform()->Find("btn"));
}

// Depends on no app root being set, so one installed by another test must be gone by now. The
// facade then logs an error and makes no clone.
TEST_F(ResourceSamplesTest, TheLauncherWithoutAnAppRootClonesNothing) {
    testsupport::LogCapture log;
    auto* launcher = Sample<LaunchTest>();
    Step();
    EXPECT_EQ(launcher->transform()->childCount(), 0);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Loader.Instantiate()"));
    EXPECT_TRUE(ResourceManager::instance()->editorMode);
}

}  // namespace
