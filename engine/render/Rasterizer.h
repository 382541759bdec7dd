#pragma once
// Our own triangle rasteriser: draws a DrawList into an RGBA32 texture (rows from the top),
// scaled from the list's screen size to the texture's size. Deterministic: the same list
// gives the same bytes on every machine and with any number of threads.
//
// The target is drawn in bands of rows that the threads of a pool kept for the rasterizer's
// life share; spans of one-colour triangles take a fixed-point, SIMD path that matches the
// per-pixel one to within one step.
//
// Pixels are drawn when their centre lies inside a triangle (top-left rule on vertices
// snapped to 1/256 pixel, so quads sharing an edge never double-blend or leave gaps),
// textures are sampled bilinearly with clamped edges, and every batch blends with straight
// alpha: src * a + dst * (1 - a).
//
// Shaders, by material:
//   UI/Default       texture x vertex colour.
//   UI/Grey          the same, then desaturated (Rec. 601 luma).
//   UI/Outline       the texture inside each triangle's uv1..uv2 rectangle, over an outline
//                    of _OutlineColor wherever the shape lies within the outline width (the
//                    width in texture space is what the mesh grew by beyond uv1..uv2).
//   UI/MaskedWindow  the graphic, cut away inside the window of _SliderX x _SliderY canvas
//                    units around _Center; _MaskTex (alpha) shapes the cut within it.
// A material the rasteriser cannot draw as asked (an unknown shader, a parameter its
// shader does not have, one of the wrong kind) is reported once as an error and its
// batches draw as UI/Default.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Material.h"

namespace eng::render {

// Whether a material can be drawn as asked; `error` says why not.
bool CheckMaterial(const Material& material, std::string& error);

// How pictures are sampled and blended. Avx2 and Sse2 give the bytes of Scalar, the plain
// clamped fixed-point loop; PerPixel draws every triangle on the float per-pixel path,
// which the fixed-point ones keep within a step or two of (weights rounded apart).
enum class SampleKernel : uint8_t { Best, Avx2, Sse2, Scalar, PerPixel };
// Whether this processor runs the kernel (Best always); Best resolves to the fastest.
bool KernelSupported(SampleKernel kernel);
SampleKernel ResolveKernel(SampleKernel kernel);

struct RasterStats {
    size_t batches = 0;
    size_t triangles = 0;
    uint64_t pixels = 0;  // pixels shaded (before alpha tests)
};

class Rasterizer {
public:
    Rasterizer();
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // Bands of rows drawn on this many threads (1: the calling thread only). The helper
    // threads start with the first draw that needs them and wait between draws.
    void SetThreads(int threads);
    int threads() const { return threads_; }
    // A kernel this processor lacks draws with the best it has.
    void SetSampleKernel(SampleKernel kernel) { kernel_ = ResolveKernel(kernel); }
    SampleKernel sampleKernel() const { return kernel_; }

    // Clears `target` (RGBA32) to `clear`, then draws the list.
    void Draw(const DrawList& list, Texture& target, Color32 clear = {0, 0, 0, 255});
    // Draws the list over what `target` holds.
    void DrawOver(const DrawList& list, Texture& target);

    const RasterStats& stats() const { return stats_; }

private:
    class Pool;
    struct Maps;
    void Render(const DrawList& list, Texture& target, const Color32* clear);
    void Report(const std::shared_ptr<Material>& material, const std::string& error);

    int threads_ = 1;
    SampleKernel kernel_ = ResolveKernel(SampleKernel::Best);
    std::unique_ptr<Pool> pool_;
    std::unique_ptr<Maps> maps_;
    RasterStats stats_;
    // Materials already reported, by revision, so a bad one logs once and not every frame.
    std::vector<std::pair<std::weak_ptr<Material>, uint32_t>> reported_;
};

}  // namespace eng::render
