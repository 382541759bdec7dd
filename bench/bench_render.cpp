// One full 1080 x 1920 frame of a busy screen drawn by the software backend: a textured
// background, a wardrobe-like grid of sliced cells with icons and labels inside a masked
// scroll area, grey locked cells, a dimmed popup with its own panel and text, and the
// photo studio's darkening mask. The draw list is built once; the benchmark draws it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Rasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

std::shared_ptr<Texture> Pattern(int w, int h, int cell) {
    auto t = Texture::Create(w, h, PixelFormat::RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool odd = ((x / cell) + (y / cell)) % 2;
            t->SetPixel(x, y, {odd ? 0.9f : 0.6f, 0.5f, odd ? 0.7f : 0.9f, 1});
        }
    return t;
}

std::shared_ptr<Sprite> RoundPanel(int size, int border) {
    auto t = Texture::Create(size, size, PixelFormat::RGBA32);
    float r = static_cast<float>(border);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float cx = std::clamp(x + 0.5f, r, size - r), cy = std::clamp(y + 0.5f, r, size - r);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            t->SetPixel(x, y, {1, 1, 1, std::clamp(r - d, 0.0f, 1.0f)});
        }
    auto s = Sprite::Create(t, {0, 0, static_cast<float>(size), static_cast<float>(size)});
    s->border = {r, r, r, r};
    return s;
}

RectTransform* Rect(const std::string& name, Transform* parent, Vec2 size, Vec2 pos) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    return rt;
}

Image* MakeImage(Transform* parent, Vec2 size, Vec2 pos, Color c, std::shared_ptr<Sprite> s,
                 bool sliced = false) {
    auto* img = Rect("img", parent, size, pos)->gameObject()->AddComponent<Image>();
    img->SetColor(c);
    img->SetSprite(std::move(s));
    if (sliced) img->SetType(Image::Type::Sliced);
    return img;
}

// A scaled canvas over a 1080 x 1920 screen.
Transform* ScreenCanvas() {
    Screen::SetResolution(1080, 1920);
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    return root->transform();
}

// Builds the busy screen in the current world and returns its draw list.
const DrawList& BusyScreen(World& world) {
    Transform* canvas = ScreenCanvas();

    auto pattern = Pattern(256, 256, 16);
    auto panel = RoundPanel(64, 24);
    auto icon = Sprite::Create(Pattern(128, 128, 8), {0, 0, 128, 128});
    auto grey = Material::CreateGrey();

    MakeImage(canvas, {1080, 1920}, {}, Color::White(), Sprite::Create(pattern, {0, 0, 256, 256}));
    MakeImage(canvas, {1080, 160}, {0, 880}, {0.2f, 0.2f, 0.3f, 1}, panel, true);
    auto* title = Rect("title", canvas, {800, 120}, {0, 880})->gameObject()->AddComponent<Text>();
    title->SetText("Wardrobe 衣橱");
    title->SetFontSize(72);
    title->SetAlignment(TextAnchor::MiddleCenter);

    // A scroll area of 4 x 7 cells, clipped.
    RectTransform* view = Rect("view", canvas, {1040, 1400}, {0, -40});
    view->gameObject()->AddComponent<RectMask2D>();
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 4; ++col) {
            Vec2 pos{-390.0f + 260 * col, 600.0f - 230 * row};
            Image* cell = MakeImage(view, {240, 220}, pos, {1, 0.95f, 0.9f, 1}, panel, true);
            Image* pic = MakeImage(cell->transform(), {160, 140}, {0, 20}, Color::White(), icon);
            auto* label = Rect("label", cell->transform(), {220, 50}, {0, -80})
                              ->gameObject()
                              ->AddComponent<Text>();
            label->SetText("Dress " + std::to_string(row * 4 + col));
            label->SetFontSize(36);
            label->SetColor({0.3f, 0.2f, 0.3f, 1});
            label->SetAlignment(TextAnchor::MiddleCenter);
            if ((row + col) % 3 == 0) {
                cell->SetMaterial(grey);
                pic->SetMaterial(grey);
            }
        }

    // A popup over a dimmed screen, and the studio mask over everything.
    MakeImage(canvas, {1080, 1920}, {}, {0, 0, 0, 0.5f}, nullptr);
    MakeImage(canvas, {800, 600}, {0, 0}, {1, 1, 1, 0.95f}, panel, true);
    auto* msg = Rect("msg", canvas, {700, 300}, {0, 40})->gameObject()->AddComponent<Text>();
    msg->SetText("A new outfit is ready! 新衣服已经准备好了");
    msg->SetFontSize(54);
    msg->SetColor({0.2f, 0.2f, 0.2f, 1});
    Image* mask = MakeImage(canvas, {1080, 1920}, {}, {0, 0, 0, 0.4f}, nullptr);
    mask->SetMaterial(Material::CreateMaskedWindow({540, 540}, {0, 40}));

    world.Step();
    return world.Extension<UiSystem>().drawList();
}

void BM_SoftwareFrame1080x1920(benchmark::State& state) {
    World world;
    world.MakeCurrent();
    const DrawList& list = BusyScreen(world);
    render::Rasterizer raster;
    raster.SetThreads(static_cast<int>(state.range(0)));
    auto target = Texture::Create(1080, 1920, PixelFormat::RGBA32);
    for (auto _ : state) {
        raster.Draw(list, *target);
        benchmark::DoNotOptimize(target->pixels.data());
    }
    state.counters["triangles"] = static_cast<double>(raster.stats().triangles);
    state.counters["batches"] = static_cast<double>(raster.stats().batches);
    state.counters["Mpixels"] = static_cast<double>(raster.stats().pixels) / 1e6;
}
BENCHMARK(BM_SoftwareFrame1080x1920)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The same list at a desktop window's size (the window backend's every frame).
void BM_SoftwareFrameWindow540x960(benchmark::State& state) {
    World world;
    world.MakeCurrent();
    const DrawList& list = BusyScreen(world);
    render::Rasterizer raster;
    raster.SetThreads(8);
    auto target = Texture::Create(540, 960, PixelFormat::RGBA32);
    for (auto _ : state) {
        raster.Draw(list, *target);
        benchmark::DoNotOptimize(target->pixels.data());
    }
}
BENCHMARK(BM_SoftwareFrameWindow540x960)->Unit(benchmark::kMillisecond);

// Clearing the whole target, the first step of every frame.
void BM_ClearTarget1080x1920(benchmark::State& state) {
    DrawList empty;
    empty.screenWidth = 1080;
    empty.screenHeight = 1920;
    render::Rasterizer raster;
    auto target = Texture::Create(1080, 1920, PixelFormat::RGBA32);
    for (auto _ : state) {
        raster.Draw(empty, *target);
        benchmark::DoNotOptimize(target->pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1080 * 1920 * 4);
}
BENCHMARK(BM_ClearTarget1080x1920)->Unit(benchmark::kMillisecond);

// How the frame grows with the number of objects: n textured images of 120 x 120 spread
// over the screen (one in four tinted and translucent), on 1 and 8 threads.
void BM_SoftwareSweep120px(benchmark::State& state) {
    World world;
    world.MakeCurrent();
    Transform* canvas = ScreenCanvas();
    auto icon = Sprite::Create(Pattern(128, 128, 8), {0, 0, 128, 128});
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Vec2 pos{static_cast<float>(i * 97 % 960) - 480, static_cast<float>(i * 53 % 1800) - 900};
        Color c = i % 4 == 3 ? Color{1, 0.8f, 0.8f, 0.7f} : Color::White();
        MakeImage(canvas, {120, 120}, pos, c, icon);
    }
    world.Step();
    const DrawList& list = world.Extension<UiSystem>().drawList();
    render::Rasterizer raster;
    raster.SetThreads(static_cast<int>(state.range(1)));
    auto target = Texture::Create(1080, 1920, PixelFormat::RGBA32);
    for (auto _ : state) {
        raster.Draw(list, *target);
        benchmark::DoNotOptimize(target->pixels.data());
    }
    state.counters["Mpixels"] = static_cast<double>(raster.stats().pixels) / 1e6;
}
BENCHMARK(BM_SoftwareSweep120px)
    ->ArgsProduct({{100, 200, 400, 800, 1600, 3200}, {1, 8}})
    ->ArgNames({"objects", "threads"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
