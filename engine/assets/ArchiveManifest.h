#pragma once
// The platform manifest: every archive's direct dependencies, by archive name. It is the
// first object of the platform manifest archive (kind Manifest).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"

namespace eng {

// An archive name is a plain file name in the archive folder: not empty, no "/" or "\",
// no "..", no control characters.
bool IsSafeArchiveName(std::string_view name);

class ArchiveManifest final : public Asset {
public:
    // In the order written.
    std::vector<std::pair<std::string, std::vector<std::string>>> archives;

    std::vector<std::string> GetAllAssetBundles() const;
    // Nothing for an archive it does not list.
    std::vector<std::string> GetDirectDependencies(std::string_view archive) const;

    std::vector<uint8_t> Encode() const;
    // Nothing, with `error` filled, for damaged data, an unsafe name or a name listed twice.
    static std::shared_ptr<ArchiveManifest> Decode(const std::vector<uint8_t>& bytes,
                                                   std::string& error);
};

}  // namespace eng
