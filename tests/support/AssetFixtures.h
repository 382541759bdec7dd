/*
 * Makes the encoded bytes that asset tests feed to decoders, and turns template bytes into live
 * objects. TemplateJson dumps a tree to bytes; while a TemplateDecoderScope is alive, its
 * registered decoder parses such bytes into a TestTemplate, whose Instantiate builds the objects.
 * The scope, its decoder and the templates it decodes share one factory map, so a template can
 * outlive the scope and still make its components.
 */
#pragma once
// Small pictures made in code, and a stand-in template kind for tests of the asset
// layers: a template is JSON {"name": ..., "children": [...], "components": [...]}, and
// instantiating it builds that tree of named objects.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace testsupport {

// A w x h picture filled with one colour (RGBA 0..255), encoded as PNG or JPG.
inline std::vector<uint8_t> MakePicture(int w, int h, uint8_t r, uint8_t g, uint8_t b,
                                        uint8_t a = 255, bool jpg = false) {
    // JPG has no alpha channel, so `a` only shows in the PNG result.
    auto tex = eng::Texture::Create(w, h, jpg ? eng::PixelFormat::RGB24 : eng::PixelFormat::RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel(x, y, eng::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f));
    std::string error;
    auto bytes = jpg ? eng::EncodeJpg(*tex, 95, error) : eng::EncodePng(*tex, error);
    // A failed encode comes back as an empty vector, without its error text.
    return bytes ? *bytes : std::vector<uint8_t>{};
}

class TestTemplate final : public eng::TemplateAsset {
public:
    using Factory = std::function<void(eng::GameObject*)>;
    nlohmann::json tree;
    // May be null; Build then makes the objects without components.
    std::shared_ptr<const std::map<std::string, Factory>> factories;

    eng::GameObject* Instantiate(eng::Transform* parent, bool worldPositionStays) const override {
        // The whole tree is built unparented first, so worldPositionStays is applied once, to the
        // finished root.
        eng::GameObject* root = Build(tree, nullptr);
        if (parent) root->transform()->SetParent(parent, worldPositionStays);
        return root;
    }

private:
    eng::GameObject* Build(const nlohmann::json& node, eng::Transform* parent) const {
        eng::GameObject* go =
            eng::GameObject::Create(node.value("name", std::string("Object")), parent);
        if (node.contains("children"))
            for (auto& child : node["children"]) Build(child, go->transform());
        // Components last, so their Awake finds the children.
        if (node.contains("components") && factories)
            for (auto& c : node["components"]) {
                // A name with no factory is skipped silently; a component entry that is not a
                // string makes get throw.
                auto it = factories->find(c.get<std::string>());
                if (it != factories->end()) it->second(go);
            }
        return go;
    }
};

// Registers the stand-in template decoder for the life of the object.
class TemplateDecoderScope {
public:
    explicit TemplateDecoderScope(std::map<std::string, TestTemplate::Factory> factories = {})
        : factories_(std::make_shared<std::map<std::string, TestTemplate::Factory>>(
              std::move(factories))) {
        // The decoder captures its own shared pointer rather than `this`, so it does not depend on
        // the scope's address.
        auto f = factories_;
        // Keeps the entry that was registered before, for the destructor to put back. Nested
        // scopes must therefore end in reverse order of creation.
        previous_ = eng::AssetDecoders::Register(
            eng::AssetKind::Template,
            [f](const eng::DecodeInput& in, std::string& error) -> std::shared_ptr<eng::Asset> {
                // The last argument turns exceptions off: malformed text yields a discarded value,
                // reported below as a decode error.
                auto j = nlohmann::json::parse(in.bytes.begin(), in.bytes.end(), nullptr, false);
                if (j.is_discarded()) {
                    error = "not a test template";
                    return nullptr;
                }
                auto t = std::make_shared<TestTemplate>();
                t->tree = std::move(j);
                t->factories = f;
                return t;
            },
            false);
    }
    ~TemplateDecoderScope() {
        eng::AssetDecoders::Restore(eng::AssetKind::Template, std::move(previous_));
    }
    TemplateDecoderScope(const TemplateDecoderScope&) = delete;
    TemplateDecoderScope& operator=(const TemplateDecoderScope&) = delete;

private:
    std::shared_ptr<std::map<std::string, TestTemplate::Factory>> factories_;
    eng::AssetDecoders::Entry previous_;
};

inline std::vector<uint8_t> TemplateJson(const nlohmann::json& tree) {
    std::string s = tree.dump();
    return std::vector<uint8_t>(s.begin(), s.end());
}

inline std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace testsupport
