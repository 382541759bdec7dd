/*
 * Each Object takes a slot in a process-wide table when constructed and gives it back when
 * destroyed. Its id pairs the slot's index with the slot's generation, and Find answers only when
 * both still match.
 */
#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> free;
    size_t live = 0;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = Reg();
    uint32_t index;
    if (!r.free.empty()) {
        // The most recently freed slot is reused first, with the generation its last release left.
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[id_.index];
    s.object = nullptr;
    // Makes old ids stale: after {5, 1} is freed the slot's next object is {5, 2}, and Find({5,
    // 1}) gives null.
    ++s.generation;
    r.free.push_back(id_.index);
    --r.live;
}

namespace ObjectRegistry {
Object* Find(ObjectId id) {
    if (id.index == 0) return nullptr;
    Registry& r = Reg();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}
size_t LiveCount() {
    return Reg().live;
}
}  // namespace ObjectRegistry

}  // namespace eng
