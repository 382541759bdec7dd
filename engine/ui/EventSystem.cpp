/*
 * Turns injected pointer input into handler calls that finish before the injecting call returns. A
 * press, move or scroll first refreshes the pointer's position and topmost hit in Locate, then
 * HandleEnterExit updates what is hovered, then the event itself goes out. What a press captured
 * stays in pointers_ under the pointer's id until Release ends it, for a lift and a cancel alike.
 * Handlers may destroy objects, so captures are kept as handles and read again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace ExecuteEvents {
// Scripts must be enabled and on an active object; other components have no enabled test here and
// need only the active object.
bool Receives(const Component* c) {
    if (!c || c->IsDestroying() || !c->gameObject() || c->gameObject()->IsDestroying())
        return false;
    if (auto* s = dynamic_cast<const Script*>(c)) return s->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

void ReportFailure(const std::exception* e) {
    Log::Error(std::string("UI event handler failed") +
               (e ? std::string(": ") + e->what() : std::string()));
}
}  // namespace ExecuteEvents

namespace {
using namespace ExecuteEvents;

// Handlers run with the event system's world current, whoever injected the event.
class CurrentWorld {
public:
    explicit CurrentWorld(World& w) : previous_(World::Current()) { w.MakeCurrent(); }
    ~CurrentWorld() {
        // If no world was current before, the event system's world stays current.
        if (previous_) previous_->MakeCurrent();
    }

private:
    World* previous_;
};

constexpr double kDoubleClickSeconds = 0.3;
}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

EventSystem* EventSystem::current() {
    World* w = World::Current();
    return w ? &w->Extension<EventSystem>() : nullptr;
}

void EventSystem::SetEnabled(bool on) {
    if (on == enabled_) return;
    if (!on) {
        // The ids are gathered first so that nothing a handler does to pointers_ can disturb the
        // loop. CancelPointer looks each one up again and skips those already released.
        std::vector<int> down;
        for (auto& [id, p] : pointers_)
            if (p.pressed) down.push_back(id);
        for (int id : down) CancelPointer(id);
    }
    enabled_ = on;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    // Creates the entry on first use. Callers hold the reference across handler calls that may add
    // pointers, which is sound because std::map doesn't move its elements.
    Pointer& p = pointers_[id];
    p.data.pointerId = id;
    return p;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPosition) const {
    if (UiSystem* ui = world_.FindExtension<UiSystem>()) return ui->Raycast(screenPosition);
    return {};
}

void EventSystem::Locate(Pointer& p, Vec2 position) {
    PointerEventData& d = p.data;
    // A pointer's first event has no earlier position to measure from, so its delta is zero.
    d.delta = p.seen ? position - d.position : Vec2{};
    d.position = position;
    lastPosition_ = position;
    p.seen = true;
    d.Reset();
    auto hits = RaycastAll(position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Compares the target and its ancestors, leaf first, with what was hovered. Objects that dropped
// out get exit first, then new ones get enter; shared ancestors get neither. Moving from one
// button to its sibling in a panel sends exit to the first and enter to the second, and the panel
// hears nothing. A null target gives an empty chain, so everything hovered exits.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* target) {
    std::vector<GameObject*> chain;
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        if (!t->gameObject()->IsDestroying()) chain.push_back(t->gameObject());
    std::vector<Handle<GameObject>> old = d.hovered;
    auto inChain = [&](GameObject* g) {
        return std::find(chain.begin(), chain.end(), g) != chain.end();
    };
    for (auto& h : old)
        if (GameObject* g = h.IsAlive() ? h.get() : nullptr; g && !inChain(g))
            Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
    for (GameObject* g : chain) {
        bool wasHovered = std::any_of(old.begin(), old.end(),
                                      [g](const Handle<GameObject>& h) { return h.get() == g; });
        if (!wasHovered) Execute<IPointerEnterHandler>(g, d, &IPointerEnterHandler::OnPointerEnter);
    }
    // Stored after the calls, so enter and exit handlers still see the previous hovered list and
    // pointerEnter.
    d.hovered.assign(chain.begin(), chain.end());
    d.SetPointerEnter(target);
}

void EventSystem::PointerDown(int id, Vec2 position, PointerButton button) {
    if (!enabled_) return;
    CurrentWorld scope(world_);
    // A second press of a held pointer, such as another mouse button under the same id, counts as
    // a move: the first capture and button stay.
    if (pointers_.count(id) && pointers_[id].pressed) {
        PointerMove(id, position);
        return;
    }
    bool othersDown = std::any_of(pointers_.begin(), pointers_.end(), [id](const auto& kv) {
        return kv.first != id && kv.second.pressed;
    });
    // An ignored pointer blocks new presses too. With fingers 0 and 1 down and 0 then lifted, a
    // finger 2 pressed while 1 is still held is ignored as well.
    if (!world_.app().multiTouchEnabled && (othersDown || !ignored_.empty())) {
        ignored_.insert(id);
        return;
    }
    Pointer& p = PointerFor(id);
    PointerEventData& d = p.data;
    d.button = button;
    Locate(p, position);
    GameObject* over = d.pointerCurrentRaycast.gameObject.IsAlive()
                           ? d.pointerCurrentRaycast.gameObject.get()
                           : nullptr;
    HandleEnterExit(d, over);

    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    p.pressed = true;

    // Done before the down event goes out, so a handler that selects its object in OnPointerDown
    // keeps that selection.
    if (GameObject* sel = currentSelectedGameObject();
        sel && GetEventHandler<ISelectHandler>(over) != sel)
        SetSelectedGameObject(nullptr);

    // The down handler may destroy the object hit, so it is held by handle across the call and
    // read again.
    Handle<GameObject> overHandle(over);
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
    over = overHandle.IsAlive() ? overHandle.get() : nullptr;
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    double now = world_.time().realtimeSinceStartup;
    // lastPress names the previous press's object, because clearing pointerPress at the end of a
    // press moves it there. Presses on one object at 0, 0.2 and 0.45 seconds count 1, 2 and 3,
    // each measured from the one before; another at 0.8 starts again at 1.
    if (pressed && pressed == d.lastPress() && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.SetPointerPress(pressed);
    d.SetRawPointerPress(over);
    d.SetPointerDrag(GetEventHandler<IDragHandler>(over));
    if (GameObject* drag = d.pointerDrag())
        Execute<IInitializePotentialDragHandler>(
            drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    if (!d.pointerDrag() || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        Vec2 moved = d.position - d.pressPosition;
        float dist2 = moved.x * moved.x + moved.y * moved.y;
        // Compares squares to avoid a root. At the default threshold of 10, a move of (6, 8) gives
        // 36 + 64 = 100 and just starts the drag.
        if (!d.useDragThreshold || dist2 >= dragThreshold_ * dragThreshold_) {
            Execute<IBeginDragHandler>(d.pointerDrag(), d, &IBeginDragHandler::OnBeginDrag);
            // Set after the call, so OnBeginDrag still sees dragging false. The same move then
            // goes on to send the first OnDrag.
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    GameObject* drag = d.pointerDrag();
    GameObject* press = d.pointerPress();
    // Also true when OnBeginDrag destroyed the dragged object. If one object holds both press and
    // drag, the press is kept, and releasing over it can still click.
    if (press != drag || !drag) {
        // The press turned into a drag of something else: that press is over, no click.
        if (press) Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.SetPointerPress(nullptr);
        d.SetRawPointerPress(nullptr);
    }
    if ((drag = d.pointerDrag())) Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

void EventSystem::PointerMove(int id, Vec2 position) {
    if (!enabled_ || ignored_.count(id)) return;
    CurrentWorld scope(world_);
    Pointer& p = PointerFor(id);
    Locate(p, position);
    GameObject* over = p.data.pointerCurrentRaycast.gameObject.IsAlive()
                           ? p.data.pointerCurrentRaycast.gameObject.get()
                           : nullptr;
    HandleEnterExit(p.data, over);
    if (p.pressed) ProcessDrag(p.data);
}

// Ends a press in a fixed order: up, then click or drop, then end-drag. A drop handler can
// therefore still read pointerDrag, while OnEndDrag finds pointerPress already null. Without
// allowClick, up and end-drag are still sent, but no click or drop.
void EventSystem::Release(Pointer& p, bool allowClick) {
    PointerEventData& d = p.data;
    GameObject* over = d.pointerCurrentRaycast.gameObject.IsAlive()
                           ? d.pointerCurrentRaycast.gameObject.get()
                           : nullptr;
    Handle<GameObject> overHandle(over);
    if (GameObject* press = d.pointerPress())
        Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    over = overHandle.IsAlive() ? overHandle.get() : nullptr;
    GameObject* press = d.pointerPress();
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(over);
    // The capturing object must itself be the nearest click handler. If a child that handles only
    // pointer down sits in a clickable parent, the child holds the press, the parent is
    // clickTarget, and no click is sent.
    if (allowClick && press && press == clickTarget && d.eligibleForClick)
        Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    else if (allowClick && d.pointerDrag() && d.dragging)
        ExecuteHierarchy<IDropHandler>(over, d, &IDropHandler::OnDrop);
    d.eligibleForClick = false;
    d.SetPointerPress(nullptr);
    d.SetRawPointerPress(nullptr);
    if (GameObject* drag = d.pointerDrag(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.SetPointerDrag(nullptr);
    p.pressed = false;
    // A finger that lifts is no longer over anything; the mouse still is.
    if (d.pointerId >= 0) HandleEnterExit(d, nullptr);
}

void EventSystem::PointerUp(int id, Vec2 position) {
    // Comes before the enabled check, so a release while the system is off still forgets the
    // pointer. An id left in ignored_ would keep blocking presses when multi-touch is off.
    if (ignored_.erase(id)) return;
    if (!enabled_) return;
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.pressed) return;
    CurrentWorld scope(world_);
    Pointer& p = it->second;
    // A release where the pointer already was sends no last move and does no new raycast; Release
    // then uses the hit found earlier.
    if (!p.seen || p.data.position != position) {
        Locate(p, position);
        GameObject* over = p.data.pointerCurrentRaycast.gameObject.IsAlive()
                               ? p.data.pointerCurrentRaycast.gameObject.get()
                               : nullptr;
        HandleEnterExit(p.data, over);
        ProcessDrag(p.data);
    }
    Release(p, true);
}

void EventSystem::CancelPointer(int id) {
    ignored_.erase(id);
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.pressed) return;
    CurrentWorld scope(world_);
    Release(it->second, false);
}

void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    if (!enabled_) return;
    CurrentWorld scope(world_);
    // Scrolling uses the mouse's entry, so it also updates the mouse's position and hover.
    Pointer& p = PointerFor(-1);
    Locate(p, position);
    p.data.scrollDelta = delta;
    GameObject* over = p.data.pointerCurrentRaycast.gameObject.IsAlive()
                           ? p.data.pointerCurrentRaycast.gameObject.get()
                           : nullptr;
    HandleEnterExit(p.data, over);
    ExecuteHierarchy<IScrollHandler>(over, p.data, &IScrollHandler::OnScroll);
    // Cleared so that later events of this pointer don't carry an old scroll.
    p.data.scrollDelta = {};
}

void EventSystem::Click(Vec2 position, int pointerId) {
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Reads the target of the last event without a new raycast. A lifted touch reports false,
    // because Release clears its target.
    return it != pointers_.end() && it->second.data.pointerEnter() != nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

GameObject* EventSystem::currentSelectedGameObject() const {
    return selected_.IsAlive() ? selected_.get() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = currentSelectedGameObject();
    if (old == object) return;
    // Stored before the callbacks, so OnDeselect already sees the new selection.
    selected_ = object;
    if (old)
        for (auto& c : old->components())
            if (auto* h = dynamic_cast<IDeselectHandler*>(c.get()); h && Receives(c.get()))
                h->OnDeselect();
    // OnDeselect may have selected something else; this object is then no longer the selection and
    // gets no OnSelect.
    if (object && selected_.get() == object)
        for (auto& c : object->components())
            if (auto* h = dynamic_cast<ISelectHandler*>(c.get()); h && Receives(c.get()))
                h->OnSelect();
}

}  // namespace eng
