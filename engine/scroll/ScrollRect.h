#pragma once
// A scroll view: a content rectangle moved inside a viewport by drags and the scroll wheel.
//
// The content is a child of the viewport (the scroll rect's own rectangle when no viewport
// is set); its anchored position is what moves. A drag follows the pointer; released, the
// content glides on with the drag's velocity, slowing by decelerationRate each second
// (inertia), and an elastic view pulls content that is past an end back over about
// `elasticity` seconds, while a drag past an end moves it less and less. Clamped views stop
// at the ends. Content smaller than the viewport rests at its top (or left) edge.
//
// Movement runs in LateUpdate on the unscaled clock, before the frame's layout; the
// content's layout is solved first when it is dirty. onValueChanged reports the normalized
// position once per frame in which the content or either rectangle moved.
//
// Normalized positions: 0 is the left or bottom end, 1 the right or top end.
#include <climits>

#include "engine/core/Object.h"
#include "engine/scroll/ScrollTypes.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content);
    // None: the scroll rect's own rectangle is the viewport.
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* viewport);
    // The rectangle the content is seen through.
    RectTransform* viewRect() const;

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    // Seconds, about, of the pull back of an elastic view.
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v < 0 ? 0 : v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    // The share of the velocity left after one second of gliding (0..1).
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = Clamp01(v); }
    // Content units per unit of scroll-wheel delta.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float v) { scrollSensitivity_ = v; }

    // Content units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    // Stops gliding and pulling back; a drag under way goes on.
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }

    // The viewport's and the content's rectangles in the viewport's space, as of the last
    // update (content smaller than the viewport counts as the viewport's size).
    Rect viewBounds() const { return viewBounds_; }
    Rect contentBounds() const { return contentBounds_; }

    // Pointer handlers; public so a component that forwards drags (a button inside the
    // list) can pass them on. Only the left button drags.
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // Positive y (the wheel turned away from the player) shows content further up.
    void OnScroll(PointerEventData& e) override;

    void LateUpdate() override;
    const char* ClassName() const override { return "ScrollRect"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Moves the content (anchored position), on the axes that scroll.
    virtual void SetContentAnchoredPosition(Vec2 position);
    // Moves the content by `delta` (anchored units) together with what a drag or glide
    // under way remembers of it, so the movement goes on smoothly from the new place.
    void ShiftContent(Vec2 delta);
    void UpdateBounds();
    // Solves the frame's pending layout now, so that content sizes are current.
    void EnsureLayoutHasRebuilt() const;
    // How far (viewport units) the content, moved by `delta`, would have to move back to
    // sit within its limits; zero for unrestricted views.
    Vec2 CalculateOffset(Vec2 delta) const;
    // Viewport-space vector to the content's anchored units.
    Vec2 ViewToContentUnits(Vec2 v) const;

private:
    void SetNormalizedPositionOnAxis(float value, int axis);
    void UpdatePrevData();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;

    Vec2 velocity_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    int dragPointer_ = INT_MIN;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
    Rect viewBounds_{}, contentBounds_{};
    Rect prevViewBounds_{}, prevContentBounds_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
};

}  // namespace eng
