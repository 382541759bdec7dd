#pragma once
// Base of the widgets a player presses. It follows the pointer (inside, pressed) and shows
// its state on its target graphic: by colour tint (the canvas multiplies the state's
// colour into the graphic, faded over fadeDuration) or by sprite swap (the target image
// shows the state's sprite). Not interactable, or under a canvas group that is not, it
// shows Disabled and widgets built on it ignore the pointer.
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class Image;

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition : uint8_t { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color selectedColor{0.961f, 0.961f, 0.961f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };
    struct SpriteState {
        std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    const SpriteState& spriteState() const { return sprites_; }
    void SetSpriteState(const SpriteState& s);

    // The graphic on the same object unless set otherwise (null for none).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    Image* image() const;

    // Interactable, and every canvas group above allows interaction.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnCanvasGroupChanged() override { Evaluate(false); }

    const char* ClassName() const override { return "Selectable"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    void Evaluate(bool instant);

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState sprites_;
    Handle<Graphic> target_;
    bool targetSet_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState state_ = SelectionState::Normal;
};

}  // namespace eng
