#pragma once
// What pointer handlers receive. Objects are held by handle: a destroyed one reads null.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

class Graphic;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Vec2 screenPosition;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int index = 0;  // 0 is the topmost hit
    bool isValid() const { return gameObject.IsAlive(); }
};

enum class PointerButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
public:
    // Touches count from 0; the mouse is -1.
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position;       // screen pixels now
    Vec2 delta;          // since the last event of this pointer
    Vec2 pressPosition;  // where it went down
    Vec2 scrollDelta;
    double clickTime = 0;  // unscaled seconds of the last press
    int clickCount = 0;    // presses in quick succession on the same object
    // False once a drag has begun or a handler has ruled the click out.
    bool eligibleForClick = false;
    // A potential-drag handler may clear this to start dragging at the first move.
    bool useDragThreshold = true;
    bool dragging = false;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // Objects under the pointer that have received enter, leaf first.
    std::vector<Handle<GameObject>> hovered;

    GameObject* pointerEnter() const { return Live(pointerEnter_); }
    GameObject* pointerPress() const { return Live(pointerPress_); }
    GameObject* rawPointerPress() const { return Live(rawPointerPress_); }
    GameObject* lastPress() const { return Live(lastPress_); }
    GameObject* pointerDrag() const { return Live(pointerDrag_); }
    void SetPointerEnter(GameObject* o) { pointerEnter_ = o; }
    void SetPointerPress(GameObject* o) {
        if (pointerPress_.get() != o) lastPress_ = pointerPress_;
        pointerPress_ = o;
    }
    void SetRawPointerPress(GameObject* o) { rawPointerPress_ = o; }
    void SetPointerDrag(GameObject* o) { pointerDrag_ = o; }

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    static GameObject* Live(const Handle<GameObject>& h) { return h.IsAlive() ? h.get() : nullptr; }
    Handle<GameObject> pointerEnter_, pointerPress_, rawPointerPress_, lastPress_, pointerDrag_;
    bool used_ = false;
};

}  // namespace eng
