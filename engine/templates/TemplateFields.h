/*
 * Turns JSON values into typed values for component fields and back, and binds those conversions
 * to setters and getters of registered types. A field passes through two stages: read parses JSON
 * once into a std::any kept by the prototype, and apply later unpacks it and calls the setter on a
 * cloned component. Object and component references are stored as indices, since no live object
 * exists while reading, and become pointers when applied. ComponentTypeBuilder wraps the typed
 * traits in type-erased functions and appends them to a ComponentType shared with the registration
 * code. Getters attach to the field added last, so a field and its getter are registered as one
 * step.
 */
#pragma once
// The fields of component types: how each kind of value is read from a template's JSON and
// written back, and the builder that gives a registered type its fields (see
// ComponentRegistry.h for the kinds and an example).
#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace eng {

// How a value of type V is read from JSON and handed to a setter. Specialise it for other
// value types. Members:
//   using Stored = ...;                       what the prototype keeps
//   static constexpr bool kReference;         applied after every plain field
//   static bool Read(const nlohmann::json&, TemplateReadContext&, Stored&, std::string& error);
//   static V Get(const Stored&, TemplateObjects);
template <class V, class Enable = void>
struct TemplateField;

namespace templatefield {
// "a boolean", "a string", "an array", ... for messages.
const char* KindName(const nlohmann::json& j);
// out must have room for count floats. The vector readers below pass a local array and copy it out
// after success, so their target stays untouched when this returns false.
bool ExpectNumbers(const nlohmann::json& j, size_t count, float* out, std::string& error);
bool ReadColor(const nlohmann::json& j, Color& out, std::string& error);
// The registered name of a C++ type, else a readable form of its C++ name.
std::string TypeName(std::type_index type);
}  // namespace templatefield

// Takes JSON true or false without conversion: 1 or "true" is an error, not a true value.
template <>
struct TemplateField<bool> {
    using Stored = bool;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext&, bool& out, std::string& error) {
        if (!j.is_boolean()) {
            error = std::string("expected a boolean, got ") + templatefield::KindName(j);
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static bool Get(const bool& s, TemplateObjects) { return s; }
};

template <>
struct TemplateField<int> {
    using Stored = int;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext&, int& out, std::string& error) {
        // A number with a fraction part in the text, even 3.0, is held by the JSON library as a
        // float and is refused here, so nothing is silently rounded.
        if (!j.is_number_integer()) {
            error = std::string("expected an integer, got ") + templatefield::KindName(j);
            return false;
        }
        // The library keeps non-negative parsed integers as unsigned 64-bit values. Those are
        // compared as uint64_t, because reading 18446744073709551615 as int64_t would give -1 and
        // pass the range test. So 2147483647 is accepted and 2147483648 is out of range, while
        // negative numbers take the signed branch and are checked at both ends.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                   : (j.get<int64_t>() < std::numeric_limits<int>::min() ||
                                      j.get<int64_t>() > std::numeric_limits<int>::max())) {
            error = "integer out of range";
            return false;
        }
        // The range test above makes this narrowing exact.
        out = j.get<int>();
        return true;
    }
    static int Get(const int& s, TemplateObjects) { return s; }
};

template <>
struct TemplateField<float> {
    using Stored = float;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext&, float& out,
                     std::string& error) {
        return templatefield::ExpectNumbers(j, 1, &out, error);
    }
    static float Get(const float& s, TemplateObjects) { return s; }
};

template <>
struct TemplateField<std::string> {
    using Stored = std::string;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext&, std::string& out,
                     std::string& error) {
        if (!j.is_string()) {
            error = std::string("expected a string, got ") + templatefield::KindName(j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    // Returns a reference into the prototype's value. The setters wrapped by Field and Member take
    // their argument by value, so what they move from is a copy and the next clone still finds the
    // string intact.
    static const std::string& Get(const std::string& s, TemplateObjects) { return s; }
};

template <>
struct TemplateField<Vec2> {
    using Stored = Vec2;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext&, Vec2& out, std::string& error) {
        float v[2];
        if (!templatefield::ExpectNumbers(j, 2, v, error)) return false;
        out = {v[0], v[1]};
        return true;
    }
    static Vec2 Get(const Vec2& s, TemplateObjects) { return s; }
};

template <>
struct TemplateField<Vec3> {
    using Stored = Vec3;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext&, Vec3& out, std::string& error) {
        float v[3];
        if (!templatefield::ExpectNumbers(j, 3, v, error)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    static Vec3 Get(const Vec3& s, TemplateObjects) { return s; }
};

template <>
struct TemplateField<Vec4> {
    using Stored = Vec4;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext&, Vec4& out, std::string& error) {
        float v[4];
        if (!templatefield::ExpectNumbers(j, 4, v, error)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static Vec4 Get(const Vec4& s, TemplateObjects) { return s; }
};

template <>
struct TemplateField<Rect> {
    using Stored = Rect;
    static constexpr bool kReference = false;
    // The order is x, y, width, height, the same as TemplateFieldWrite<Rect> emits, so that a
    // written rect reads back as the same rect. Change both together.
    static bool Read(const nlohmann::json& j, TemplateReadContext&, Rect& out, std::string& error) {
        float v[4];
        if (!templatefield::ExpectNumbers(j, 4, v, error)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static Rect Get(const Rect& s, TemplateObjects) { return s; }
};

// [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct TemplateField<Color> {
    using Stored = Color;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext&, Color& out,
                     std::string& error) {
        return templatefield::ReadColor(j, out, error);
    }
    static Color Get(const Color& s, TemplateObjects) { return s; }
};

// An asset path (or null for none), read through the loader's resolver when the template
// is loaded; the prototype holds the asset.
template <class A>
struct TemplateField<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    using Stored = std::shared_ptr<A>;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext& ctx, Stored& out,
                     std::string& error) {
        // Null leaves the pointer empty and still counts as success, so a template can clear an
        // asset field explicitly. Every failure also leaves it empty.
        out.reset();
        if (j.is_null()) return true;
        if (!j.is_string()) {
            error = std::string("expected an asset path, got ") + templatefield::KindName(j);
            return false;
        }
        const std::string path = j.get<std::string>();
        std::string why;
        // The wanted kind goes along with the path, so the resolver knows what to load. It may
        // leave why empty; the message then ends after the path, else it reads like "cannot load
        // 'ui/a.png': no such file".
        std::shared_ptr<Asset> asset = ctx.LoadAsset(path, AssetTypeOf<A>(), why);
        if (!asset) {
            error = "cannot load '" + path + "'" + (why.empty() ? "" : ": " + why);
            return false;
        }
        // The kind asked for does not prove the class returned. The cast is checked here, at load,
        // so that Get can hand the pointer out as A without another test.
        out = std::dynamic_pointer_cast<A>(asset);
        if (!out) {
            error = "'" + path + "' is not a " + templatefield::TypeName(typeid(A));
            return false;
        }
        return true;
    }
    // Copies the pointer, not the asset: clones share one asset with the prototype, and a
    // component that keeps the pointer keeps the asset alive.
    static Stored Get(const Stored& s, TemplateObjects) { return s; }
};

// Another object of the template, by path (null for none).
template <>
struct TemplateField<GameObject*> {
    using Stored = int;
    // Marks the field to be applied after the plain ones, when every object and component of the
    // clone exists.
    static constexpr bool kReference = true;
    static bool Read(const nlohmann::json& j, TemplateReadContext& ctx, int& out,
                     std::string& error);
    // s is the index that Read found, with a negative value for none. objects must list the
    // clone's objects in the numbering used at load; a different order would silently link the
    // wrong object.
    static GameObject* Get(const int& s, TemplateObjects objects) {
        return s < 0 ? nullptr : objects[static_cast<size_t>(s)];
    }
};

// A component on another object of the template, by path (null for none). The object must
// carry a component of the type; a transform field needs no component.
template <class R>
struct TemplateField<R*, std::enable_if_t<std::is_base_of_v<Component, R>>> {
    using Stored = int;
    static constexpr bool kReference = true;
    static bool Read(const nlohmann::json& j, TemplateReadContext& ctx, int& out,
                     std::string& error) {
        // The index is read into a local first, so out stays -1 (none) when the object exists but
        // fails the component test below.
        int found = -1;
        out = -1;
        if (!TemplateField<GameObject*>::Read(j, ctx, found, error)) return false;
        if (found < 0) return true;  // null: none
        // Three cases, chosen at compile time. A plain Transform is accepted on any object. A
        // class derived from Transform needs a rect object, and R must be RectTransform or one of
        // its bases, since that is what such an object carries. Any other component is looked up
        // among the object's declared components with a type predicate, because no instance exists
        // yet.
        bool ok;
        if constexpr (std::is_same_v<R, Transform>)
            ok = true;
        else if constexpr (std::is_base_of_v<Transform, R>)
            ok = ctx.ObjectIsRect(found) && std::is_base_of_v<R, RectTransform>;
        else
            ok = ctx.ObjectHasComponent(found, &ComponentTypeIsA<R>);
        if (!ok) {
            // found is not negative here, so j held a path and can be read as a string; null
            // returned earlier.
            error = "'" + j.get<std::string>() + "' has no " + templatefield::TypeName(typeid(R));
            return false;
        }
        out = found;
        return true;
    }
    static R* Get(const int& s, TemplateObjects objects) {
        if (s < 0) return nullptr;
        // Uses the clone's own object, so two clones of one template get references into their
        // separate trees. The transform is taken from the object directly, other components by
        // lookup; Read has already established that the object has one.
        GameObject* go = objects[static_cast<size_t>(s)];
        if constexpr (std::is_base_of_v<Transform, R>)
            return dynamic_cast<R*>(go->transform());
        else
            return go->GetComponent<R>();
    }
};

// How a value of type V is written: static nlohmann::json Write(const V&, const
// TemplateWriteContext&). Specialise it beside TemplateField for other value types.
template <class V, class Enable = void>
struct TemplateFieldWrite;

template <class V>
struct TemplateFieldWrite<V, std::enable_if_t<std::is_same_v<V, bool> || std::is_same_v<V, int> ||
                                              std::is_same_v<V, std::string>>> {
    static nlohmann::json Write(const V& v, const TemplateWriteContext&) { return v; }
};

// JSON numbers are stored as doubles, so 0.1f is written as 0.10000000149011612. That is the exact
// float value widened, and it narrows back to the same float.
template <>
struct TemplateFieldWrite<float> {
    static nlohmann::json Write(float v, const TemplateWriteContext&) { return v; }
};

template <class V>
struct TemplateFieldWrite<V, std::enable_if_t<std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> ||
                                              std::is_same_v<V, Vec4>>> {
    static nlohmann::json Write(const V& v, const TemplateWriteContext&) {
        // A braced list of numbers makes a JSON array, so a Vec2 of 1 and 2 becomes [1.0, 2.0],
        // the form TemplateField<Vec2> expects.
        if constexpr (std::is_same_v<V, Vec2>)
            return {v.x, v.y};
        else if constexpr (std::is_same_v<V, Vec3>)
            return {v.x, v.y, v.z};
        else
            return {v.x, v.y, v.z, v.w};
    }
};

template <>
struct TemplateFieldWrite<Rect> {
    static nlohmann::json Write(const Rect& r, const TemplateWriteContext&) {
        return {r.x, r.y, r.width, r.height};
    }
};

template <>
struct TemplateFieldWrite<Color> {
    static nlohmann::json Write(const Color& c, const TemplateWriteContext&) {
        // Writes the four-number form whatever form the colour was read from: "#RRGGBB" text is
        // not restored.
        return {c.r, c.g, c.b, c.a};
    }
};

// An asset by the name it was read by (null for none).
template <class A>
struct TemplateFieldWrite<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static nlohmann::json Write(const std::shared_ptr<A>& a, const TemplateWriteContext&) {
        return a ? nlohmann::json(a->name) : nlohmann::json();
    }
};

// Another object by its path (null for none, "<outside>" for one outside the tree).
template <class R>
struct TemplateFieldWrite<
    R*, std::enable_if_t<std::is_base_of_v<Component, R> || std::is_same_v<R, GameObject>>> {
    // A component is written as the path of its object. Its type is not written, since the field's
    // own type tells the reader which component to look for there.
    static nlohmann::json Write(const R* r, const TemplateWriteContext& ctx) {
        if (!r) return nullptr;
        const GameObject* go;
        if constexpr (std::is_same_v<R, GameObject>)
            go = r;
        else
            go = r->gameObject();
        auto path = ctx.PathOf(go);
        return path ? nlohmann::json(*path) : nlohmann::json("<outside>");
    }
};

// A handle to a component or object of the template: read as the pointer is.
template <class R>
struct TemplateField<Handle<R>> : TemplateField<R*> {
    // Stored, kReference and Read come from the pointer version; the one difference is that the
    // resolved pointer is wrapped in a Handle. A null pointer is wrapped the same way.
    static Handle<R> Get(const int& s, TemplateObjects objects) {
        return Handle<R>(TemplateField<R*>::Get(s, objects));
    }
};

// Adds fields to a registered type; returned by ComponentRegistry::Register.
template <class T>
class ComponentTypeBuilder {
public:
    // The builder shares the type instead of copying it, so fields added through it appear in the
    // object the registration functions made and finished before returning the builder.
    explicit ComponentTypeBuilder(std::shared_ptr<ComponentType> type) : type_(std::move(type)) {}

    // A field set through a member function of T (or of a base of T).
    template <class B, class R, class V>
    ComponentTypeBuilder& Field(std::string name, R (B::*setter)(V)) {
        static_assert(std::is_base_of_v<B, T>, "the setter belongs to another class");
        using D = std::remove_cvref_t<V>;
        // const and reference are stripped first, so a setter taking const std::string& uses
        // TemplateField<std::string>. An enum has no such reader: it needs a list of names, which
        // this overload cannot receive.
        static_assert(!std::is_enum_v<D>, "register enum fields with Enum(name, setter, names)");
        // Wraps the member function in a callable on T. Its return value is dropped, so setters
        // that return something can be registered too.
        return FieldFn<D>(std::move(name), [setter](T& c, D v) { (c.*setter)(std::move(v)); });
    }

    // The same with a getter (a const member function of T or a base, or a function of
    // const T&), so that the field can be written back.
    template <class B, class R, class V, class G>
    ComponentTypeBuilder& Field(std::string name, R (B::*setter)(V), G getter) {
        // The order matters: Getter gives its writer to the last field of the type, so the field
        // must be added first and nothing may be added between.
        Field(std::move(name), setter);
        return Getter<std::remove_cvref_t<V>>(getter);
    }

    template <class V, class F, class G>
    ComponentTypeBuilder& FieldFn(std::string name, F fn, G getter) {
        FieldFn<V>(std::move(name), std::move(fn));
        return Getter<V>(getter);
    }

    // A field that only assigns a data member of T (or of a base of T).
    template <class B, class M>
    requires(!std::is_function_v<M>) ComponentTypeBuilder& Member(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>, "the member belongs to another class");
        static_assert(!std::is_enum_v<M>, "give an enum member the names of its values");
        FieldFn<M>(std::move(name), [member](T& c, M v) { c.*member = std::move(v); });
        // The writer is attached when TemplateFieldWrite exists for M and accepts the value. A
        // type with a reader alone can still be registered; its field then gets no writer here.
        // The check happens at compile time, so a missing specialisation is no build error.
        if constexpr (requires(const M& v, const TemplateWriteContext& ctx) {
                          TemplateFieldWrite<M>::Write(v, ctx);
                      })
            Getter<M>([member](const T& c) { return c.*member; });
        return *this;
    }
    // An enum data member: a name of the list, or its number.
    template <class B, class E>
    requires std::is_enum_v<E> ComponentTypeBuilder& Member(
        std::string name, E B::*member, std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_base_of_v<B, T>, "the member belongs to another class");
        // names is copied here and moved on the next step, because the reader and the writer each
        // keep a table of their own.
        EnumFn<E>(
            std::move(name), [member](T& c, E v) { c.*member = v; }, names);
        return EnumGetter<E>([member](const T& c) { return c.*member; }, std::move(names));
    }

    // A field set through a function (T&, V).
    template <class V, class F>
    ComponentTypeBuilder& FieldFn(std::string name, F fn) {
        using Traits = TemplateField<V>;
        using Stored = typename Traits::Stored;
        // From here on the value type is hidden: the spec holds plain function objects, so fields
        // of different types can sit in one list. Stored must be copyable, as std::any requires.
        TemplateFieldSpec spec;
        spec.name = std::move(name);
        spec.reference = Traits::kReference;
        // Reads into a local and fills out after success, so a failed read leaves the std::any as
        // it was.
        spec.read = [](const nlohmann::json& j, TemplateReadContext& ctx, std::any& out,
                       std::string& error) {
            Stored s{};
            if (!Traits::Read(j, ctx, s, error)) return false;
            out = std::move(s);
            return true;
        };
        // Neither cast is checked at run time. c must be a T or derive from it, and stored must
        // come from this same field's read: for another type any_cast gives null, which is
        // dereferenced here. Get turns an index into a pointer for reference fields and passes
        // plain values through.
        spec.apply = [fn](Component& c, const std::any& stored, TemplateObjects objects) {
            fn(static_cast<T&>(c), Traits::Get(*std::any_cast<Stored>(&stored), objects));
        };
        type_->AddField(std::move(spec));
        return *this;
    }

    // An enum field: a name of the list, or its number.
    template <class B, class R, class E>
    ComponentTypeBuilder& Enum(std::string name, R (B::*setter)(E),
                               std::vector<std::pair<std::string, std::remove_cvref_t<E>>> names) {
        static_assert(std::is_base_of_v<B, T>, "the setter belongs to another class");
        using D = std::remove_cvref_t<E>;
        return EnumFn<D>(
            std::move(name), [setter](T& c, D v) { (c.*setter)(v); }, std::move(names));
    }

    template <class B, class R, class E, class G>
    ComponentTypeBuilder& Enum(std::string name, R (B::*setter)(E),
                               std::vector<std::pair<std::string, std::remove_cvref_t<E>>> names,
                               G getter) {
        using D = std::remove_cvref_t<E>;
        // The list is needed twice, and the call below moves names into the reader, so the
        // writer's copy is taken first.
        auto table = names;
        Enum(std::move(name), setter, std::move(names));
        return EnumGetter<D>(getter, std::move(table));
    }

    template <class E, class F, class G>
    ComponentTypeBuilder& EnumFn(std::string name, F fn,
                                 std::vector<std::pair<std::string, E>> names, G getter) {
        auto table = names;
        EnumFn<E>(std::move(name), std::move(fn), std::move(names));
        return EnumGetter<E>(getter, std::move(table));
    }

    template <class E, class F>
    ComponentTypeBuilder& EnumFn(std::string name, F fn,
                                 std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E>);
        TemplateFieldSpec spec;
        spec.name = std::move(name);
        // The table is shared because the spec is copied, for example by Inherit; copies of the
        // read function then point to one constant list.
        auto table =
            std::make_shared<const std::vector<std::pair<std::string, E>>>(std::move(names));
        spec.read = [table](const nlohmann::json& j, TemplateReadContext&, std::any& out,
                            std::string& error) {
            // Names match exactly, including case, and the first match wins. With Left = 0 and
            // Right = 1, both "Right" and 1 store Right. The number must belong to a listed value:
            // 5 is refused, and so is 1.0, which is not an integer to the JSON library.
            for (auto& [n, v] : *table)
                if ((j.is_string() && j.get_ref<const std::string&>() == n) ||
                    (j.is_number_integer() && j.get<int64_t>() == static_cast<int64_t>(v))) {
                    out = v;
                    return true;
                }
            // Lists the allowed names in table order. For the example above and the text "Up" it
            // gives "expected one of Left, Right, got 'Up'".
            error = "expected one of";
            for (size_t i = 0; i < table->size(); ++i)
                error += (i ? ", " : " ") + (*table)[i].first;
            error += std::string(", got ") + (j.is_string() ? "'" + j.get<std::string>() + "'"
                                                            : templatefield::KindName(j));
            return false;
        };
        // The enum itself was stored, so it is passed on directly, without TemplateField::Get or
        // the clone's objects. The same conditions on c and stored hold as in FieldFn.
        spec.apply = [fn](Component& c, const std::any& stored, TemplateObjects) {
            fn(static_cast<T&>(c), *std::any_cast<E>(&stored));
        };
        type_->AddField(std::move(spec));
        return *this;
    }

    // Copies the fields of a registered base type (one T derives from) into this type.
    ComponentTypeBuilder& Inherit(std::string_view baseName);

    const ComponentType& type() const { return *type_; }

private:
    // Gives the field registered last its writer.
    template <class V, class G>
    ComponentTypeBuilder& Getter(G getter) {
        // Needs at least one field: back() on an empty list is undefined. The callers here add
        // theirs just before. std::invoke lets getter be a member function or any callable on
        // const T&, and the conversion to V picks the writer of the registered type even when the
        // getter returns a reference or a related type.
        type_->fields_.back().write = [getter](const Component& c,
                                               const TemplateWriteContext& ctx) {
            return TemplateFieldWrite<V>::Write(V(std::invoke(getter, static_cast<const T&>(c))),
                                                ctx);
        };
        return *this;
    }
    template <class E, class G>
    ComponentTypeBuilder& EnumGetter(G getter, std::vector<std::pair<std::string, E>> names) {
        type_->fields_.back().write = [getter, names = std::move(names)](
                                          const Component& c, const TemplateWriteContext&) {
            E v = std::invoke(getter, static_cast<const T&>(c));
            // When two names share a value, the first in the list is written, so put the preferred
            // name first.
            for (auto& [n, e] : names)
                if (e == v) return nlohmann::json(n);
            // A value without a name is written as its number rather than dropped.
            return nlohmann::json(static_cast<int64_t>(v));
        };
        return *this;
    }

    std::shared_ptr<ComponentType> type_;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string name) {
    // The default factory adds a T to the object. Use the overload with a factory when creation
    // needs more than that.
    return Register<T>(std::move(name), [](GameObject& go) { return go.AddComponent<T>(); });
}

// The factory must return a T, or a class derived from it, that it put on go: the fields
// registered on this type cast the component to T without a check.
template <class T, class F>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string name, F factory) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_base_of_v<Transform, T>, "transforms are not added as components");
    auto type = Make<T>(std::move(name));
    // Wraps the factory so that its result converts to Component*, whatever pointer type it
    // returns.
    type->create_ = [factory](GameObject& go) -> Component* { return factory(go); };
    Finish<T>(type);
    return ComponentTypeBuilder<T>(std::move(type));
}

// Registers a type with no factory set here. Its fields can be taken over by derived types through
// Inherit.
template <class T>
ComponentTypeBuilder<T> ComponentRegistry::RegisterAbstract(std::string name) {
    auto type = Make<T>(std::move(name));
    Finish<T>(type);
    return ComponentTypeBuilder<T>(std::move(type));
}

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::RegisterTransform(std::string name) {
    static_assert(std::is_base_of_v<Transform, T>);
    auto type = Make<T>(std::move(name));
    // Set before Finish, so that the type is already marked as a transform when it is completed.
    // No factory is given, since an object comes with its transform.
    type->isTransform_ = true;
    Finish<T>(type);
    return ComponentTypeBuilder<T>(std::move(type));
}

// Copies what the base has at this moment: fields added to the base later do not follow, so
// register the base and all its fields first. A wrong name or an unrelated base is logged and adds
// nothing, and the chain of calls goes on.
template <class T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Inherit(std::string_view baseName) {
    auto base = ComponentRegistry::Find(baseName);
    if (!base) {
        Log::Error("ComponentRegistry: " + type_->name() + " inherits the unknown type '" +
                   std::string(baseName) + "'");
    } else if (!base->IsBaseOf(*type_)) {
        Log::Error("ComponentRegistry: " + type_->name() + " does not derive from " + base->name());
    } else {
        // The copied functions still cast to the base class they were made for, which is valid
        // because this type derives from it; that is why the relation is tested before copying.
        for (const auto& f : base->fields()) type_->AddField(f);
    }
    return *this;
}

}  // namespace eng
