/*
 * Turns pointer drags, wheel steps and leftover velocity into changes of the content's anchored
 * position. The pointer handlers move the content at once and leave state behind. LateUpdate then
 * applies pull-back and gliding, measures the drag's speed and reports changes. Limits are judged
 * on viewBounds_ and contentBounds_, cached in the viewport's space, so UpdateBounds has to run
 * after a move or layout change and before CalculateOffset. The prev values hold what LateUpdate
 * last saw and serve both the speed measurement and the change test.
 */
#include "engine/scroll/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/SmoothDamp.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

Vec2 Min(const Rect& r) {
    return {r.x, r.y};
}
Vec2 Max(const Rect& r) {
    return {r.x + r.width, r.y + r.height};
}
Vec2 Size(const Rect& r) {
    return {r.width, r.height};
}

// The content's rectangle in the viewport's space; grown to the viewport's size, around the
// content's pivot, on an axis where it is smaller.
void ComputeBounds(const RectTransform* view, const RectTransform* content, Rect& viewBounds,
                   Rect& contentBounds) {
    viewBounds = view->rect();
    if (!content) {
        contentBounds = {};
        return;
    }
    Affine2D toView = view->LocalToWorld().Inverse() * content->LocalToWorld();
    Rect cr = content->rect();
    // All four corners go through the transform because a rotated or flipped content can have its
    // extremes at any of them.
    Vec2 corners[4] = {{cr.x, cr.y},
                       {cr.x, cr.y + cr.height},
                       {cr.x + cr.width, cr.y + cr.height},
                       {cr.x + cr.width, cr.y}};
    Vec2 lo = toView.Apply(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = toView.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 size = hi - lo;
    Vec2 center = (lo + hi) * 0.5f;
    Vec2 pivot = content->pivot();
    // Growing keeps the content's pivot side in place. With pivot.y 1, content spanning 60..100 in
    // a viewport of 0..100 has excess 60, so its centre goes from 80 to 50 and the result is
    // 0..100 with the top edge unmoved.
    Vec2 excess = Size(viewBounds) - size;
    if (excess.x > 0) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds.width;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds.height;
    }
    contentBounds = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

float NormalizedOnAxis(const Rect& view, const Rect& content, int axis) {
    float viewMin = AxisOf(Min(view), axis), contentMin = AxisOf(Min(content), axis);
    float hidden = AxisOf(Size(content), axis) - AxisOf(Size(view), axis);
    // With nothing hidden the division below would blow up, so the answer is one end or the other.
    // Otherwise, a view from 0 to 100 over content from -150 to 150 hides 200 and gives 150 / 200
    // = 0.75.
    if (hidden <= 0.0001f) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
}

float DeltaTime() {
    World* w = World::Current();
    // Without a world the step is 0, which makes LateUpdate skip movement but still report
    // changes.
    return w ? w->time().unscaledDeltaTime : 0.0f;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    // Makes the next LateUpdate take a fresh baseline; otherwise the jump from the old content's
    // place to the new one's would count as movement.
    hasPrev_ = false;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    hasPrev_ = false;
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectTransform();
}

void ScrollRect::OnEnable() {
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    // No pointer matches the reset id, so drag events still arriving for the old pointer are
    // ignored.
    dragPointer_ = INT_MIN;
    velocity_ = {};
}

void ScrollRect::EnsureLayoutHasRebuilt() const {
    // The isSolvingLayout test prevents re-entry when this is reached from within a layout pass.
    if (UiSystem* ui = UiSystem::Current(); ui && !ui->isSolvingLayout()) ui->SolveLayout();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    ComputeBounds(view, content(), viewBounds_, contentBounds_);
}

Vec2 ScrollRect::ViewToContentUnits(Vec2 v) const {
    RectTransform* view = viewRect();
    RectTransform* c = content();
    // Anchored positions are measured in the parent's space, so no conversion is needed when the
    // viewport is itself the parent.
    if (!view || !c || !c->parent() || c->parent() == view) return v;
    Affine2D m = c->parent()->LocalToWorld().Inverse() * view->LocalToWorld();
    return m.ApplyVector(v);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vec2 lo = Min(contentBounds_) + delta, hi = Max(contentBounds_) + delta;
    Vec2 viewLo = Min(viewBounds_), viewHi = Max(viewBounds_);
    if (horizontal_) {
        float minOffset = viewLo.x - lo.x, maxOffset = viewHi.x - hi.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        float minOffset = viewLo.y - lo.y, maxOffset = viewHi.y - hi.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    // An axis that doesn't scroll keeps its current value, whatever the caller worked out for it.
    if (!horizontal_) position.x = now.x;
    if (!vertical_) position.y = now.y;
    if (position == now) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::ShiftContent(Vec2 delta) {
    RectTransform* c = content();
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    // OnDrag computes from the start position, so it must shift too or the next drag event would
    // undo the move. Shifting prevPosition_ keeps the jump out of the measured velocity, and
    // syncing the previous bounds keeps the shift by itself from being reported as a change.
    contentStartPosition_ += delta;
    prevPosition_ += delta;
    UpdateBounds();
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Pressing down halts a glide even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActive() || !content()) return;
    // While one pointer drags, a second one can't take over.
    if (dragging_ && e.pointerId != dragPointer_) return;
    UpdateBounds();
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, &local))
        return;
    pointerStartLocal_ = local;
    contentStartPosition_ = content()->anchoredPosition();
    dragging_ = true;
    dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_ || e.button != PointerButton::Left ||
        !IsActive() || !content())
        return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, &local))
        return;
    UpdateBounds();
    // Measured from the drag's start rather than from the last event, so errors don't add up and
    // the content returns exactly when the pointer does.
    Vec2 position = contentStartPosition_ + ViewToContentUnits(local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(ViewToContentUnits(position - content()->anchoredPosition()));
    // This puts the content right at its limit. An elastic view then takes the rubber part off
    // again, which leaves it past the end by that damped amount.
    position += ViewToContentUnits(offset);
    if (movementType_ == MovementType::Elastic) {
        Vec2 rubber{offset.x != 0 ? RubberDelta(offset.x, viewBounds_.width) : 0,
                    offset.y != 0 ? RubberDelta(offset.y, viewBounds_.height) : 0};
        position -= ViewToContentUnits(rubber);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || e.pointerId != dragPointer_) return;
    // velocity_ is kept, and LateUpdate glides on with it from the next step without a drag.
    dragging_ = false;
    dragPointer_ = INT_MIN;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vec2 delta = e.scrollDelta;
    // The wheel's "up" is towards the content above: the content moves down.
    delta.y = -delta.y;
    // A view that scrolls on one axis takes the stronger of the two wheel directions: for a
    // vertical view, a delta of (3, -1) becomes (0, 3).
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Stays set until LateUpdate ends, where it makes the elastic pull-back three times slower so
    // that it doesn't fight the wheel.
    scrolling_ = true;
    Vec2 position = content()->anchoredPosition() + delta * scrollSensitivity_;
    // Only clamped views are limited here; an elastic view may go past its end and is pulled back
    // in LateUpdate.
    if (movementType_ == MovementType::Clamped)
        position += ViewToContentUnits(CalculateOffset(position - content()->anchoredPosition()));
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    // Solving the layout can run other code, so the handle is checked again before c is used.
    if (!content_) return;
    UpdateBounds();
    float dt = DeltaTime();
    Vec2 offset = CalculateOffset({});
    // On the first pass the baseline is the current state, so merely appearing is neither a change
    // nor a speed.
    if (!hasPrev_) UpdatePrevData();
    // Besides skipping empty steps, this protects the division by dt in the drag's speed.
    if (dt > 0) {
        if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
            Vec2 position = c->anchoredPosition();
            Vec2 offsetUnits = ViewToContentUnits(offset);
            for (int axis = 0; axis < 2; ++axis) {
                float& v = AxisOf(velocity_, axis);
                float& p = AxisOf(position, axis);
                float off = AxisOf(offsetUnits, axis);
                if (movementType_ == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                    float smoothTime = elasticity_ * (scrolling_ ? 3.0f : 1.0f);
                    // SmoothDamp also updates v, so a glide that runs past the end flows into the
                    // pull-back without a jump in speed.
                    p = SmoothDamp(p, p + off, v, smoothTime, kNoSpeedLimit, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia_) {
                    // The power makes the slowdown independent of frame rate: at a rate of 0.135,
                    // a velocity of 1000 is 135 after one second, however many frames that took.
                    // Below 1 unit per second it is cut to 0, since decay alone would take very
                    // long to get there.
                    v *= std::pow(decelerationRate_, dt);
                    if (std::fabs(v) < 1) v = 0;
                    p += v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType_ == MovementType::Clamped) {
                // Tests the whole step before it is applied; an axis that hit its end also loses
                // its velocity, so it doesn't keep pushing against it.
                Vec2 more = CalculateOffset(position - c->anchoredPosition());
                position += ViewToContentUnits(more);
                if (more.x != 0) velocity_.x = 0;
                if (more.y != 0) velocity_.y = 0;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            Vec2 now = (c->anchoredPosition() - prevPosition_) / dt;
            // Blends towards the latest speed, by about a sixth per frame at 60 frames a second,
            // which evens out jerky input. Holding the pointer still lets the velocity fade, so a
            // release after a pause hardly glides. The cap at 1 stops long frames from
            // overshooting.
            velocity_ = Lerp(velocity_, now, std::min(1.0f, dt * 10));
        }
    }
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        // Stored before the listeners run, so a move made by a listener is noticed in the next
        // LateUpdate.
        UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content()) prevPosition_ = c->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

Vec2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedPositionOnAxis(v.x, 0);
    SetNormalizedPositionOnAxis(v.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() const {
    RectTransform* view = viewRect();
    if (!view || !content()) return 0;
    Rect vb, cb;
    ComputeBounds(view, content(), vb, cb);
    return NormalizedOnAxis(vb, cb, 0);
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* view = viewRect();
    if (!view || !content()) return 0;
    Rect vb, cb;
    ComputeBounds(view, content(), vb, cb);
    return NormalizedOnAxis(vb, cb, 1);
}

// Moves the content directly, so it also works on an axis whose scrolling is turned off, and a
// value outside 0..1 places the content past its end.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content();
    if (!c || !viewRect()) return;
    EnsureLayoutHasRebuilt();
    if (!content_) return;
    UpdateBounds();
    float hidden = AxisOf(Size(contentBounds_), axis) - AxisOf(Size(viewBounds_), axis);
    // With a viewport of 0..100 and content 300 long, 200 is hidden: value 1 puts the content's
    // low edge at -200 and its high edge at 100, level with the viewport's.
    float wantedMin = AxisOf(Min(viewBounds_), axis) - value * hidden;
    Vec2 move{};
    AxisOf(move, axis) = wantedMin - AxisOf(Min(contentBounds_), axis);
    Vec2 units = ViewToContentUnits(move);
    if (std::fabs(AxisOf(units, axis)) <= 0.01f) return;
    c->SetAnchoredPosition(c->anchoredPosition() + units);
    // Ends a glide on this axis, which would otherwise carry the content away from the place just
    // set.
    AxisOf(velocity_, axis) = 0;
    UpdateBounds();
}

}  // namespace eng
