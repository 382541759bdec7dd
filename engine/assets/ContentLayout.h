#pragma once
// The authored side of the archives: rule files named "bundle.json" anywhere under a
// content folder say which source files become which assets of which archive. The packer
// turns a layout into the packaged archive folder; editor runs read the same sources
// loose. The rule file format is described in tools/pack/README.md.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"

namespace eng {

inline constexpr const char* kRuleFileName = "bundle.json";

struct ContentAsset {
    std::string path;    // the asset path ("Assets/Marquetta/...png")
    std::string source;  // the source file
    AssetKind kind = AssetKind::Bytes;
    nlohmann::json settings = nlohmann::json::object();
    std::vector<std::string> dependencies;  // asset paths, in order
    std::string ruleFile;
};

struct ContentArchive {
    std::string name;
    std::vector<ContentAsset> assets;
    std::vector<std::string> dependencies;  // declared and derived archive names, in order
    std::vector<std::string> ruleFiles;
};

class ContentLayout {
public:
    // Reads every rule file under the roots (in root order, files sorted by path) and checks
    // the whole: safe archive and asset paths, sources that exist inside the tree, no asset
    // path packed twice, every dependency known, no dependency cycle among assets or
    // archives. Nothing, with every problem in `errors`, when anything is wrong.
    static std::optional<ContentLayout> Load(const std::vector<std::string>& roots,
                                             std::vector<std::string>& errors,
                                             const std::vector<std::string>& reservedNames = {});

    const std::vector<ContentArchive>& archives() const { return archives_; }
    const ContentAsset* Find(const std::string& assetPath) const;
    const ContentArchive* ArchiveOf(const std::string& assetPath) const;

private:
    std::vector<ContentArchive> archives_;                     // sorted by name
    std::map<std::string, std::pair<size_t, size_t>> byPath_;  // archive, asset
};

// An asset path: "Assets/" then segments without "." or "..", with an extension.
bool IsValidAssetPath(const std::string& path);

}  // namespace eng
