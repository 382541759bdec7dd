// "manifest.ab" from outside: the archive, then its three tables.
#include <unordered_map>

#include "engine/assets/Archive.h"
#include "engine/assets/ArchiveManifest.h"
#include "fuzz/FuzzSupport.h"
#include "game/resources/ManifestTables.h"
#include "game/resources/ResourceError.h"

namespace {
// Gives a copy of the named object's bytes. A null asset or one of another type makes the
// dynamic_cast null, and the answer is an empty vector.
std::vector<uint8_t> Object(eng::Archive& archive, const char* name) {
    auto asset = archive.LoadAsset(name, eng::AssetType::Any);
    auto* raw = dynamic_cast<eng::BytesAsset*>(asset.get());
    return raw ? raw->bytes : std::vector<uint8_t>();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    // The manifest decoder gets the whole input from byte 0, apart from the archive below.
    eng::ArchiveManifest::Decode(fuzz::Bytes(data, size), error);
    // The offset never passes the end: 7 bytes open at 0, 8 bytes open at 8.
    auto archive = eng::Archive::OpenMemory(fuzz::Bytes(data, size), size >= 8 ? 8 : 0, "fuzz");
    if (!archive) return 0;
    std::unordered_map<std::string, std::string> assetToBundle;
    std::unordered_map<std::string, std::vector<std::string>> dependencies;
    // Only ResourceError is expected; any other exception escapes and counts as a finding.
    try {
        ManifestTables::Read(Object(*archive, "Assets/Temp/Resource.bytes"),
                             Object(*archive, "Assets/Temp/Bundle.bytes"),
                             Object(*archive, "Assets/Temp/Dependency.bytes"), assetToBundle,
                             dependencies);
    } catch (const ResourceError&) {
        // The reader's own answer to damaged tables.
    }
    return 0;
}
