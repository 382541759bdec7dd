/*
 * Hands each asset's bytes to the decoder registered for its kind and turns a failure into a
 * refusal with a reason. Install fills the shared list of content roots and registers the
 * components, decoders and two resolvers; Check relies on all of these, so it must come after.
 * During a decode the resolvers look up the named assets in those roots.
 */
#include "tools/pack/PackCheck.h"

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/LooseAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/templates/Template.h"
#include "engine/ui/UiAssets.h"
#include "game/debug/DebugBuild.h"
#include "game/main/GameBoot.h"

namespace packcheck {
namespace {

constexpr const char* kDebugTemplates = "Assets/Marquetta/Prefabs/Debug/";

// A static list, because the resolvers run after Install has returned and look the roots up on
// each call.
std::vector<std::string>& Roots() {
    static std::vector<std::string> roots;
    return roots;
}

std::shared_ptr<eng::Asset> LoadLoose(const std::string& path, eng::AssetType type) {
    // The first root that yields the asset wins, so the order of the roots matters.
    for (const std::string& root : Roots())
        if (auto asset = eng::LooseAssets::Load(root, path, type)) return asset;
    return nullptr;
}

}  // namespace

void Install(const std::vector<std::string>& contentRoots) {
    Roots() = contentRoots;
    GameBoot::RegisterComponents();
    eng::RegisterTemplateDecoder();
    eng::RegisterUiAssetDecoders();
    eng::skel::RegisterSkeletonDataDecoder();
    eng::RegisterAudioClipDecoder();
    eng::SetTemplateAssetResolver(
        [](const std::string& path, eng::AssetType type, std::string& error) {
            auto asset = LoadLoose(path, type);
            if (!asset) error = "no rule file packs an asset at this path";
            return asset;
        });
    eng::skel::SetTextureResolver([](const eng::skel::TextureRequest& request) {
        auto sprite =
            std::dynamic_pointer_cast<eng::Sprite>(LoadLoose(request.path, eng::AssetType::Sprite));
        // The path is tried as written, then "a/b" is tried as "a/b.png".
        if (!sprite && !request.path.ends_with(".png"))
            sprite = std::dynamic_pointer_cast<eng::Sprite>(
                LoadLoose(request.path + ".png", eng::AssetType::Sprite));
        return sprite;
    });
}

bool Check(const eng::ContentAsset& asset, const std::vector<uint8_t>& bytes, std::string& error) {
    // Pictures are decoded by the packer itself; bytes are the tables' and the texts'.
    if (asset.kind == eng::AssetKind::Image || asset.kind == eng::AssetKind::Bytes) return true;
    // The testers' screens are built into debug builds only; others never open them.
    if (!DebugBuild::Enabled() && asset.path.starts_with(kDebugTemplates)) return true;
    if (eng::AssetDecoders::Decode(asset.kind, {bytes, asset.settings, asset.path}, error))
        return true;
    // Makes sure a refused asset has a message even when the decoder gave none.
    if (error.empty()) error = "the game cannot read it";
    return false;
}

}  // namespace packcheck
