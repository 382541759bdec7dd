#pragma once
// The three tables of "manifest.ab": asset paths, archive contents and dependencies.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ManifestTables {
public:
    // Reads the tables front to back. Throws ResourceError at the first inconsistency (an
    // index past the path table, an asset path listed twice, a truncated table, an archive
    // name that is not a plain file name); the maps are filled only when all three read.
    static void Read(const std::vector<uint8_t>& resourceTable,
                     const std::vector<uint8_t>& bundleTable,
                     const std::vector<uint8_t>& dependencyTable,
                     std::unordered_map<std::string, std::string>& assetToBundle,
                     std::unordered_map<std::string, std::vector<std::string>>& assetDependencies);
};
