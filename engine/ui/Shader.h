#pragma once
// A shader asset names one of the renderer's shaders (Material.h lists them). Archives
// store it as the shader's name in UTF-8 text ("UI/Outline"); materials are made from it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetKinds.h"

namespace eng {

class Material;

class Shader final : public ShaderAsset {
public:
    explicit Shader(std::string shaderName) : shaderName_(std::move(shaderName)) {}
    const std::string& shaderName() const { return shaderName_; }

    // The archive form: the name, surrounding white space ignored. Nothing, with `error`,
    // for a name the renderer does not know.
    static std::shared_ptr<Shader> FromText(std::string_view text, std::string& error);

    // A new material drawn with this shader, without parameters.
    std::shared_ptr<Material> CreateMaterial() const;

private:
    std::string shaderName_;
};

}  // namespace eng
