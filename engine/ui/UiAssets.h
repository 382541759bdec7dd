#pragma once
// Decoders of the archive kinds the UI owns: materials (JSON, see Material::FromJson),
// shaders (a shader's name, see Shader.h) and fonts (TrueType bytes). The app registers
// them once at start-up.
namespace eng {

void RegisterUiAssetDecoders();

}  // namespace eng
