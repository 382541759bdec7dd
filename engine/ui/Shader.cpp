/*
 * Reads a shader name from text, checks it with FindShader and makes materials from it.
 */
#include "engine/ui/Shader.h"

#include "engine/ui/Material.h"

namespace eng {

std::shared_ptr<Shader> Shader::FromText(std::string_view text, std::string& error) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        error = "empty shader name";
        return nullptr;
    }
    // Here the text holds some non-space character, so last >= first. "  UI/Outline\n" gives first
    // 2 and last 11, a name of 10 characters.
    size_t last = text.find_last_not_of(space);
    std::string name(text.substr(first, last - first + 1));
    if (!FindShader(name)) {
        error = "unknown shader '" + name + "'";
        return nullptr;
    }
    return std::make_shared<Shader>(std::move(name));
}

std::shared_ptr<Material> Shader::CreateMaterial() const {
    return std::make_shared<Material>(shaderName_);
}

}  // namespace eng
