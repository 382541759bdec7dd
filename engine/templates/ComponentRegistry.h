#pragma once
// The component types a template may name, each with a factory and the fields a template
// may set on it. Every engine component is registered on first use of the registry (see
// BuiltinComponents.cpp); game code registers its own script components by class name:
//
//   ComponentRegistry::Add<MainPanel>("MainPanel");
//   ComponentRegistry::Register<Spinner>("Spinner")
//       .Field("speed", &Spinner::SetSpeed)            // float from a JSON number
//       .Field("target", &Spinner::SetTarget)          // RectTransform* by template path
//       .Member("loop", &Spinner::loop);               // assigned straight to the member
//
// A field's kind comes from its setter's parameter (or its member's type): bool, int,
// float, std::string, Vec2, Vec3, Vec4, Color, Rect, std::shared_ptr<asset type> (an asset
// path, read through the loader's resolver), a pointer to a component type or GameObject*
// (a path to another object of the same template; a Handle to either reads the same), or
// any type with a TemplateField specialisation. Enums are registered with their names
// (Enum, or Member with the names). Fields are set in the order they were registered,
// whatever the order in the file. Script types get an "enabled" field first. A getter given as the
// last argument (or a Member binding) lets the field be written back (TemplateFieldWrite): the
// template formatter reads defaults with it.
//
// This header holds the registry and what a screen needs to add itself (Add); the fields,
// with the JSON reading and writing they need, are in TemplateFields.h.
//
// Registrations are process-wide and outlive test resets (they describe types, not state);
// registering a name again replaces the type for templates loaded from then on.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

class ComponentType;
class RectTransform;
template <class T>
class ComponentTypeBuilder;

// What reading a template's values may ask of the template being read.
class TemplateReadContext {
public:
    virtual ~TemplateReadContext() = default;
    virtual const std::string& file() const = 0;
    // An asset by path through the loader's resolver; none with `error` filled.
    virtual std::shared_ptr<Asset> LoadAsset(const std::string& path, AssetType type,
                                             std::string& error) = 0;
    // The object at a path of names from the template's root ("" is the root), found the
    // way Transform::Find finds children; -1 when there is none.
    virtual int FindObject(std::string_view path) const = 0;
    virtual bool ObjectIsRect(int object) const = 0;
    virtual bool ObjectHasComponent(int object, bool (*isA)(const ComponentType&)) const = 0;
};

// The objects of one instantiation, in the template's order (the root first).
using TemplateObjects = std::span<GameObject* const>;

// Whether a component type makes objects of the C++ class R (or of a class derived from it).
template <class R>
bool ComponentTypeIsA(const ComponentType& type);

// Writing a value back as the JSON a template holds: what the template formatter reads a
// new component's values with (its defaults), and what tests compare loaded trees with.
class TemplateWriteContext {
public:
    virtual ~TemplateWriteContext() = default;
    // The path from the root ("" is the root) of an object of the same tree; none outside it.
    virtual std::optional<std::string> PathOf(const GameObject* object) const = 0;
};

// One settable field of a component type.
struct TemplateFieldSpec {
    std::string name;
    bool reference = false;  // set after every plain field of the instance
    // Checks the JSON value and keeps what Apply needs. False with `error` filled.
    std::function<bool(const nlohmann::json&, TemplateReadContext&, std::any&, std::string&)> read;
    std::function<void(Component&, const std::any&, TemplateObjects)> apply;
    // The component's value as JSON, where the type registered a getter; else empty.
    std::function<nlohmann::json(const Component&, const TemplateWriteContext&)> write;
};

class ComponentType {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // No factory: its fields serve types that inherit them (Graphic, Selectable).
    bool isAbstract() const { return !create_; }
    // Transform and RectTransform: set through an object's "transform" or "rect".
    bool isTransform() const { return isTransform_; }
    const std::vector<TemplateFieldSpec>& fields() const { return fields_; }
    const TemplateFieldSpec* FindField(std::string_view name) const;
    // Adds a component of this type to the object (null for abstract types).
    Component* Create(GameObject& object) const { return create_ ? create_(object) : nullptr; }
    // Throws a null pointer of the C++ class, so that a handler for a base catches it.
    void ThrowNull() const { throwNull_(); }
    // Whether the other type's class is this type's class or derives from it.
    bool IsBaseOf(const ComponentType& other) const { return isA_(other); }

private:
    template <class T>
    friend class ComponentTypeBuilder;
    friend class ComponentRegistry;
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    void AddField(TemplateFieldSpec spec);

    std::string name_;
    std::type_index type_;
    std::function<Component*(GameObject&)> create_;
    void (*throwNull_)() = nullptr;
    bool (*isA_)(const ComponentType&) = nullptr;
    bool isTransform_ = false;
    std::vector<TemplateFieldSpec> fields_;
};

template <class R>
bool ComponentTypeIsA(const ComponentType& type) {
    // A thrown T* is caught as R* exactly when R is a public base of T (or T itself).
    try {
        type.ThrowNull();
    } catch (R*) {
        return true;
    } catch (...) {
    }
    return false;
}

class ComponentRegistry {
public:
    // A type without fields of its own (a screen), made by default construction on the
    // object. Register (TemplateFields.h) gives a type fields.
    template <class T>
    static void Add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_base_of_v<Transform, T>, "transforms are not added as components");
        auto type = Make<T>(std::move(name));
        type->create_ = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        Finish<T>(type);
    }
    // The registrations below return a builder of fields: include TemplateFields.h, which
    // defines them. A type made by default construction on the object:
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string name);
    // A type made by a factory that adds it to the object and returns it.
    template <class T, class F>
    static ComponentTypeBuilder<T> Register(std::string name, F factory);
    // A type whose fields other types inherit; templates cannot add it.
    template <class T>
    static ComponentTypeBuilder<T> RegisterAbstract(std::string name);
    // Transform and RectTransform.
    template <class T>
    static ComponentTypeBuilder<T> RegisterTransform(std::string name);

    static std::shared_ptr<const ComponentType> Find(std::string_view name);
    static std::shared_ptr<const ComponentType> FindByType(std::type_index type);
    static bool Unregister(std::string_view name);
    // Every registered name, sorted.
    static std::vector<std::string> Names();

private:
    template <class T>
    static void ThrowNullOf() {
        throw static_cast<T*>(nullptr);
    }
    template <class T>
    static std::shared_ptr<ComponentType> Make(std::string name) {
        std::shared_ptr<ComponentType> type(new ComponentType(std::move(name), typeid(T)));
        type->throwNull_ = &ThrowNullOf<T>;
        type->isA_ = &ComponentTypeIsA<T>;
        return type;
    }
    // Script types get their "enabled" field first; then the type is stored.
    template <class T>
    static void Finish(const std::shared_ptr<ComponentType>& type) {
        if constexpr (std::is_base_of_v<Script, T>) AddScriptFields(*type);
        Store(type);
    }
    static void AddScriptFields(ComponentType& type);
    static void Store(std::shared_ptr<ComponentType> type);
    template <class T>
    friend class ComponentTypeBuilder;
};

}  // namespace eng
