#pragma once
// Animation events call a method by name on the components of the animator's object. A
// component takes them in one of two ways:
//   - its class registers the method once (at start-up, or before the first event):
//       AnimationEvents::Register("CurAniCallBack", &UiBase::CurAniCallBack);
//     a method takes nothing, the event's text, its integer or its number;
//   - or it implements IAnimationEventReceiver and answers the names it knows.
// Every component of the object that has the method is called once, in component order.
// Registrations describe classes, so they outlive test resets.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace eng {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // Whether the component has a method of the event's name (and ran it).
    virtual bool OnAnimationEvent(const AnimEvent& event) = 0;
};

namespace AnimationEvents {

// Runs the method when the component is of the class; false when it is not.
using Handler = std::function<bool(Component&, const AnimEvent&)>;
// Replaces what the same class registered under the same name.
void RegisterHandler(std::string function, std::type_index type, Handler handler);
void Unregister(std::string_view function, std::type_index type);

template <class T>
void Register(std::string function, void (T::*method)()) {
    RegisterHandler(std::move(function), typeid(T), [method](Component& c, const AnimEvent&) {
        T* t = dynamic_cast<T*>(&c);
        if (t) (t->*method)();
        return t != nullptr;
    });
}
template <class T>
void Register(std::string function, void (T::*method)(const std::string&)) {
    RegisterHandler(std::move(function), typeid(T), [method](Component& c, const AnimEvent& e) {
        T* t = dynamic_cast<T*>(&c);
        if (t) (t->*method)(e.stringParameter);
        return t != nullptr;
    });
}
template <class T>
void Register(std::string function, void (T::*method)(int)) {
    RegisterHandler(std::move(function), typeid(T), [method](Component& c, const AnimEvent& e) {
        T* t = dynamic_cast<T*>(&c);
        if (t) (t->*method)(e.intParameter);
        return t != nullptr;
    });
}
template <class T>
void Register(std::string function, void (T::*method)(float)) {
    RegisterHandler(std::move(function), typeid(T), [method](Component& c, const AnimEvent& e) {
        T* t = dynamic_cast<T*>(&c);
        if (t) (t->*method)(e.floatParameter);
        return t != nullptr;
    });
}

// Calls the event's method on every component of the object that has it (a component that
// an earlier call destroys is skipped). Returns how many were called.
int Send(GameObject& object, const AnimEvent& event);

}  // namespace AnimationEvents
}  // namespace eng
