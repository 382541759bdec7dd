/*
 * Turns a content layout into the archive files of one platform, in two phases split by a single
 * error test. The first numbers the assets, then reads, converts and checks their sources and
 * hands the bytes to in-memory writers, collecting problems as it goes. The second runs only when
 * there were none: it writes the content archives, then the table archive, then the platform
 * manifest, and last removes files it did not write. Writers are matched to archives by position,
 * so both phases must walk the layout in the same order.
 */
#include "engine/assets/ContentPacker.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unordered_map>

#include "engine/assets/ArchiveManifest.h"
#include "engine/assets/ArchiveWriter.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/JsonText.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A JSON source (templates, skeletons, controllers, materials) must be JSON the game can
// read: within the nesting bound, and no number past what a float holds.
bool CheckJsonSource(const std::vector<uint8_t>& bytes, std::string& error) {
    std::string text(bytes.begin(), bytes.end());
    std::optional<nlohmann::json> doc = ParseJson(text, &error);
    if (!doc) {
        error = "not valid JSON: " + error;
        return false;
    }
    // Walks the tree with an explicit list of pointers into doc, which stays alive and unchanged
    // meanwhile. Only numbers parsed as floating point are tested: 1e39 fits a double but is past
    // a float's limit of about 3.4e38, while an integer such as 7 is passed over.
    std::vector<const nlohmann::json*> todo{&*doc};
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        if (j->is_number_float() && !JsonFloat(*j)) {
            error = "a number out of range: " + j->dump();
            return false;
        }
        if (j->is_structured())
            for (const auto& child : *j) todo.push_back(&child);
    }
    return true;
}

bool EndsWith(const std::string& s, const char* tail) {
    // The length test comes first because s.size() - n would wrap for a string shorter than the
    // tail. Case counts: "a.JSON" does not end with ".json".
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

std::string ArchiveFolder(const std::string& outDir, const std::string& platform) {
    return outDir + "/AssetBundle/" + platform;
}

bool PackContent(const PackOptions& options, PackReport& report) {
    // The platform name becomes both a folder and a file inside it, so it must not carry a path of
    // its own.
    if (!IsSafeArchiveName(options.platform)) {
        report.errors.push_back("platform name \"" + options.platform +
                                "\" must be a plain file name");
        return false;
    }
    // The platform manifest and the table archive are written into the same folder as the content
    // archives, so their two names are passed as reserved.
    auto layout = ContentLayout::Load(options.contentRoots, report.errors,
                                      {options.platform, kManifestArchiveName});
    if (!layout) return false;

    // Read every source first, so a broken file stops the run before anything is replaced.
    std::vector<ArchiveWriter> writers(layout->archives().size());
    AssetTables tables;
    // Every asset gets its index before any archive is filled, because a dependency may point into
    // a later archive. With archives of 2 and 3 assets, the second archive's first asset is index
    // 2, which is also its position in tables.paths.
    std::unordered_map<std::string, uint16_t> indexOf;
    for (auto& a : layout->archives())
        for (auto& asset : a.assets) {
            indexOf[asset.path] = static_cast<uint16_t>(tables.paths.size());
            tables.paths.push_back(asset.path);
        }
    for (size_t i = 0; i < layout->archives().size(); ++i) {
        const ContentArchive& a = layout->archives()[i];
        AssetTables::Archive entry{a.name, {}};
        for (auto& asset : a.assets) {
            std::vector<uint8_t> bytes;
            // A bad source is recorded and skipped rather than ending the run, so one run reports
            // the problems of all assets.
            if (!ReadFile(asset.source, bytes)) {
                report.errors.push_back(asset.ruleFile + ": source " + asset.source +
                                        " cannot be read");
                continue;
            }
            if (asset.kind == AssetKind::Image && asset.source.size() > 4 &&
                asset.source.compare(asset.source.size() - 4, 4, ".svg") == 0) {
                // Authored vector art ships as PNG.
                std::string error;
                auto drawn = RasterizeSvg(bytes, error);
                std::optional<std::vector<uint8_t>> png;
                if (drawn) png = EncodePng(*drawn, error);
                if (!png) {
                    report.errors.push_back(asset.ruleFile + ": source " + asset.source + " of \"" +
                                            asset.path + "\": " + error);
                    continue;
                }
                // From here on the bytes are the PNG, so the decode test, options.check and the
                // archive all see what the game will read, not the SVG.
                bytes = std::move(*png);
            }
            if (EndsWith(asset.source, ".json")) {
                std::string error;
                if (!CheckJsonSource(bytes, error)) {
                    report.errors.push_back(asset.ruleFile + ": source " + asset.source + " of \"" +
                                            asset.path + "\": " + error);
                    continue;
                }
            }
            if (asset.kind == AssetKind::Image) {
                std::string error;
                // The decoded texture is thrown away; only whether decoding works matters here.
                if (!DecodeImage(bytes, error)) {
                    report.errors.push_back(asset.ruleFile + ": source " + asset.source + " of \"" +
                                            asset.path + "\": " + error);
                    continue;
                }
            }
            if (options.check) {
                std::string error;
                if (!options.check(asset, bytes, error)) {
                    report.errors.push_back(asset.ruleFile + ": source " + asset.source + " of \"" +
                                            asset.path + "\": " + error);
                    continue;
                }
            }
            // The bytes are moved away here, so every check that reads them has to come before.
            // Empty settings are stored as an empty string, not as "{}".
            writers[i].Add(asset.path, asset.kind, std::move(bytes),
                           asset.settings.empty() ? std::string() : asset.settings.dump());
            entry.assets.push_back(indexOf[asset.path]);
            if (!asset.dependencies.empty()) {
                AssetTables::Dependency d{indexOf[asset.path], {}};
                for (auto& dep : asset.dependencies) d.needs.push_back(indexOf.at(dep));
                tables.dependencies.push_back(std::move(d));
            }
            ++report.assets;
        }
        tables.archives.push_back(std::move(entry));
    }
    // The whole error list is tested, so a report must come in without errors from an earlier run
    // or the pack stops here.
    if (!report.errors.empty()) return false;

    const std::string folder = ArchiveFolder(options.outDir, options.platform);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        report.errors.push_back(folder + ": cannot be created: " + ec.message());
        return false;
    }
    std::set<std::string> keep;
    // Writes one archive and records its name in keep, which later shields it from the cleanup. A
    // failure makes PackContent return before the cleanup is reached.
    auto write = [&](const std::string& name, const ArchiveWriter& w, uint64_t lead) {
        std::string path = folder + "/" + name;
        std::string error;
        if (!w.WriteFile(path, lead, error)) {
            report.errors.push_back(error);
            return false;
        }
        keep.insert(name);
        report.written.push_back(path);
        return true;
    };
    ArchiveManifest manifest;
    for (size_t i = 0; i < layout->archives().size(); ++i) {
        const ContentArchive& a = layout->archives()[i];
        if (!write(a.name, writers[i], kArchiveLeadBytes)) return false;
        manifest.archives.emplace_back(a.name, a.dependencies);
    }
    manifest.archives.emplace_back(kManifestArchiveName, std::vector<std::string>{});
    if (!write(kManifestArchiveName, tables.ManifestArchive(), kArchiveLeadBytes)) return false;
    // Written last, once the manifest lists every content archive and the table archive. It does
    // not list itself, and it has no lead bytes.
    ArchiveWriter platform;
    platform.Add(kManifestObjectName, AssetKind::Manifest, manifest.Encode());
    if (!write(options.platform, platform, 0)) return false;

    for (auto& de : fs::directory_iterator(folder, ec)) {
        std::string name = de.path().filename().string();
        // Only regular files go; subfolders stay. A removal that fails ends up in ec and does not
        // fail the pack.
        if (!keep.count(name) && de.is_regular_file()) fs::remove(de.path(), ec);
    }
    return true;
}

}  // namespace eng
