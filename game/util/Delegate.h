#pragma once
// A callback that can be found again. Bound member functions compare equal when they
// are the same method on the same object; a plain function by its address; a lambda by
// the token it got when it was wrapped (copies share it). The owner's class is kept so
// that callbacks can be cleared by the class of the object they belong to. When the
// owner is a scene object its id is kept too, so callers can skip a destroyed owner.
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"

template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class C>
    static Delegate Bind(C* object, void (C::*method)(Args...)) {
        Delegate d;
        d.fn_ = [object, method](Args... a) { (object->*method)(std::forward<Args>(a)...); };
        d.owner_ = object;
        d.ownerType_ = &typeid(C);
        d.SetOwnerObject(object);
        static_assert(sizeof(method) <= sizeof(d.method_));
        std::memcpy(d.method_, &method, sizeof(method));
        d.kind_ = Kind::Member;
        return d;
    }
    static Delegate Function(void (*f)(Args...)) {
        Delegate d;
        if (!f) return d;
        d.fn_ = f;
        std::memcpy(d.method_, &f, sizeof(f));
        d.kind_ = Kind::Free;
        return d;
    }
    // A closure, optionally belonging to an object (the one whose method made it).
    template <class F, class C = void>
    static Delegate Lambda(F&& f, C* owner = nullptr) {
        Delegate d;
        d.fn_ = std::function<void(Args...)>(std::forward<F>(f));
        d.owner_ = owner;
        if constexpr (!std::is_void_v<C>) d.ownerType_ = owner ? &typeid(C) : nullptr;
        d.SetOwnerObject(owner);
        d.token_ = NextToken();
        d.kind_ = Kind::Closure;
        return d;
    }

    void operator()(Args... a) const {
        if (fn_) fn_(std::forward<Args>(a)...);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }

    bool operator==(const Delegate& o) const {
        if (kind_ != o.kind_) return false;
        switch (kind_) {
            case Kind::None:
                return true;
            case Kind::Member:
                return owner_ == o.owner_ && ownerType_ == o.ownerType_ &&
                       std::memcmp(method_, o.method_, sizeof(method_)) == 0;
            case Kind::Free:
                return std::memcmp(method_, o.method_, sizeof(method_)) == 0;
            case Kind::Closure:
                return token_ == o.token_;
        }
        return false;
    }

    const void* owner() const { return owner_; }
    // The class of the owning object; null when the callback belongs to no object.
    const std::type_info* ownerType() const { return ownerType_; }
    // The owner's id when it is a scene object (component or game object); null otherwise.
    eng::ObjectId ownerObject() const { return ownerObject_; }

private:
    enum class Kind : uint8_t { None, Member, Free, Closure };
    template <class C>
    void SetOwnerObject(C* owner) {
        if constexpr (std::is_base_of_v<eng::Object, C>)
            if (owner) ownerObject_ = static_cast<const eng::Object*>(owner)->Id();
    }
    static uint64_t NextToken() {
        static uint64_t next = 0;
        return ++next;
    }
    std::function<void(Args...)> fn_;
    const void* owner_ = nullptr;
    const std::type_info* ownerType_ = nullptr;
    eng::ObjectId ownerObject_;
    alignas(8) unsigned char method_[16]{};
    uint64_t token_ = 0;
    Kind kind_ = Kind::None;
};

using Action = Delegate<>;
