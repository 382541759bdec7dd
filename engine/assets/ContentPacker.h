#pragma once
// Packs a content layout into the packaged data folder:
//   <out>/AssetBundle/<platform>/<archive>     8 lead bytes, then the archive
//   <out>/AssetBundle/<platform>/manifest.ab   8 lead bytes, then the three asset tables
//   <out>/AssetBundle/<platform>/<platform>    the platform manifest archive, at offset 0
// Files left in that folder by an earlier run and not written now are removed.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentLayout.h"

namespace eng {

inline constexpr const char* kManifestArchiveName = "manifest.ab";

struct PackOptions {
    std::vector<std::string> contentRoots;
    std::string outDir;  // the packaged data folder
    std::string platform = "Android";
    // Checks one asset as the game would read it (the bytes as they will be stored); false,
    // with `error` filled, refuses the content. None: only the packer's own checks.
    std::function<bool(const ContentAsset& asset, const std::vector<uint8_t>& bytes,
                       std::string& error)>
        check;
};

struct PackReport {
    std::vector<std::string> errors;
    std::vector<std::string> written;  // files written, in order
    size_t assets = 0;
};

// Returns false, with the reasons in the report, when the layout is refused or a file
// cannot be read or written. Pictures are checked to decode before anything is written.
bool PackContent(const PackOptions& options, PackReport& report);

// The archive folder of a packaged data folder: "<out>/AssetBundle/<platform>".
std::string ArchiveFolder(const std::string& outDir, const std::string& platform);

}  // namespace eng
