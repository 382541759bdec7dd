// One frame of a busy screen: 1,000 UI objects (panels of images and texts under a scaled
// canvas), with layout, mesh building and the draw list; once still, once with 200 tweens
// moving, fading and resizing parts of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// Raw pointers to parts of the scene, in order of creation, from which the benchmark picks its
// tween targets. The struct deletes nothing, and the pointers hold only as long as the objects
// exist.
struct Screenful {
    std::vector<eng::Image*> images;
    std::vector<eng::Text*> texts;
    std::vector<eng::RectTransform*> panels;
};

eng::RectTransform* Rect(const std::string& name, eng::Transform* parent, eng::Vec2 size,
                         eng::Vec2 pos) {
    auto* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
    // The cast relies on CreateWith having been given RectTransform as the transform type.
    auto* rt = static_cast<eng::RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// 1 canvas + 111 panels of 8 parts = 1,000 objects.
Screenful Build() {
    eng::Screen::SetResolution(1080, 2340);
    auto font = std::make_shared<eng::FixedFont>();
    auto sprite = eng::Sprite::Create(eng::Texture::Create(64, 64, eng::PixelFormat::RGBA32),
                                      {0, 0, 64, 64}, {0.5f, 0.5f}, {8, 8, 8, 8});
    auto* canvasGo = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
    canvasGo->AddComponent<eng::Canvas>();
    canvasGo->AddComponent<eng::CanvasScaler>();
    Screenful s;
    for (int p = 0; p < 111; ++p) {
        // Three columns at x = -340, 0 and 340. Each panel sits 20 higher than the one before,
        // from -1100 up to 110 * 20 - 1100 = 1100. Neighbours in a column are thus 60 apart and,
        // being 160 high, overlap.
        eng::RectTransform* panel = Rect("panel", canvasGo->transform(), {300, 160},
                                         {static_cast<float>(p % 3 * 340 - 340), p * 20.0f - 1100});
        auto* bg = panel->gameObject()->AddComponent<eng::Image>();
        bg->SetSprite(sprite);
        bg->SetType(eng::Image::Type::Sliced);
        // Panels 0, 10, 20 and so on up to 110 get a mask, twelve in all, so clipping is part of
        // the frame cost.
        if (p % 10 == 0) panel->gameObject()->AddComponent<eng::RectMask2D>();
        s.panels.push_back(panel);
        // The background goes in before the panel's four icons, so images[5 * p] is the background
        // of panel p, and the list ends with 555 entries.
        s.images.push_back(bg);
        for (int k = 0; k < 4; ++k) {
            // The four icons are centred at x = -90, -30, 30 and 90 within the panel.
            auto* icon = Rect("icon", panel, {48, 48}, {k * 60.0f - 90, 30})
                             ->gameObject()
                             ->AddComponent<eng::Image>();
            icon->SetSprite(sprite);
            s.images.push_back(icon);
        }
        for (int k = 0; k < 3; ++k) {
            auto* t = Rect("label", panel, {280, 40}, {0, -20.0f - k * 20})
                          ->gameObject()
                          ->AddComponent<eng::Text>();
            t->SetFont(font);
            t->SetFontSize(24);
            // The running number gives each label a text of its own, and the Chinese characters
            // add glyphs beyond the Latin ones.
            t->SetText("Label " + std::to_string(p * 3 + k) + " 你好");
            s.texts.push_back(t);
        }
    }
    return s;
}

void BM_UiFrameStill1000(benchmark::State& state) {
    // Runs before the world is made, so that static state left by another benchmark in the process
    // does not carry over.
    eng::StaticReset::ResetAll();
    eng::World world;
    world.MakeCurrent();
    Build();
    // The first frame does the work of a new screen, so it is run before the timing starts.
    world.Step();
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["triangles"] =
        static_cast<double>(world.Extension<eng::UiSystem>().drawList().TriangleCount());
}
BENCHMARK(BM_UiFrameStill1000);

void BM_UiFrame1000With200Tweens(benchmark::State& state) {
    eng::StaticReset::ResetAll();
    eng::World world;
    world.MakeCurrent();
    Screenful s = Build();
    // Fifty tweens of each of the four kinds, endlessly looping so that the load stays the same
    // however long the run lasts.
    for (int i = 0; i < 200; ++i) {
        switch (i % 4) {
            case 0:
                // There are 111 panels and i goes up to 199, so the index wraps: i = 112 takes
                // panel 1. With the stride of four, this case and the SizeDelta one together reach
                // 100 different panels, and none gets two tweens.
                eng::Tweens::AnchorPosY(s.panels[static_cast<size_t>(i) % s.panels.size()], 300,
                                        1.0f)
                    .SetLoops(-1, eng::LoopType::Yoyo);
                break;
            case 1:
                // No wrap is needed with 555 images. The picks mix icons and backgrounds: i = 1 is
                // the first icon of panel 0, i = 5 the background of panel 1.
                eng::Tweens::Fade(s.images[static_cast<size_t>(i)], 0.2f, 0.8f)
                    .SetLoops(-1, eng::LoopType::Yoyo);
                break;
            case 2:
                eng::Tweens::SizeDelta(s.panels[static_cast<size_t>(i) % s.panels.size()],
                                       {320, 180}, 0.6f)
                    .SetLoops(-1, eng::LoopType::Yoyo);
                break;
            default:
                // Also without a wrap, since there are 333 texts.
                eng::Tweens::ColorTo(s.texts[static_cast<size_t>(i)], eng::Color{1, 0, 0, 1}, 0.5f)
                    .SetLoops(-1, eng::LoopType::Yoyo);
                break;
        }
    }
    world.Step();
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["tweens"] = eng::Tweens::ActiveCount();
}
BENCHMARK(BM_UiFrame1000With200Tweens);

// The peer engine's scene (../shared/peers/godot-ui-frame) in ours: 1,000 plain rectangles
// of 20 x 60 in rows of 40, the first 200 moving by (100, 100) over 100 s, linearly. One
// frame is the whole frame with the draw list, which the peer's headless frame does not
// make, so the comparison is if anything in the peer's favour.
void BM_PeerSceneFrame(benchmark::State& state) {
    eng::StaticReset::ResetAll();
    eng::World world;
    world.MakeCurrent();
    eng::Screen::SetResolution(1080, 1920);
    auto* canvasGo = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
    canvasGo->AddComponent<eng::Canvas>();
    for (int i = 0; i < 1000; ++i) {
        auto* go = eng::GameObject::CreateWith<eng::RectTransform>("rect", canvasGo->transform());
        auto* rt = static_cast<eng::RectTransform*>(go->transform());
        // Integer division gives the row: i = 41 lands at x = 25, y = -70, and the last of the 25
        // rows at y = -1680.
        eng::Vec2 pos{static_cast<float>(i % 40 * 25), -static_cast<float>(i / 40 * 70)};
        // Anchors and pivot are all the top left corner, so positions further down have negative
        // y. That is why the move of (100, 100) is written as (100, -100) below.
        rt->SetPlacement({0, 1}, {0, 1}, {0, 1}, {20, 60}, pos);
        go->AddComponent<eng::Image>();
        if (i < 200)
            eng::Tweens::AnchorPos(rt, pos + eng::Vec2{100, -100}, 100.0f)
                .SetEase(eng::Ease::Linear);
    }
    world.Step();
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["triangles"] =
        static_cast<double>(world.Extension<eng::UiSystem>().drawList().TriangleCount());
}
BENCHMARK(BM_PeerSceneFrame);

}  // namespace

BENCHMARK_MAIN();
