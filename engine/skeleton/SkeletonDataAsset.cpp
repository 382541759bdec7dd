/*
 * Turns skeleton bytes into a shared asset and hands the asset layer a decoder that does the same.
 * The decoder takes its texture resolver from one process-wide slot, so the resolver has to be
 * installed before decoding for attachments to get pictures.
 */
#include "engine/skeleton/SkeletonDataAsset.h"

#include "engine/assets/AssetDecoders.h"
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"

namespace eng::skel {

namespace {
TextureResolver& Resolver() {
    static TextureResolver resolver;
    // The registered reset empties the slot, which drops whatever the resolver captured.
    eng::RunOnce([] { StaticReset::Register([] { Resolver() = nullptr; }); });
    return resolver;
}
}  // namespace

std::string FolderOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::FromBytes(const std::vector<uint8_t>& bytes,
                                                                std::string_view path,
                                                                const TextureResolver& resolver,
                                                                std::string& error) {
    SkeletonData::ReadOptions options;
    options.folder = FolderOf(path);
    options.resolver = resolver;
    // The path also names the source in error messages. On failure the reader has already filled
    // the error, so null is simply passed on.
    auto data = SkeletonData::FromBytes(bytes, path, options, error);
    if (!data) return nullptr;
    auto asset = std::make_shared<SkeletonDataAsset>();
    asset->data = std::move(data);
    asset->path = std::string(path);
    asset->folder = std::move(options.folder);
    asset->name = AssetObjectName(path);
    return asset;
}

void SkeletonDataAsset::Unload() {
    data.reset();
    eng::SkeletonDataAsset::Unload();
}

void SetTextureResolver(TextureResolver resolver) {
    Resolver() = std::move(resolver);
}
const TextureResolver& GetTextureResolver() {
    return Resolver();
}

void RegisterSkeletonDataDecoder() {
    // Main thread only: the resolver reads other objects from the archives.
    AssetDecoders::Register(
        AssetKind::SkeletonData,
        [](const DecodeInput& in, std::string& error) -> std::shared_ptr<Asset> {
            // The resolver is looked up at each decode, not captured at registration, so a later
            // SetTextureResolver applies to assets decoded afterwards.
            return SkeletonDataAsset::FromBytes(in.bytes, in.path, GetTextureResolver(), error);
        },
        false);
}

}  // namespace eng::skel
