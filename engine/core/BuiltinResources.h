#pragma once
// Data shipped inside the game and read by name (the config tables, the service-id
// settings): files under "<packaged data>/Resources/". A name is a relative path
// without extension; names that climb out of the folder are refused.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class BuiltinResources {
public:
    explicit BuiltinResources(std::string root = {}) : root_(std::move(root)) {}
    void SetRoot(std::string root) { root_ = std::move(root); }
    const std::string& root() const { return root_; }

    // The bytes of "<root>/<name>.bytes", ".json", ".txt" or "<name>" as it stands, first found.
    std::optional<std::vector<uint8_t>> LoadBytes(const std::string& name) const;
    std::optional<std::string> LoadText(const std::string& name) const;
    // Resources added in memory (tests) answer before files.
    void Add(const std::string& name, std::vector<uint8_t> bytes);
    void AddText(const std::string& name, const std::string& text);

    static bool IsSafeName(const std::string& name);

private:
    std::string root_;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> memory_;
};

}  // namespace eng
