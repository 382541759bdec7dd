#pragma once
// Templates: JSON trees of objects with their transforms and components (README.md has the
// format). Loading checks everything once and keeps a prototype: names of components and
// fields, kinds of values, paths of references and the assets the template names (read
// through the resolver set here). Instantiating clones the prototype into the scene:
//   1. every object is made, under an inactive root, with its transform fields;
//   2. every component is added (nothing runs yet: the tree is inactive);
//   3. plain fields are set, then references to other objects of the clone;
//   4. the root is placed under the parent and activated when the template says so, so
//      Awake and OnEnable run as the world runs them, parents first, on a complete tree.
// Start follows before the scripts' first Update, as for any object.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/templates/ComponentRegistry.h"

namespace eng {

// Reads an asset a template names by path; none with `error` filled. The resource layer
// provides it; tests use a map.
using TemplateAssetResolver = std::function<std::shared_ptr<Asset>(
    const std::string& path, AssetType type, std::string& error)>;

class Template final : public TemplateAsset {
public:
    // A prototype, or none with `error` filled: every problem found, one per line, each as
    // "<file>: <object path>: <component>: <problem>" (the root's path is its name, other
    // objects' paths are from the root, as code finds them: "down/yesBtn").
    static std::shared_ptr<Template> FromJson(std::string_view text, std::string_view file,
                                              std::string& error);
    // The same with its own resolver instead of the one set for all templates.
    static std::shared_ptr<Template> FromJson(std::string_view text, std::string_view file,
                                              const TemplateAssetResolver& resolver,
                                              std::string& error);

    // The clone's root, at the root of the current world or under parent (with the
    // template's local placement, or keeping its placement as a root when
    // worldPositionStays). None without a current world.
    GameObject* Instantiate(Transform* parent = nullptr,
                            bool worldPositionStays = false) const override;

    const std::string& file() const { return file_; }
    size_t objectCount() const { return nodes_.size(); }
    // False once an asset it names was unloaded: a kept prototype is then read again.
    bool usable() const override;

private:
    friend class TemplateReader;
    struct PreparedField {
        std::function<void(Component&, const std::any&, TemplateObjects)> apply;
        std::any value;
    };
    struct PreparedComponent {
        std::shared_ptr<const ComponentType> type;
        std::vector<PreparedField> fields;
        std::vector<PreparedField> references;
    };
    struct Node {
        std::string name;
        std::string path;
        int parent = -1;
        bool active = true;
        bool rect = false;
        std::vector<PreparedField> transformFields;
        std::vector<PreparedComponent> components;
        std::vector<int> children;
    };

    std::string file_;
    std::vector<Node> nodes_;                     // parents before children, depth first
    std::vector<std::shared_ptr<Asset>> assets_;  // every asset it names, once
    size_t componentCount_ = 0;
};

// The resolver every template load uses unless given its own (none by default; a test
// reset clears it).
void SetTemplateAssetResolver(TemplateAssetResolver resolver);
const TemplateAssetResolver& GetTemplateAssetResolver();
// Registers the decoder of the "template" kind with the asset layer (main thread: the
// resolver reads other objects).
void RegisterTemplateDecoder();

}  // namespace eng
