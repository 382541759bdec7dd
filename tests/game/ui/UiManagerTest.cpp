/*
 * Exercises UiManager together with the screen base, the item pool and background scaling. Most
 * tests add templates to the fixture's set, boot a world and then look at where a loaded root is
 * parented, whether PanelDic lists it and what remains after a Step. Boot is left to the tests
 * because some must set the resolution or add a resource before it. Frames are stepped by hand at
 * sixty to the second, so timeouts and animations can be checked just before and just after they
 * are due.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "game/data/CommonData.h"
#include "game/tables/GlobalExcelData.h"
#include "game/ui/BaseGameObjectPool.h"
#include "game/ui/BgSize.h"
#include "game/ui/CanvasScalerData.h"
#include "game/ui/UiBase.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameUiFixture.h"

namespace {

const std::string kScreenPath = "Assets/Marquetta/Prefabs/Test/CountingPanel.prefab";
const std::string kBarePath = "Assets/Marquetta/Prefabs/Test/Bare.prefab";
const std::string kAnimatedPath = "Assets/Marquetta/Prefabs/Test/Animated.prefab";

// A screen on the screen base that counts its Init runs.
class CountingPanel : public UiScreen<CountingPanel> {
public:
    // The same path as kScreenPath, so a test can load this template through the manager as well
    // as through Ins.
    static constexpr const char* LoadPath = "Assets/Marquetta/Prefabs/Test/CountingPanel.prefab";
    static constexpr UiLayer kLayer = UiLayer::Up;
    static inline int inits = 0;

    void Init(eng::GameObject* root) override {
        UiBase::Init(root);
        ++inits;
    }
    static void OnWorldReset() { inits = 0; }
    using UiScreen::s_ins;
};

// A screen whose template lacks its component.
class MissingPanel : public UiScreen<MissingPanel> {
public:
    // The Bare template has a name and no components, so the load itself succeeds and the search
    // for MissingPanel on its root then fails.
    static constexpr const char* LoadPath = "Assets/Marquetta/Prefabs/Test/Bare.prefab";
    static constexpr UiLayer kLayer = UiLayer::Up;
    using UiScreen::s_ins;
};

// A screen with effect rows in the preload table.
class StagePanel : public UiBase {
public:
    std::string key = "live";
    std::vector<std::string> calls;
    // The key picks the rows of the preload table, and tests change it to switch between a screen
    // with rows and one without.
    std::string GetPreloadScene() override { return key; }
    // Recorded in the same list as the caller's callback, so the order of the two can be compared.
    void OnPreloadFinished() override { calls.push_back("finished"); }
};

class UiManagerTest : public testsupport::UiFixture {
protected:
    // Clears the static instances and the count before anything loads, then adds the templates
    // without booting. The animated one has an Open state of half a second whose only event sits
    // at its very end.
    UiManagerTest() {
        CountingPanel::inits = 0;
        CountingPanel::s_ins.reset();
        MissingPanel::s_ins.reset();
        eng::Screen::SetResolution(1080, 1920);
        set.Add("ui",
                {testsupport::TemplateAt(kScreenPath, {{"name", "CountingPanel"},
                                                       {"rect", nlohmann::json::object()},
                                                       {"components", {"CountingPanel"}},
                                                       {"children", {{{"name", "down"}}}}}),
                 testsupport::TemplateAt(kBarePath, {{"name", "Bare"}}),
                 testsupport::TemplateAt(kAnimatedPath, nlohmann::json::parse(R"({
                     "name": "Animated", "rect": {},
                     "components": ["CountingPanel", {"Animator": {"controller": {"states": [
                       {"name": "Idle", "length": 1, "curves": []},
                       {"name": "Open", "length": 0.5, "curves": [],
                        "events": [{"time": 0.5, "function": "CurAniCallBack"}]}
                     ]}}}]})")),
                 testsupport::TemplateAt("Assets/Marquetta/Prefabs/Live/Effect/Glow.prefab",
                                         {{"name", "Glow"}}),
                 testsupport::TemplateAt("Assets/Marquetta/Prefabs/Live/Effect/Fx/Star.prefab",
                                         {{"name", "Star"}})});
    }
    // Looked up on each call, so a test that boots again does not hold on to the blocker of an
    // earlier manager.
    eng::GameObject* Blocker() { return ui()->NoMask.get(); }
    UiManager* ui() { return UiManager::_instance.get(); }
};

TEST_F(UiManagerTest, InsLoadsOnceAndHideUnloads) {
    Boot();
    Step();
    CountingPanel* first = CountingPanel::Ins();
    ASSERT_NE(first, nullptr);
    // The second read returns the live screen without loading or initialising again, hence a
    // single Init.
    EXPECT_EQ(CountingPanel::Ins(), first);
    EXPECT_EQ(CountingPanel::inits, 1);
    ASSERT_EQ(ui()->PanelDic.size(), 1u);
    eng::GameObject* root = first->_obj.get();
    EXPECT_EQ(root->transform()->parent()->gameObject()->name(), "UICanvas");
    EXPECT_EQ(root->transform()->localScale(), (eng::Vec3{1, 1, 1}));

    eng::Handle<eng::GameObject> oldRoot(root);
    first->Hide();
    // The entry is gone as soon as Hide returns, while the object itself lives until the frame
    // ends.
    EXPECT_TRUE(ui()->PanelDic.empty());
    Step();
    EXPECT_FALSE(oldRoot);  // destroyed with the frame

    CountingPanel* second = CountingPanel::Ins();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->_obj.get(), nullptr);
    EXPECT_EQ(CountingPanel::inits, 2);
    // Hiding twice unloads nothing the second time.
    second->Hide();
    // There is no Step between the two calls, so the second one still has an existing screen to
    // run on.
    second->Hide();
    EXPECT_TRUE(ui()->PanelDic.empty());
}

// Nobody registers the screens by hand, and a new world starts without their instances and
// with their class state reset.
TEST_F(UiManagerTest, TheBaseRegistersEachScreenAndResetsItBetweenWorlds) {
    // Checked before Boot, so the registration cannot depend on a world or on a first call to Ins.
    EXPECT_TRUE(eng::ComponentRegistry::Find("CountingPanel"));
    EXPECT_TRUE(eng::ComponentRegistry::Find("MissingPanel"));
    Boot();
    CountingPanel* screen = CountingPanel::Ins();
    EXPECT_EQ(std::string(screen->ClassName()), "CountingPanel");
    // Any value other than zero will do; it shows that the reset ran the class's own OnWorldReset
    // and did not just drop the instance.
    CountingPanel::inits = 7;
    eng::StaticReset::ResetAll();
    EXPECT_FALSE(CountingPanel::Live());
    EXPECT_EQ(CountingPanel::inits, 0);
}

// An old screen hidden again in the frame a new one loaded (a late timer) keeps its hands off
// the new one.
TEST_F(UiManagerTest, ALateHideOfAnOldScreenLeavesTheNewOneLoaded) {
    Boot();
    CountingPanel* old = CountingPanel::Ins();
    old->Hide();
    // Loaded before a Step, so both screens exist at once: the old one is out of the dictionary
    // but not yet destroyed.
    CountingPanel* fresh = CountingPanel::Ins();
    ASSERT_NE(fresh, old);
    // Both screens share one path, so unloading by path alone would remove the new entry. The hide
    // must also check that the entry is its own.
    old->Hide();
    EXPECT_EQ(CountingPanel::Live(), fresh);
    ASSERT_EQ(ui()->PanelDic.size(), 1u);
    EXPECT_EQ(ui()->PanelDic.begin()->second.get(), fresh->gameObject());
    Step();
    // The old root is destroyed in this Step and the new one must come through it untouched.
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
}

TEST_F(UiManagerTest, LoadersShareOneRootAndTheFirstDecidesTheLayer) {
    Boot();
    // The first loader puts the root under UICanvas. The two other loaders then find the path
    // already listed and return that root without moving it.
    eng::GameObject* popup = ui()->LoadUpUi(kScreenPath);
    EXPECT_EQ(ui()->LoadUi(kScreenPath), popup);
    EXPECT_EQ(ui()->LoadLoadUi(kScreenPath), popup);
    EXPECT_EQ(popup->transform()->parent()->gameObject()->name(), "UICanvas");
    EXPECT_EQ(ui()->PanelDic.size(), 1u);

    eng::GameObject* base = ui()->LoadUi(kBarePath);
    // Plain LoadUi parents to the manager's own object, unlike the popup loader above.
    EXPECT_EQ(base->transform()->parent(), ui()->transform());
    // No template exists under this path, and the loader reports that by throwing, not by
    // returning null.
    EXPECT_THROW(ui()->LoadGuideUi("Assets/Marquetta/Prefabs/Test/Other.prefab", true),
                 UiLoadError);
}

TEST_F(UiManagerTest, BuiltInTemplatesAreNotRegistered) {
    // Stored without an extension but requested as Tip.prefab below, so the lookup must cope with
    // the suffix.
    world->resources().AddText("Tip", R"({"name": "Tip", "rect": {}})");
    Boot();
    eng::GameObject* a = ui()->LoadLoadUi("Tip.prefab", true);
    eng::GameObject* b = ui()->LoadLoadUi("Tip.prefab", true);
    ASSERT_NE(a, nullptr);
    // With no entry in PanelDic there is nothing to share, so two loads of one path give two
    // objects.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent()->gameObject()->name(), "LoadCanvas");
    EXPECT_TRUE(ui()->PanelDic.empty());
}

TEST_F(UiManagerTest, FailedLoadsRegisterNothing) {
    Boot();
    EXPECT_THROW(ui()->LoadUpUi("Assets/Marquetta/Prefabs/Test/None.prefab"), std::exception);
    EXPECT_THROW(MissingPanel::Ins(), UiLoadError);
    // A failed Ins must leave neither an instance nor a dictionary entry, or later callers would
    // be handed a root without its screen.
    EXPECT_FALSE(MissingPanel::s_ins);
    EXPECT_TRUE(ui()->PanelDic.empty());
    ui()->UnLoadPanel("Assets/Marquetta/Prefabs/Test/None.prefab");  // nothing to unload
}

TEST_F(UiManagerTest, PreloadPlacesTheScreensEffectsOneRowAtATime) {
    Boot();
    // The table stores the addresses of these two rows, so they have to live until the preloads
    // below are done.
    AsyLoadingEffectExcelItem behind, plain;
    // The part before the # names the child to attach to and the part after it the effect. A path
    // without a # attaches to the screen's root.
    behind.path = "down#Glow";
    behind.type = 1;
    plain.path = "Fx/Star";
    CommonData::Instance()->asyLoadingEffectDataList["live"] = {&behind, &plain};

    eng::GameObject* root = ui()->LoadUpUi(kScreenPath);
    // An existing sibling makes the order visible: Glow has to land at index 0, in front of this
    // child in the list and therefore drawn behind it.
    eng::GameObject::Create("first", root->transform()->Find("down"));
    auto* stage = root->AddComponent<StagePanel>();
    stage->Init(root);
    stage->PreloadEffect([&] { stage->calls.push_back("done"); });
    eng::Transform* down = root->transform()->Find("down");
    ASSERT_EQ(down->childCount(), 2);
    EXPECT_EQ(down->GetChild(0)->gameObject()->name(), "Glow");  // type 1 draws behind
    // The object is looked up as Star, the name of the template's root; the Fx folder plays no
    // part in it.
    EXPECT_EQ(root->transform()->Find("Star"), nullptr);         // the next row waits
    EXPECT_TRUE(stage->calls.empty());
    // Two short frames are enough for the second row to load and for the preload to finish.
    Step(0.02);
    Step(0.02);
    EXPECT_NE(root->transform()->Find("Star"), nullptr);
    // The screen's own hook runs before the caller's callback.
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"finished", "done"}));

    // A screen without rows finishes at once.
    stage->key = "none";
    stage->calls.clear();
    // No Step follows, so with no rows both callbacks must run inside this call, in the same order
    // as before.
    stage->PreloadEffect([&] { stage->calls.push_back("done"); });
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"finished", "done"}));
}

// Screens open with their animation: SetPanelAni wakes the animator that Init put to sleep
// and plays the state from its start, whose event then runs the screen's callback.
TEST_F(UiManagerTest, SetPanelAniPlaysTheStateFromItsStart) {
    Boot();
    eng::GameObject* root = ui()->LoadUpUi(kAnimatedPath);
    auto* screen = root->GetComponent<CountingPanel>();
    // The screen was loaded through the manager and not through Ins, so the test calls Init
    // itself, and that is where CurAni is found and switched off.
    screen->Init(root);
    eng::Animator* animator = screen->CurAni.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->enabled());
    int calls = 0;
    // The callback that the animation event at 0.5 s ends up calling, through CurAniCallBack.
    screen->InitCall([&] { ++calls; });
    screen->SetPanelAni("Open");
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->IsInState("Open"));
    StepFrames(20);  // a third of a second: halfway, restarted from zero
    screen->SetPanelAni("Open");
    // Exactly zero, because asking for a state that is already playing must restart it and not let
    // it run on.
    EXPECT_EQ(animator->stateTime(), 0.f);
    StepFrames(40);
    // The first run stopped at a third of a second, before the event. The second gets two thirds,
    // passes 0.5 s once and so gives one call.
    EXPECT_EQ(calls, 1);

    // A root without an animator: nothing happens.
    auto* bare = ui()->LoadUi(kBarePath)->AddComponent<CountingPanel>();
    bare->Init(bare->gameObject());
    bare->SetPanelAni("Open");
    EXPECT_FALSE(bare->CurAni);
}

// The long side divided by the short side decides: below 1.77 counts as a tablet and matches the
// height in both modes. Above it the mode chooses, so 1920 / 1080 = 1.78 gives 0 for Vertical and
// 1 for Horizontal.
TEST(UiFitting, TabletWhenTheScreenIsShorterThanPhones) {
    struct Case {
        float width, height;
        UiManager::MatchMode mode;
        bool pad;
        float match;
    };
    const Case cases[] = {
        {1536, 2048, UiManager::MatchMode::Vertical, true, 1},  // 1.33: tablet, match height
        {1536, 2048, UiManager::MatchMode::Horizontal, true, 1},
        {1080, 1920, UiManager::MatchMode::Vertical, false, 0},    // 1.78: phone, match width
        {1080, 1920, UiManager::MatchMode::Horizontal, false, 1},  // phone, match height
        {1000, 1769, UiManager::MatchMode::Vertical, true, 1},     // 1.769 is below 1.77
    };
    for (const Case& c : cases) {
        // Filled in by FitMatch. It starts as false, so the tablet rows show that the function
        // really sets it.
        bool pad = false;
        float match = UiManager::FitMatch(c.width, c.height, c.mode, pad);
        EXPECT_EQ(pad, c.pad) << c.width << " x " << c.height;
        EXPECT_EQ(match, c.match) << c.width << " x " << c.height;
    }
}

TEST_F(UiManagerTest, StartFitsTheCanvasAndMeasuresItAfterAFifthOfASecond) {
    // Set before Boot, because the fitting is worked out while the manager starts.
    eng::Screen::SetResolution(1536, 2048);
    UiManager* manager = Boot();
    ASSERT_NE(manager, nullptr);
    // Already true before the first Step, so code running in the first frame can rely on it.
    EXPECT_TRUE(manager->IsPad);
    Step();
    EXPECT_TRUE(manager->IsPad);
    EXPECT_EQ(manager->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight(), 1.f);
    // The input blocker must be off after start, or it would cover the screens.
    EXPECT_FALSE(Blocker()->activeSelf());
    // The popup layer fits itself the same way.
    eng::GameObject* popups = eng::GameObject::Find("UICanvas");
    EXPECT_TRUE(popups->GetComponent<CanvasScalerData>()->IsPad);
    EXPECT_EQ(popups->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight(), 1.f);
}

// The canvas is measured 0.2 s after start and the scale is its height over 1920. At 1080 x 2340
// the width is matched, the canvas stays 1080 wide and 2340 high, and 2340 / 1920 = 1.21875.
TEST_F(UiManagerTest, PanelScaleFollowsTheMeasuredHeight) {
    struct Case {
        int width, height;
        float scale;
    };
    for (Case c : {Case{1080, 1920, 1.f}, Case{1080, 2340, 1.21875f}}) {
        eng::Screen::SetResolution(c.width, c.height);
        UiManager* manager = Boot();
        ASSERT_NE(manager, nullptr);
        // Half the delay, so the size must still be zero. The twelve frames that follow add
        // another 0.2 s and pass it.
        Step(0.1);
        EXPECT_EQ(manager->panelSize.y, 0.f);  // not measured yet
        StepFrames(12);
        EXPECT_FALSE(manager->IsPad);
        auto* popups = eng::GameObject::Find("UICanvas");
        EXPECT_FALSE(popups->GetComponent<CanvasScalerData>()->IsPad);
        EXPECT_EQ(popups->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight(), 0.f);
        EXPECT_FLOAT_EQ(manager->panelSize.x, 1080.f);
        EXPECT_FLOAT_EQ(manager->panelSize.y, static_cast<float>(c.height));
        EXPECT_FLOAT_EQ(manager->panelScale, c.scale);
        // Clears out the whole world so that the next resolution boots its own manager and
        // canvases instead of meeting the old ones.
        for (auto* root : world->RootObjects()) eng::GameObject::Destroy(root);
        Step();
    }
}

TEST_F(UiManagerTest, APendingBlockerTimeoutHidesItEvenAfterItWasSwitchedOnAgain) {
    Boot();
    Step();
    ASSERT_FALSE(Blocker()->activeSelf());
    ui()->SwitchNoMask(true, 2);
    EXPECT_TRUE(Blocker()->activeSelf());
    StepFrames(60);  // 1 s
    // Switching on with no time neither cancels the running timeout nor extends it; the two
    // seconds still count from the first call.
    ui()->SwitchNoMask(true, 0);
    StepFrames(54);  // 1.9 s
    EXPECT_TRUE(Blocker()->activeSelf());
    // 60 + 54 + 7 = 121 frames, one more than the 120 that make two seconds.
    StepFrames(7);  // past 2 s
    EXPECT_FALSE(Blocker()->activeSelf());

    // The expired timeout leaves the blocker usable: it can be switched on and off by hand again.
    ui()->SwitchNoMask(true, 0);
    EXPECT_TRUE(Blocker()->activeSelf());
    ui()->SwitchNoMask(false, 0);
    EXPECT_FALSE(Blocker()->activeSelf());
}

TEST_F(UiManagerTest, ItemsLoadUnderTheirParentUnregistered) {
    Boot();
    eng::GameObject* parent = eng::GameObject::Find("UICanvas");
    eng::GameObject* item = ui()->LoadItem(kBarePath, parent->transform());
    EXPECT_EQ(item->transform()->parent(), parent->transform());
    // A null parent falls back to the manager's own transform.
    EXPECT_EQ(ui()->LoadItem(kBarePath, nullptr)->transform()->parent(), ui()->transform());
    EXPECT_TRUE(ui()->PanelDic.empty());
}

TEST_F(UiManagerTest, PoolsParkIdleItemsUpToTheirCap) {
    Boot();
    BaseGameObjectPool pool("tips");
    eng::GameObject* inUse = eng::GameObject::Create("inUse");
    eng::GameObject* parked = eng::GameObject::Create("parked");
    // Items in use hang under this transform and idle ones under the pool transform, so a parent
    // tells which state an item is in.
    pool.setMtrans(inUse->transform());
    pool.setPoolTf(parked->transform());
    pool.prefab(Loader::LoadAsset<eng::TemplateAsset>(kBarePath));
    pool.maxCount(1);

    // Nothing is idle yet, so each of the three calls has to create an object.
    eng::GameObject* a = pool.Take();
    eng::GameObject* b = pool.Take();
    eng::GameObject* c = pool.Take();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->transform()->parent(), inUse->transform());
    pool.Return(a);
    pool.Return(a);  // already queued: ignored
    pool.Return(b);  // one queued, not more than the cap: queued
    // Taken before the return, since c points to a destroyed object after the next Step.
    eng::Handle<eng::GameObject> third(c);
    pool.Return(c);  // two queued, more than the cap of 1: destroyed
    // The cap is compared with the queue before an item joins it, so a cap of 1 lets two items
    // wait.
    EXPECT_EQ(pool.idleCount(), 2u);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), parked->transform());
    Step();
    EXPECT_FALSE(third);
    EXPECT_EQ(pool.Take(), a);  // idle items go first, in order
    EXPECT_EQ(a->transform()->parent(), inUse->transform());
}

// Plain inputs and outputs without a world. The 1080 x 2520 row gives the factor that the
// placement test below builds on.
TEST(UiBgSize, ScaleFollowsTheScreenShape) {
    struct Case {
        float width, height, k;
    };
    for (Case c : {Case{1080, 2340, 0.75f}, Case{1080, 2520, 0.7875f}, Case{1536, 2048, 1.f}})
        EXPECT_NEAR(BgSize::ScaleFor(c.width, c.height), c.k, 1e-5f)
            << c.width << " x " << c.height;
}

// The two halves of a wide background sit left and right of the middle, 720 scaled units
// out; right wins when both are set, and y stays.
TEST_F(UiManagerTest, BgSizeScalesAndPlacesItsHalves) {
    eng::Screen::SetResolution(1080, 2520);  // k = 0.7875
    struct Case {
        bool left, right;
        float x;
    };
    // 720 x 0.7875 = 567, negative for the left half and positive for the right. With neither flag
    // set, x keeps the 30 it started with.
    for (Case c : {Case{true, false, -567.f}, Case{false, true, 567.f}, Case{true, true, 567.f},
                   Case{false, false, 30.f}}) {
        eng::GameObject* go = eng::GameObject::Create("bg");
        // The starting position differs from zero on both axes, so an axis that is left alone can
        // be told from one that was reset.
        go->transform()->SetLocalPosition({30, 40, 0});
        auto* bg = go->AddComponent<BgSize>();
        bg->isLeftPos = c.left;
        bg->isRightPos = c.right;
        // The component places itself during the frame, so both flags must be set before this
        // Step.
        Step();
        EXPECT_NEAR(go->transform()->localPosition().x, c.x, 1e-3f) << c.left << c.right;
        EXPECT_EQ(go->transform()->localPosition().y, 40.f);
        EXPECT_NEAR(bg->scale, 0.7875f, 1e-5f);
        EXPECT_NEAR(go->transform()->localScale().x, 0.7875f, 1e-5f);
    }
}

}  // namespace
