/*
 * Decodes three byte tables into two maps. The path table comes first because it gives each asset
 * path its index, and the other two refer to assets by that 16-bit index. The archive table then
 * yields path to archive name, and the dependency table yields path to a list of paths.
 */
#include "game/resources/ManifestTables.h"

#include "engine/assets/ArchiveManifest.h"
#include "engine/assets/ByteIO.h"
#include "game/resources/ResourceError.h"

namespace {

// Turns a short read into a ResourceError that names the table, the item being read and the byte
// position, so the reading code below needs no checks of its own.
class TableReader {
public:
    TableReader(const char* table, const std::vector<uint8_t>& bytes) : table_(table), r_(bytes) {}

    uint16_t U16(const char* what) {
        uint16_t v = 0;
        if (!r_.U16(v)) Truncated(what);
        return v;
    }
    std::string String(const char* what) {
        std::string s;
        if (!r_.String(s)) Truncated(what);
        return s;
    }
    // Public because Read also reports its own findings, such as bad indexes and duplicates, under
    // the table's name.
    [[noreturn]] void Fail(const std::string& text) const {
        throw ResourceError(std::string("manifest.ab: ") + table_ + ": " + text);
    }

private:
    [[noreturn]] void Truncated(const char* what) const {
        Fail(std::string("truncated (end of data) reading ") + what + " at byte " +
             std::to_string(r_.position()));
    }
    const char* table_;
    eng::ByteReader r_;
};

}  // namespace

void ManifestTables::Read(
    const std::vector<uint8_t>& resourceTable, const std::vector<uint8_t>& bundleTable,
    const std::vector<uint8_t>& dependencyTable,
    std::unordered_map<std::string, std::string>& assetToBundle,
    std::unordered_map<std::string, std::vector<std::string>>& assetDependencies) {
    TableReader res("Resource.bytes", resourceTable);
    const uint16_t n = res.U16("the path count");
    std::vector<std::string> paths;
    paths.reserve(n);
    // The 16-bit counter is enough: even with n at 65535, i reaches n before it could wrap.
    for (uint16_t i = 0; i < n; ++i) paths.push_back(res.String("an asset path"));

    TableReader bun("Bundle.bytes", bundleTable);
    // The reader is a parameter so that the error names the table holding the bad index. With 3
    // paths, indexes 0 to 2 pass and 3 throws. The returned reference stays valid because paths no
    // longer grows.
    auto pathAt = [&](TableReader& t, uint16_t index) -> const std::string& {
        if (index >= paths.size())
            t.Fail("asset index " + std::to_string(index) + " is past the end of the path table (" +
                   std::to_string(paths.size()) + " paths)");
        return paths[index];
    };
    std::unordered_map<std::string, std::string> toBundle;
    const uint16_t b = bun.U16("the archive count");
    for (uint16_t i = 0; i < b; ++i) {
        std::string name = bun.String("an archive name");
        // The name is later joined to a folder path (see Loader::BuildBundlePath), so it has to be
        // a bare file name.
        if (!eng::IsSafeArchiveName(name))
            bun.Fail("archive name \"" + name + "\" is not a plain file name");
        const uint16_t count = bun.U16("an asset count");
        for (uint16_t k = 0; k < count; ++k) {
            const std::string& path = pathAt(bun, bun.U16("an asset index"));
            // emplace leaves an existing entry alone, so on a clash it->second still names the
            // archive that listed the path first. The same path twice within one archive is caught
            // too.
            auto [it, fresh] = toBundle.emplace(path, name);
            if (!fresh)
                bun.Fail("duplicate key: \"" + path + "\" is listed in archive \"" + it->second +
                         "\" and in \"" + name + "\"");
        }
    }

    TableReader dep("Dependency.bytes", dependencyTable);
    std::unordered_map<std::string, std::vector<std::string>> deps;
    const uint16_t e = dep.U16("the entry count");
    for (uint16_t i = 0; i < e; ++i) {
        const uint16_t count = dep.U16("an index count");
        const std::string& asset = pathAt(dep, dep.U16("an asset index"));
        std::vector<std::string> list;
        // The count includes the asset itself, hence the start at 1: a count of 3 means the asset
        // index followed by two dependency indexes. Counts of 0 and 1 both give an empty list, and
        // the asset index is read in either case.
        for (int k = 1; k < count; ++k) list.push_back(pathAt(dep, dep.U16("a dependency index")));
        if (!deps.emplace(asset, std::move(list)).second)
            dep.Fail("duplicate key: \"" + asset + "\" is described by two entries");
    }

    // Both moves come after the last check, so a throw above leaves the caller's maps with their
    // former contents.
    assetToBundle = std::move(toBundle);
    assetDependencies = std::move(deps);
}
