/*
 * Collects archives in memory through Add, then derives two views of their dependencies when
 * writing. Tables gives asset-to-asset links as indexes into one path list, while WriteWith works
 * out archive-to-archive links for the platform manifest. Write joins the two steps; calling them
 * separately lets a test write edited tables beside unchanged archives.
 */
#pragma once
// Builds a packaged archive folder for the resource layer's tests: archives with their
// assets, the platform manifest (archive dependencies follow the assets' dependencies
// across archives, plus any given) and manifest.ab with the three tables.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ArchiveManifest.h"
#include "engine/assets/ArchiveWriter.h"
#include "tests/support/AssetFixtures.h"

namespace testsupport {

struct TestAsset {
    std::string path;
    eng::AssetKind kind = eng::AssetKind::Bytes;
    std::vector<uint8_t> data;
    std::string settings;
    // Paths of the assets this one needs. Each must belong to some asset in the same set, or the
    // lookups with at() throw when the set is written.
    std::vector<std::string> deps;
};

inline TestAsset BytesAt(std::string path, std::vector<std::string> deps = {}) {
    // The content names its own path, so a test can tell from the bytes which asset it got.
    return {path, eng::AssetKind::Bytes, Bytes("data of " + path), "", std::move(deps)};
}
inline TestAsset PictureAt(std::string path, std::string settings = "",
                           std::vector<std::string> deps = {}, bool jpg = false) {
    return {std::move(path), eng::AssetKind::Image, MakePicture(2, 2, 10, 20, 30, 255, jpg),
            std::move(settings), std::move(deps)};
}
inline TestAsset TemplateAt(std::string path, nlohmann::json tree,
                            std::vector<std::string> deps = {}) {
    return {std::move(path), eng::AssetKind::Template, TemplateJson(tree), "", std::move(deps)};
}

class ArchiveSet {
public:
    struct Archive {
        std::string name;
        std::vector<TestAsset> assets;
        std::vector<std::string> deps;
    };
    std::vector<Archive> archives;

    ArchiveSet& Add(std::string name, std::vector<TestAsset> assets,
                    std::vector<std::string> deps = {}) {
        archives.push_back({std::move(name), std::move(assets), std::move(deps)});
        // Returns the set itself so that calls can be chained.
        return *this;
    }

    // The tables the set's assets make (callers may edit them before Write).
    eng::AssetTables Tables() const {
        eng::AssetTables t;
        std::map<std::string, uint16_t> index;
        for (auto& a : archives)
            for (auto& asset : a.assets) {
                // Numbers the paths of all archives before any dependency is resolved, so an asset
                // may need one from a later archive. With x in archive A, and y in B needing x,
                // the paths are [x, y], and y's dependency entry is 1 needing [0].
                index[asset.path] = static_cast<uint16_t>(t.paths.size());
                t.paths.push_back(asset.path);
            }
        for (auto& a : archives) {
            eng::AssetTables::Archive e{a.name, {}};
            for (auto& asset : a.assets) {
                e.assets.push_back(index[asset.path]);
                // An asset without dependencies gets no entry in the dependency table.
                if (asset.deps.empty()) continue;
                eng::AssetTables::Dependency d{index[asset.path], {}};
                for (auto& dep : asset.deps) d.needs.push_back(index.at(dep));
                t.dependencies.push_back(d);
            }
            t.archives.push_back(e);
        }
        return t;
    }

    // Writes into folder: each archive and manifest.ab `lead` bytes into its file, the
    // platform manifest at offset 0.
    void Write(const std::string& folder, uint64_t lead = 8,
               const std::string& platform = "Android") const {
        WriteWith(folder, Tables(), lead, platform);
    }

    // Only manifest.ab comes from `tables`; the archives and the platform manifest are still made
    // from `archives`, so edits to the tables do not reach them.
    void WriteWith(const std::string& folder, const eng::AssetTables& tables, uint64_t lead = 8,
                   const std::string& platform = "Android") const {
        // Filled for the whole set first, as the loop below looks up owners in archives it has not
        // written yet.
        std::map<std::string, std::string> archiveOf;
        for (auto& a : archives)
            for (auto& asset : a.assets) archiveOf[asset.path] = a.name;
        eng::ArchiveManifest manifest;
        std::string error;
        for (auto& a : archives) {
            eng::ArchiveWriter w;
            std::vector<std::string> deps = a.deps;
            for (auto& asset : a.assets) {
                w.Add(asset.path, asset.kind, asset.data, asset.settings);
                for (auto& d : asset.deps) {
                    const std::string& other = archiveOf.at(d);
                    // Leaves out the archive itself and names already listed. If A is given {B}
                    // and two of its assets need assets in B, the list stays {B}.
                    if (other != a.name && std::find(deps.begin(), deps.end(), other) == deps.end())
                        deps.push_back(other);
                }
            }
            w.WriteFile(folder + "/" + a.name, lead, error);
            manifest.archives.emplace_back(a.name, deps);
        }
        tables.ManifestArchive().WriteFile(folder + "/manifest.ab", lead, error);
        eng::ArchiveWriter p;
        p.Add(eng::kManifestObjectName, eng::AssetKind::Manifest, manifest.Encode());
        p.WriteFile(folder + "/" + platform, 0, error);
    }
};

}  // namespace testsupport
