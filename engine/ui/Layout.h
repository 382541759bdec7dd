#pragma once
// Hooks of the layout system. Components implement these next to eng::UIBehaviour:
//   ILayoutElement        reports min, preferred and flexible sizes (images, texts,
//                         layout groups, layout elements). A negative value means "no
//                         opinion"; among elements of one object the highest priority
//                         with an opinion wins, ties going to the larger value.
//   ILayoutController     sets rectangles: ILayoutGroup for its children,
//                         ILayoutSelfController for its own object (size fitters).
//   ILayoutIgnorer        a child that layout groups pass over.
// A solve runs, for each layout root: horizontal inputs (children first), horizontal
// placement (parents first, self controllers before groups), then the same vertically.
#include <climits>

namespace eng {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace eng
