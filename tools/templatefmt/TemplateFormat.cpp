/*
 * Formats a template or scene JSON in two stages: the Format functions rebuild the document with
 * keys in a fixed order and default values left out, then Emit lays it out within a given width.
 * Defaults are found by experiment: a component is built on a scratch object with and without a
 * field, and the field goes when both read back the same. One Scratch serves a whole Format call
 * and is passed down through nodes, components and fields. What cannot be understood is copied
 * through unchanged.
 */
#include "tools/templatefmt/TemplateFormat.h"

#include <any>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace templatefmt {
namespace {

using json = nlohmann::ordered_json;

// Values that name assets or other objects of the template are not read here: such a
// field is never taken for a default.
class NothingResolved final : public eng::TemplateReadContext {
public:
    const std::string& file() const override { return file_; }
    // Fails with a reason and a null asset, so that a field naming an asset is not compared with a
    // default.
    std::shared_ptr<eng::Asset> LoadAsset(const std::string&, eng::AssetType,
                                          std::string& error) override {
        error = "assets are not read by the formatter";
        return nullptr;
    }
    int FindObject(std::string_view) const override { return -1; }
    bool ObjectIsRect(int) const override { return false; }
    bool ObjectHasComponent(int, bool (*)(const eng::ComponentType&)) const override {
        return false;
    }

private:
    std::string file_ = "templatefmt";
};

class NoPaths final : public eng::TemplateWriteContext {
public:
    std::optional<std::string> PathOf(const eng::GameObject*) const override {
        return std::nullopt;
    }
};

// `spec` and `value` are borrowed from the component type and the JSON block, so both must outlive
// this record.
struct ReadField {
    const eng::TemplateFieldSpec* spec;
    const json* value;
    std::optional<std::any> stored;  // none: not readable here
};

// New objects under an inactive root, so that no component of theirs ever wakes.
class Scratch {
public:
    Scratch() {
        root_ = eng::GameObject::Create("templatefmt scratch");
        // The root is made inactive before anything is created under it; later would be too late
        // for the first component.
        root_->SetActive(false);
    }
    ~Scratch() { eng::GameObject::Destroy(root_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // The values every field with a getter reads back after the given fields are set on a
    // new component of the type, in the type's order; empty when none can be made.
    std::vector<nlohmann::json> State(const eng::ComponentType& type, bool rect,
                                      const std::vector<const ReadField*>& set) {
        // Each call makes a fresh object and destroys it at the end, so values set in one trial
        // cannot leak into the next.
        eng::GameObject* go =
            rect ? eng::GameObject::CreateWith<eng::RectTransform>("o", root_->transform())
                 : eng::GameObject::Create("o", root_->transform());
        // A transform comes with its object and is not created a second time. For other types the
        // result may be null, and the state then stays empty.
        eng::Component* c = type.isTransform() ? go->transform() : type.Create(*go);
        std::vector<nlohmann::json> state;
        if (c) {
            // Reads through `stored` without a test: callers must pass only fields that were read
            // successfully.
            for (const ReadField* f : set) f->spec->apply(*c, *f->stored, {});
            NoPaths paths;
            for (const auto& spec : type.fields())
                state.push_back(spec.write ? spec.write(*c, paths) : nlohmann::json("?"));
        }
        eng::GameObject::Destroy(go);
        return state;
    }

private:
    eng::GameObject* root_;
};

// A block of fields of a known type: the type's order, then unknown keys; a field whose
// absence leaves the new component as it is with the field goes.
json FormatFields(Scratch& scratch, const eng::ComponentType& type, bool rect, const json& block) {
    NothingResolved ctx;
    std::vector<ReadField> fields;
    // Walking the type's fields instead of the block's keys is what puts the output in the type's
    // order.
    for (const auto& spec : type.fields()) {
        auto it = block.find(spec.name);
        if (it == block.end()) continue;
        ReadField f{&spec, &*it, std::nullopt};
        // A field that cannot be written back would not show up in State, so dropping it would
        // look harmless. It gets no stored value and is therefore kept.
        if (spec.write) {
            std::any stored;
            std::string why;
            // The field readers take the plain json type while the document is ordered_json; going
            // through text converts one into the other.
            const nlohmann::json plain = nlohmann::json::parse(it->dump());
            if (spec.read(plain, ctx, stored, why)) f.stored = std::move(stored);
        }
        fields.push_back(std::move(f));
    }
    std::vector<bool> dropped(fields.size(), false);
    // Collects the fields still in play except number `without`. Passing fields.size(), which is
    // no field's number, leaves none out.
    auto applied = [&](size_t without) {
        std::vector<const ReadField*> set;
        for (size_t i = 0; i < fields.size(); ++i)
            if (i != without && !dropped[i] && fields[i].stored) set.push_back(&fields[i]);
        return set;
    };
    // The state with every readable field set, which each trial below must match. If it is empty
    // no component could be made, and without that guard two empty states would compare equal and
    // drop every field. Fields are tried one after another and `applied` skips those already
    // dropped, so the fields that remain always give this same state. Where either of two fields
    // could go but not both, the earlier one goes.
    const auto whole = scratch.State(type, rect, applied(fields.size()));
    if (!whole.empty())
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].stored && scratch.State(type, rect, applied(i)) == whole)
                dropped[i] = true;

    json out = json::object();
    // Writes the value from the document, not the one read back, so a kept field is not altered by
    // a trip through the component.
    for (size_t i = 0; i < fields.size(); ++i)
        if (!dropped[i]) out[fields[i].spec->name] = *fields[i].value;
    // Keys the type does not know are kept, after the known ones and in their old order.
    for (auto it = block.begin(); it != block.end(); ++it)
        if (!type.FindField(it.key())) out[it.key()] = it.value();
    return out;
}

// A component is either a bare type name or an object with one member, the name and its fields.
// Anything of another shape is returned untouched.
json FormatComponent(Scratch& scratch, const json& c, bool rect) {
    if (!c.is_object() || c.size() != 1) return c;
    const std::string& typeName = c.begin().key();
    const json& fields = c.begin().value();
    // No fields means the same as the bare name, so {"Text": {}} and {"Text": null} both become
    // "Text". This needs no knowledge of the type and works for unregistered names too.
    if (fields.is_null() || (fields.is_object() && fields.empty())) return typeName;
    auto type = eng::ComponentRegistry::Find(typeName);
    if (!fields.is_object() || !type || type->isAbstract() || type->isTransform()) return c;
    json formatted = FormatFields(scratch, *type, rect, fields);
    // Every field was a default and has been dropped, which leaves the short form.
    if (formatted.empty()) return typeName;
    return json{{typeName, std::move(formatted)}};
}

// Rebuilds one object in the order name, active, transform, rect, components, children, then other
// keys, and calls itself for each child.
json FormatNode(Scratch& scratch, const json& j) {
    if (!j.is_object()) return j;
    const bool hasRect = j.contains("rect"), hasTransform = j.contains("transform");
    json out = json::object();
    if (auto it = j.find("name"); it != j.end()) out["name"] = *it;
    // Only the exact value true is left out; false, or a value of a wrong kind, stays visible.
    if (auto it = j.find("active"); it != j.end() && *it != json(true)) out["active"] = *it;
    auto place = [&](const char* key, const char* typeName, bool rect) {
        auto it = j.find(key);
        if (it == j.end()) return;
        auto type = eng::ComponentRegistry::Find(typeName);
        // With both "rect" and "transform" present it is unclear which one describes the object,
        // so both are copied as they are.
        if (!it->is_object() || !type || (hasRect && hasTransform)) {
            out[key] = *it;
            return;
        }
        json fields = FormatFields(scratch, *type, rect, *it);
        // A plain transform is what an object has without one.
        if (!rect && fields.empty()) return;
        // An emptied "rect" is still written as {}: its presence is what makes the object a rect
        // one.
        out[key] = std::move(fields);
    };
    place("transform", "Transform", false);
    place("rect", "RectTransform", true);
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            out["components"] = *it;
        } else if (!it->empty()) {
            json list = json::array();
            // Components are tried on an object with the same kind of transform as the real one,
            // since their state may depend on it.
            for (const auto& c : *it) list.push_back(FormatComponent(scratch, c, hasRect));
            out["components"] = std::move(list);
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            out["children"] = *it;
        } else if (!it->empty()) {
            json list = json::array();
            for (const auto& c : *it) list.push_back(FormatNode(scratch, c));
            out["children"] = std::move(list);
        }
    }
    // Copies the keys not handled above. The four names are listed because they may have been left
    // out on purpose; without the test a dropped "active": true would come back here.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!out.contains(it.key()) && it.key() != "active" && it.key() != "transform" &&
            it.key() != "components" && it.key() != "children")
            out[it.key()] = it.value();
    return out;
}

// ---- layout --------------------------------------------------------------------------------

size_t Columns(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The one-line form, with a blank after each comma and colon, which dump() without an indent does
// not give. Keys go through dump() so that they are quoted and escaped.
std::string Compact(const json& v) {
    if (v.is_object()) {
        if (v.empty()) return "{}";
        std::string s = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            s += (first ? "" : ", ") + json(it.key()).dump() + ": " + Compact(it.value());
            first = false;
        }
        return s + "}";
    }
    if (v.is_array()) {
        if (v.empty()) return "[]";
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Compact(v[i]);
        return s + "]";
    }
    return v.dump();
}

// Such an object is never put on one line, however short, so the tree of objects stays visible.
bool HasChildren(const json& v) {
    if (!v.is_object()) return false;
    auto it = v.find("children");
    return it != v.end() && it->is_array() && !it->empty();
}

// A template object: its members go one a line when it does not fit on one.
bool IsNode(const json& v) {
    return v.is_object() && v.contains("name");
}

// Empty objects and arrays do not count: they have nothing to break and stay "{}" or "[]".
bool IsContainer(const json& v) {
    return (v.is_object() || v.is_array()) && !v.empty();
}

// The column reached after writing `text` from `col`. Once the text holds a line break the
// starting column no longer matters, only what follows the last break.
size_t ColumnAfter(size_t col, const std::string& text) {
    size_t nl = text.rfind('\n');
    return nl == std::string::npos ? col + Columns(text) : Columns(text.substr(nl + 1));
}

// `v` starting at column `col` on a line indented by `indent`, followed on its last line
// by `tail` more columns (a comma, closing brackets). `list`: a list of template objects
// (children, roots), one a line.
std::string Emit(const json& v, int width, size_t indent, size_t col, size_t tail, bool list) {
    // Tries the one-line form first, then the hugging form, then one that opens over several
    // lines. The width is a goal, not a promise: a scalar too long for the line is written all the
    // same.
    std::string one = Compact(v);
    if (!IsContainer(v)) return one;
    if (!list && !HasChildren(v) && col + Columns(one) + tail <= size_t(width)) return one;
    // {"Text": {...}} hugs its one member: {"Text": {\n  fields\n}}.
    if (!list && v.is_object() && v.size() == 1 && !IsNode(v) && IsContainer(v.begin().value())) {
        // The inner value starts after "{" and the key, and the extra "}" behind it adds one to
        // the tail. The indent is passed on unchanged, so the closing "}}" lines up with the line
        // that opened it.
        std::string key = json(v.begin().key()).dump() + ": ";
        return "{" + key +
               Emit(v.begin().value(), width, indent, col + 1 + Columns(key), tail + 1, false) +
               "}";
    }
    const size_t inner = indent + 2;
    // Members of small objects and scalars of arrays share lines; objects in a list (the
    // components) and a template object's members go one a line.
    bool pack = !list && !IsNode(v);
    // A single object among the elements stops packing for the whole array.
    if (v.is_array())
        for (const auto& e : v) pack = pack && !e.is_object();
    std::string out = v.is_object() ? "{" : "[";
    // `cur` is the column reached so far, and `broke` tells whether the item before ran over
    // several lines. Both must be kept up to date for the fit tests to hold.
    size_t cur = 0, i = 0;
    bool lineStart = true, broke = false;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        const bool last = i + 1 == v.size();
        // Room for the comma that follows every item but the last.
        const size_t itemTail = last ? 0 : 1;
        const std::string prefix = v.is_object() ? json(it.key()).dump() + ": " : "";
        const bool lists = v.is_object() && (it.key() == "children" || it.key() == "roots");
        const std::string flat = prefix + Compact(it.value());
        const bool flatFits = !lists && !HasChildren(it.value());
        if (!lineStart && pack && !broke && flatFits &&
            cur + 1 + Columns(flat) + itemTail <= size_t(width)) {
            // At width 20 with cur 12, a last item of 7 columns still fits here: 12 + 1 + 7 + 0 =
            // 20. With a comma to follow it would need 21 and starts a new line.
            out += " ";
            cur += 1;
        } else {
            out += "\n" + std::string(inner, ' ');
            cur = inner;
        }
        // Cleared only after the test above has used it: an item that follows a broken one starts
        // its own line instead of trailing a closing bracket.
        broke = false;
        if (flatFits && cur + Columns(flat) + itemTail <= size_t(width)) {
            out += flat;
            cur += Columns(flat);
        } else {
            std::string item =
                prefix + Emit(it.value(), width, inner, cur + Columns(prefix), itemTail, lists);
            broke = item.find('\n') != std::string::npos;
            // Must be worked out from the old `cur`, since an item without a line break continues
            // the same line.
            cur = ColumnAfter(cur, item);
            out += item;
        }
        if (!last) {
            out += ",";
            ++cur;
        }
        lineStart = false;
    }
    out += "\n" + std::string(indent, ' ') + (v.is_object() ? "}" : "]");
    return out;
}

}  // namespace

// Passing `list` as true is what forces the top open and turns packing off; an empty object still
// comes out as "{}".
std::string Layout(const nlohmann::ordered_json& value, int width) {
    // The top always opens, one member a line.
    return Emit(value, width, 0, 0, 0, true) + "\n";
}

bool Format(std::string_view text, std::string& out, std::string& error) {
    json doc;
    try {
        // Malformed text throws, and the handler turns that into `error` and false. On both
        // failure returns `out` keeps its old content.
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!doc.is_object()) {
        error = "expected an object at the top";
        return false;
    }
    // Made only after the input has been accepted, so refused text creates no engine objects.
    Scratch scratch;
    json formatted;
    // A document with both "roots" and "name" counts as a template; FormatNode then copies its
    // "roots" unchanged as an extra key.
    if (doc.contains("roots") && !doc.contains("name")) {
        // A scene: its roots are templates.
        formatted = json::object();
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // The scene's own keys keep their order and values, and so does a "roots" that is not
            // an array.
            if (it.key() != "roots" || !it->is_array()) {
                formatted[it.key()] = it.value();
                continue;
            }
            json roots = json::array();
            for (const auto& r : *it) roots.push_back(FormatNode(scratch, r));
            formatted["roots"] = std::move(roots);
        }
    } else {
        formatted = FormatNode(scratch, doc);
    }
    out = Layout(formatted);
    return true;
}

}  // namespace templatefmt
