#pragma once
// Conveniences every feature uses: sprites and templates through the caches, and typed
// reads and writes of the preference store (a write is committed with the frame).
#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"

class EaseUse {
public:
    static int GetPrefsData(const std::string& key, int defaultValue);
    static std::string GetPrefsData(const std::string& key, const std::string& defaultValue);
    static std::string GetPrefsData(const std::string& key, const char* defaultValue) {
        return GetPrefsData(key, std::string(defaultValue ? defaultValue : ""));
    }
    static void SetPrefsData(const std::string& key, int value);
    static void SetPrefsData(const std::string& key, const std::string& value);
    static void SetPrefsData(const std::string& key, const char* value) {
        SetPrefsData(key, std::string(value ? value : ""));
    }

    static std::shared_ptr<eng::Sprite> LoadSprite(const std::string& path);         // no extension
    static std::shared_ptr<eng::Sprite> LoadSpriteJpg(const std::string& path);      // no extension
    static std::shared_ptr<eng::TemplateAsset> LoadPrefab(const std::string& path);  // ".prefab"
    // Not cached.
    static std::shared_ptr<eng::MaterialAsset> LoadMat(const std::string& path);
    static std::shared_ptr<eng::ShaderAsset> LoadShader(const std::string& path);

    // The old photo folder under the public pictures folder.
    static constexpr const char* kLegacyPhotoFolderName = "Quillane";
    // The stored photo "roomImage<n>.jpg": the private folder, else the old photo folder;
    // nothing when neither has it (EaseUsePicture.cpp).
    static std::shared_ptr<eng::Texture> GetTextureFromFile(int n);
};
