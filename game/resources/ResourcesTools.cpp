/*
 * Looks an asset up in the map of its kind and goes to Loader only when the path has no entry
 * there, storing whatever came back under the caller's path. Templates and skeletons have their
 * own code because a second map can hold a reference to them too.
 */
#include "game/resources/ResourcesTools.h"

#include "game/resources/Loader.h"

namespace {
// Reads once per key; a miss is kept as nothing.
template <class T>
std::shared_ptr<T> Cached(std::unordered_map<std::string, std::shared_ptr<T>>& cache,
                          const std::string& key, const std::string& path) {
    // The key lacks the extension that path carries: "ui/a" stands for "ui/a.png" in one map and
    // "ui/a.jpg" in another. A stored null counts as a hit, since find decides and not the value.
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Loader::LoadAsset<T>(path)).first;
    return it->second;
}
}  // namespace

std::shared_ptr<eng::Sprite> ResourcesTools::GetSprite(const std::string& path) {
    return Cached(spriteCache, path, path + ".png");
}

std::shared_ptr<eng::Sprite> ResourcesTools::GetSpriteJpg(const std::string& path) {
    return Cached(jpgSpriteCache, path, path + ".jpg");
}

std::shared_ptr<eng::TemplateAsset> ResourcesTools::GetObj(const std::string& path) {
    auto it = templateCache.find(path);
    if (it == templateCache.end()) {
        auto t = Loader::LoadAsset<eng::TemplateAsset>(path);
        // emplace leaves an existing entry alone, so a reload after Clean does not replace the
        // template first held here.
        templateShadowCache.emplace(path, t);
        it = templateCache.emplace(path, t).first;
    }
    return it->second;
}

std::shared_ptr<eng::MaterialAsset> ResourcesTools::GetMaterial(const std::string& path) {
    return Cached(materialCache, path, path + ".mat");
}

std::shared_ptr<eng::SkeletonDataAsset> ResourcesTools::GetSkeletonDataAsset(
    const std::string& path) {
    auto it = skeletonCache.find(path);
    if (it == skeletonCache.end()) {
        auto s = Loader::LoadAsset<eng::SkeletonDataAsset>(path + ".asset");
        it = skeletonCache.emplace(path, s).first;
        if (isInMain) residentSkeletonCache.emplace(path, s);
    }
    return it->second;
}

std::shared_ptr<eng::AudioClipAsset> ResourcesTools::GetAudioClip(const std::string& path) {
    return Cached(audioCache, path, path + ".mp3");
}

// Drops only the maps' own references; an asset that a caller still holds lives on through its
// shared_ptr.
void ResourcesTools::Clean() {
    spriteCache.clear();
    templateCache.clear();
    jpgSpriteCache.clear();
    materialCache.clear();
    skeletonCache.clear();
}
