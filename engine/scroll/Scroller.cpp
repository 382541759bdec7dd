/*
 * Turns drags, wheel notches, snaps and scripted scrolls into one position counted in items.
 * Changes pass through Move, which stores the position and reports it. Update then carries on what
 * the input left behind: it advances the running scroll in auto_, or else springs back or glides
 * by velocity_, and while a drag lasts it measures that velocity from prevPosition_.
 * CalculateOffset is the shared test for being past an end, so the unrestricted type has no ends
 * simply because it yields 0 there.
 */
#include "engine/scroll/Scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/SmoothDamp.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {
namespace {

// Without a current world the step is 0, so nothing moves in Update.
float DeltaTime() {
    World* w = World::Current();
    return w ? w->time().unscaledDeltaTime : 0.0f;
}

}  // namespace

RectTransform* Scroller::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectTransform();
}

void Scroller::SetViewport(RectTransform* v) {
    viewport_ = v;
}

float Scroller::ViewportSize() const {
    RectTransform* v = viewport();
    if (!v) return 0;
    Rect r = v->rect();
    return direction_ == ScrollDirection::Horizontal ? r.width : r.height;
}

void Scroller::SetTotalCount(int n) {
    totalCount_ = n < 0 ? 0 : n;
    if (selected_ >= totalCount_) selected_ = -1;
}

float Scroller::maxPosition() const {
    // A negative maxPosition_ means that no end was set; 0 is a real end that allows a single
    // position.
    if (maxPosition_ >= 0) return maxPosition_;
    return std::max(0, totalCount_ - 1);
}

int Scroller::CircularIndex(int i, int count) {
    if (count <= 0) return 0;
    // The remainder keeps the sign of i: with 5 items, -1 gives -1 and is lifted to 4, while 7
    // gives 2.
    int m = i % count;
    return m < 0 ? m + count : m;
}

int Scroller::selectedIndex() const {
    if (totalCount_ <= 0) return -1;
    // An index set by a scroll, jump or snap wins over the nearest one. A drag leaves selected_
    // alone, so the answer stays put until the snap that follows.
    if (selected_ >= 0) return selected_;
    int nearest = static_cast<int>(std::lround(position_));
    return movementType_ == MovementType::Unrestricted ? CircularIndex(nearest, totalCount_)
                                                       : std::clamp(nearest, 0, totalCount_ - 1);
}

void Scroller::UpdateSelection(int index) {
    if (totalCount_ <= 0) return;
    index = movementType_ == MovementType::Unrestricted ? CircularIndex(index, totalCount_)
                                                        : std::clamp(index, 0, totalCount_ - 1);
    if (index == selected_) return;
    // Stored before the listeners run, so that they read the new index from selectedIndex.
    selected_ = index;
    onSelectionChanged.Invoke(index);
}

// Signed distance back to the nearest end, so position plus the result lies on that end. With
// maxPosition 4, -0.5 gives 0.5, 5.5 gives -1.5 and 3 gives 0.
float Scroller::CalculateOffset(float position) const {
    if (movementType_ == MovementType::Unrestricted) return 0;
    if (position < 0) return -position;
    float hi = maxPosition();
    if (position > hi) return hi - position;
    return 0;
}

void Scroller::Move(float position) {
    if (position == position_) return;
    position_ = position;
    onValueChanged.Invoke(position_);
}

void Scroller::SetPosition(float position) {
    auto_ = {};
    velocity_ = 0;
    Move(position);
    // Without this a jump made during a drag would count as drag speed in the next Update.
    prevPosition_ = position_;
    UpdateSelection(static_cast<int>(std::lround(position)));
}

void Scroller::JumpTo(int index) {
    SetPosition(static_cast<float>(index));
}

void Scroller::ScrollTo(float position, float duration, Ease ease,
                        std::function<void()> onComplete) {
    velocity_ = 0;
    // The selection is announced when the scroll starts, not when it arrives.
    UpdateSelection(static_cast<int>(std::lround(position)));
    if (duration <= 0) {
        auto_ = {};
        Move(position);
        prevPosition_ = position_;
        if (onComplete) onComplete();
        return;
    }
    auto_ = {};
    // Gives the scroll its own number, by which Update notices that a listener replaced it.
    ++autoSerial_;
    auto_.active = true;
    auto_.from = position_;
    auto_.to = position;
    auto_.duration = duration;
    auto_.ease = ease;
    auto_.onComplete = std::move(onComplete);
}

void Scroller::StopMovement() {
    auto_ = {};
    velocity_ = 0;
}

void Scroller::SnapToNearest() {
    float target = std::round(position_);
    if (movementType_ != MovementType::Unrestricted)
        target = std::clamp(target, 0.0f, std::floor(maxPosition()));
    if (std::fabs(target - position_) < 1e-4f) {
        velocity_ = 0;
        Move(target);
        UpdateSelection(static_cast<int>(target));
        return;
    }
    ScrollTo(target, snap_.duration, snap_.easing);
}

bool Scroller::LocalPoint(const PointerEventData& e, Vec2& out) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position, &out);
}

void Scroller::OnPointerDown(PointerEventData& e) {
    if (!draggable_ || e.button != PointerButton::Left || !IsActive()) return;
    // Keeps Update from springing back or gliding while the content is held, even before a drag
    // begins.
    holding_ = true;
    auto_ = {};
    velocity_ = 0;
}

void Scroller::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    bool wasHolding = holding_;
    holding_ = false;
    // If a drag is still on, OnEndDrag decides about the snap. A scroll started during the press
    // is left to finish.
    if (!wasHolding || dragging_ || !snap_.enable || auto_.active) return;
    if (CalculateOffset(position_) == 0) SnapToNearest();
}

void Scroller::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) velocity_ = 0;
}

void Scroller::OnBeginDrag(PointerEventData& e) {
    if (!draggable_ || e.button != PointerButton::Left || !IsActive()) return;
    if (dragging_ && e.pointerId != dragPointer_) return;
    Vec2 local;
    if (!LocalPoint(e, local)) return;
    // OnDrag measures from these two start values and not from the previous event, so the stretch
    // past an end is not applied on top of itself.
    pointerStart_ = local;
    dragStartPosition_ = position_;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    auto_ = {};
}

void Scroller::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_ || e.button != PointerButton::Left || !IsActive())
        return;
    Vec2 local;
    float size = ViewportSize();
    if (!LocalPoint(e, local) || size <= 0) return;
    Vec2 moved = local - pointerStart_;
    float delta = direction_ == ScrollDirection::Horizontal ? -moved.x : moved.y;
    // With a viewport of 400 and sensitivity 1, a vertical move of 200 adds 0.5 items.
    float position = dragStartPosition_ + delta / size * sensitivity_;
    // Puts the position on the end, then lets elastic content go past it by a shrinking share. One
    // viewport length is |sensitivity_| items, hence the view size passed. With the end at 4 and
    // sensitivity 1, a drag to 5 shows about 4.35.
    float offset = CalculateOffset(position);
    position += offset;
    if (movementType_ == MovementType::Elastic && offset != 0)
        position -= RubberDelta(offset, std::fabs(sensitivity_));
    Move(position);
}

void Scroller::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || e.pointerId != dragPointer_) return;
    dragging_ = false;
    holding_ = false;
    dragPointer_ = -100;
    if (!snap_.enable || CalculateOffset(position_) != 0) return;
    // A faster release glides first, and Update snaps once the speed falls below the threshold.
    if (!inertia_ || std::fabs(velocity_) < snap_.velocityThreshold) SnapToNearest();
}

void Scroller::OnScroll(PointerEventData& e) {
    if (!draggable_ || !IsActive()) return;
    Vec2 d = e.scrollDelta;
    float value = d.y;
    if (direction_ == ScrollDirection::Horizontal && std::fabs(d.x) > std::fabs(d.y)) value = d.x;
    if (value == 0) return;
    if (snap_.enable) {
        // One item per notch, towards the start for a wheel turned away from the player.
        float from = auto_.active ? auto_.to : std::round(position_);
        float target = from + (value > 0 ? -1.0f : 1.0f);
        if (movementType_ != MovementType::Unrestricted)
            target = std::clamp(target, 0.0f, std::floor(maxPosition()));
        ScrollTo(target, snap_.duration, snap_.easing);
        return;
    }
    float size = ViewportSize();
    if (size <= 0) return;
    StopMovement();
    float position = position_ - value / size * sensitivity_;
    // The wheel stops at the ends even for elastic content.
    Move(position + CalculateOffset(position));
}

void Scroller::Update() {
    float dt = DeltaTime();
    if (auto_.active) {
        auto_.elapsed += dt;
        float t = auto_.duration > 0 ? std::min(1.0f, auto_.elapsed / auto_.duration) : 1.0f;
        uint64_t serial = autoSerial_;
        Move(Lerp(auto_.from, auto_.to, EaseValue(auto_.ease, t)));
        // A listener may have started another scroll or stopped this one.
        if (t >= 1 && auto_.active && serial == autoSerial_) {
            // The callback is taken out and auto_ cleared before it runs, so a scroll it starts is
            // not wiped.
            std::function<void()> done = std::move(auto_.onComplete);
            auto_ = {};
            velocity_ = 0;
            prevPosition_ = position_;
            if (done) done();
        }
        prevPosition_ = position_;
        return;
    }
    // The drag speed below divides by dt.
    if (dt <= 0) return;
    float offset = CalculateOffset(position_);
    if (!dragging_ && !holding_ && (offset != 0 || velocity_ != 0)) {
        float position = position_;
        if (movementType_ == MovementType::Elastic && offset != 0) {
            position =
                SmoothDamp(position, position + offset, velocity_, elasticity_, kNoSpeedLimit, dt);
            if (std::fabs(velocity_) < 1e-3f) velocity_ = 0;
        } else if (inertia_) {
            // The power makes the slowdown independent of the frame rate: at a rate of 0.03, 4
            // items per second become 0.12 after one second, however many steps that took. The
            // product only creeps towards 0, hence the cutoff.
            velocity_ *= std::pow(decelerationRate_, dt);
            if (std::fabs(velocity_) < 1e-3f) velocity_ = 0;
            position += velocity_ * dt;
            if (snap_.enable && std::fabs(velocity_) < snap_.velocityThreshold) {
                Move(position + CalculateOffset(position));
                prevPosition_ = position_;
                SnapToNearest();
                return;
            }
        } else {
            velocity_ = 0;
        }
        if (movementType_ == MovementType::Clamped) {
            float more = CalculateOffset(position);
            position += more;
            if (more != 0) velocity_ = 0;
        }
        Move(position);
    }
    if (dragging_ && inertia_) {
        float now = (position_ - prevPosition_) / dt;
        // Blends in a share of the latest speed, 20% for a step of 0.02 s, so one uneven frame
        // does not decide the throw and a finger at rest lets it fade.
        velocity_ = Lerp(velocity_, now, std::min(1.0f, dt * 10));
    }
    prevPosition_ = position_;
}

// Ends the drag and the press here, so that neither is still on when the scroller is enabled
// again. A running scroll is dropped without its onComplete; position and selection stay.
void Scroller::OnDisable() {
    dragging_ = false;
    holding_ = false;
    dragPointer_ = -100;
    auto_ = {};
    velocity_ = 0;
}

}  // namespace eng
