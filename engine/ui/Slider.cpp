/*
 * Holds a value in a range and keeps the fill and handle anchors in step with it. Setters and
 * drags go through Set, which clamps, stores, redraws and then notifies. A drag runs the other
 * way: the pointer becomes a fraction of the parent area's length, then a value. Reversed
 * directions flip that fraction both when drawing and when dragging.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

float Slider::Clamped(float v) const {
    // The limits may be given in reverse, as min 10 and max 0, so order them before clamping.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

float Slider::value() const {
    return Clamped(value_);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. With reversed limits the signs cancel: min 10, max 0 and value 7
    // give -3 / -10 = 0.3.
    if (min_ == max_) return 0;
    return Clamp01((value() - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Lerp(min_, max_, Clamp01(v)));
}

void Slider::Set(float v, bool notify) {
    float c = Clamped(v);
    if (c == value_) {
        // The value can stay while its place moves: at 5, raising the maximum from 10 to 20 takes
        // the fraction from 0.5 to 0.25.
        UpdateVisuals();
        return;
    }
    // Store and redraw before notifying, so a listener that reads the slider sees the new value.
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (v == min_) return;
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == max_) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

RectTransform* Slider::fillRect() const {
    return fill_.get();
}
RectTransform* Slider::handleRect() const {
    return handle_.get();
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without raising onValueChanged.
    value_ = Clamped(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float nv = normalizedValue();
    int a = axis();
    if (RectTransform* f = fill_.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        auto* img = f->gameObject()->GetComponent<Image>();
        // A filled image keeps its full anchors and shows the value by its amount; its own fill
        // settings decide the direction.
        if (img && img->type() == Image::Type::Filled) {
            img->SetFillAmount(nv);
        } else if (reversed()) {
            // At 0.3 reversed, the fill spans 0.7 to 1 along the axis and the handle sits at 0.7.
            // The other axis stays stretched from 0 to 1.
            AxisOf(lo, a) = 1 - nv;
        } else {
            AxisOf(hi, a) = nv;
        }
        if (f->anchorMin() != lo || f->anchorMax() != hi) f->SetAnchors(lo, hi);
    }
    if (RectTransform* h = handle_.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        float at = reversed() ? 1 - nv : nv;
        AxisOf(lo, a) = at;
        AxisOf(hi, a) = at;
        if (h->anchorMin() != lo || h->anchorMax() != hi) h->SetAnchors(lo, hi);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == PointerButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handle_.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fill_.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) return;
    int a = axis();
    Rect r = area->rect();
    float length = a == 0 ? r.width : r.height;
    if (length <= 0) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, &local)) return;
    // Measure from the area's lower left corner instead of its pivot, less the grip. With r.x
    // -100, width 200 and no grip, local x 50 gives 150 / 200 = 0.75.
    local = local - Vec2{r.x, r.y} - grip_;
    float t = Clamp01(AxisOf(local, a) / length);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Drop the grip of an earlier press first, or a press beside the handle would be offset by it.
    grip_ = {};
    RectTransform* h = handle_.get();
    if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.position)) {
        // Pressing the handle keeps the point of it that was grabbed.
        Vec2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, &local))
            grip_ = local;
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (MayDrag(e)) UpdateDrag(e);
}

}  // namespace eng
