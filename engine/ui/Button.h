#pragma once
// A selectable that raises onClick when the left pointer is pressed and released over it,
// while it is active and interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    const char* ClassName() const override { return "Button"; }
};

}  // namespace eng
