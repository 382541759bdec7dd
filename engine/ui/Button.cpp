/*
 * Passes a click on to onClick only after its checks hold.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
