/*
 * Turns pointer events, the interactable flag and canvas group changes into one selection state
 * and shows it on the target graphic. The handlers and setters change a field and then call
 * Evaluate, which picks the state and hands it to DoStateTransition. Pointer changes fade, while
 * changes of look and enabling apply at once. Both IsInteractable and DoStateTransition are
 * virtual, so a derived widget can change either step.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace eng {

void Selectable::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    // Forget the press, or the widget would show Pressed when it becomes interactable again. The
    // inside flag stays, so it can return straight to Highlighted.
    if (!v) pointerDown_ = false;
    Evaluate(false);
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    Evaluate(true);
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    Evaluate(true);
}

void Selectable::SetSpriteState(const SpriteState& s) {
    sprites_ = s;
    Evaluate(true);
}

Graphic* Selectable::targetGraphic() const {
    // The flag tells "set to null" from "not set": after SetTargetGraphic(nullptr) there is no
    // target, and the object's own graphic is not used instead.
    if (targetSet_) return target_.get();
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    targetSet_ = true;
    Evaluate(true);
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic());
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Evaluate(bool instant) {
    SelectionState s = SelectionState::Normal;
    // The order of the tests is the priority. Pressed comes before Highlighted, so a held press
    // still shows after the pointer has left the widget.
    if (!IsInteractable())
        s = SelectionState::Disabled;
    else if (pointerDown_)
        s = SelectionState::Pressed;
    else if (pointerInside_)
        s = SelectionState::Highlighted;
    // The state is recorded even while inactive, but nothing is drawn then; OnEnable evaluates
    // again to bring the graphic up to date.
    state_ = s;
    if (isActiveAndEnabled()) DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = targetGraphic();
    switch (transition_) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            if (!g) break;
            Color c = colors_.normalColor;
            switch (state) {
                case SelectionState::Normal:
                    c = colors_.normalColor;
                    break;
                case SelectionState::Highlighted:
                    c = colors_.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    c = colors_.pressedColor;
                    break;
                case SelectionState::Selected:
                    c = colors_.selectedColor;
                    break;
                case SelectionState::Disabled:
                    c = colors_.disabledColor;
                    break;
            }
            Color k = c * colors_.colorMultiplier;
            g->CrossFadeColor(k, instant ? 0 : colors_.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            Image* img = image();
            if (!img) break;
            std::shared_ptr<Sprite> s;
            switch (state) {
                case SelectionState::Normal:
                    // Normal leaves the sprite null, which takes the override off. A state with no
                    // sprite assigned does the same.
                    break;
                case SelectionState::Highlighted:
                    s = sprites_.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    s = sprites_.pressedSprite;
                    break;
                case SelectionState::Selected:
                    s = sprites_.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    s = sprites_.disabledSprite;
                    break;
            }
            img->SetOverrideSprite(s);
            break;
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Recorded even when not interactable; Evaluate still picks Disabled then.
    pointerDown_ = true;
    Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    Evaluate(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    Evaluate(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    Evaluate(false);
}

void Selectable::OnEnable() {
    Evaluate(true);
}

void Selectable::OnDisable() {
    // Clear the pointer flags here so that the next OnEnable does not start from a stale press or
    // hover. The state is set directly because Evaluate could pick Disabled.
    pointerInside_ = false;
    pointerDown_ = false;
    state_ = SelectionState::Normal;
    // Leave the graphic as it looks at rest.
    if (Graphic* g = targetGraphic(); g && transition_ == Transition::ColorTint)
        g->CrossFadeColor(Color::White(), 0, true, true);
    if (Image* img = image(); img && transition_ == Transition::SpriteSwap)
        img->SetOverrideSprite(nullptr);
}

}  // namespace eng
