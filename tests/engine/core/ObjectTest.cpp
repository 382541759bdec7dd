/*
 * Drives game objects, their scripts and transforms through a test world and checks what changes
 * at once and what waits for the frame. The fixture points a global at its own list, scripts
 * append their callbacks to it, and tests compare that list after calling Step to run a frame.
 * Destroying is checked in two stages: lookups stop finding the object immediately, while its last
 * callbacks and the freeing come with the next Step. Scene loads follow a similar split, running
 * at once between frames but after the frame when asked for inside one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using testsupport::WorldTest;

namespace {

// Points at the running test's list and is null otherwise. The list belongs to the derived fixture
// and dies before the base fixture's members, so a callback arriving during that teardown must
// find null here.
std::vector<std::string>* g_calls = nullptr;

// Records each callback as "tag:callback", so a test can compare the whole order in one vector and
// tell several probes apart.
struct Probe : Script {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Log(const char* what) {
        if (g_calls) g_calls->push_back(tag + ":" + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

// Destroys its own object from inside its update, as a screen closing from its own button.
int g_selfDestroyerUpdates = 0;
struct SelfDestroyer : Script {
    void Update() override {
        // Counted in a global because the test reads the number after the script itself has been
        // freed.
        ++g_selfDestroyerUpdates;
        GameObject::Destroy(gameObject());
        // Still readable until the end of the frame.
        gameObject()->SetName("closing");
    }
};

class ObjectTest : public WorldTest {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

// The first Step brings the script up to LateUpdate. Destroy then takes effect in the second,
// which adds OnDisable and OnDestroy but no further Update.
TEST_F(ObjectTest, LifecycleRunsInDocumentedOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    Step();
    GameObject::Destroy(go);
    Step();
    std::vector<std::string> expected{"p:Awake",      "p:OnEnable",  "p:Start",    "p:Update",
                                      "p:LateUpdate", "p:OnDisable", "p:OnDestroy"};
    EXPECT_EQ(calls, expected);
}

TEST_F(ObjectTest, InactiveObjectAwakesWhenFirstActivated) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>();
    Step();
    // Neither adding the component nor running a frame may wake a script on an inactive object;
    // Awake waits for the activation below.
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    Step();
    std::vector<std::string> expected{"p:Awake", "p:OnEnable", "p:Start", "p:Update",
                                      "p:LateUpdate"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    go->SetActive(false);
    // There is no Step between the two lines: OnDisable is called from within SetActive.
    EXPECT_EQ(calls, std::vector<std::string>{"p:OnDisable"});
}

TEST_F(ObjectTest, DeactivatingParentDisablesChildScripts) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>("c");
    // Drops whatever adding the component logged, so the comparison below sees the effect of the
    // deactivation alone.
    calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own switch stays on. Only the answer that includes its parents changes, so
    // activating the parent again can restore it.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls, std::vector<std::string>{"c:OnDisable"});
    Step();
    EXPECT_EQ(calls.size(), 1u);  // no updates while inactive
}

// Objects keep their answer between changes; every change that can move it is seen, down
// the whole subtree.
TEST_F(ObjectTest, ActiveInHierarchyFollowsParentsAndActivity) {
    GameObject* off = GameObject::Create("off");
    GameObject* on = GameObject::Create("on");
    GameObject* mid = GameObject::Create("mid", on->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    off->SetActive(false);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // Only mid is moved, but leaf below it must lose its old answer as well.
    mid->transform()->SetParent(off->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    off->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    on->SetActive(false);
    off->SetActive(false);
    // Both former parents are inactive by now. As a root, mid depends on its own switch alone,
    // which was never turned off, so leaf is active again.
    mid->transform()->SetParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy());
    mid->transform()->SetParent(on->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Splits the pair: leaf now follows off, which is then switched on, while mid stays under the
    // inactive on.
    leaf->transform()->SetParent(off->transform());
    off->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_FALSE(mid->activeInHierarchy());
}

TEST_F(ObjectTest, HandleReadsEmptyOnceFreed) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>();
    Handle<GameObject> hg(go);
    Handle<Probe> hp(p);
    ASSERT_TRUE(hg);
    GameObject::Destroy(go);
    // Marked, not yet freed: still readable, but no longer alive.
    EXPECT_TRUE(hg);
    // The two tests differ between Destroy and the end of the frame: the handle still converts to
    // true because the memory is there, but IsAlive already says no. Code that must ignore dying
    // objects needs IsAlive.
    EXPECT_FALSE(hg.IsAlive());
    Step();
    EXPECT_FALSE(hg);
    EXPECT_FALSE(hp);
    EXPECT_EQ(hp.get(), nullptr);
    // A new object in the reused slot is not reachable through the old handle.
    GameObject* other = GameObject::Create("b");
    EXPECT_FALSE(hg);
    EXPECT_EQ(Handle<GameObject>(other).get(), other);
}

TEST_F(ObjectTest, DestroyInsideOwnCallbackIsSafeAndStopsUpdates) {
    g_selfDestroyerUpdates = 0;
    GameObject* go = GameObject::Create("a");
    // The handle is taken before the Step, since the object is gone when that Step returns and a
    // raw pointer would dangle.
    Handle<SelfDestroyer> h(go->AddComponent<SelfDestroyer>());
    Step();
    EXPECT_EQ(g_selfDestroyerUpdates, 1);
    EXPECT_FALSE(h);  // freed at the end of that frame
    Step();
    EXPECT_EQ(g_selfDestroyerUpdates, 1);
}

TEST_F(ObjectTest, DestroyedChildLeavesInputAndUpdatesAtOnce) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>("c");
    Step();
    calls.clear();
    GameObject::Destroy(parent);
    // Both lookups fail before any frame has run. The search for the child goes through the
    // destroyed parent, so the mark covers what is below it too.
    EXPECT_EQ(parent->transform()->Find("child"), nullptr);
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
    Step();
    // The Step after Destroy brings no Update or LateUpdate for the child, just its two closing
    // callbacks.
    EXPECT_EQ(calls, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
    EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(ObjectTest, FindByNameAndChildPath) {
    GameObject* root = GameObject::Create("Panel");
    GameObject* down = GameObject::Create("down", root->transform());
    GameObject* btn = GameObject::Create("dressBtn", down->transform());
    EXPECT_EQ(root->transform()->Find("down/dressBtn"), btn->transform());
    EXPECT_EQ(root->transform()->Find("down/none"), nullptr);
    EXPECT_EQ(GameObject::Find("dressBtn"), btn);
    // GameObject::Find takes a bare name at any depth or a path that starts at a root, whereas
    // Transform::Find starts below the transform it is called on.
    EXPECT_EQ(GameObject::Find("Panel/down/dressBtn"), btn);
    down->SetActive(false);
    // Inactive objects are not found by name, but are by child path.
    EXPECT_EQ(GameObject::Find("dressBtn"), nullptr);
    EXPECT_EQ(root->transform()->Find("down/dressBtn"), btn->transform());
}

TEST_F(ObjectTest, TransformsComposeThroughParents) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    a->transform()->SetLocalPosition({100, 50});
    a->transform()->SetLocalScale({2, 2, 1});
    a->transform()->SetLocalEulerAngles({0, 0, 90});
    b->transform()->SetLocalPosition({10, 0});
    // The local point (10, 0) is scaled by 2 to (20, 0), turned 90 degrees to (0, 20), then moved
    // by (100, 50) to (100, 70).
    Vec3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 70, 1e-3);
    EXPECT_NEAR(b->transform()->lossyScale().x, 2, 1e-6);
    // Reparenting keeps the world position by default.
    b->transform()->SetParent(nullptr);
    EXPECT_NEAR(b->transform()->position().x, 100, 1e-3);
    EXPECT_NEAR(b->transform()->position().y, 70, 1e-3);
    // The same steps backwards: (100, 70) less (100, 50) is (0, 20), turned back it is (20, 0),
    // and halved it is (10, 0), the local position b had at first.
    b->transform()->SetParent(a->transform());
    EXPECT_NEAR(b->transform()->localPosition().x, 10, 1e-3);
    EXPECT_NEAR(b->transform()->localPosition().y, 0, 1e-3);
    b->transform()->SetPosition({0, 0});
    EXPECT_NEAR(b->transform()->position().x, 0, 1e-3);
    EXPECT_NEAR(b->transform()->position().y, 0, 1e-3);
}

// The order goes from a, b, c to c, a, b, then to c, b, a. Index 99 is past the end and is clamped
// to the last place, which gives c, a, b.
TEST_F(ObjectTest, SiblingOrder) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p->transform());
    GameObject* b = GameObject::Create("b", p->transform());
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), c->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(p->transform()->GetChild(2), a->transform());
    b->transform()->SetSiblingIndex(99);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
}

// Making a the child of its own child would close a loop that no walk up the parents could leave.
// The call changes nothing and logs one warning.
TEST_F(ObjectTest, SetParentRefusesCycles) {
    testsupport::LogCapture log;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(ObjectTest, SceneLoadKeepsPersistentRootsOnly) {
    GameObject* kept = GameObject::Create("kept");
    GameObject::DontDestroyOnLoad(kept);
    GameObject* gone = GameObject::Create("gone");
    Handle<GameObject> hk(kept), hg(gone);
    bool built = false;
    // Called between frames, so the load is finished when the call returns: the old scene is freed
    // and the builder has run, with no Step needed before the checks.
    world->LoadScene("Game", [&] {
        built = true;
        GameObject::Create("fresh");
    });
    EXPECT_TRUE(built);
    EXPECT_TRUE(hk);
    EXPECT_FALSE(hg);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    EXPECT_EQ(world->sceneName(), "Game");
}

TEST_F(ObjectTest, SceneLoadRequestedInsideFrameWaitsForFrameEnd) {
    struct Loader : Script {
        bool requested = false;
        void Update() override {
            // The loader's object survives the load, so without this flag each later Update would
            // ask for the scene again.
            if (requested) return;
            requested = true;
            // The builder runs after this Update has returned, so it must not capture locals by
            // reference; here it captures nothing.
            world()->LoadScene("Next", [] { GameObject::Create("next"); });
            // The current scene is intact for the rest of this frame.
            EXPECT_NE(GameObject::Find("loader"), nullptr);
        }
    };
    GameObject* go = GameObject::Create("loader");
    GameObject::DontDestroyOnLoad(go);
    go->AddComponent<Loader>();
    GameObject::Create("old");
    Step();
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("next"), nullptr);
}

TEST_F(ObjectTest, ComponentDestroyedAloneLeavesObject) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>();
    Step();
    calls.clear();
    // Destroy also takes a single component. GetComponent stops returning it at once, its closing
    // callbacks wait for the Step, and the object it sat on lives on.
    GameObject::Destroy(p);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"p:OnDisable", "p:OnDestroy"}));
    EXPECT_TRUE(Handle<GameObject>(go));
}

TEST_F(ObjectTest, ScriptErrorsAreLoggedAndDoNotStopTheFrame) {
    struct Thrower : Script {
        void Update() override { throw std::runtime_error("boom"); }
    };
    testsupport::LogCapture log;
    // The throwing script and the probe sit on different objects, so the probe's Update shows that
    // the exception ended one callback and not the frame.
    GameObject::Create("a")->AddComponent<Thrower>();
    GameObject::Create("b")->AddComponent<Probe>();
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "p:Update"), calls.end());
}

}  // namespace
