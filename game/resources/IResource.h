#pragma once
// The handle of one loaded asset. Callers get it from ResourceManager and release it
// exactly once (ResourceManager::Unload).
#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class IResource {
public:
    virtual ~IResource() = default;

    virtual const std::string& GetUrl() const = 0;  // the asset path
    virtual bool IsDone() const = 0;
    virtual std::shared_ptr<eng::Asset> GetAsset() = 0;
    // The asset for a read of this type. For a sprite read of a picture, the sprite is read
    // from the archive (the picture's main object is its texture).
    virtual std::shared_ptr<eng::Asset> GetAssetTyped(eng::AssetType type) = 0;
    // The asset as T, or nothing when it is not a T.
    template <class T>
    std::shared_ptr<T> GetAsset() {
        return std::dynamic_pointer_cast<T>(GetAssetTyped(eng::AssetTypeOf<T>()));
    }

    // A clone of the asset when it is a template, else nothing. With autoUnload the clone
    // releases this record when it is destroyed.
    virtual eng::GameObject* Instantiate() = 0;
    virtual eng::GameObject* Instantiate(bool autoUnload) = 0;
    virtual eng::GameObject* Instantiate(eng::Vec3 position, eng::Vec3 eulerAngles) = 0;
    virtual eng::GameObject* Instantiate(eng::Vec3 position, eng::Vec3 eulerAngles,
                                         bool autoUnload) = 0;
    virtual eng::GameObject* Instantiate(eng::Transform* parent, bool instantiateInWorldSpace) = 0;
    virtual eng::GameObject* Instantiate(eng::Transform* parent, bool instantiateInWorldSpace,
                                         bool autoUnload) = 0;
};

// Makes a routine wait until a record is done:  co_await ResourceWait(record);
// Awaiters hold plain pointers: GCC 12 destroys an awaiter temporary twice when it has
// owning members. The wait itself keeps the record alive.
struct ResourceWait {
    explicit ResourceWait(const std::shared_ptr<IResource>& r) : resource(r.get()) {}
    IResource* resource;
    bool await_ready() const { return !resource || resource->IsDone(); }
    void await_suspend(eng::Routine::Handle h) const;
    void await_resume() const noexcept {}
};
