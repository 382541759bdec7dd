#pragma once
// Per-kind caches in front of Loader: a screen asking again for an asset gets the same
// object without touching the archives. A path that yields nothing is remembered as
// nothing until the next Clean.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetKinds.h"
#include "game/util/SingleTon.h"

class ResourcesTools : public SingleTon<ResourcesTools> {
public:
    // Keys are the paths callers give: without extension, except templates (".prefab").
    std::unordered_map<std::string, std::shared_ptr<eng::Sprite>> spriteCache;
    std::unordered_map<std::string, std::shared_ptr<eng::Sprite>> jpgSpriteCache;
    std::unordered_map<std::string, std::shared_ptr<eng::TemplateAsset>> templateCache;
    // Filled with templateCache and never emptied: templates stay referenced for the process.
    std::unordered_map<std::string, std::shared_ptr<eng::TemplateAsset>> templateShadowCache;
    std::unordered_map<std::string, std::shared_ptr<eng::MaterialAsset>> materialCache;
    std::unordered_map<std::string, std::shared_ptr<eng::SkeletonDataAsset>> skeletonCache;
    // Filled with skeletonCache while isInMain, so Clean does not drop the home screen's dolls.
    std::unordered_map<std::string, std::shared_ptr<eng::SkeletonDataAsset>> residentSkeletonCache;
    std::unordered_map<std::string, std::shared_ptr<eng::AudioClipAsset>> audioCache;

    // The home screen is the current activity (set and cleared by the screens).
    bool isInMain = false;

    std::shared_ptr<eng::Sprite> GetSprite(const std::string& path);           // path + ".png"
    std::shared_ptr<eng::Sprite> GetSpriteJpg(const std::string& path);        // path + ".jpg"
    std::shared_ptr<eng::TemplateAsset> GetObj(const std::string& path);       // path as given
    std::shared_ptr<eng::MaterialAsset> GetMaterial(const std::string& path);  // + ".mat"
    std::shared_ptr<eng::SkeletonDataAsset> GetSkeletonDataAsset(
        const std::string& path);                                                // + ".asset"
    std::shared_ptr<eng::AudioClipAsset> GetAudioClip(const std::string& path);  // + ".mp3"

    // Empties the sprite, picture, template, material and skeleton caches; the audio, the
    // template shadow and the resident skeleton caches stay.
    void Clean();
    void CleanResident() { residentSkeletonCache.clear(); }
};
