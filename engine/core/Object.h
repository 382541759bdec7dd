#pragma once
// Base of scene objects and components, and the generational handles that
// everything outside the owning tree holds. A handle reads as empty once its
// object has been freed, which is how "is it still live" is answered.
#include <cstdint>
#include <functional>

namespace eng {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live object
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return index == 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // Destroy was requested; the object is freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }

private:
    friend class World;
    friend class GameObject;
    ObjectId id_;
    bool destroying_ = false;
};

namespace ObjectRegistry {
Object* Find(ObjectId id);
// Number of objects alive (created and not yet freed).
size_t LiveCount();
}  // namespace ObjectRegistry

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : id_(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : id_(o.id()) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::Find(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Live and not marked for destroy.
    bool IsAlive() const {
        T* p = get();
        return p && !static_cast<const Object*>(p)->IsDestroying();
    }
    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    ObjectId id_;
};

}  // namespace eng

template <class T>
struct std::hash<eng::Handle<T>> {
    size_t operator()(const eng::Handle<T>& h) const noexcept {
        return (static_cast<size_t>(h.id().generation) << 32) ^ h.id().index;
    }
};
