#pragma once
// Pointer input of one world. The window, the headless player and tests inject presses,
// moves, releases and scrolls with a pointer id (touches 0 and up, the mouse -1) and a
// screen position (pixels, origin bottom left). Each event is handled at once:
//   press    raycast to the topmost target; enter/exit; pointer down bubbles to the
//            nearest handler, which captures the pointer (else the nearest click handler
//            does); the nearest drag handler gets initialize-potential-drag.
//   move     enter/exit; while pressed, once the pointer is pixelDragThreshold from the
//            press point, begin-drag, then drag on every move. A drag of another object
//            than the pressed one ends that press: it gets pointer up and no click.
//   release  (a last move first, if the position changed) pointer up to the captured
//            object; click when released over that same object and still eligible, else
//            drop on what is below; end-drag; touches then exit.
//   scroll   to the nearest scroll handler under the point.
// A destroyed or deactivated capture gets nothing more: no up, no click, no end-drag.
// With Application::multiTouchEnabled off, a pointer pressed while another is down is
// ignored until it is released.
#include <map>
#include <set>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventData.h"

namespace eng {

class EventSystem final : public WorldExtension {
public:
    explicit EventSystem(World& world);

    // The current world's (made on first use); null without a world.
    static EventSystem* current();

    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    // Off: injected input is dropped (and pointers held down are cancelled).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

    void PointerDown(int pointerId, Vec2 screenPosition,
                     PointerButton button = PointerButton::Left);
    void PointerMove(int pointerId, Vec2 screenPosition);
    void PointerUp(int pointerId, Vec2 screenPosition);
    // Ends a press without a click (the window lost focus, a touch was cancelled).
    void CancelPointer(int pointerId);
    void Scroll(Vec2 screenPosition, Vec2 delta);
    // A press and release at one place.
    void Click(Vec2 screenPosition, int pointerId = 0);

    std::vector<RaycastResult> RaycastAll(Vec2 screenPosition) const;
    bool IsPointerOverGameObject(int pointerId = -1) const;
    bool IsPointerDown(int pointerId) const;
    // The pointer's event data, or null for a pointer never seen.
    const PointerEventData* GetPointerData(int pointerId) const;
    // Where the latest pointer event of any pointer happened (the origin before the first).
    Vec2 pointerPosition() const { return lastPosition_; }

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* object);

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        bool seen = false;
    };
    Pointer& PointerFor(int id);
    void Locate(Pointer& p, Vec2 position);
    void HandleEnterExit(PointerEventData& d, GameObject* target);
    void ProcessDrag(PointerEventData& d);
    void Release(Pointer& p, bool allowClick);

    World& world_;
    float dragThreshold_ = 10;
    bool enabled_ = true;
    std::map<int, Pointer> pointers_;
    Vec2 lastPosition_;
    std::set<int> ignored_;
    Handle<GameObject> selected_;
};

}  // namespace eng
