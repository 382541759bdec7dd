#pragma once
// Pointer handlers a component implements next to eng::UIBehaviour. The event system
// sends each event to the components of one object: the object hit (or, bubbling, its
// nearest ancestor that handles that event). Only enabled components on active objects
// receive events.
#include "engine/ui/EventData.h"

namespace eng {

#define ENG_UI_HANDLER(Name, Method)                          \
    class Name {                                              \
    public:                                                   \
        virtual ~Name() = default;                            \
        virtual void Method(PointerEventData& eventData) = 0; \
    };

ENG_UI_HANDLER(IPointerEnterHandler, OnPointerEnter)
ENG_UI_HANDLER(IPointerExitHandler, OnPointerExit)
ENG_UI_HANDLER(IPointerDownHandler, OnPointerDown)
ENG_UI_HANDLER(IPointerUpHandler, OnPointerUp)
ENG_UI_HANDLER(IPointerClickHandler, OnPointerClick)
// Sent at the press to the object that would be dragged, before any drag starts.
ENG_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag)
ENG_UI_HANDLER(IBeginDragHandler, OnBeginDrag)
ENG_UI_HANDLER(IDragHandler, OnDrag)
ENG_UI_HANDLER(IEndDragHandler, OnEndDrag)
ENG_UI_HANDLER(IDropHandler, OnDrop)
ENG_UI_HANDLER(IScrollHandler, OnScroll)

#undef ENG_UI_HANDLER

// Selection (keyboard focus): the event system's selected object gets these when it
// becomes or stops being selected. A press elsewhere clears the selection.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace eng
