#pragma once
// The position source of the recycling views (RecyclingView, RecyclingList, Carousel): a
// position in items (item 3 at the reference point is position 3) moved by drags, the
// wheel, inertia, snapping and scripted scrolls.
//
// A drag of one viewport length moves the position by scrollSensitivity items (lists set
// it so the cells follow the finger). Released, the position glides on and slows by
// decelerationRate each second; with snapping (off unless turned on; carousels turn it on)
// it then eases to the nearest whole item, also after a press and release without a drag. The ends
// are 0 and maxPosition (the item count less one unless a list sets its own): an elastic scroller
// is pulled back there, a clamped one stops; an unrestricted one has no ends, which is how looping
// views go round. Movement runs in Update on the unscaled clock. onValueChanged reports every new
// position; onSelectionChanged the index a scroll or snap heads for, when it changes.
#include <cstdint>
#include <functional>

#include "engine/scroll/ScrollTypes.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Scroller : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    struct Snap {
        bool enable = false;
        // Items per second below which gliding turns into the snap.
        float velocityThreshold = 0.5f;
        float duration = 0.3f;
        Ease easing = Ease::InOutCubic;
    };

    UiEvent<float> onValueChanged;
    UiEvent<int> onSelectionChanged;

    // None: the scroller's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v);
    // The viewport's length along the direction.
    float ViewportSize() const;

    ScrollDirection scrollDirection() const { return direction_; }
    void SetScrollDirection(ScrollDirection d) { direction_ = d; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v < 0 ? 0 : v; }
    float scrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float v) { sensitivity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = Clamp01(v); }
    const Snap& snap() const { return snap_; }
    void SetSnap(Snap s) { snap_ = s; }
    void SetSnapEnabled(bool on) { snap_.enable = on; }
    bool draggable() const { return draggable_; }
    void SetDraggable(bool v) { draggable_ = v; }

    int totalCount() const { return totalCount_; }
    // A selection past the new end is forgotten (the nearest item counts again).
    void SetTotalCount(int n);
    // The far end for elastic and clamped movement: the list's own when set, else the item
    // count less one (never below 0).
    float maxPosition() const;
    void SetMaxPosition(float v) { maxPosition_ = v; }
    void ClearMaxPosition() { maxPosition_ = -1; }

    float position() const { return position_; }
    float velocity() const { return velocity_; }
    // Moves there at once (a scroll under way stops) and reports it.
    void SetPosition(float position);
    void JumpTo(int index);
    // Eases there over `duration` seconds (at once for 0); onComplete runs when it arrives,
    // not when a drag or another scroll stops it first.
    void ScrollTo(float position, float duration, Ease ease = Ease::OutCubic,
                  std::function<void()> onComplete = {});
    // Stops gliding and any scroll under way, where it is.
    void StopMovement();
    bool isDragging() const { return dragging_; }
    bool isScrolling() const { return auto_.active; }

    // The item nearest the position: wrapped round for unrestricted scrollers, else within
    // 0 .. count - 1 (-1 without items).
    int selectedIndex() const;
    // i wrapped into 0 .. count - 1 (0 without items).
    static int CircularIndex(int i, int count);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Update() override;
    const char* ClassName() const override { return "Scroller"; }

protected:
    void OnDisable() override;

private:
    struct AutoScroll {
        bool active = false;
        float from = 0, to = 0, duration = 0, elapsed = 0;
        Ease ease = Ease::OutCubic;
        std::function<void()> onComplete;
    };
    void Move(float position);
    float CalculateOffset(float position) const;
    void SnapToNearest();
    void UpdateSelection(int index);
    bool LocalPoint(const PointerEventData& e, Vec2& out) const;

    Handle<RectTransform> viewport_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    float sensitivity_ = 1;
    bool inertia_ = true;
    float decelerationRate_ = 0.03f;
    Snap snap_;
    bool draggable_ = true;
    int totalCount_ = 0;
    float maxPosition_ = -1;

    float position_ = 0;
    float prevPosition_ = 0;
    float velocity_ = 0;
    float dragStartPosition_ = 0;
    Vec2 pointerStart_{};
    bool dragging_ = false;
    bool holding_ = false;
    int dragPointer_ = -100;
    int selected_ = -1;
    AutoScroll auto_;
    uint64_t autoSerial_ = 0;
};

}  // namespace eng
