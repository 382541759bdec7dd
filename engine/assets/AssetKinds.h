#pragma once
// What an archive stores (the kind of each object) and what a caller asks for (the type).
// Kinds that other pieces turn into objects (templates, materials, skeleton data, audio,
// fonts, shaders) have their base class here; those pieces derive the concrete class and
// register a decoder (AssetDecoders.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Transform;

// Stored in the container; the numbers are part of the file format.
enum class AssetKind : uint8_t {
    Bytes = 1,
    Image = 2,  // PNG or JPG: read as a texture, or as a sprite with the entry's settings
    Template = 3,
    Material = 4,
    SkeletonData = 5,
    AudioClip = 6,
    Font = 7,
    Shader = 8,
    Manifest = 9,  // the platform manifest's archive dependencies
};
constexpr int kAssetKindLast = 9;

const char* AssetKindName(AssetKind kind);
std::optional<AssetKind> AssetKindFromName(std::string_view name);
bool IsKnownAssetKind(uint8_t value);
// The kind an asset path's extension stands for (".png" image, ".prefab" template, ...).
std::optional<AssetKind> AssetKindFromExtension(std::string_view path);

// What a read asks for. Any answers an object's main form: the texture of an image.
enum class AssetType : uint8_t {
    Any,
    Bytes,
    Texture,
    Sprite,
    Template,
    Material,
    SkeletonData,
    AudioClip,
    Font,
    Shader,
    Manifest,
};
const char* AssetTypeName(AssetType type);
// Whether an object of this kind can be read as this type.
bool KindAnswers(AssetKind kind, AssetType type);

// A scene-object template: loading makes a prototype, instantiating clones it.
class TemplateAsset : public Asset {
public:
    // A clone at the root of the current world, or under parent (keeping the prototype's
    // world placement when worldPositionStays, else its local placement).
    virtual GameObject* Instantiate(Transform* parent = nullptr,
                                    bool worldPositionStays = false) const = 0;
};

class MaterialAsset : public Asset {};
class ShaderAsset : public Asset {};
class SkeletonDataAsset : public Asset {};
class AudioClipAsset : public Asset {};
class FontAsset : public Asset {};

// The type a C++ class is read as.
template <class T>
constexpr AssetType AssetTypeOf() {
    if constexpr (std::is_same_v<T, Sprite>)
        return AssetType::Sprite;
    else if constexpr (std::is_same_v<T, Texture>)
        return AssetType::Texture;
    else if constexpr (std::is_same_v<T, BytesAsset>)
        return AssetType::Bytes;
    else if constexpr (std::is_base_of_v<TemplateAsset, T>)
        return AssetType::Template;
    else if constexpr (std::is_base_of_v<MaterialAsset, T>)
        return AssetType::Material;
    else if constexpr (std::is_base_of_v<ShaderAsset, T>)
        return AssetType::Shader;
    else if constexpr (std::is_base_of_v<SkeletonDataAsset, T>)
        return AssetType::SkeletonData;
    else if constexpr (std::is_base_of_v<AudioClipAsset, T>)
        return AssetType::AudioClip;
    else if constexpr (std::is_base_of_v<FontAsset, T>)
        return AssetType::Font;
    else
        return AssetType::Any;
}

// "Assets/Foo/Bar_1.png" -> "Bar_1": the name an object carries.
std::string AssetObjectName(std::string_view path);

}  // namespace eng
