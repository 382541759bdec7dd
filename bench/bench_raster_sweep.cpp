// The rasteriser's cost a pixel for turned and scaled pictures: copies of one 256 x 256
// sprite (opaque, with a translucent band) turned by 0, 1, 15, 45, 90 and 137 degrees and
// scaled by 0.5, 1, 1.7 and 3, about 2 Mpx a frame on one thread, with the per-pixel
// reference kernel (kernel 0) beside SSE2 (1) and the one this processor picks (2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Rasterizer.h"

namespace {

using namespace eng;

std::shared_ptr<Texture> Sprite256() {
    auto t = Texture::Create(256, 256, PixelFormat::RGBA32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint8_t* p =
                t->pixels.data() + (static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4;
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>((x / 16 + y / 16) % 2 ? 220 : 40);
            p[2] = static_cast<uint8_t>(y);
            p[3] = static_cast<uint8_t>(y > 200 && y < 232 ? 128 : 255);
        }
    return t;
}

DrawList Frame(float degrees, float scale) {
    DrawList list;
    list.screenWidth = 1080;
    list.screenHeight = 1920;
    DrawBatch batch;
    batch.material = Material::DefaultUI();
    batch.texture = Sprite256();
    const float side = 256 * scale, half = side * 0.5f;
    const int copies = std::max(1, static_cast<int>(std::lround(2.0e6 / (side * side))));
    const float rad = degrees * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const Vec2 corner[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < copies; ++i) {
        // Spread over the screen, a little off the pixel grid.
        const Vec2 at{140.3f + static_cast<float>((i * 389) % 800),
                      140.7f + static_cast<float>((i * 677) % 1640)};
        const uint32_t base = static_cast<uint32_t>(list.vertices.size());
        for (int k = 0; k < 4; ++k) {
            DrawVertex v;
            v.position = {at.x + corner[k].x * c - corner[k].y * s,
                          at.y + corner[k].x * s + corner[k].y * c};
            v.color = {255, 255, 255, 255};
            v.uv0 = {uv[k].x, uv[k].y, 0, 0};
            list.vertices.push_back(v);
        }
        list.indices.insert(list.indices.end(),
                            {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    batch.indexCount = static_cast<uint32_t>(list.indices.size());
    list.batches.push_back(batch);
    return list;
}

void BM_TransformedSweep(benchmark::State& state) {
    const float degrees = static_cast<float>(state.range(0));
    const float scale = static_cast<float>(state.range(1)) / 10.0f;
    const DrawList list = Frame(degrees, scale);
    render::Rasterizer raster;
    const render::SampleKernel kernels[] = {render::SampleKernel::Scalar,
                                            render::SampleKernel::Sse2, render::SampleKernel::Best};
    raster.SetSampleKernel(kernels[state.range(2)]);
    auto target = Texture::Create(1080, 1920, PixelFormat::RGBA32);
    raster.Draw(list, *target);
    const uint64_t pixels = raster.stats().pixels;
    for (auto _ : state) {
        raster.DrawOver(list, *target);
        benchmark::DoNotOptimize(target->pixels.data());
    }
    state.counters["Mpixels"] = static_cast<double>(pixels) / 1e6;
    state.counters["ns_a_pixel"] = benchmark::Counter(
        static_cast<double>(pixels) * static_cast<double>(state.iterations()) * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransformedSweep)
    ->ArgsProduct({{0, 1, 15, 45, 90, 137}, {5, 10, 17, 30}, {0, 1, 2}})
    ->ArgNames({"degrees", "scale_x10", "kernel"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
