#pragma once
// Writes archives (Archive.h), the platform manifest archive and the three asset tables
// of "manifest.ab". Used by the packer and by tests that build archive sets.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"

namespace eng {

// Names under which "manifest.ab" holds its three tables.
inline constexpr const char* kResourceTableName = "Assets/Temp/Resource.bytes";
inline constexpr const char* kBundleTableName = "Assets/Temp/Bundle.bytes";
inline constexpr const char* kDependencyTableName = "Assets/Temp/Dependency.bytes";
// The platform manifest's only object.
inline constexpr const char* kManifestObjectName = "AssetBundleManifest";
// Ordinary archives sit this many bytes into their file.
constexpr uint64_t kArchiveLeadBytes = 8;

class ArchiveWriter {
public:
    // settings: a JSON object's text, or empty.
    void Add(std::string name, AssetKind kind, std::vector<uint8_t> data,
             std::string settings = {});
    void SetScene(bool scene) { scene_ = scene; }
    size_t count() const { return objects_.size(); }

    // The archive's bytes. Names must be unique and not empty (checked by the packer).
    std::vector<uint8_t> Build() const;
    // Writes lead bytes (the 8-byte prefix when leadBytes is 8, zeros beyond) and then the
    // archive, through a temporary file renamed into place.
    bool WriteFile(const std::string& path, uint64_t leadBytes, std::string& error) const;

private:
    struct Object {
        std::string name;
        AssetKind kind;
        std::vector<uint8_t> data;
        std::string settings;
    };
    std::vector<Object> objects_;
    bool scene_ = false;
};

// The 8 bytes before an ordinary archive: "VMPK" and the archive's length (u32, or
// 0xFFFFFFFF when longer). The reader never looks at them.
std::vector<uint8_t> ArchiveLeadBytes(uint64_t archiveSize);

// Writes bytes to a file through a temporary file renamed into place.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& error);

// The asset path table, the archive table and the dependency table. Indices are
// positions in `paths`.
struct AssetTables {
    struct Archive {
        std::string name;
        std::vector<uint16_t> assets;
    };
    struct Dependency {
        uint16_t asset = 0;
        std::vector<uint16_t> needs;
    };
    std::vector<std::string> paths;
    std::vector<Archive> archives;
    std::vector<Dependency> dependencies;

    std::vector<uint8_t> EncodeResource() const;
    std::vector<uint8_t> EncodeBundle() const;
    std::vector<uint8_t> EncodeDependency() const;
    // "manifest.ab" holding the three tables.
    ArchiveWriter ManifestArchive() const;
};

}  // namespace eng
