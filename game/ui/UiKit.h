#pragma once
// What screens and item views bind on their root: children and components by path, buttons
// to member handlers, and bus listeners that end with the owner. A missing child or
// component is an error naming the owner (a screen's template, an item view's class and
// root) and the path; `Find` and `FindAt` are for children that may be missing by design.
//   Init:  title_ = At<eng::Text>("top/title");
//          OnClick("down/backBtn", &SetPanel::OnBack);
//          Listen(FunctionType::UpdateDiamond, &SetPanel::RefreshDiamond);
// A handler is never called once its owner is gone: components are checked by handle,
// plain item views by a token that dies with them. Listeners are removed when the owner is
// destroyed (UiBase::OnDestroy, ~UiKit) or by StopListening.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/events/EventSubscriptions.h"
#include "game/util/TypeName.h"

class UiKit {
public:
    UiKit() = default;
    UiKit(const UiKit&) = delete;
    UiKit& operator=(const UiKit&) = delete;
    virtual ~UiKit() = default;  // the subscriptions end with it

    // The object paths are read from; none before the owner is bound.
    virtual eng::GameObject* KitRoot() const = 0;
    // Who is named in a missing-child error: a screen's template, an item view's class.
    virtual std::string KitOwner() const = 0;

    // The child at the path ("" is the root), or none with an error.
    eng::GameObject* Child(const std::string& path) const;
    // The component on the child at the path, or none with an error.
    template <class T>
    T* At(const std::string& path) const {
        eng::GameObject* go = Child(path);
        if (!go) return nullptr;
        T* component = go->GetComponent<T>();
        if (!component) MissingComponent(path, TypeLabel<T>());
        return component;
    }
    // Lookups of children that may be missing by design: no error.
    eng::GameObject* Find(const std::string& path) const;
    template <class T>
    T* FindAt(const std::string& path) const {
        eng::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Sets the child's active flag; an error when it is missing.
    void SetChildActive(const std::string& path, bool on) const;

    // Binds the button at the path to a member handler of the owner.
    template <class X>
    void OnClick(const std::string& path, void (X::*handler)()) {
        if (eng::Button* button = At<eng::Button>(path)) OnClick(button, handler);
    }
    // Binds a button found another way (a cell's, a clone's) to a member handler.
    template <class X>
    void OnClick(eng::Button* button, void (X::*handler)()) {
        if (!button) return;
        button->onClick.AddListener(Guard(handler));
    }
    // Binds a button to a closure that runs only while the owner lives.
    void OnClick(eng::Button* button, std::function<void()> action);
    void OnClick(const std::string& path, std::function<void()> action);

    // Listens to the bus until the owner ends (or StopListening).
    template <class X, class... A>
    void Listen(EventId id, void (X::*handler)(A...)) {
        X* self = Self<X>();
        listening_.Add(id, Delegate<A...>::Bind(self, handler));
    }
    // Removes every listener Listen added.
    void StopListening();

    // A closure guarded like a handler: it runs only while the owner lives.
    std::function<void()> Guard(std::function<void()> action) const;
    template <class X>
    std::function<void()> Guard(void (X::*handler)()) {
        X* self = Self<X>();
        if constexpr (std::is_base_of_v<eng::Object, X>) {
            eng::Handle<X> handle = self;
            return [handle, handler] {
                if (X* owner = handle.get()) (owner->*handler)();
            };
        } else {
            std::weak_ptr<char> token = alive_;
            return [token, self, handler] {
                if (!token.expired()) (self->*handler)();
            };
        }
    }

protected:
    void MissingComponent(const std::string& path, const std::string& type) const;

private:
    template <class X>
    X* Self() {
        static_assert(std::is_base_of_v<UiKit, X>, "a handler of the owner's own class");
        return static_cast<X*>(this);
    }
    template <class T>
    static std::string TypeLabel() {
        return TypeName<T>();
    }

    std::shared_ptr<char> alive_ = std::make_shared<char>();
    EventSubscriptions listening_;
};
