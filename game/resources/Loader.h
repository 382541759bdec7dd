#pragma once
// The single entry that turns an asset path into an asset. The first load sets up the
// resource layer: archive mode when the app root is present with its load-edit flag off,
// editor mode otherwise, for the rest of the process. Every load is synchronous and is
// released at once: the record and its archive live to the end of the frame, the asset
// object beyond it.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/core/GameObject.h"

class Loader {
public:
    inline static const std::string kPlatform = "Android";
    static constexpr uint64_t kOffset = 8;

    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAssetTyped(path, eng::AssetTypeOf<T>()));
    }
    // The asset for a read of this type (the sprite of a picture for Sprite); nothing when
    // archive mode has no archive for the path.
    static std::shared_ptr<eng::Asset> LoadAssetTyped(const std::string& path, eng::AssetType type);
    // A clone of the template at the path, under parent. Throws ResourceError when the path
    // yields no template.
    static eng::GameObject* Instantiate(const std::string& path, eng::Transform* parent);
    // Loads the sprite in the background and hands it to the callback when it is read (at
    // once, with nothing, when archive mode has no archive for the path). The record is
    // kept, since a background record destroys its asset when released.
    static void LoadAwaiterAsset(const std::string& path,
                                 std::function<void(std::shared_ptr<eng::Sprite>)> callback);
    // The archive file path for an archive name: the packaged data folder, "/AssetBundle/",
    // the platform, "/" and the name. One buffer serves every call.
    static std::string BuildBundlePath(const std::string& name);

    // The app root announces itself when it is made (and clears this when it goes): the
    // function answers its load-edit flag. With none, the first load chooses editor mode.
    static void SetAppRoot(std::function<bool()> isLoadEdit);
    static void EnsureInit();
    static bool initialised();
    static bool archiveMode();
};
