/*
 * Stores a shader name with a list of named, typed parameters and converts the pair to and from
 * JSON. Parameter setters go through Slot, which finds or adds the entry, stamps its kind and
 * bumps the revision. Value getters use Find and return a fallback, null or an empty string when
 * the name is absent or its kind does not fit. The setters check nothing against the table of
 * known shaders; FromJson does, through FindShader.
 */
#include "engine/ui/Material.h"
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace eng {
namespace {
// Built on the first call and kept for the rest of the program, so the pointers that FindShader
// and ShaderInfo::Find hand out stay valid. FromJson refuses any parameter not listed here.
const std::vector<ShaderInfo>& KnownShaders() {
    static const std::vector<ShaderInfo> shaders = {
        {Shaders::kDefault, {}},
        {Shaders::kGrey, {}},
        {Shaders::kOutline,
         {{"_OutlineColor", MaterialParamKind::Color},
          {"_OutlineWidth", MaterialParamKind::Float}}},
        {Shaders::kMaskedWindow,
         {{"_SliderX", MaterialParamKind::Float},
          {"_SliderY", MaterialParamKind::Float},
          {"_Center", MaterialParamKind::Vector},
          {"_MaskTex", MaterialParamKind::Texture}}},
    };
    return shaders;
}

const char* KindName(MaterialParamKind k) {
    switch (k) {
        case MaterialParamKind::Float:
            return "float";
        case MaterialParamKind::Vector:
            return "vector";
        case MaterialParamKind::Color:
            return "colour";
        case MaterialParamKind::Texture:
            return "texture";
    }
    return "?";
}

// Missing trailing numbers become zero, so [0, 40] gives (0, 40, 0, 0). `out` is written only
// after every element has passed, so a failed read leaves it as it was.
bool ReadFour(const nlohmann::json& j, Vec4& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 4) return false;
    float v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
}  // namespace

const ShaderInfo::Param* ShaderInfo::Find(std::string_view param) const {
    for (auto& p : params)
        if (param == p.name) return &p;
    return nullptr;
}

const ShaderInfo* FindShader(std::string_view name) {
    for (auto& s : KnownShaders())
        if (name == s.name) return &s;
    return nullptr;
}

Material::Material(std::string shader) : shader_(std::move(shader)) {}

// The parameters stay as they are, including those the new shader does not list.
void Material::SetShader(std::string shader) {
    shader_ = std::move(shader);
    ++revision_;
}

Material::Param* Material::Find(std::string_view name) {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const Material::Param* Material::Find(std::string_view name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

// Adds a new name at the end, which keeps params() in first-set order. The revision goes up on
// every call, even if the value then written is equal to the old one. The reference points into
// the vector, so use it before another parameter is added.
Material::Param& Material::Slot(std::string_view name, MaterialParamKind kind) {
    ++revision_;
    Param* p = Find(name);
    if (!p) {
        params_.push_back({std::string(name), kind, {}, nullptr, {}});
        p = &params_.back();
    }
    // An existing entry takes the kind of the latest write: after SetFloat on a name that held a
    // colour, GetColor returns its fallback.
    p->kind = kind;
    return *p;
}

void Material::SetFloat(std::string_view name, float value) {
    Slot(name, MaterialParamKind::Float).value = {value, 0, 0, 0};
}
void Material::SetVector(std::string_view name, Vec4 value) {
    Slot(name, MaterialParamKind::Vector).value = value;
}
void Material::SetColor(std::string_view name, Color c) {
    Slot(name, MaterialParamKind::Color).value = {c.r, c.g, c.b, c.a};
}
// Pointer and path share one entry and neither setter clears the other, so a texture set after its
// path keeps that path for ToJson.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name, MaterialParamKind::Texture).texture = std::move(texture);
}
void Material::SetTextureRef(std::string_view name, std::string path) {
    Slot(name, MaterialParamKind::Texture).textureRef = std::move(path);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Param* p = Find(name);
    return p && p->kind == MaterialParamKind::Float ? p->value.x : fallback;
}
// Ints live in Float entries; the cast drops the fraction, so a stored 2.9 reads as 2.
int Material::GetInt(std::string_view name, int fallback) const {
    const Param* p = Find(name);
    return p && p->kind == MaterialParamKind::Float ? static_cast<int>(p->value.x) : fallback;
}
// Vector and colour entries can be read by either getter, since both keep four floats in `value`.
Vec4 Material::GetVector(std::string_view name, Vec4 fallback) const {
    const Param* p = Find(name);
    return p && (p->kind == MaterialParamKind::Vector || p->kind == MaterialParamKind::Color)
               ? p->value
               : fallback;
}
Color Material::GetColor(std::string_view name, Color fallback) const {
    const Param* p = Find(name);
    if (!p || (p->kind != MaterialParamKind::Color && p->kind != MaterialParamKind::Vector))
        return fallback;
    return {p->value.x, p->value.y, p->value.z, p->value.w};
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Param* p = Find(name);
    return p && p->kind == MaterialParamKind::Texture ? p->texture : nullptr;
}
std::string Material::GetTextureRef(std::string_view name) const {
    const Param* p = Find(name);
    return p && p->kind == MaterialParamKind::Texture ? p->textureRef : std::string();
}

// The parameter list is copied but the textures in it are shared. The revision is not carried
// over: the clone starts at 0, so revisions of two materials say nothing about each other.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->params_ = params_;
    m->name = name;
    return m;
}

// Returns null with `error` filled at the first thing it refuses; on success `error` is left
// untouched. The default nlohmann object iterates its keys in sorted order, so parameters are
// added by group (colors, floats, textures, vectors) and by name within each, whatever their order
// in the text.
std::shared_ptr<Material> Material::FromJson(std::string_view text, std::string& error) {
    nlohmann::json j = ParseJsonOrDiscarded(text);
    if (j.is_discarded() || !j.is_object()) {
        error = "material is not a JSON object";
        return nullptr;
    }
    auto shaderIt = j.find("shader");
    if (shaderIt == j.end() || !shaderIt->is_string()) {
        error = "material has no \"shader\" text";
        return nullptr;
    }
    std::string shaderName = shaderIt->get<std::string>();
    const ShaderInfo* shader = FindShader(shaderName);
    if (!shader) {
        error = "unknown shader \"" + shaderName + "\"";
        return nullptr;
    }
    auto m = std::make_shared<Material>(shaderName);
    struct Group {
        const char* key;
        MaterialParamKind kind;
    };
    static const Group groups[] = {{"floats", MaterialParamKind::Float},
                                   {"vectors", MaterialParamKind::Vector},
                                   {"colors", MaterialParamKind::Color},
                                   {"textures", MaterialParamKind::Texture}};
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "shader") continue;
        // A key outside the four groups fails the whole load, so a misspelt group is reported
        // rather than dropped.
        const Group* g = nullptr;
        for (auto& candidate : groups)
            if (it.key() == candidate.key) g = &candidate;
        if (!g) {
            error = "unknown member \"" + it.key() + "\"";
            return nullptr;
        }
        if (!it->is_object()) {
            error = "\"" + it.key() + "\" is not an object";
            return nullptr;
        }
        for (auto p = it->begin(); p != it->end(); ++p) {
            const ShaderInfo::Param* known = shader->Find(p.key());
            if (!known) {
                error = "unknown parameter \"" + p.key() + "\" for shader " + shaderName;
                return nullptr;
            }
            // The group must match the declared kind: "_OutlineColor" under "vectors" is refused,
            // although GetColor would read a vector entry.
            if (known->kind != g->kind) {
                error = "parameter \"" + p.key() + "\" of shader " + shaderName + " is a " +
                        KindName(known->kind) + ", not a " + KindName(g->kind);
                return nullptr;
            }
            Vec4 v;
            switch (g->kind) {
                case MaterialParamKind::Float:
                    if (!p->is_number()) {
                        error = "parameter \"" + p.key() + "\" is not a number";
                        return nullptr;
                    }
                    m->SetFloat(p.key(), p->get<float>());
                    break;
                case MaterialParamKind::Vector:
                case MaterialParamKind::Color:
                    if (!ReadFour(*p, v)) {
                        error = "parameter \"" + p.key() + "\" is not a list of 2 to 4 numbers";
                        return nullptr;
                    }
                    if (g->kind == MaterialParamKind::Vector) {
                        m->SetVector(p.key(), v);
                    } else {
                        // ReadFour fills a missing alpha with 0, so short colours are made opaque
                        // here: [1, 0, 0] becomes (1, 0, 0, 1). The test is on the list's length,
                        // so an explicit alpha of 0 is kept.
                        if (p->size() < 4) v.w = 1;
                        m->SetColor(p.key(), {v.x, v.y, v.z, v.w});
                    }
                    break;
                case MaterialParamKind::Texture:
                    if (!p->is_string()) {
                        error = "parameter \"" + p.key() + "\" is not a texture path";
                        return nullptr;
                    }
                    m->SetTextureRef(p.key(), p->get<std::string>());
                    break;
            }
        }
    }
    return m;
}

// The ordered JSON type keeps insertion order, so "shader" comes first and parameters keep their
// first-set order within a group. A group appears only when it has a parameter, as the first write
// into it creates it. Texture pointers and the material's name are not written.
std::string Material::ToJson() const {
    nlohmann::ordered_json j;
    j["shader"] = shader_;
    for (auto& p : params_) {
        switch (p.kind) {
            case MaterialParamKind::Float:
                j["floats"][p.name] = p.value.x;
                break;
            case MaterialParamKind::Vector:
                j["vectors"][p.name] = {p.value.x, p.value.y, p.value.z, p.value.w};
                break;
            case MaterialParamKind::Color:
                j["colors"][p.name] = {p.value.x, p.value.y, p.value.z, p.value.w};
                break;
            case MaterialParamKind::Texture:
                j["textures"][p.name] = p.textureRef;
                break;
        }
    }
    return j.dump();
}

// One shared instance, built on first use. A change made through it shows for everything that
// holds it, so alter a Clone instead.
const std::shared_ptr<Material>& Material::DefaultUI() {
    static const std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>(Shaders::kDefault);
        d->name = "Default UI Material";
        return d;
    }();
    return m;
}

std::shared_ptr<Material> Material::CreateGrey() {
    auto m = std::make_shared<Material>(Shaders::kGrey);
    m->name = "UIGray";
    return m;
}

std::shared_ptr<Material> Material::CreateOutline(Color color, int width) {
    auto m = std::make_shared<Material>(Shaders::kOutline);
    m->SetColor("_OutlineColor", color);
    m->SetInt("_OutlineWidth", width);
    return m;
}

std::shared_ptr<Material> Material::CreateMaskedWindow(Vec2 windowSize, Vec2 center) {
    auto m = std::make_shared<Material>(Shaders::kMaskedWindow);
    m->SetFloat("_SliderX", windowSize.x);
    m->SetFloat("_SliderY", windowSize.y);
    m->SetVector("_Center", {center.x, center.y, 0, 0});
    return m;
}

}  // namespace eng
