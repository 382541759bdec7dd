/*
 * Converts the list of archives and their direct dependencies to and from a flat byte form, and
 * answers lookups on it. Encode writes a count, then for each archive its name, a dependency count
 * and the dependency names. Decode reads the same sequence, so the two must change together. Names
 * are checked in Decode, not in Encode.
 */
#include "engine/assets/ArchiveManifest.h"

#include <unordered_set>

#include "engine/assets/ByteIO.h"

namespace eng {

bool IsSafeArchiveName(std::string_view name) {
    // ".." is refused anywhere in the name, so "a..b" fails too.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast, count as
        // below 0x20 and rule out UTF-8 names.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::vector<std::string> ArchiveManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (auto& a : archives) out.push_back(a.first);
    return out;
}

std::vector<std::string> ArchiveManifest::GetDirectDependencies(std::string_view archive) const {
    // The match is exact and case-sensitive, and a dependency's own dependencies are not followed.
    for (auto& a : archives)
        if (a.first == archive) return a.second;
    return {};
}

std::vector<uint8_t> ArchiveManifest::Encode() const {
    ByteWriter w;
    w.U32(static_cast<uint32_t>(archives.size()));
    for (auto& [name, deps] : archives) {
        w.String(name);
        w.U32(static_cast<uint32_t>(deps.size()));
        for (auto& d : deps) w.String(d);
    }
    return w.Take();
}

std::shared_ptr<ArchiveManifest> ArchiveManifest::Decode(const std::vector<uint8_t>& bytes,
                                                         std::string& error) {
    ByteReader r(bytes);
    uint32_t count = 0;
    if (!r.U32(count)) {
        error = "the platform manifest is truncated";
        return nullptr;
    }
    auto m = std::make_shared<ArchiveManifest>();
    std::unordered_set<std::string> seen;
    // Nothing is reserved from count, so a huge count over short data just fails at the first
    // entry that cannot be read.
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        uint32_t n = 0;
        if (!r.String(name) || !r.U32(n)) {
            error = "the platform manifest is truncated at archive " + std::to_string(i);
            return nullptr;
        }
        if (!IsSafeArchiveName(name)) {
            error = "the platform manifest names an archive \"" + name +
                    "\" that is not a plain file name";
            return nullptr;
        }
        // The set takes a copy: name is still needed for the messages below and is moved into the
        // manifest last.
        if (!seen.insert(name).second) {
            error = "the platform manifest lists archive \"" + name + "\" twice";
            return nullptr;
        }
        std::vector<std::string> deps;
        for (uint32_t k = 0; k < n; ++k) {
            std::string d;
            if (!r.String(d)) {
                error =
                    "the platform manifest is truncated in the dependencies of \"" + name + "\"";
                return nullptr;
            }
            if (!IsSafeArchiveName(d)) {
                error = "archive \"" + name + "\" depends on \"" + d +
                        "\", which is not a plain file name";
                return nullptr;
            }
            deps.push_back(std::move(d));
        }
        m->archives.emplace_back(std::move(name), std::move(deps));
    }
    return m;
}

}  // namespace eng
