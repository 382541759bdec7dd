// One frame of a doll-sized skeleton: 40 bones in a tree, 40 slots over 8 textures, an
// animation keying every bone. The frame is what the UI graphic does: advance the
// animation state, pose, world transforms, quads. Reading the data is measured apart.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonMesh.h"

namespace {

using namespace eng;
using namespace eng::skel;

// Serves as both the bone and the slot count, so slot i can name bone i in the generated JSON.
constexpr int kSlots = 40;

std::string DollJson() {
    std::string bones = R"({"name": "b0"})";
    std::string slots, skin, timelines;
    // The parent index (i - 1) / 3 is below i, so a parent is listed before its children. Bone 39
    // hangs off 12, 12 off 3 and 3 off the root b0.
    for (int i = 1; i < kSlots; ++i) {
        // Each bone hangs off one a few steps up, so chains are several bones deep.
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" +
                 std::to_string((i - 1) / 3) + R"(", "x": 12, "y": 8, "rotation": 5})";
    }
    for (int i = 0; i < kSlots; ++i) {
        std::string n = std::to_string(i);
        if (i) {
            slots += ", ";
            skin += ", ";
            timelines += ", ";
        }
        slots +=
            R"({"name": "s)" + n + R"(", "bone": "b)" + n + R"(", "attachment": "a)" + n + R"("})";
        // Slot i takes texture i % 8: slots 0, 8, 16, 24 and 32 share t0.png, while two
        // neighbouring slots never share one.
        skin += R"("s)" + n + R"(": {"a)" + n + R"(": {"texture": "t)" + std::to_string(i % 8) +
                R"(.png", "width": 40, "height": 60, "rotation": 10}})";
        // The angle is back at 0 at time 1, so the rotation does not jump when the animation
        // loops.
        timelines +=
            R"("b)" + n + R"(": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 15},
            {"time": 1, "angle": 0}], "translate": [{"time": 0}, {"time": 1, "x": 3, "y": 2}]})";
    }
    return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "skin": {)" + skin +
           R"(}, "animations": {"idle1": {"bones": {)" + timelines + "}}}}";
}

SkeletonData::ReadOptions Options() {
    SkeletonData::ReadOptions options;
    // The lambda holds the map through a shared_ptr, so the cache outlives this function and is
    // shared by copies of the resolver.
    auto textures = std::make_shared<std::map<std::string, std::shared_ptr<Texture>>>();
    options.resolver = [textures](const TextureRequest& r) {
        // A new path inserts a null entry; since t is a reference, the assignment below fills the
        // cache itself.
        auto& t = (*textures)[r.path];
        if (!t) t = Texture::Create(64, 64, PixelFormat::RGBA32);
        return Sprite::Create(t, {0, 0, 64, 64});
    };
    return options;
}

void BM_SkeletonFrame(benchmark::State& state) {
    std::string error;
    auto data = SkeletonData::FromJson(DollJson(), "bench.json", Options(), error);
    if (!data) {
        state.SkipWithError(error.c_str());
        return;
    }
    Skeleton skeleton(data);
    AnimationState anim(data);
    anim.SetAnimation(0, "idle1", true);
    // Kept outside the loop, so each frame rebuilds into the same mesh and the counters can read
    // the last one.
    SkeletonMesh mesh;
    for (auto _ : state) {
        anim.Update(1.0f / 60.0f);
        anim.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        BuildSkeletonMesh(skeleton, Color::White(), mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    // A quad is four vertices.
    state.counters["quads"] = static_cast<double>(mesh.vertices.size() / 4);
    state.counters["batches"] = static_cast<double>(mesh.batches.size());
}
BENCHMARK(BM_SkeletonFrame);

void BM_SkeletonRead(benchmark::State& state) {
    std::string json = DollJson();
    // Made once for the whole run: the first read creates the eight textures and later reads find
    // them in the resolver's map, so repeated iterations mostly time the reading.
    auto options = Options();
    for (auto _ : state) {
        std::string error;
        auto data = SkeletonData::FromJson(json, "bench.json", options, error);
        benchmark::DoNotOptimize(data.get());
    }
}
BENCHMARK(BM_SkeletonRead);

}  // namespace

BENCHMARK_MAIN();
