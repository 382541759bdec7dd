// Loading 1,000 small sprites through Loader: synchronous loads from ten archives, each
// released at once, the archives closing at the end of the frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ArchiveManifest.h"
#include "engine/assets/ArchiveWriter.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/resources/Loader.h"
#include "game/resources/ResourceManager.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kArchives = 10;
constexpr int kPerArchive = 100;

std::string SpritePath(int a, int i) {
    return eng::Format("Assets/Marquetta/DynamicAssets/Sprite/A{0}/s{1}.png", a, i);
}

// Writes what the loader needs to find the sprites: one file per archive, the path tables in
// manifest.ab, and the list of archives in a file named Android. The tables and the list are
// filled while the archives are written, so they can be saved only after the loop.
void WriteSet(const std::string& folder) {
    std::filesystem::create_directories(folder);
    eng::AssetTables tables;
    eng::ArchiveManifest manifest;
    std::string error;
    for (int a = 0; a < kArchives; ++a) {
        eng::ArchiveWriter w;
        eng::AssetTables::Archive entry{eng::Format("sprites{0}", a), {}};
        for (int i = 0; i < kPerArchive; ++i) {
            auto png = testsupport::MakePicture(16, 16, static_cast<uint8_t>(a * 20),
                                                static_cast<uint8_t>(i * 2), 90);
            w.Add(SpritePath(a, i), eng::AssetKind::Image, png, R"({"border":[2,2,2,2]})");
            // The index is taken before the path is added, so it points at the entry made on the
            // next line: sprite 5 of archive 3 gets 305. With 1,000 paths it fits 16 bits; past
            // 65,536 it would wrap.
            entry.assets.push_back(static_cast<uint16_t>(tables.paths.size()));
            tables.paths.push_back(SpritePath(a, i));
        }
        w.WriteFile(folder + "/" + entry.name, eng::kArchiveLeadBytes, error);
        manifest.archives.emplace_back(entry.name, std::vector<std::string>{});
        tables.archives.push_back(entry);
    }
    tables.ManifestArchive().WriteFile(folder + "/manifest.ab", eng::kArchiveLeadBytes, error);
    eng::ArchiveWriter p;
    p.Add(eng::kManifestObjectName, eng::AssetKind::Manifest, manifest.Encode());
    p.WriteFile(folder + "/Android", 0, error);
}

void BM_LoadThousandSprites(benchmark::State& state) {
    // Declared before the world, so the folder is removed only after the world is gone.
    testsupport::TempDir dir;
    WriteSet(dir / "AssetBundle/Android");
    eng::StaticReset::ResetAll();
    eng::World world;
    world.MakeCurrent();
    world.app().packagedDataPath = dir.path();
    world.AddHook(eng::FramePhase::LateUpdate, [] { ResourceManager::instance()->LateUpdate(); });
    Loader::SetAppRoot([] { return false; });
    size_t loaded = 0;
    for (auto _ : state) {
        for (int a = 0; a < kArchives; ++a)
            for (int i = 0; i < kPerArchive; ++i) {
                // The handle ends with each pass of the inner loop, so no sprite is held across
                // loads.
                auto s = Loader::LoadAsset<eng::Sprite>(SpritePath(a, i));
                loaded += s ? 1 : 0;
                benchmark::DoNotOptimize(s);
            }
        // Runs the LateUpdate hook set above, and is part of the measured time.
        world.Step();
    }
    // Each iteration must load all 1,000 sprites; otherwise failed loads would pass for fast ones.
    if (loaded != static_cast<size_t>(state.iterations()) * kArchives * kPerArchive)
        state.SkipWithError("a sprite did not load");
    state.SetItemsProcessed(static_cast<int64_t>(loaded));
    eng::StaticReset::ResetAll();
}
BENCHMARK(BM_LoadThousandSprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
