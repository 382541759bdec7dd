#pragma once
// The skeleton data asset as archives store it ("fashion_SkeletonData.asset"): the bytes
// are our JSON skeleton format. Texture paths inside are relative to the asset's folder and
// are found through a resolver that the archive layer installs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

class SkeletonDataAsset final : public eng::SkeletonDataAsset {
public:
    // Empty once unloaded; skeletons already made keep their own reference.
    std::shared_ptr<const SkeletonData> data;
    std::string path;    // as read, e.g. "Assets/.../24301001/fashion_SkeletonData.asset"
    std::string folder;  // the path's folder, which texture paths are relative to

    const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return data; }

    // Nothing, with `error` filled ("<path>: <element>: <problem>"), for broken input.
    // Without a resolver the attachments have no pictures.
    static std::shared_ptr<SkeletonDataAsset> FromBytes(const std::vector<uint8_t>& bytes,
                                                        std::string_view path,
                                                        const TextureResolver& resolver,
                                                        std::string& error);

    void Unload() override;
};

// The resolver the registered decoder passes to FromBytes (none by default).
void SetTextureResolver(TextureResolver resolver);
const TextureResolver& GetTextureResolver();
// Registers the decoder of the "skeleton data" kind with the asset layer.
void RegisterSkeletonDataDecoder();

// "a/b/c.asset" -> "a/b"; "c.asset" -> "".
std::string FolderOf(std::string_view path);

}  // namespace eng::skel
