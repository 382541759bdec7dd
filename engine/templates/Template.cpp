/*
 * Turns template JSON into a flat list of nodes with checked values, then builds objects from that
 * list as often as asked. Reading goes depth first, keeps going past errors to report many at
 * once, and leaves references until all objects and components are known. Any error refuses the
 * whole file. Instantiate needs a current world and no longer touches the JSON: it makes the tree
 * inactive, adds components, sets plain fields, then references, and activates the root last.
 * Asset paths go through one process-wide resolver unless the caller passes its own.
 */
#include "engine/templates/Template.h"

#include <map>
#include <utility>

#include "engine/assets/AssetDecoders.h"
#include "engine/core/JsonText.h"
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Fail keeps this many messages; further ones only set the flag that makes Errors add its closing
// line.
constexpr size_t kMaxErrors = 20;

// Returns a reference so that SetTemplateAssetResolver can assign through it. After a static reset
// it is empty, and LoadAsset then reports an error instead of calling it.
TemplateAssetResolver& Resolver() {
    static TemplateAssetResolver resolver;
    eng::RunOnce([] {
        // The resolver usually captures the resource layer or a test's map.
        StaticReset::Register([] { Resolver() = nullptr; });
    });
    return resolver;
}

}  // namespace

// Reads one file into a prototype, collecting every problem it finds.
class TemplateReader final : public TemplateReadContext {
public:
    // The template and the resolver are held by reference, so both must outlive the reader.
    TemplateReader(Template& out, std::string file, const TemplateAssetResolver& resolver)
        : out_(out), file_(std::move(file)), resolver_(resolver) {}

    // False means at least one problem was recorded, and the template may then be half filled;
    // FromJson drops it in that case.
    bool Read(std::string_view text) {
        std::string parseError;
        std::optional<nlohmann::json> parsed = ParseJson(text, &parseError);
        if (!parsed) {
            Fail("", "", "not valid JSON: " + parseError);
            return false;
        }
        // The deferred references point into this document, so it has to live until the loop over
        // them is done.
        const nlohmann::json& doc = *parsed;
        if (!doc.is_object()) {
            Fail("", "",
                 std::string("expected an object at the top, got ") + templatefield::KindName(doc));
            return false;
        }
        ReadNode(doc, -1);
        // References are read once every object and component is known.
        for (auto& d : deferred_) {
            std::any value;
            std::string why;
            if (!d.spec->read(*d.json, *this, value, why)) {
                const Template::Node& n = out_.nodes_[static_cast<size_t>(d.node)];
                Fail(n.path, d.component, "field '" + d.spec->name + "': " + why);
                continue;
            }
            // Found again by index, because the node lists grew and moved while the file was being
            // read.
            out_.nodes_[static_cast<size_t>(d.node)]
                .components[d.componentIndex]
                .references.push_back({d.spec->apply, std::move(value)});
        }
        // Checked only here, so that one load reports bad fields and bad references together.
        if (!errors_.empty()) return false;
        out_.assets_.reserve(assets_.size());
        // The template shares ownership of its assets, and usable() asks each of them.
        for (auto& [key, asset] : assets_) out_.assets_.push_back(asset);
        return true;
    }

    // One problem per line, in the order found, with no line break at the end.
    std::string Errors() const {
        std::string all;
        for (size_t i = 0; i < errors_.size(); ++i) all += (i ? "\n" : "") + errors_[i];
        if (truncated_) all += "\n" + file_ + ": (more problems not shown)";
        return all;
    }

    // TemplateReadContext
    const std::string& file() const override { return file_; }

    // Each path and type pair is resolved once per file, so two fields naming the same texture
    // share one asset. Failures are not remembered: every field that names a bad path asks again
    // and gets its own message.
    std::shared_ptr<Asset> LoadAsset(const std::string& path, AssetType type,
                                     std::string& error) override {
        auto key = std::make_pair(path, type);
        if (auto it = assets_.find(key); it != assets_.end()) return it->second;
        if (!resolver_) {
            error = "no asset resolver is set for templates";
            return nullptr;
        }
        std::shared_ptr<Asset> a = resolver_(path, type, error);
        if (a) assets_[key] = a;
        return a;
    }

    // Goes down one name at a time from node 0. For "Panel/Title" the first part ends at 5 and the
    // next starts at 6. The first child with a matching name wins. An empty part, as in "Panel/"
    // or "A//B", matches nothing, because a node without a name is stored as "?".
    int FindObject(std::string_view path) const override {
        if (out_.nodes_.empty()) return -1;
        int cur = 0;
        if (path.empty()) return cur;
        size_t start = 0;
        while (true) {
            size_t end = path.find('/', start);
            if (end == std::string_view::npos) end = path.size();
            std::string_view part = path.substr(start, end - start);
            int next = -1;
            for (int c : out_.nodes_[static_cast<size_t>(cur)].children)
                if (out_.nodes_[static_cast<size_t>(c)].name == part) {
                    next = c;
                    break;
                }
            if (next < 0) return -1;
            cur = next;
            if (end == path.size()) return cur;
            start = end + 1;
        }
    }

    // Expects an index that FindObject returned; -1 must be ruled out before the call.
    bool ObjectIsRect(int object) const override {
        return out_.nodes_[static_cast<size_t>(object)].rect;
    }

    // The answer is complete only after the whole tree is read, which is one reason references
    // wait.
    bool ObjectHasComponent(int object, bool (*isA)(const ComponentType&)) const override {
        for (auto& c : out_.nodes_[static_cast<size_t>(object)].components)
            if (isA(*c.type)) return true;
        return false;
    }

private:
    // A reference field set aside until the tree is complete. `json` points into the document held
    // by Read and `spec` into the type's field list; `keep` holds that type alive even if its name
    // is registered again. The node and component are indices because their vectors may still
    // move.
    struct Deferred {
        int node;
        size_t componentIndex;
        std::string component;
        const TemplateFieldSpec* spec;
        const nlohmann::json* json;
        std::shared_ptr<const ComponentType> keep;
    };

    // Builds "file: object path: component: what", leaving out empty parts. It only records, so
    // the caller decides whether to go on.
    void Fail(const std::string& path, const std::string& component, const std::string& what) {
        if (errors_.size() >= kMaxErrors) {
            truncated_ = true;
            return;
        }
        std::string line = file_ + ": ";
        if (!path.empty()) line += path + ": ";
        if (!component.empty()) line += component + ": ";
        errors_.push_back(line + what);
    }

    // Nodes are numbered depth first, so a parent has a lower index than its children; Instantiate
    // relies on that.
    void ReadNode(const nlohmann::json& j, int parent) {
        // A place first, so that children take the indices after it.
        const int index = static_cast<int>(out_.nodes_.size());
        out_.nodes_.emplace_back();
        // Filled as a local and moved in before the children are read, since adding their nodes
        // can move the whole vector.
        Template::Node n;
        n.parent = parent;

        auto name = j.find("name");
        // An object without a usable name is called "?", so the messages about its contents still
        // have a path to show.
        bool named =
            name != j.end() && name->is_string() && !name->get_ref<const std::string&>().empty();
        n.name = named ? name->get<std::string>() : "?";
        // The root (parent -1) and its direct children (parent 0) show just their name; below that
        // the parent's path comes first, as in "Panel/Title". This is the path for messages, where
        // the root appears by name, while in references the root is "".
        n.path =
            parent <= 0 ? n.name : out_.nodes_[static_cast<size_t>(parent)].path + "/" + n.name;
        const std::string& path = n.path;
        if (!named) Fail(path, "", "an object needs a non-empty \"name\"");
        // A '/' separates names in reference paths, so FindObject could never match such a name.
        if (n.name.find('/') != std::string::npos) Fail(path, "", "an object name cannot hold '/'");

        bool hasTransform = false, hasRect = false;
        // Unknown keys are errors, so a misspelt key is reported and not silently ignored.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "active") {
                if (it->is_boolean())
                    n.active = it->get<bool>();
                else
                    Fail(path, "",
                         std::string("\"active\": expected a boolean, got ") +
                             templatefield::KindName(*it));
            } else if (key == "transform") {
                hasTransform = true;
            } else if (key == "rect") {
                hasRect = true;
            } else if (key != "name" && key != "components" && key != "children") {
                Fail(path, "", "unknown key '" + key + "'");
            }
        }
        if (hasTransform && hasRect)
            Fail(path, "", "an object has \"transform\" or \"rect\", not both");
        // With both keys present the file is refused anyway, but "rect" is still read so that its
        // own problems show in the same run.
        n.rect = hasRect;
        if (hasTransform || hasRect) {
            const char* typeName = hasRect ? "RectTransform" : "Transform";
            auto type = ComponentRegistry::Find(typeName);
            const nlohmann::json& block = j.at(hasRect ? "rect" : "transform");
            if (!type)
                Fail(path, typeName, "not registered");
            else if (!block.is_object())
                Fail(path, typeName,
                     std::string("expected an object, got ") + templatefield::KindName(block));
            else
                ReadFields(*type, block, path, index, 0, n.transformFields, nullptr);
        }
        // Components are read into `n`, while `path` still refers to the name inside it.
        if (auto comps = j.find("components"); comps != j.end()) {
            if (comps->is_array())
                for (const auto& c : *comps) ReadComponent(c, path, index, n);
            else
                Fail(path, "",
                     std::string("\"components\": expected an array, got ") +
                         templatefield::KindName(*comps));
        }
        // A copy, because the move below empties n.path and `path` with it.
        const std::string shown = n.path;
        out_.nodes_[static_cast<size_t>(index)] = std::move(n);

        auto kids = j.find("children");
        if (kids == j.end()) return;
        if (!kids->is_array()) {
            Fail(shown, "",
                 std::string("\"children\": expected an array, got ") +
                     templatefield::KindName(*kids));
            return;
        }
        for (const auto& c : *kids) {
            if (!c.is_object()) {
                Fail(shown, "",
                     std::string("a child: expected an object, got ") + templatefield::KindName(c));
                continue;
            }
            // The current size is the index the child is about to take, so it must be noted before
            // the recursion. If the root is 0 and its first child is 1 with a child 2 of its own,
            // the root's second child gets 3.
            out_.nodes_[static_cast<size_t>(index)].children.push_back(
                static_cast<int>(out_.nodes_.size()));
            ReadNode(c, index);
        }
    }

    // Accepts a bare type name or an object with a single key, the type name, whose value holds
    // the fields; null there means no fields. A component that is refused adds nothing to the
    // node, so the indices of the others stay in step.
    void ReadComponent(const nlohmann::json& c, const std::string& path, int node,
                       Template::Node& n) {
        std::string typeName;
        const nlohmann::json* fields = nullptr;
        if (c.is_string()) {
            typeName = c.get<std::string>();
        } else if (c.is_object() && c.size() == 1) {
            typeName = c.begin().key();
            fields = &c.begin().value();
            if (!fields->is_object() && !fields->is_null()) {
                Fail(path, typeName,
                     std::string("expected an object of fields, got ") +
                         templatefield::KindName(*fields));
                return;
            }
        } else {
            Fail(path, "", "a component is a type name or {\"Type\": {fields}}");
            return;
        }
        // This shared pointer goes into the prepared component, so registering the name again does
        // not change a template already read.
        auto type = ComponentRegistry::Find(typeName);
        if (!type) {
            Fail(path, "", "unknown component '" + typeName + "'");
            return;
        }
        if (type->isTransform()) {
            Fail(path, typeName, "set it with the object's \"transform\" or \"rect\"");
            return;
        }
        if (type->isAbstract()) {
            Fail(path, typeName, "an abstract type cannot be added");
            return;
        }
        Template::PreparedComponent pc;
        pc.type = type;
        n.components.push_back(std::move(pc));
        // The position is the same once `n` has moved into the node list, so deferred references
        // can use it.
        size_t ci = n.components.size() - 1;
        if (fields && fields->is_object())
            ReadFields(*type, *fields, path, node, ci, n.components[ci].fields, &type);
        // Counts the components of the whole template; Instantiate reserves room by it.
        ++out_.componentCount_;
    }

    // Plain fields in the type's order; references are read later.
    void ReadFields(const ComponentType& type, const nlohmann::json& block, const std::string& path,
                    int node, size_t componentIndex, std::vector<Template::PreparedField>& into,
                    const std::shared_ptr<const ComponentType>* keep) {
        // Checked separately because the loop below asks only for names the type knows and would
        // pass over the others.
        for (auto it = block.begin(); it != block.end(); ++it)
            if (!type.FindField(it.key()))
                Fail(path, type.name(), "unknown field '" + it.key() + "'");
        // Walks the type's list and not the file's keys, so the order in the file has no effect on
        // the order of setting.
        for (const auto& spec : type.fields()) {
            auto it = block.find(spec.name);
            if (it == block.end()) continue;
            if (spec.reference) {
                // A transform block passes no `keep`: its fields are applied while the tree is
                // still being made, when a target may not exist yet.
                if (!keep) {
                    Fail(path, type.name(),
                         "field '" + spec.name + "': references are not allowed here");
                    continue;
                }
                deferred_.push_back({node, componentIndex, type.name(), &spec, &*it, *keep});
                continue;
            }
            std::any value;
            std::string why;
            if (!spec.read(*it, *this, value, why)) {
                Fail(path, type.name(), "field '" + spec.name + "': " + why);
                continue;
            }
            // Keeps the checked value beside the function that sets it, so instantiating needs no
            // JSON or lookups.
            into.push_back({spec.apply, std::move(value)});
        }
    }

    Template& out_;
    std::string file_;
    const TemplateAssetResolver& resolver_;
    std::vector<std::string> errors_;
    bool truncated_ = false;
    std::vector<Deferred> deferred_;
    // Doubles as the cache for LoadAsset and the list handed to the template after a read without
    // errors.
    std::map<std::pair<std::string, AssetType>, std::shared_ptr<Asset>> assets_;
};

// Uses the process-wide resolver as it stands at the time of the call.
std::shared_ptr<Template> Template::FromJson(std::string_view text, std::string_view file,
                                             std::string& error) {
    return FromJson(text, file, Resolver(), error);
}

// Returns null with `error` filled on failure, and leaves `error` alone on success.
std::shared_ptr<Template> Template::FromJson(std::string_view text, std::string_view file,
                                             const TemplateAssetResolver& resolver,
                                             std::string& error) {
    auto t = std::make_shared<Template>();
    t->file_ = std::string(file);
    t->name = AssetObjectName(file);
    TemplateReader reader(*t, std::string(file), resolver);
    try {
        if (!reader.Read(text)) {
            error = reader.Errors();
            return nullptr;
        }
    } catch (const std::exception& e) {
        // A value the field readers did not expect; the file is refused, never the process.
        error = std::string(file) + ": " + JsonErrorText(e);
        return nullptr;
    }
    return t;
}

// One unusable asset makes the template unusable. The entries need no null check, since LoadAsset
// stores only assets it really got.
bool Template::usable() const {
    if (unloaded) return false;
    for (const auto& a : assets_)
        if (!a->usable()) return false;
    return true;
}

// Returns the new root, or null without a current world or when the template has no nodes. The
// template is not changed, so it can be instantiated again.
GameObject* Template::Instantiate(Transform* parent, bool worldPositionStays) const {
    if (!World::Current()) {
        Log::Error("Template " + file_ + ": instantiated without a current world");
        return nullptr;
    }
    if (nodes_.empty()) return nullptr;
    // Given its full size at once, because `all` is a view of this vector: entries filled later
    // show through it, and growing the vector would break it.
    std::vector<GameObject*> objects(nodes_.size(), nullptr);
    const TemplateObjects all(objects);

    // 1. The tree, inactive from the root down, with the transforms placed.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        // A parent's index is lower than its child's, so its object is already there. When the
        // world position is to stay, the root starts without a parent and is attached in step 4.
        Transform* under = n.parent < 0 ? (worldPositionStays ? nullptr : parent)
                                        : objects[static_cast<size_t>(n.parent)]->transform();
        GameObject* go = n.rect ? GameObject::CreateWith<RectTransform>(n.name, under)
                                : GameObject::Create(n.name, under);
        // The root is switched off whatever the file says, so the tree does not become active
        // before its fields are set. Other objects are switched off only where the file says so.
        if (i == 0 || !n.active) go->SetActive(false);
        objects[i] = go;
        for (const auto& f : n.transformFields) f.apply(*go->transform(), f.value, all);
    }

    // 2. Components, in the template's order.
    std::vector<Component*> made;
    made.reserve(componentCount_);
    for (size_t i = 0; i < nodes_.size(); ++i)
        for (const auto& pc : nodes_[i].components) {
            Component* c = pc.type->Create(*objects[i]);
            if (!c)
                Log::Error("Template " + file_ + ": " + nodes_[i].path + ": " + pc.type->name() +
                           ": its factory made nothing");
            // A null is stored too, so that positions here keep matching the walk in step 3.
            made.push_back(c);
        }

    // 3. Plain fields, then references.
    for (int pass = 0; pass < 2; ++pass) {
        size_t k = 0;
        for (const auto& n : nodes_)
            for (const auto& pc : n.components) {
                // `k` moves on even for a null, and both passes visit components in the order step
                // 2 made them; changing one walk means changing the other.
                Component* c = made[k++];
                if (!c) continue;
                for (const auto& f : pass == 0 ? pc.fields : pc.references)
                    f.apply(*c, f.value, all);
            }
    }

    // 4. Placement and activation.
    GameObject* root = objects[0];
    // Attached before activation, so the tree is in its final place when it turns active.
    if (worldPositionStays && parent) root->transform()->SetParent(parent, true);
    // A root marked inactive in the file is returned inactive, and the caller has to switch it on.
    if (nodes_[0].active) root->SetActive(true);
    return root;
}

// Affects templates read from now on; those already read hold their assets and do not ask again.
void SetTemplateAssetResolver(TemplateAssetResolver resolver) {
    Resolver() = std::move(resolver);
}

// A reference to the live resolver, so a later set or a static reset changes what the holder sees.
const TemplateAssetResolver& GetTemplateAssetResolver() {
    return Resolver();
}

void RegisterTemplateDecoder() {
    AssetDecoders::Register(
        AssetKind::Template,
        [](const DecodeInput& in, std::string& error) -> std::shared_ptr<Asset> {
            // Views the input bytes as text without a copy, so the view must not be used after
            // `in` is gone.
            std::string_view text(reinterpret_cast<const char*>(in.bytes.data()), in.bytes.size());
            return Template::FromJson(text, in.path, error);
        },
        false);
}

}  // namespace eng
