#pragma once
// Delivery of one pointer event to an object's handlers, with bubbling up the hierarchy.
// A handler that throws is logged; delivery goes on.
#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace eng::ExecuteEvents {

// Whether a component receives events now.
bool Receives(const Component* c);
void ReportFailure(const std::exception* e);

// Sends to every receiving component of `target` that implements H. True when any did.
template <class H>
bool Execute(GameObject* target, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    if (!target || target->IsDestroying()) return false;
    Handle<GameObject> keep(target);
    std::vector<Handle<Component>> receivers;
    for (auto& c : target->components())
        if (dynamic_cast<H*>(c.get()) && Receives(c.get())) receivers.emplace_back(c.get());
    bool any = false;
    for (auto& h : receivers) {
        Component* c = h.get();
        if (!c || !Receives(c)) continue;
        any = true;
        try {
            (dynamic_cast<H*>(c)->*method)(data);
        } catch (const std::exception& e) {
            ReportFailure(&e);
        } catch (...) {
            ReportFailure(nullptr);
        }
        if (!keep.IsAlive()) break;
    }
    return any;
}

// The first object from `start` up that has a receiving H.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (go->IsDestroying()) continue;
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && Receives(c.get())) return go;
    }
    return nullptr;
}

// Sends to the first object from `start` up that handles H; returns that object.
template <class H>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data,
                             void (H::*method)(PointerEventData&)) {
    GameObject* target = GetEventHandler<H>(start);
    if (target) Execute<H>(target, data, method);
    return target;
}

}  // namespace eng::ExecuteEvents
