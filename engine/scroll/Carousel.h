#pragma once
// A looping carousel: items go round without end, the current one in the middle of the
// viewport, and the cells snap to the middle after a drag (or on request).
//
// viewportSegments cells share the viewport (at least 2), with `spacing` units more between
// neighbours. A drag moves the cells with the finger; released, they glide and snap so that
// one item sits in the middle: currentIndex. onIndexChanged reports the index each time a
// snap or a request heads for another item. SelectIndex goes the short way round.
//
// Cells are CarouselCell<TItem> components. By default a cell moves along the axis to its
// place and, when sideScale or sideAlpha are below 1, shrinks or fades towards the edges
// (an opacity group is added to the cell for the fade).
#include <algorithm>
#include <cmath>

#include "engine/scroll/RecyclingView.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

template <class TItem>
class Carousel;

template <class TItem>
class CarouselCell : public RecyclingCell<TItem> {
public:
    Carousel<TItem>* carousel() const { return dynamic_cast<Carousel<TItem>*>(this->view()); }

    // 0.5 in the middle, 0 and 1 at the viewport's edges.
    void UpdatePosition(float position) override {
        Carousel<TItem>* c = carousel();
        Transform* t = this->transform();
        if (!c || !t) return;
        float d = (position - 0.5f) * 2;
        float away = std::min(1.0f, std::fabs(d));
        float offset = d * c->ViewportSize() * 0.5f;
        Vec3 p = t->localPosition();
        if (c->direction() == ScrollDirection::Horizontal)
            p.x = offset;
        else
            p.y = -offset;
        t->SetLocalPosition(p);
        if (c->sideScale() != 1) {
            float s = Lerp(1, c->sideScale(), away);
            t->SetLocalScale({s, s, 1});
        }
        if (c->sideAlpha() != 1) {
            auto* group = this->template GetComponent<CanvasGroup>();
            if (!group) group = this->gameObject()->template AddComponent<CanvasGroup>();
            group->SetAlpha(Lerp(1, c->sideAlpha(), away));
        }
    }
};

template <class TItem>
class Carousel : public RecyclingView<TItem> {
public:
    UiEvent<int> onIndexChanged;

    float viewportSegments() const { return segments_; }
    void SetViewportSegments(float v) {
        segments_ = std::max(2.0f, v);
        Configure();
        this->Relayout();
    }
    float spacing() const { return spacing_; }
    void SetSpacing(float v) {
        spacing_ = std::max(0.0f, v);
        Configure();
        this->Relayout();
    }
    // Scale and opacity of a cell at the viewport's edge (1: unchanged).
    float sideScale() const { return sideScale_; }
    void SetSideScale(float v) {
        sideScale_ = v;
        this->Relayout();
    }
    float sideAlpha() const { return sideAlpha_; }
    void SetSideAlpha(float v) {
        sideAlpha_ = Clamp01(v);
        this->Relayout();
    }

    ScrollDirection direction() const {
        Scroller* s = this->scroller();
        return s ? s->scrollDirection() : ScrollDirection::Horizontal;
    }
    float ViewportSize() const {
        Scroller* s = this->scroller();
        return s ? s->ViewportSize() : 0;
    }

    // The item in the middle (or the one a snap heads for); -1 without items.
    int currentIndex() const {
        Scroller* s = this->scroller();
        return s ? s->selectedIndex() : -1;
    }
    // Scrolls the short way round to the item.
    void SelectIndex(int index, float seconds = 0.3f, Ease ease = Ease::OutCubic,
                     std::function<void()> onComplete = {}) {
        Scroller* s = this->scroller();
        int n = this->itemCount();
        if (!s || n == 0) return;
        Prepare();
        float current = std::round(s->position());
        int at = Scroller::CircularIndex(static_cast<int>(current), n);
        int d = Scroller::CircularIndex(index, n) - at;
        if (d > n / 2) d -= n;
        if (d < -(n - 1) / 2) d += n;
        s->ScrollTo(current + static_cast<float>(d), seconds, ease, std::move(onComplete));
    }
    void JumpToIndex(int index) {
        Scroller* s = this->scroller();
        if (!s || this->itemCount() == 0) return;
        Prepare();
        s->JumpTo(Scroller::CircularIndex(index, this->itemCount()));
    }
    void Next(float seconds = 0.3f) { SelectIndex(currentIndex() + 1, seconds); }
    void Previous(float seconds = 0.3f) { SelectIndex(currentIndex() - 1, seconds); }

    const char* ClassName() const override { return "Carousel"; }

protected:
    void Initialize() override { Prepare(); }
    void BeforePlace() override {
        if (ViewportSize() != configuredViewport_) Configure();
        Subscribe();
    }

    // Loops, centres the current item, and makes the scroller go round and snap.
    void Prepare() {
        this->SetLoop(true);
        if (Scroller* s = this->scroller()) {
            s->SetMovementType(MovementType::Unrestricted);
            s->SetSnapEnabled(true);
        }
        Configure();
        Subscribe();
    }
    // The cell interval from the segments and the spacing; the cells follow the finger.
    void Configure() {
        float v = ViewportSize();
        configuredViewport_ = v;
        float interval = v > 0 ? (v / segments_ + spacing_) / v : 1 / segments_;
        interval = std::clamp(interval, 0.01f, 1.0f);
        this->SetPlacementValues(interval, 0.5f);
        if (Scroller* s = this->scroller()) s->SetScrollSensitivity(1 / interval);
    }

private:
    void Subscribe() {
        Scroller* s = this->scroller();
        if (s == subscribed_.get()) return;
        if (Scroller* old = subscribed_.get()) old->onSelectionChanged.RemoveListener(listener_);
        subscribed_ = s;
        listener_ = 0;
        if (!s) return;
        Handle<Carousel> self(this);
        listener_ = s->onSelectionChanged.AddListener([self](int index) {
            if (Carousel* c = self.get(); c && !c->IsDestroying()) c->onIndexChanged.Invoke(index);
        });
    }

    float segments_ = 3;
    float spacing_ = 0;
    float sideScale_ = 1;
    float sideAlpha_ = 1;
    float configuredViewport_ = -1;
    Handle<Scroller> subscribed_;
    ListenerId listener_ = 0;
};

}  // namespace eng
