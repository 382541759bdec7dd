#pragma once
// Materials are data: the name of a shader the renderer knows and named parameters
// (floats, vectors, colours, textures). Graphics point at a material; the draw list
// carries it to the backend, which draws each shader by name.
//
// Shaders of the UI:
//   "UI/Default"       texture x vertex colour.
//   "UI/Grey"          the same, desaturated (disabled buttons).
//   "UI/Outline"       draws the texture inside the rectangle uv1..uv2 of each quad and an
//                      outline of "_OutlineColor", "_OutlineWidth" pixels wide, around it
//                      in the quad's enlarged area (the outline mesh effect prepares this).
//   "UI/MaskedWindow"  the graphic darkened everywhere but a clear window of
//                      "_SliderX" x "_SliderY" canvas units around "_Center" (x, y in the
//                      canvas, origin at its centre); "_MaskTex" optionally shapes the window.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetKinds.h"
#include "engine/core/Math.h"

namespace eng {

namespace Shaders {
inline constexpr const char* kDefault = "UI/Default";
inline constexpr const char* kGrey = "UI/Grey";
inline constexpr const char* kOutline = "UI/Outline";
inline constexpr const char* kMaskedWindow = "UI/MaskedWindow";
}  // namespace Shaders

enum class MaterialParamKind : uint8_t { Float, Vector, Color, Texture };

struct ShaderInfo {
    struct Param {
        const char* name;
        MaterialParamKind kind;
    };
    const char* name;
    std::vector<Param> params;
    const Param* Find(std::string_view param) const;
};
// The shaders the renderer draws, or null for an unknown name.
const ShaderInfo* FindShader(std::string_view name);

class Material final : public MaterialAsset {
public:
    explicit Material(std::string shader = Shaders::kDefault);

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader);

    // Ints are stored as floats, as shaders read them.
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // A texture named by asset path, for the resource layer to resolve.
    void SetTextureRef(std::string_view name, std::string path);

    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    float GetFloat(std::string_view name, float fallback = 0) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    Vec4 GetVector(std::string_view name, Vec4 fallback = {}) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::string GetTextureRef(std::string_view name) const;

    struct Param {
        std::string name;
        MaterialParamKind kind = MaterialParamKind::Float;
        Vec4 value;  // a float in x; a colour as r, g, b, a
        std::shared_ptr<Texture> texture;
        std::string textureRef;
    };
    // In the order they were first set.
    const std::vector<Param>& params() const { return params_; }
    // Bumped by every change.
    uint32_t revision() const { return revision_; }

    std::shared_ptr<Material> Clone() const;

    // {"shader": "UI/Outline", "floats": {"_OutlineWidth": 2}, "colors": {"_OutlineColor":
    // [1, 0, 0, 1]}, "vectors": {"_Center": [0, 40, 0, 0]}, "textures": {"_MaskTex": "path"}}
    // A known shader refuses parameters it does not have and parameters of the wrong kind.
    static std::shared_ptr<Material> FromJson(std::string_view text, std::string& error);
    std::string ToJson() const;

    // The one default material of graphics without their own.
    static const std::shared_ptr<Material>& DefaultUI();
    static std::shared_ptr<Material> CreateGrey();
    static std::shared_ptr<Material> CreateOutline(Color color, int width);
    static std::shared_ptr<Material> CreateMaskedWindow(Vec2 windowSize, Vec2 center);

private:
    Param* Find(std::string_view name);
    const Param* Find(std::string_view name) const;
    Param& Slot(std::string_view name, MaterialParamKind kind);

    std::string shader_;
    std::vector<Param> params_;
    uint32_t revision_ = 0;
};

}  // namespace eng
