/*
 * Serves assets by path from a content folder, using the packer's layout rules and SVG conversion.
 * Load reads the layout once per root, finds the asset, decodes its source and keeps the object; a
 * sprite request then builds a sprite on that kept texture. All of it lives in one State, which
 * Reset or a change of root replaces whole.
 */
#include "engine/assets/LooseAssets.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/ContentLayout.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"

namespace eng::LooseAssets {
namespace {

struct State {
    std::string root;
    std::optional<ContentLayout> layout;
    // Separate from layout, which is also empty after a failed read. This way broken rule files
    // are read and reported once, and later loads just return nothing until Reset or another root.
    bool loaded = false;
    std::unordered_map<std::string, std::shared_ptr<Asset>> main;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
};

State& Get() {
    static State s;
    eng::RunOnce([] { StaticReset::Register([] { Reset(); }); });
    return s;
}

}  // namespace

// Drops only the references held here; objects still held elsewhere live on, but the next Load
// makes new ones.
void Reset() {
    State& s = Get();
    s = State{};
}

std::shared_ptr<Asset> Load(const std::string& contentRoot, const std::string& assetPath,
                            AssetType type) {
    State& s = Get();
    // Kept objects belong to the old root, where the same path may mean another file, so they go
    // together with the layout.
    if (!s.loaded || s.root != contentRoot) {
        s = State{};
        s.root = contentRoot;
        s.loaded = true;
        std::vector<std::string> errors;
        s.layout = ContentLayout::Load({contentRoot}, errors);
        for (auto& e : errors) Log::Warning("LooseAssets: " + e);
    }
    if (!s.layout) return nullptr;
    const ContentAsset* a = s.layout->Find(assetPath);
    if (!a) {
        Log::Warning("LooseAssets: no rule file packs \"" + assetPath + "\"");
        return nullptr;
    }
    if (!KindAnswers(a->kind, type)) return nullptr;
    // An object marked unloaded is not handed out again; it is made anew and replaces the old
    // entry.
    if (type == AssetType::Sprite)
        if (auto it = s.sprites.find(assetPath); it != s.sprites.end() && !it->second->unloaded)
            return it->second;
    std::shared_ptr<Asset> obj;
    if (auto it = s.main.find(assetPath); it != s.main.end() && !it->second->unloaded)
        obj = it->second;
    if (!obj) {
        std::ifstream in(a->source, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        if (!in && !in.eof()) {
            Log::Warning("LooseAssets: cannot read " + a->source);
            return nullptr;
        }
        std::string error;
        // Going through PNG means the decoder below gets the same kind of bytes as from an
        // archive.
        if (a->kind == AssetKind::Image && a->source.ends_with(".svg")) {
            // Vector art is drawn as the packer draws it.
            auto drawn = RasterizeSvg(bytes, error);
            std::optional<std::vector<uint8_t>> png;
            if (drawn) png = EncodePng(*drawn, error);
            if (!png) {
                Log::Warning("LooseAssets: " + a->source + ": " + error);
                return nullptr;
            }
            bytes = std::move(*png);
        }
        obj = AssetDecoders::Decode(a->kind, DecodeInput{bytes, a->settings, a->path}, error);
        if (!obj) {
            Log::Warning("LooseAssets: " + a->source + ": " + error);
            return nullptr;
        }
        s.main[assetPath] = obj;
    }
    // The texture is already kept at this point, so asking for a sprite first and the texture
    // later gives the very texture the sprite was made from.
    if (type != AssetType::Sprite) return obj;
    auto tex = std::dynamic_pointer_cast<Texture>(obj);
    if (!tex) return nullptr;
    std::string warning;
    auto sprite = MakeSprite(tex, a->settings, warning);
    // A warning does not stop the load; the sprite is still named, kept and returned.
    if (!warning.empty()) Log::Warning("LooseAssets: sprite \"" + assetPath + "\": " + warning);
    sprite->name = AssetObjectName(assetPath);
    s.sprites[assetPath] = sprite;
    return sprite;
}

}  // namespace eng::LooseAssets
