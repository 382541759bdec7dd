/*
 * Walks a live object tree through the component registry, either to turn it into ordered JSON or
 * to list names the game cannot show. A description first maps the whole tree to paths, then
 * recurses from the root, asking each field's writer for its value and handing it the map so that
 * references come out as paths. The search for missing names is a separate walk that builds the
 * same kind of path as it goes down.
 */
#include "engine/templates/ObjectTree.h"

#include <map>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Paths from the root, as templates write references.
class TreePaths final : public TemplateWriteContext {
public:
    // The paths are taken once, here; a later rename or move in the tree does not show.
    explicit TreePaths(const GameObject& root) { Walk(root, ""); }

    // The root is found with an empty path, so an empty string and no value mean different things.
    std::optional<std::string> PathOf(const GameObject* object) const override {
        auto it = paths_.find(object);
        if (it == paths_.end()) return std::nullopt;
        return it->second;
    }

private:
    // The root's own name is left out: its child "Panel" gets "Panel", and a "Title" below that
    // gets "Panel/Title".
    void Walk(const GameObject& object, const std::string& path) {
        paths_[&object] = path;
        for (Transform* child : object.transform()->children()) {
            const GameObject& go = *child->gameObject();
            Walk(go, path.empty() ? go.name() : path + "/" + go.name());
        }
    }
    std::map<const GameObject*, std::string> paths_;
};

// A class that is not registered has no type and gives an empty object. Keys follow the type's
// field order.
nlohmann::ordered_json Fields(const Component& c, const ComponentType* type,
                              const TemplateWriteContext& paths) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    if (!type) return fields;
    for (const auto& f : type->fields())
        fields[f.name] =
            f.write ? nlohmann::ordered_json(f.write(c, paths)) : nlohmann::ordered_json("?");
    return fields;
}

// Fills `type` as well as returning the name. typeid on the reference gives the object's actual
// class, and `type` is null when that is not registered.
std::string TypeNameOf(const Component& c, std::shared_ptr<const ComponentType>& type) {
    type = ComponentRegistry::FindByType(typeid(c));
    return type ? type->name() : templatefield::TypeName(typeid(c));
}

nlohmann::ordered_json Describe(const GameObject& object, const TemplateWriteContext& paths) {
    nlohmann::ordered_json out;
    out["name"] = object.name();
    out["active"] = object.activeSelf();
    std::shared_ptr<const ComponentType> type;
    const Transform& t = *object.transform();
    // Braced lists are evaluated left to right, so TypeNameOf has set `type` before Fields reads
    // it.
    out["transform"] = {{"type", TypeNameOf(t, type)}, {"fields", Fields(t, type.get(), paths)}};
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& c : object.components()) {
        // The transform is among the components too, but was written above.
        if (!c || c.get() == object.transform()) continue;
        components.push_back(
            {{"type", TypeNameOf(*c, type)}, {"fields", Fields(*c, type.get(), paths)}});
    }
    out["components"] = std::move(components);
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (Transform* child : object.transform()->children())
        children.push_back(Describe(*child->gameObject(), paths));
    out["children"] = std::move(children);
    return out;
}

// Parents are reported before their children, and a path may appear more than once.
void CollectMissing(const GameObject& object, const std::string& path,
                    std::vector<MissingName>& out) {
    for (const Text* text : object.GetComponents<Text>())
        if (!text->activeFont()) out.push_back({path, "font", ""});
    // An empty term is not looked up or reported.
    for (const LocalizedText* l : object.GetComponents<LocalizedText>())
        if (!l->term().empty() && !Localization::HasTerm(l->term()))
            out.push_back({path, "term", l->term()});
    for (Transform* child : object.transform()->children()) {
        const GameObject& go = *child->gameObject();
        CollectMissing(go, path.empty() ? go.name() : path + "/" + go.name(), out);
    }
}

}  // namespace

nlohmann::ordered_json DescribeObjectTree(const GameObject& root) {
    // Mapped from the same root before describing, so a field can refer to an object that comes
    // later in the tree.
    TreePaths paths(root);
    return Describe(root, paths);
}

std::vector<MissingName> MissingNames(const GameObject& root) {
    std::vector<MissingName> out;
    CollectMissing(root, "", out);
    return out;
}

}  // namespace eng
