/*
 * Turns the JSON rule files found under the content folders into a checked list of archives and
 * the assets each one packs. Builder reads the rule files one by one and gathers archives by name;
 * Load then indexes all assets by path, checks dependencies, derives archive dependencies from
 * asset ones and looks for cycles. That order matters, because a rule file may refer to assets and
 * archives that a later one defines. Problems are collected as texts rather than stopping at the
 * first, and a single new one makes Load return nothing.
 */
#include "engine/assets/ContentLayout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/assets/ArchiveManifest.h"
#include "engine/core/JsonText.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Applies to the assets of one archive, to all assets together and to the archives; the
// dependencies of one asset may number one less.
constexpr size_t kMaxTableEntries = 65535;

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 0x7F.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A path inside the tree: relative, "/"-separated, no "." or ".." segments.
bool IsSafeRelative(const std::string& p) {
    // Backslashes are refused outright, since Windows would treat them as separators and the
    // segment check below splits only at "/".
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    std::stringstream ss(p);
    std::string seg;
    while (std::getline(ss, seg, '/'))
        if (seg.empty() || seg == "." || seg == "..") return false;
    // getline yields no empty segment after a final "/", so "a/b/" passes the loop and has to be
    // caught here.
    return p.back() != '/';
}

bool ReadText(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Swaps the last extension of the file name, or appends `ext` when there is none. With ".png",
// "a/b.psd" gives "a/b.png"; "v1.2/readme" gives "v1.2/readme.png" because its dot belongs to a
// folder; "a/.x" gives "a/.x.png" because a leading dot starts a name, not an extension.
std::string ReplaceExtension(const std::string& rel, const std::string& ext) {
    if (ext.empty()) return rel;
    size_t slash = rel.find_last_of('/');
    size_t dot = rel.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
        dot != (slash == std::string::npos ? 0 : slash + 1))
        return rel.substr(0, dot) + ext;
    return rel + ext;
}

// State shared by all rule files of one Load. Archives sit in a map ordered by name, so the final
// archive order does not depend on which file mentions one first.
struct Builder {
    std::vector<std::string>& errors;
    std::set<std::string> reserved;
    std::map<std::string, ContentArchive> archives;
    // Kept apart from the archives until every rule file is read, because only then can Load tell
    // whether a named archive exists.
    std::map<std::string, std::vector<std::string>> declaredArchiveDeps;
    std::unordered_map<std::string, const ContentAsset*> seen;  // filled after collection
    // Asset path to the rule file and source that claimed it first, across all archives, so that a
    // duplicate can name both sides.
    std::unordered_map<std::string, std::pair<std::string, std::string>> firstSeen;

    void Error(const std::string& file, const std::string& text) {
        errors.push_back(file + ": " + text);
    }

    // A missing key counts as an empty list and succeeds. On a bad element `out` may already hold
    // the ones before it, so callers must not use it after false.
    bool StringList(const nlohmann::json& j, const char* key, const std::string& file,
                    std::vector<std::string>& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_array()) {
            Error(file, std::string("\"") + key + "\" must be a list of texts");
            return false;
        }
        for (auto& v : *it) {
            if (!v.is_string()) {
                Error(file, std::string("\"") + key + "\" must be a list of texts");
                return false;
            }
            out.push_back(v.get<std::string>());
        }
        return true;
    }

    // Settles the kind in order of precedence: the entry's own "kind", then the folder's, then the
    // extension of the asset path. A "kind" that is present but wrong is an error and does not
    // fall through to the others.
    bool KindOf(const nlohmann::json& j, const std::string& path, const std::string& file,
                std::optional<AssetKind> folderKind, AssetKind& kind) {
        if (auto it = j.find("kind"); it != j.end()) {
            auto k = it->is_string() ? AssetKindFromName(it->get<std::string>()) : std::nullopt;
            // Manifest is a real kind but not one that a rule file may ask for, so it is refused
            // like an unknown name.
            if (!k || *k == AssetKind::Manifest) {
                Error(file, "\"" + path + "\" has an unknown kind " + it->dump());
                return false;
            }
            kind = *k;
            return true;
        }
        if (folderKind) {
            kind = *folderKind;
            return true;
        }
        auto k = AssetKindFromExtension(path);
        if (!k) {
            Error(file,
                  "the kind of \"" + path + "\" cannot be told from its extension; give \"kind\"");
            return false;
        }
        kind = *k;
        return true;
    }

    void AddAsset(ContentArchive& archive, ContentAsset asset) {
        // emplace leaves an existing entry alone, so the first claim stays on record and a third
        // duplicate is still reported against it.
        auto [it, fresh] =
            firstSeen.emplace(asset.path, std::make_pair(asset.ruleFile, asset.source));
        if (!fresh) {
            errors.push_back("duplicate asset path \"" + asset.path + "\": packed by " +
                             it->second.first + " (source " + it->second.second + ") and by " +
                             asset.ruleFile + " (source " + asset.source + ")");
            return;
        }
        archive.assets.push_back(std::move(asset));
    }

    // Reads one entry of "assets". Each check reports and returns at the first problem, so the
    // asset reaches the archive only when the whole entry is good.
    void ReadAsset(ContentArchive& archive, const nlohmann::json& a, const fs::path& dir,
                   const std::string& file) {
        if (!a.is_object() || !a.contains("path") || !a["path"].is_string() ||
            !a.contains("source") || !a["source"].is_string()) {
            Error(file, "each asset needs \"path\" and \"source\" texts");
            return;
        }
        ContentAsset asset;
        asset.path = a["path"].get<std::string>();
        asset.ruleFile = file;
        std::string source = a["source"].get<std::string>();
        if (!IsValidAssetPath(asset.path)) {
            Error(file,
                  "\"" + asset.path + "\" is not an asset path (\"Assets/...\" with an extension)");
            return;
        }
        if (!IsSafeRelative(source)) {
            Error(file, "source \"" + source + "\" must be a path inside the rule file's folder");
            return;
        }
        fs::path src = dir / source;
        asset.source = src.string();
        // With an error code the file query reports failure instead of throwing, so an unreadable
        // path ends up in the same error text as a missing one.
        std::error_code ec;
        if (!fs::is_regular_file(src, ec)) {
            Error(file, "source " + asset.source + " of \"" + asset.path + "\" does not exist");
            return;
        }
        if (!KindOf(a, asset.path, file, std::nullopt, asset.kind)) return;
        if (auto s = a.find("settings"); s != a.end()) {
            if (!s->is_object()) {
                Error(file, "\"settings\" of \"" + asset.path + "\" must be an object");
                return;
            }
            asset.settings = *s;
        }
        if (!StringList(a, "dependencies", file, asset.dependencies)) return;
        AddAsset(archive, std::move(asset));
    }

    // Expands one entry of "folders" into an asset per matching file. The options are all checked
    // before the disk is walked, so a bad entry gives one error rather than one per file.
    void ReadFolder(ContentArchive& archive, const nlohmann::json& f, const fs::path& dir,
                    const std::string& file) {
        if (!f.is_object() || !f.contains("path") || !f["path"].is_string() ||
            !f.contains("source") || !f["source"].is_string()) {
            Error(file, "each folder needs \"path\" and \"source\" texts");
            return;
        }
        std::string prefix = f["path"].get<std::string>();
        std::string source = f["source"].get<std::string>();
        // "." stands for the rule file's own folder; it needs its own test because IsSafeRelative
        // refuses that segment.
        if (!IsSafeRelative(source) && source != ".") {
            Error(file, "folder \"" + source + "\" must be a path inside the rule file's folder");
            return;
        }
        // Adds a harmless file name so that the asset path check judges the prefix alone:
        // "Assets/UI" passes as "Assets/UI/x.x", while "Assets/UI/" fails on the empty segment.
        if (!IsValidAssetPath(prefix + "/x.x")) {
            Error(file, "\"" + prefix + "\" is not an asset folder (\"Assets/...\")");
            return;
        }
        std::string ext;
        if (auto e = f.find("extension"); e != f.end()) {
            if (!e->is_string() || e->get<std::string>().size() < 2 ||
                e->get<std::string>()[0] != '.') {
                Error(file, "\"extension\" must be a text such as \".png\"");
                return;
            }
            ext = e->get<std::string>();
        }
        std::vector<std::string> match;
        if (!StringList(f, "match", file, match)) return;
        // Both sides of the comparison are lowercased, so ".PNG" also matches "icon.png". Entries
        // need their dot, because the extension they are compared with has one.
        for (auto& m : match) m = Lower(m);
        bool recursive = f.value("recursive", false);
        std::optional<AssetKind> kind;
        if (f.contains("kind")) {
            AssetKind k{};
            // "kind" is known to be present, so the extension is not consulted here and the prefix
            // only serves the error text.
            if (!KindOf(f, prefix, file, std::nullopt, k)) return;
            kind = k;
        }
        nlohmann::json settings = nlohmann::json::object();
        if (auto s = f.find("settings"); s != f.end()) {
            if (!s->is_object()) {
                Error(file, "\"settings\" of folder \"" + source + "\" must be an object");
                return;
            }
            settings = *s;
        }
        std::vector<std::string> deps;
        if (!StringList(f, "dependencies", file, deps)) return;

        fs::path root = source == "." ? dir : dir / source;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) {
            Error(file, "folder " + root.string() + " does not exist");
            return;
        }
        std::vector<std::string> files;
        auto take = [&](const fs::directory_entry& de) {
            if (!de.is_regular_file()) return;
            std::string name = de.path().filename().string();
            // The rule file may lie in the folder it describes and must not be packed as content;
            // names starting with a dot are skipped as well.
            if (name == kRuleFileName || name[0] == '.') return;
            // An empty match list takes every file.
            if (!match.empty() && std::find(match.begin(), match.end(),
                                            Lower(de.path().extension().string())) == match.end())
                return;
            // Stored relative to the root and with "/" on every platform, since this text becomes
            // the tail of the asset path.
            files.push_back(fs::relative(de.path(), root).generic_string());
        };
        if (recursive) {
            for (auto it = fs::recursive_directory_iterator(root, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                if (it->is_directory() && it->path().filename().string()[0] == '.') {
                    // Without this the iterator would still go down into the dot folder;
                    // `continue` alone skips just the entry itself.
                    it.disable_recursion_pending();
                    continue;
                }
                take(*it);
            }
        } else {
            for (auto& de : fs::directory_iterator(root, ec)) take(de);
        }
        // Directory order is unspecified. Sorting makes the asset order, and which of two
        // duplicates counts as first, the same on each run.
        std::sort(files.begin(), files.end());
        for (auto& rel : files) {
            ContentAsset asset;
            // Prefix "Assets/UI", file "icons/a.psd" and extension ".png" give
            // "Assets/UI/icons/a.png". An "icons/a.tga" beside it would give the same path and be
            // reported as a duplicate.
            asset.path = prefix + "/" + ReplaceExtension(rel, ext);
            asset.source = (root / rel).string();
            asset.ruleFile = file;
            if (!IsValidAssetPath(asset.path)) {
                Error(file, "file " + asset.source + " gives \"" + asset.path +
                                "\", which is not an asset path");
                continue;
            }
            // A file in a folder has no entry of its own, so an empty object makes KindOf go
            // straight to the folder's kind and then to the extension.
            nlohmann::json none = nlohmann::json::object();
            if (!KindOf(none, asset.path, file, kind, asset.kind)) continue;
            asset.settings = settings;
            // Every file gets the full list. If the list names an asset made from this same
            // folder, that asset depends on itself and is reported as a cycle.
            asset.dependencies = deps;
            AddAsset(archive, std::move(asset));
        }
    }

    // Reads one rule file into the shared archives. A broken file is given up as a whole, while a
    // broken archive entry is skipped and the ones after it are still read, so one run shows as
    // many errors as possible.
    void ReadRuleFile(const fs::path& p) {
        const std::string file = p.string();
        std::string text;
        if (!ReadText(p, text)) {
            Error(file, "cannot be read");
            return;
        }
        nlohmann::json j = ParseJsonOrDiscarded(text);
        if (j.is_discarded()) {
            Error(file, "is not valid JSON");
            return;
        }
        if (!j.is_object() || !j.contains("archives") || !j["archives"].is_array()) {
            Error(file, "needs an \"archives\" list");
            return;
        }
        for (auto& a : j["archives"]) {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
                Error(file, "each archive needs a \"name\" text");
                continue;
            }
            std::string name = a["name"].get<std::string>();
            if (!IsSafeArchiveName(name)) {
                Error(file, "archive name \"" + name +
                                "\" must be a plain file name (no \"/\" or \"..\")");
                continue;
            }
            if (reserved.count(name)) {
                Error(file, "archive name \"" + name + "\" is reserved for the packer's own files");
                continue;
            }
            // Creates the archive or finds the one an earlier entry made: several rule files may
            // add to the same archive, and each is listed once in ruleFiles.
            ContentArchive& archive = archives[name];
            archive.name = name;
            if (std::find(archive.ruleFiles.begin(), archive.ruleFiles.end(), file) ==
                archive.ruleFiles.end())
                archive.ruleFiles.push_back(file);
            std::vector<std::string> deps;
            if (StringList(a, "dependencies", file, deps)) {
                for (auto& d : deps) {
                    if (!IsSafeArchiveName(d)) {
                        Error(file, "archive \"" + name + "\" depends on \"" + d +
                                        "\", which is not a plain file name");
                        continue;
                    }
                    // Only the form of the name is checked here; whether such an archive exists is
                    // left to Load.
                    declaredArchiveDeps[name].push_back(d);
                }
            }
            // Single assets come before folders, so they are first in the archive and a folder
            // file with the same path is the one reported as the duplicate.
            if (auto it = a.find("assets"); it != a.end()) {
                if (!it->is_array())
                    Error(file, "\"assets\" of \"" + name + "\" must be a list");
                else
                    for (auto& asset : *it) ReadAsset(archive, asset, p.parent_path(), file);
            }
            if (auto it = a.find("folders"); it != a.end()) {
                if (!it->is_array())
                    Error(file, "\"folders\" of \"" + name + "\" must be a list");
                else
                    for (auto& folder : *it) ReadFolder(archive, folder, p.parent_path(), file);
            }
        }
    }
};

// Depth-first search for cycles; reports each one found as the chain of nodes.
void FindCycles(const std::vector<std::string>& nodes,
                const std::function<std::vector<std::string>(const std::string&)>& edges,
                const std::function<void(const std::vector<std::string>&)>& report) {
    // A node on the stack that is met again closes a cycle, while a finished node is not entered
    // twice. Any graph with a cycle gets at least one report, though not every loop through shared
    // nodes is listed.
    std::unordered_map<std::string, int> state;  // 0 new, 1 on the stack, 2 done
    std::vector<std::string> stack;
    std::function<void(const std::string&)> visit = [&](const std::string& n) {
        state[n] = 1;
        stack.push_back(n);
        for (auto& m : edges(n)) {
            int s = state[m];
            if (s == 1) {
                // The chain starts where the repeated node sits on the stack. For x -> a -> b -> a
                // the stack is x, a, b, so the report is a, b, a without x.
                auto from = std::find(stack.begin(), stack.end(), m);
                std::vector<std::string> cycle(from, stack.end());
                cycle.push_back(m);
                report(cycle);
            } else if (s == 0) {
                visit(m);
            }
        }
        stack.pop_back();
        state[n] = 2;
    };
    for (auto& n : nodes)
        if (state[n] == 0) visit(n);
}

}  // namespace

bool IsValidAssetPath(const std::string& path) {
    if (path.rfind("Assets/", 0) != 0 || !IsSafeRelative(path)) return false;
    // Control characters are refused; the cast keeps bytes above 0x7F from turning negative and
    // being mistaken for them.
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // The file name needs at least one character on each side of its last dot: "Assets/a.b"
    // passes, "Assets/.b" and "Assets/a." do not. A dot in a folder name lies before the slash and
    // does not count. The "Assets/" test above guarantees that a slash is found.
    return dot != std::string::npos && dot > slash + 1 && dot + 1 < path.size();
}

std::optional<ContentLayout> ContentLayout::Load(const std::vector<std::string>& roots,
                                                 std::vector<std::string>& errors,
                                                 const std::vector<std::string>& reservedNames) {
    // The caller's list may already hold errors; only those added from here on decide the result.
    size_t errorsBefore = errors.size();
    Builder b{errors, {reservedNames.begin(), reservedNames.end()}, {}, {}, {}, {}};
    for (auto& r : roots) {
        std::error_code ec;
        if (!fs::is_directory(r, ec)) {
            errors.push_back(r + ": content folder does not exist");
            continue;
        }
        std::vector<fs::path> rules;
        for (auto it = fs::recursive_directory_iterator(r, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory() && it->path().filename().string()[0] == '.') {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file() && it->path().filename() == kRuleFileName)
                rules.push_back(it->path());
        }
        // Sorted within each root, while the roots keep the caller's order. Together they fix the
        // order in which assets are claimed.
        std::sort(rules.begin(), rules.end());
        for (auto& p : rules) b.ReadRuleFile(p);
    }

    ContentLayout layout;
    // The names survive in declaredArchiveDeps and in the moved archives; b.archives itself must
    // not be read after this.
    for (auto& [name, archive] : b.archives) layout.archives_.push_back(std::move(archive));
    for (size_t i = 0; i < layout.archives_.size(); ++i)
        for (size_t k = 0; k < layout.archives_[i].assets.size(); ++k)
            layout.byPath_[layout.archives_[i].assets[k].path] = {i, k};

    // Asset dependencies: known, and no cycle.
    std::vector<std::string> assetNodes;
    for (auto& a : layout.archives_)
        for (auto& asset : a.assets) {
            assetNodes.push_back(asset.path);
            for (auto& d : asset.dependencies)
                if (!layout.byPath_.count(d))
                    errors.push_back(asset.ruleFile + ": \"" + asset.path + "\" depends on \"" + d +
                                     "\", which no rule file packs");
        }
    auto describe = [&](const std::string& path) {
        const ContentAsset* a = layout.Find(path);
        return "\"" + path + "\" (" +
               (a ? a->ruleFile + ", source " + a->source : std::string("?")) + ")";
    };
    FindCycles(
        assetNodes,
        [&](const std::string& n) {
            std::vector<std::string> out;
            if (const ContentAsset* a = layout.Find(n))
                for (auto& d : a->dependencies)
                    if (layout.byPath_.count(d)) out.push_back(d);
            return out;
        },
        [&](const std::vector<std::string>& cycle) {
            std::string text = "dependency cycle: ";
            for (size_t i = 0; i < cycle.size(); ++i)
                text += (i ? " -> " : "") + describe(cycle[i]);
            errors.push_back(text);
        });

    // Archive dependencies: the declared ones, then those the assets imply, in order.
    std::map<std::string, size_t> archiveIndex;
    for (size_t i = 0; i < layout.archives_.size(); ++i) archiveIndex[layout.archives_[i].name] = i;
    for (auto& a : layout.archives_) {
        // Keeps the first mention of each archive and drops the archive itself, so assets that
        // depend on others in their own archive do not make it look cyclic.
        auto add = [&](const std::string& d) {
            if (d != a.name &&
                std::find(a.dependencies.begin(), a.dependencies.end(), d) == a.dependencies.end())
                a.dependencies.push_back(d);
        };
        // Indexing adds an empty list for an archive that declares nothing, so no separate lookup
        // is needed.
        for (auto& d : b.declaredArchiveDeps[a.name]) {
            if (!archiveIndex.count(d)) {
                // ruleFiles has at least one entry, because ReadRuleFile records the file whenever
                // it makes an archive.
                errors.push_back(a.ruleFiles.front() + ": archive \"" + a.name +
                                 "\" depends on archive \"" + d + "\", which no rule file makes");
                continue;
            }
            add(d);
        }
        // If an asset in "ui" depends on one in "shared", "ui" gains "shared" without the rule
        // file having to say so.
        for (auto& asset : a.assets)
            for (auto& d : asset.dependencies)
                if (auto it = layout.byPath_.find(d); it != layout.byPath_.end())
                    add(layout.archives_[it->second.first].name);
    }
    std::vector<std::string> archiveNodes;
    for (auto& a : layout.archives_) archiveNodes.push_back(a.name);
    // Runs after the implied dependencies are in, because archives can form a cycle where assets
    // do not: one asset in "ui" needs one in "shared", and a different asset in "shared" needs
    // another in "ui".
    FindCycles(
        archiveNodes,
        [&](const std::string& n) { return layout.archives_[archiveIndex[n]].dependencies; },
        [&](const std::vector<std::string>& cycle) {
            std::string text = "archive dependency cycle: ";
            for (size_t i = 0; i < cycle.size(); ++i) {
                const ContentArchive& a = layout.archives_[archiveIndex[cycle[i]]];
                text += (i ? " -> " : "") + ("\"" + a.name + "\" (");
                for (size_t k = 0; k < a.ruleFiles.size(); ++k)
                    text += (k ? ", " : "") + a.ruleFiles[k];
                text += ")";
            }
            errors.push_back(text);
        });

    size_t total = 0;
    for (auto& a : layout.archives_) {
        total += a.assets.size();
        // Exactly 65535 is still allowed.
        if (a.assets.size() > kMaxTableEntries)
            errors.push_back("archive \"" + a.name + "\" packs more than 65535 assets");
        for (auto& asset : a.assets)
            if (asset.dependencies.size() > kMaxTableEntries - 1)
                errors.push_back(asset.ruleFile + ": \"" + asset.path +
                                 "\" has more than 65534 dependencies");
    }
    if (total > kMaxTableEntries) errors.push_back("the content packs more than 65535 assets");
    if (layout.archives_.size() > kMaxTableEntries)
        errors.push_back("the content makes more than 65535 archives");

    if (errors.size() != errorsBefore) return std::nullopt;
    return layout;
}

// The pointer leads into this layout's own vectors, so it is good only while the layout lives and
// is not moved or assigned over; null means that no rule file packs the path.
const ContentAsset* ContentLayout::Find(const std::string& assetPath) const {
    auto it = byPath_.find(assetPath);
    return it == byPath_.end() ? nullptr : &archives_[it->second.first].assets[it->second.second];
}

const ContentArchive* ContentLayout::ArchiveOf(const std::string& assetPath) const {
    auto it = byPath_.find(assetPath);
    return it == byPath_.end() ? nullptr : &archives_[it->second.first];
}

}  // namespace eng
