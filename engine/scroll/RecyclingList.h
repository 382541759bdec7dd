#pragma once
// A list of cells of one length, scrolled by a Scroller with the content following the
// finger: the recycling view for long lists (ranking boards, collections, message rows).
//
// Cells are cellSize long with spacing between them and paddingHead / paddingTail before
// the first and after the last. The scroller's position counts cell strides scrolled from
// the start; its ends are the list's ends (no snapping unless turned on in the scroller). ScrollTo
// and JumpTo put a cell at an alignment of the viewport: 0 its start edge, 0.5 the middle, 1 the
// end edge, within the list's ends.
//
// Cells are RecyclingListCell<TItem> components; each gets its normalized place (the
// cell's centre, 0 at the viewport's start edge, 1 at its end) and the distance of its
// centre from the viewport's centre along the axis (positive towards the end). By default a
// cell moves its local position there along the axis, so the cell container should be a
// rectangle centred on the viewport.
#include <algorithm>

#include "engine/scroll/RecyclingView.h"

namespace eng {

template <class TItem>
class RecyclingList;

template <class TItem>
class RecyclingListCell : public RecyclingCell<TItem> {
public:
    RecyclingList<TItem>* list() const { return dynamic_cast<RecyclingList<TItem>*>(this->view()); }

    void UpdatePosition(float position) final {
        RecyclingList<TItem>* l = list();
        float viewport = l ? l->ViewportLength() : 0;
        UpdatePosition(position, (position - 0.5f) * viewport);
    }
    // Moves the cell along the axis to its place; override to draw it another way.
    virtual void UpdatePosition(float normalizedPosition, float localPosition) {
        RecyclingList<TItem>* l = list();
        Transform* t = this->transform();
        if (!l || !t) return;
        Vec3 p = t->localPosition();
        if (l->direction() == ScrollDirection::Horizontal)
            p.x = localPosition;
        else
            p.y = -localPosition;
        t->SetLocalPosition(p);
    }
};

template <class TItem>
class RecyclingList : public RecyclingView<TItem> {
public:
    float cellSize() const { return cellSize_; }
    void SetCellSize(float v) {
        cellSize_ = std::max(1.0f, v);
        Configure();
        this->Relayout();
    }
    float spacing() const { return spacing_; }
    void SetSpacing(float v) {
        spacing_ = std::max(0.0f, v);
        Configure();
        this->Relayout();
    }
    float paddingHead() const { return paddingHead_; }
    void SetPaddingHead(float v) {
        paddingHead_ = v;
        Configure();
        this->Relayout();
    }
    float paddingTail() const { return paddingTail_; }
    void SetPaddingTail(float v) {
        paddingTail_ = v;
        Configure();
        this->Relayout();
    }

    ScrollDirection direction() const {
        Scroller* s = this->scroller();
        return s ? s->scrollDirection() : ScrollDirection::Vertical;
    }
    float ViewportLength() const {
        Scroller* s = this->scroller();
        return s ? s->ViewportSize() : 0;
    }
    // The scroller position at the far end.
    float maxScrollPosition() const {
        float stride = cellSize_ + spacing_;
        float length = paddingHead_ + paddingTail_ + this->itemCount() * stride -
                       (this->itemCount() > 0 ? spacing_ : 0);
        return std::max(0.0f, (length - ViewportLength()) / stride);
    }

    void UpdateContents(std::vector<TItem> items) override {
        // Placing the cells fits the view to the new count first.
        RecyclingView<TItem>::UpdateContents(std::move(items));
    }

    // Follows a viewport that changed size.
    void LateUpdate() override {
        if (ViewportLength() != configuredViewport_) {
            Configure();
            this->Relayout();
        }
    }

    // The scroller position that puts the cell at that alignment, within the ends.
    float PositionFor(int index, float alignment) const {
        float stride = cellSize_ + spacing_;
        float start = paddingHead_ + static_cast<float>(index) * stride -
                      alignment * (ViewportLength() - cellSize_);
        return std::clamp(start / stride, 0.0f, maxScrollPosition());
    }
    void ScrollTo(int index, float seconds, float alignment = 0.5f, Ease ease = Ease::OutCubic,
                  std::function<void()> onComplete = {}) {
        Configure();
        if (Scroller* s = this->scroller())
            s->ScrollTo(PositionFor(index, alignment), seconds, ease, std::move(onComplete));
    }
    void JumpTo(int index, float alignment = 0.5f) {
        Configure();
        if (Scroller* s = this->scroller()) s->SetPosition(PositionFor(index, alignment));
    }

    const char* ClassName() const override { return "RecyclingList"; }

protected:
    void BeforePlace() override { Configure(); }

    // Fits the view and the scroller to the sizes: cell interval, offset, the visible range
    // (half a cell beyond each edge), the scroller's end and its sensitivity.
    void Configure() {
        Scroller* s = this->scroller();
        float viewport = ViewportLength();
        configuredViewport_ = viewport;
        if (!s || viewport <= 0) return;
        float stride = cellSize_ + spacing_;
        float half = cellSize_ * 0.5f / viewport;
        this->SetVisibleRange(-half, 1 + half);
        s->SetTotalCount(this->itemCount());
        s->SetMaxPosition(maxScrollPosition());
        s->SetScrollSensitivity(viewport / stride);
        this->SetPlacementValues(stride / viewport, (paddingHead_ + cellSize_ * 0.5f) / viewport);
    }

private:
    float configuredViewport_ = -1;
    float cellSize_ = 100;
    float spacing_ = 0;
    float paddingHead_ = 0;
    float paddingTail_ = 0;
};

}  // namespace eng
