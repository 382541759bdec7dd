/*
 * Looks up named byte blobs, first in a list held in memory and then in files below a root folder.
 * AddText and LoadText only convert between strings and bytes around Add and LoadBytes, so text
 * and binary resources share one store and one search order.
 */
#include "engine/core/BuiltinResources.h"

#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

namespace eng {

bool BuiltinResources::IsSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The test is <= so that a trailing slash is seen: for "a/" the second pass starts at 2, the
    // size, finds an empty part and refuses the name.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

void BuiltinResources::Add(const std::string& name, std::vector<uint8_t> bytes) {
    for (auto& [n, b] : memory_)
        if (n == name) {
            b = std::move(bytes);
            return;
        }
    memory_.emplace_back(name, std::move(bytes));
}

void BuiltinResources::AddText(const std::string& name, const std::string& text) {
    Add(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::optional<std::vector<uint8_t>> BuiltinResources::LoadBytes(const std::string& name) const {
    for (auto& [n, b] : memory_)
        if (n == name) return b;
    // Checked only after the memory lookup, so an added resource may bear a name that would be
    // refused as a path.
    if (!IsSafeName(name)) {
        Log::Warning("BuiltinResources: refused resource name \"" + name + "\"");
        return std::nullopt;
    }
    if (root_.empty()) return std::nullopt;
    for (const char* ext : {".bytes", ".json", ".txt", ""}) {
        std::ifstream in(root_ + "/" + name + ext, std::ios::binary);
        if (!in) continue;
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    return std::nullopt;
}

std::optional<std::string> BuiltinResources::LoadText(const std::string& name) const {
    auto b = LoadBytes(name);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

}  // namespace eng
