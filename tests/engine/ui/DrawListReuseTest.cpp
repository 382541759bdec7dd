// The draw list is kept between frames and rewritten only where something changed. After
// every kind of change it must equal the list drawn from scratch for the same scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace eng;

// What the steps change; the scene is built from it.
struct State {
    // The panel's place and size repeat the numbers used in Build. Keep them equal, because Apply
    // skips a field that does not differ from the default state.
    Vec2 panelPos{0, 0};
    Vec2 panelSize{300, 200};
    Color iconColor = Color::White();
    bool iconActive = true;
    float groupAlpha = 1;
    bool swapped = false;  // the two icons in the other order
    std::string label = "Label";
    Vec4 padding{};
    bool grey = false;
    bool extra = false;  // a fourth image added at the end
    int order = 0;       // sorting order of the second canvas
};

// Both worlds draw with these same objects. ExpectSameList compares materials and textures by
// pointer, so separate copies would make equal scenes look different.
struct Shared {
    std::shared_ptr<Sprite> sprite = Sprite::Create(Texture::Create(32, 32, PixelFormat::RGBA32),
                                                    {0, 0, 32, 32}, {0.5f, 0.5f}, {8, 8, 8, 8});
    std::shared_ptr<Material> grey = Material::CreateGrey();
    std::shared_ptr<Font> font = std::make_shared<FixedFont>();
};

// Plain pointers into one built scene, kept for Apply to change. They are of use only as long as
// the world that holds the scene.
struct Built {
    RectTransform* panel;
    Image* icons[2];
    CanvasGroup* group;
    Text* label;
    RectMask2D* mask;
    Canvas* second;
    Transform* canvas;
};

// Anchors and pivot all sit at the centre, so the position is the offset between the middle of the
// parent and the middle of the rect.
RectTransform* Rect(const char* name, Transform* parent, Vec2 size, Vec2 pos) {
    auto* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    return rt;
}

// A sliced image uses the sprite's 8-pixel borders and so makes other geometry than a plain one;
// the scene holds both kinds.
Image* MakeImage(Transform* parent, Vec2 size, Vec2 pos, const Shared& sh, bool sliced) {
    auto* img = Rect("img", parent, size, pos)->gameObject()->AddComponent<Image>();
    img->SetSprite(sh.sprite);
    if (sliced) img->SetType(Image::Type::Sliced);
    return img;
}

// Builds into whichever world is current, so the caller makes the right one current first. It has
// to give the same scene on every call, and creation order matters because siblings draw in that
// order.
Built Build(const Shared& sh) {
    Built b{};
    auto* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    b.canvas = root->transform();
    MakeImage(b.canvas, {1080, 300}, {0, 800}, sh, false);
    b.panel = Rect("panel", b.canvas, {300, 200}, {});
    b.panel->gameObject()->AddComponent<Image>()->SetSprite(sh.sprite);
    // The mask and the group sit on the panel, so padding and alpha changes reach the icons and
    // the label beneath it.
    b.mask = b.panel->gameObject()->AddComponent<RectMask2D>();
    b.group = b.panel->gameObject()->AddComponent<CanvasGroup>();
    b.icons[0] = MakeImage(b.panel, {60, 60}, {-60, 20}, sh, true);
    b.icons[1] = MakeImage(b.panel, {60, 60}, {60, 20}, sh, false);
    b.label = Rect("label", b.panel, {280, 40}, {0, -60})->gameObject()->AddComponent<Text>();
    b.label->SetFont(sh.font);
    b.label->SetFontSize(24);
    auto* top = GameObject::CreateWith<RectTransform>("Top");
    b.second = top->AddComponent<Canvas>();
    MakeImage(top->transform(), {200, 200}, {0, -600}, sh, false);
    return b;
}

// Makes the scene built as `from` look as `s` says, touching only what differs (so a
// change that is not noticed shows), then runs a frame.
void Apply(const Built& b, const State& s, const State& from, const Shared& sh, World& world) {
    if (!(s.panelPos == from.panelPos)) b.panel->SetAnchoredPosition(s.panelPos);
    if (!(s.panelSize == from.panelSize)) b.panel->SetSizeDelta(s.panelSize);
    if (!(s.iconColor == from.iconColor)) b.icons[0]->SetColor(s.iconColor);
    if (s.iconActive != from.iconActive) b.icons[1]->gameObject()->SetActive(s.iconActive);
    if (s.groupAlpha != from.groupAlpha) b.group->SetAlpha(s.groupAlpha);
    // This works in one direction: the second icon moves in front of the first in sibling order.
    // Steps may turn the flag on but not off again, and the same goes for the extra image, which
    // is only ever added.
    if (s.swapped != from.swapped) b.icons[1]->transform()->SetSiblingIndex(0);
    if (s.label != from.label) b.label->SetText(s.label);
    if (!(s.padding == from.padding)) b.mask->SetPadding(s.padding);
    if (s.grey != from.grey) b.icons[0]->SetMaterial(s.grey ? sh.grey : nullptr);
    if (s.extra != from.extra) MakeImage(b.canvas, {50, 50}, {400, -800}, sh, false);
    if (s.order != from.order) b.second->SetSortingOrder(s.order);
    // The changes above are made first, so they all reach the list in a single frame.
    world.Step(1.0 / 60);
}

// Floats are compared exactly, since both lists should come from the same arithmetic. The revision
// is left out, as the two worlds run different numbers of frames. A failed ASSERT leaves only this
// function, so the caller goes on to the next step.
void ExpectSameList(const DrawList& a, const DrawList& b, const std::string& step) {
    // Equal sizes come first, because the loops below index both lists by the length of one.
    ASSERT_EQ(a.vertices.size(), b.vertices.size()) << step;
    ASSERT_EQ(a.indices, b.indices) << step;
    ASSERT_EQ(a.batches.size(), b.batches.size()) << step;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const DrawVertex &x = a.vertices[i], &y = b.vertices[i];
        ASSERT_TRUE(x.position.x == y.position.x && x.position.y == y.position.y &&
                    x.color == y.color && x.uv0 == y.uv0)
            << step << ": vertex " << i;
    }
    for (size_t i = 0; i < a.batches.size(); ++i) {
        const DrawBatch &x = a.batches[i], &y = b.batches[i];
        // The clip rect counts only for clipped batches.
        EXPECT_TRUE(x.material == y.material && x.texture == y.texture && x.clipped == y.clipped &&
                    (!x.clipped || x.clipRect == y.clipRect) &&
                    x.canvasToScreen == y.canvasToScreen && x.firstIndex == y.firstIndex &&
                    x.indexCount == y.indexCount)
            << step << ": batch " << i;
    }
}

class DrawListReuseTest : public uitest::UiTest {};

TEST_F(DrawListReuseTest, EveryChangeReachesTheKeptList) {
    Shared sh;
    Built kept = Build(sh);
    // Draws the whole list once, so that each step below is an update to an existing list.
    world->Step(1.0 / 60);
    struct Step {
        const char* name;
        std::function<void(State&)> change;
    } steps[] = {
        {"nothing", [](State&) {}},
        {"move",
         [](State& s) {
             s.panelPos = {40, -30};
         }},
        {"resize",
         [](State& s) {
             s.panelSize = {320, 240};
         }},
        {"colour",
         [](State& s) {
             s.iconColor = {1, 0, 0, 0.5f};
         }},
        {"deactivate", [](State& s) { s.iconActive = false; }},
        {"group alpha", [](State& s) { s.groupAlpha = 0.4f; }},
        {"reactivate and reorder",
         [](State& s) {
             // Two changes in one frame: the icon returns and takes a new place at the same time.
             s.iconActive = true;
             s.swapped = true;
         }},
        {"text", [](State& s) { s.label = "A longer label"; }},
        {"mask padding",
         [](State& s) {
             s.padding = {10, 10, 10, 10};
         }},
        {"moved out of its mask",
         [](State& s) {
             // The panel is 320 wide by now, so its left edge is at -160 and the mask starts at
             // -10. The first icon spans -90..-30 and falls outside; the second spans 30..90 and
             // stays in.
             s.padding = {150, 0, 0, 0};
         }},
        {"material", [](State& s) { s.grey = true; }},
        {"added", [](State& s) { s.extra = true; }},
        {"canvas order", [](State& s) { s.order = -1; }},
    };
    // Changes pile up from step to step, so later steps run on a scene that already holds the
    // earlier ones.
    State state;
    for (const Step& step : steps) {
        State before = state;
        step.change(state);
        Apply(kept, state, before, sh, *world);
        // Taken as a copy, so the comparison holds a fixed picture of this step.
        const DrawList keptList = world->Extension<UiSystem>().drawList();

        // The same scene drawn by a new world.
        World* current = World::Current();
        {
            World fresh;
            fresh.MakeCurrent();
            Built b = Build(sh);
            // Goes from the default state to the present one in one go, while the kept scene got
            // there step by step.
            Apply(b, state, State{}, sh, fresh);
            ExpectSameList(keptList, fresh.Extension<UiSystem>().drawList(), step.name);
        }
        // Later steps act on the kept scene, and the one that adds an image creates it in the
        // current world.
        current->MakeCurrent();
    }
}

TEST_F(DrawListReuseTest, AFrameWhereNothingChangedKeepsTheListAsItIs) {
    Shared sh;
    Built b = Build(sh);
    world->Step(1.0 / 60);
    // A reference on purpose: the revision is read again from the same list after later frames.
    const DrawList& list = world->Extension<UiSystem>().drawList();
    uint64_t revision = list.revision;
    world->Step(1.0 / 60);
    // A further pass within the same frame must not count as a change either.
    world->Extension<UiSystem>().RunFramePass();
    EXPECT_EQ(list.revision, revision);
    b.panel->SetAnchoredPosition({5, 5});
    world->Step(1.0 / 60);
    EXPECT_NE(list.revision, revision);
}

}  // namespace
