// An archive from outside, then every object in it through the decoder of its kind.
#include "engine/assets/Archive.h"
#include "engine/audio/AudioClip.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/templates/Template.h"
#include "engine/ui/UiAssets.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        fuzz::Quiet();
        eng::RegisterUiAssetDecoders();
        eng::skel::RegisterSkeletonDataDecoder();
        eng::RegisterAudioClipDecoder();
        eng::RegisterTemplateDecoder();
        return true;
    }();
    (void)registered;
    // The packaged archives start after 8 lead bytes; try both places.
    for (uint64_t offset : {uint64_t{0}, uint64_t{8}}) {
        if (offset > size) break;
        auto archive = eng::Archive::OpenMemory(fuzz::Bytes(data, size), offset, "fuzz");
        if (!archive) continue;
        for (const std::string& name : archive->GetAllAssetNames()) {
            archive->LoadAsset(name, eng::AssetType::Any);
            archive->LoadAsset(name, eng::AssetType::Sprite);
        }
        archive->Unload(true);
    }
    return 0;
}
