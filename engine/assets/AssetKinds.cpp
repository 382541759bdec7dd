/*
 * Maps between the stored kinds of objects, their text names, file extensions and the types a
 * caller can ask for. All of it is stateless lookup over constant data. A new kind has to be added
 * to the name table, to KindAnswers and, if files carry it, to the extension list, and
 * kAssetKindLast must grow with it.
 */
#include "engine/assets/AssetKinds.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {
struct KindName {
    AssetKind kind;
    const char* name;
};
// Read in both directions, so each name must stay unique. A kind left out is reported as
// "unknown", a word that AssetKindFromName does not accept.
constexpr KindName kKindNames[] = {
    {AssetKind::Bytes, "bytes"},
    {AssetKind::Image, "image"},
    {AssetKind::Template, "template"},
    {AssetKind::Material, "material"},
    {AssetKind::SkeletonData, "skeleton"},
    {AssetKind::AudioClip, "audio"},
    {AssetKind::Font, "font"},
    {AssetKind::Shader, "shader"},
    {AssetKind::Manifest, "manifest"},
};
}  // namespace

const char* AssetKindName(AssetKind kind) {
    for (auto& k : kKindNames)
        if (k.kind == kind) return k.name;
    return "unknown";
}

std::optional<AssetKind> AssetKindFromName(std::string_view name) {
    for (auto& k : kKindNames)
        if (name == k.name) return k.kind;
    return std::nullopt;
}

bool IsKnownAssetKind(uint8_t value) {
    // A plain range check is enough because the kinds run from 1 to kAssetKindLast without gaps; 0
    // is not a kind.
    return value >= 1 && value <= kAssetKindLast;
}

std::optional<AssetKind> AssetKindFromExtension(std::string_view path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    std::string ext(path.substr(dot));
    // Lower-casing makes ".PNG" match ".png". The parameter is unsigned char because tolower is
    // undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return AssetKind::Image;
    if (ext == ".prefab") return AssetKind::Template;
    if (ext == ".mat") return AssetKind::Material;
    if (ext == ".asset") return AssetKind::SkeletonData;
    if (ext == ".mp3" || ext == ".ogg" || ext == ".wav") return AssetKind::AudioClip;
    if (ext == ".ttf" || ext == ".otf") return AssetKind::Font;
    if (ext == ".shader") return AssetKind::Shader;
    if (ext == ".bytes" || ext == ".json" || ext == ".txt" || ext == ".csv")
        return AssetKind::Bytes;
    return std::nullopt;
}

const char* AssetTypeName(AssetType type) {
    // These names are separate from the kind names: "skeleton data" and "audio clip" here are
    // "skeleton" and "audio" there, so AssetKindFromName does not read them back.
    switch (type) {
        case AssetType::Any:
            return "any";
        case AssetType::Bytes:
            return "bytes";
        case AssetType::Texture:
            return "texture";
        case AssetType::Sprite:
            return "sprite";
        case AssetType::Template:
            return "template";
        case AssetType::Material:
            return "material";
        case AssetType::SkeletonData:
            return "skeleton data";
        case AssetType::AudioClip:
            return "audio clip";
        case AssetType::Font:
            return "font";
        case AssetType::Shader:
            return "shader";
        case AssetType::Manifest:
            return "manifest";
    }
    return "unknown";
}

bool KindAnswers(AssetKind kind, AssetType type) {
    // Tested before the kind, so Any is accepted even for a kind number the switch does not list.
    if (type == AssetType::Any) return true;
    switch (kind) {
        case AssetKind::Bytes:
            return type == AssetType::Bytes;
        case AssetKind::Image:
            // The one kind that answers two types, since a picture can be read as a texture or as
            // a sprite over it.
            return type == AssetType::Texture || type == AssetType::Sprite;
        case AssetKind::Template:
            return type == AssetType::Template;
        case AssetKind::Material:
            return type == AssetType::Material;
        case AssetKind::SkeletonData:
            return type == AssetType::SkeletonData;
        case AssetKind::AudioClip:
            return type == AssetType::AudioClip;
        case AssetKind::Font:
            return type == AssetType::Font;
        case AssetKind::Shader:
            return type == AssetType::Shader;
        case AssetKind::Manifest:
            return type == AssetType::Manifest;
    }
    return false;
}

std::string AssetObjectName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    // Only the last extension goes: "a/b.tar.gz" gives "b.tar". A name whose only dot comes first,
    // such as ".hidden", is kept whole rather than becoming empty, while a path ending in "/" does
    // give an empty name.
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

}  // namespace eng
