#pragma once
// A scroll view over many items that keeps views only for the items in sight.
//
// The list asks its item source for a view when an item comes into sight (getItem), has it
// filled (provideData), measures it, and hands it back when it leaves (returnItem), so a
// list of 500 posts holds a screenful of views. The content is sized to the whole list, so
// the scroll view's ends, elasticity and normalized positions work as for any content;
// items not yet measured count with the average measured length (defaultItemSize before
// any). When a measurement moves the items in sight, the content moves with them, so
// nothing jumps on screen (also during a drag).
//
// An item's length is its rectangle's along the scroll axis after its own layout (give the
// view a content size fitter, or size it in provideData); across the axis it keeps its size
// and sits by childAlignment, or is stretched to the content (controlCrossSize).
//
// Items run from the content's top (or left) edge, or from its bottom (right) edge with
// reverseDirection; the list anchors the content to that edge. Padding, spacing and the
// alignment may come from a horizontal or vertical layout group on the content: the list
// takes them over and switches that group (and any size fitter on the content) off, as it
// places the items itself.
//
// A destroyed list stops: its views go with its content, and it calls no source again.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scroll/ScrollRect.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

class LoopList : public ScrollRect {
public:
    // A view for the item at index: from a pool or new. The list puts it under the content
    // and activates it.
    std::function<GameObject*(int index)> getItem;
    // The list no longer shows this view: the source deactivates or reparents it (a view
    // left active under the content is deactivated). None: the view is destroyed.
    std::function<void(Transform* item)> returnItem;
    // Fills a view with the item at index.
    std::function<void(Transform* item, int index)> provideData;

    LoopList();

    ScrollDirection direction() const { return direction_; }
    void SetDirection(ScrollDirection d);
    // Items from the bottom (vertical) or right (horizontal) edge up or leftwards.
    bool reverseDirection() const { return reverse_; }
    void SetReverseDirection(bool v);
    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset p);
    float spacing() const { return spacing_; }
    void SetSpacing(float v);
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a);
    bool controlCrossSize() const { return controlCross_; }
    void SetControlCrossSize(bool v);
    // The length counted for items not yet measured, until one is.
    float defaultItemSize() const { return defaultItemSize_; }
    void SetDefaultItemSize(float v);
    // Room beyond each end of the viewport that is kept filled too.
    float visibleMargin() const { return margin_; }
    void SetVisibleMargin(float v) { margin_ = v < 0 ? 0 : v; }

    int itemCount() const { return count_; }
    // With resetPosition the list refills from its first item; otherwise it keeps its place,
    // drops views past the new end and refreshes those it shows.
    void SetItemCount(int count, bool resetPosition = true);
    // Drops every view and what it measured, and fills anew with startIndex at the start of
    // the viewport (after the padding).
    void RefillCells(int startIndex = 0);
    // Fills the shown views again (provideData) and measures them anew.
    void RefreshCells();
    // Hands back every shown view.
    void ClearCells();
    // Puts the item's start `offset` units from the viewport's start edge (clamped to the
    // ends unless the list is unrestricted).
    void JumpToIndex(int index, float offset = 0);
    // The same over `seconds`; a drag, a jump or a refill stops it.
    void ScrollToIndex(int index, float seconds, float offset = 0, Ease ease = Ease::OutQuad);

    // The view of an item in sight, or null.
    GameObject* GetShownItem(int index) const;
    // Indexes of the items in sight, in order.
    std::vector<int> ShownIndices() const;
    // Where the item starts along the scroll axis, from the content's start edge, and its
    // length (estimates for items never measured).
    float ItemStart(int index);
    float ItemLength(int index);
    float contentLength();

    // Lays the views out for the content's place now (the list does this every LateUpdate).
    void UpdateItems();

    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    const char* ClassName() const override { return "LoopList"; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

    int axis() const { return direction_ == ScrollDirection::Vertical ? 1 : 0; }
    int crossAxis() const { return 1 - axis(); }
    // Padding before the first line and after the last, along the scroll axis; before the
    // first column and after the last, across it.
    float padStart() const;
    float padEnd() const;
    float crossPadStart() const;
    float crossPadEnd() const;
    float contentCrossSize() const;
    void MarkPositionsDirty() { positionsDirty_ = true; }

    // How a list of lines is built; a grid has several items per line of one size.
    virtual int ItemsPerLine() const { return 1; }
    // Lists measure each view; grids give every view the cell size.
    virtual bool MeasuresItems() const { return true; }
    virtual float AlongSpacing() const { return spacing_; }
    // The known length of a line, or -1.
    virtual float KnownLineLength(int line) const;
    virtual float EstimatedLineLength() const;
    // Gives a new or refilled view its size across (and, for grids, along) the axis before
    // it is measured; returns its length along the axis.
    virtual float PrepareAndMeasure(RectTransform* item, int index);
    // Where an item sits across the axis, from the content's cross start edge, and its size.
    virtual void CrossPlace(RectTransform* item, int index, float& offset, float& size) const;
    // Reads padding, spacing and alignment from a layout group on the content and switches
    // it (and a size fitter there) off.
    virtual void AdoptContentLayout();
    // The line's known length changed (or is now known).
    void SetLineLength(int line, float length);

private:
    struct Window {
        float start = 0, end = 0;
    };
    void ConfigureContent();
    void EnsurePositions();
    Window ViewWindow() const;
    float AlongOfContentPoint(Vec2 p) const;
    void SetScroll(float value);
    float TargetScroll(int index, float offset);
    void ReturnView(int index);
    GameObject* MakeView(int index);
    void Place(RectTransform* item, int index);
    void KillScrollTween();
    bool Usable() const;

    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool reverse_ = false;
    RectOffset padding_;
    float spacing_ = 0;
    TextAnchor alignment_ = TextAnchor::UpperCenter;
    bool controlCross_ = false;
    float defaultItemSize_ = 100;
    float margin_ = 0;

    int count_ = 0;
    std::vector<float> lineLengths_;  // measured, or -1
    float measuredSum_ = 0;
    int measuredCount_ = 0;
    std::vector<float> lineStarts_;
    float total_ = 0;
    bool positionsDirty_ = true;
    int perLine_ = 1;
    std::map<int, Handle<RectTransform>> shown_;
    bool updating_ = false;
    bool stopped_ = false;
    int pendingAnchor_ = -1;
    Tween scrollTween_;
};

}  // namespace eng
