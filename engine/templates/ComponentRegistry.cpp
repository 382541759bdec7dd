/*
 * Keeps one process-wide table from type name to component type, and holds the JSON checks that
 * the template field readers share. Get is the way in to that table for storing, finding, listing
 * and removing, and its first call fills in the engine's types before anything else happens. Store
 * replaces an entry of the same name, while lookups hand out shared pointers, so a type already
 * handed out outlives its removal. The readers return false with `error` filled when the JSON does
 * not fit, and the caller adds where it happened.
 */
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "engine/core/Demangle.h"
#include "engine/core/JsonText.h"
#include "engine/templates/BuiltinComponents.h"
#include "engine/templates/TemplateFields.h"

namespace eng {
namespace {

// The transparent comparator lets Find and Unregister look up a string_view without building a
// string. The map's order also gives Names its sorted result.
struct Registry {
    std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> types;
    bool builtinsDone = false;
};

// The table is built on the first call, so it exists however early the first registration comes.
Registry& Raw() {
    static Registry r;
    return r;
}

// The engine's own types go in on first use; registering them calls back in here, which
// then finds the flag already set.
Registry& Get() {
    Registry& r = Raw();
    if (!r.builtinsDone) {
        r.builtinsDone = true;
        RegisterBuiltinComponents();
    }
    return r;
}

}  // namespace

namespace templatefield {

// The words carry their own article because callers paste them straight after "got ". Signed and
// unsigned integers read the same, since the difference means nothing to a template's writer.
const char* KindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "a value of another kind";
    }
}

// With a count of 1 only a bare number fits, so [5] is refused; any other count needs an array of
// exactly that length. A range failure can leave earlier elements of `out` already written, so use
// `out` only after true.
bool ExpectNumbers(const nlohmann::json& j, size_t count, float* out, std::string& error) {
    if (count == 1) {
        if (!j.is_number()) {
            error = std::string("expected a number, got ") + KindName(j);
            return false;
        }
        std::optional<float> f = JsonFloat(j);
        if (!f) {
            error = "a number out of range";
            return false;
        }
        out[0] = *f;
        return true;
    }
    bool ok = j.is_array() && j.size() == count;
    // `ok` is tested before the index, so a value that is no array, or one of the wrong length, is
    // never indexed.
    for (size_t i = 0; ok && i < count; ++i) ok = j[i].is_number();
    if (!ok) {
        error = "expected an array of " + std::to_string(count) + " numbers, got ";
        if (j.is_array())
            error += "an array of " + std::to_string(j.size()) + " values";
        else
            error += KindName(j);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        std::optional<float> f = JsonFloat(j[i]);
        if (!f) {
            error = "a number out of range";
            return false;
        }
        out[i] = *f;
    }
    return true;
}

// Takes hex text or an array of three or four numbers, with alpha 1 where it is left out. For
// example "#FF8000" has 7 characters and gives 255/255, 128/255, 0/255 and alpha 1, or about (1,
// 0.502, 0, 1). Array values are taken as they are, without scaling or clamping.
bool ReadColor(const nlohmann::json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The length is checked first, so s[0] exists. The cast matters because isxdigit is
        // undefined for a negative char, which a non-ASCII byte can be.
        bool ok =
            (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(uint8_t(c)); });
        if (!ok) {
            error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got '" + s + "'";
            return false;
        }
        // Reads the two hex digits at `at`; the pairs start at 1, 3, 5 and 7, after the '#'.
        auto byte = [&](size_t at) {
            return static_cast<float>(std::strtoul(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Starting from ones leaves alpha at 1 when the array holds only three numbers.
        float v[4] = {1, 1, 1, 1};
        if (ExpectNumbers(j, j.size(), v, error)) {
            out = {v[0], v[1], v[2], v[3]};
            return true;
        }
    }
    // Also reached when ExpectNumbers refused the array; this text then replaces the one it left.
    error = std::string("expected a colour [r, g, b(, a)] or \"#RRGGBB(AA)\", got ") + KindName(j);
    return false;
}

// Prefers the registered name, which is what templates write. A class that is not registered falls
// back to its C++ name, where "eng::Foo" becomes "Foo"; rfind from 0 matches only at the start.
std::string TypeName(std::type_index type) {
    if (auto t = ComponentRegistry::FindByType(type)) return t->name();
    std::string out = DemangledName(type);
    if (out.rfind("eng::", 0) == 0) out.erase(0, 5);
    return out;
}

}  // namespace templatefield

// Gives the object's index in the template, not a pointer, since the objects exist only once it is
// instantiated. A JSON null succeeds with -1, meaning no object, while a path that finds nothing
// fails.
bool TemplateField<GameObject*>::Read(const nlohmann::json& j, TemplateReadContext& ctx, int& out,
                                      std::string& error) {
    out = -1;
    if (j.is_null()) return true;
    if (!j.is_string()) {
        error = std::string("expected a path, got ") + templatefield::KindName(j);
        return false;
    }
    const std::string path = j.get<std::string>();
    out = ctx.FindObject(path);
    if (out < 0) {
        error = "no object at '" + path + "'";
        return false;
    }
    return true;
}

// The pointer is into the type's own list, so it holds only while the type lives and no field is
// added.
const TemplateFieldSpec* ComponentType::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

void ComponentType::AddField(TemplateFieldSpec spec) {
    // A field of the same name (an inherited one) is replaced where it stands.
    for (auto& f : fields_)
        if (f.name == spec.name) {
            // Keeping the old position matters because fields are set in list order.
            f = std::move(spec);
            return;
        }
    fields_.push_back(std::move(spec));
}

// Finish calls this before Store, so the type already has the field when it becomes visible to
// lookups.
void ComponentRegistry::AddScriptFields(ComponentType& type) {
    // Borrowed, not owned: the field goes on `type` itself.
    std::shared_ptr<ComponentType> borrowed(std::shared_ptr<void>(), &type);
    ComponentTypeBuilder<Script>(std::move(borrowed))
        .Field("enabled", &Script::SetEnabled, &Script::enabled);
}

void ComponentRegistry::Store(std::shared_ptr<ComponentType> type) {
    // Going through Get registers the engine's types first, so a game type of the same name
    // replaces the engine's and not the reverse.
    auto& types = Get().types;
    // Copied before the move below empties `type`.
    std::string key = type->name();
    types[key] = std::move(type);
}

std::shared_ptr<const ComponentType> ComponentRegistry::Find(std::string_view name) {
    auto& types = Get().types;
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

// Compares the exact class, so a derived class does not match its base. Where one class is
// registered under two names, the first in sorted order is returned.
std::shared_ptr<const ComponentType> ComponentRegistry::FindByType(std::type_index type) {
    for (auto& [name, t] : Get().types)
        if (t->type() == type) return t;
    return nullptr;
}

// False when the name is unknown. An engine type removed here stays away, because the flag in Get
// remains set.
bool ComponentRegistry::Unregister(std::string_view name) {
    auto& types = Get().types;
    auto it = types.find(name);
    if (it == types.end()) return false;
    types.erase(it);
    return true;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, t] : Get().types) out.push_back(name);
    return out;
}

}  // namespace eng
