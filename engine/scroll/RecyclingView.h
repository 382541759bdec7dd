#pragma once
// A view of many items through a few cells placed by a position (the Scroller's): the
// generic recycling view that the carousel and the cell lists build on.
//
// Items sit cellInterval apart along the viewport, in normalized units (0 the start edge, 1
// the end edge); the item at the position sits at scrollOffset. Each frame only the items
// whose place falls inside the viewport have a cell: cells are made from the cell factory
// as needed, kept, and handed the item at their new index when they move on
// (UpdateContent, only when their index changes) and their place every time
// (UpdatePosition with the normalized place). With loop the items repeat without end.
//
// Cells are components derived from RecyclingCell<TItem> on the factory's objects.
//
//     struct Row : RecyclingCell<int> {
//         void UpdateContent(const int& v) override { label->SetText(std::to_string(v)); }
//         void UpdatePosition(float p) override { ... }
//     };
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetKinds.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scroll/Scroller.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

template <class TItem>
class RecyclingView;

template <class TItem>
class RecyclingCell : public UIBehaviour {
public:
    // The item index shown (-1 before the first).
    int Index() const { return index_; }
    bool IsVisible() const { return gameObject() && gameObject()->activeSelf(); }
    virtual void SetVisible(bool visible) {
        if (gameObject() && gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
    }
    // The view that made the cell.
    RecyclingView<TItem>* view() const { return view_.get(); }

    // Once, when the cell is made.
    virtual void Initialize() {}
    virtual void UpdateContent(const TItem& item) = 0;
    // The cell's place: 0 at the viewport's start edge, 1 at its end edge.
    virtual void UpdatePosition(float position) = 0;

    const char* ClassName() const override { return "RecyclingCell"; }

private:
    friend class RecyclingView<TItem>;
    int index_ = -1;
    Handle<RecyclingView<TItem>> view_;
};

template <class TItem>
class RecyclingView : public UIBehaviour {
public:
    using Cell = RecyclingCell<TItem>;
    using CellFactory = std::function<GameObject*(Transform* parent)>;

    // Makes a cell object under `parent`; it must carry a Cell component.
    void SetCellFactory(CellFactory make) {
        factory_ = std::move(make);
        broken_ = false;
    }
    void SetCellTemplate(std::shared_ptr<const TemplateAsset> prototype) {
        SetCellFactory([prototype](Transform* parent) -> GameObject* {
            return prototype ? prototype->Instantiate(parent) : nullptr;
        });
    }
    // Where cells are made (the view's own object when not set).
    Transform* cellContainer() const {
        Transform* t = container_.get();
        return t ? t : transform();
    }
    void SetCellContainer(Transform* t) { container_ = t; }

    // Distance of neighbouring items in viewport lengths (at least 0.001).
    float cellInterval() const { return cellInterval_; }
    void SetCellInterval(float v) {
        cellInterval_ = std::max(v, 0.001f);
        Relayout();
    }
    // Where the item at the position sits (0 .. 1).
    float scrollOffset() const { return scrollOffset_; }
    void SetScrollOffset(float v) {
        scrollOffset_ = v;
        Relayout();
    }
    bool loop() const { return loop_; }
    void SetLoop(bool v) {
        loop_ = v;
        Relayout();
    }

    // The scroller whose position moves the view; it also learns the item count.
    Scroller* scroller() const { return scroller_.get(); }
    void SetScroller(Scroller* s) {
        if (Scroller* old = scroller_.get()) old->onValueChanged.RemoveListener(listener_);
        scroller_ = s;
        listener_ = 0;
        if (!s) return;
        Handle<RecyclingView> self(this);
        listener_ = s->onValueChanged.AddListener([self](float p) {
            if (RecyclingView* v = self.get(); v && !v->IsDestroying()) v->UpdatePosition(p);
        });
        s->SetTotalCount(static_cast<int>(items_.size()));
    }

    const std::vector<TItem>& items() const { return items_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    // Replaces the items; every cell in sight shows its item anew.
    virtual void UpdateContents(std::vector<TItem> items) {
        items_ = std::move(items);
        if (Scroller* s = scroller_.get()) s->SetTotalCount(itemCount());
        Place(currentPosition_, true);
    }
    // Every cell in sight shows its item again (after the items changed in place).
    void Refresh() { Place(currentPosition_, true); }

    float currentPosition() const { return currentPosition_; }
    // Places the cells for a position (the scroller calls this on every change).
    void UpdatePosition(float position) { Place(position, false); }

    std::vector<Cell*> cells() const {
        std::vector<Cell*> out;
        for (auto& h : pool_)
            if (Cell* c = h.get()) out.push_back(c);
        return out;
    }

    const char* ClassName() const override { return "RecyclingView"; }

protected:
    // Once, before the first placement; derived views set up their scroller here.
    virtual void Initialize() {}
    // The normalized range in which cells show; lists widen it by half a cell so that
    // cells cut by the viewport's edges still show.
    void SetVisibleRange(float min, float max) {
        visibleMin_ = min;
        visibleMax_ = std::max(min, max);
    }
    // Sets the interval and offset without placing the cells again.
    void SetPlacementValues(float interval, float offset) {
        cellInterval_ = std::max(interval, 0.001f);
        scrollOffset_ = offset;
    }
    // Called before every placement.
    virtual void BeforePlace() {}
    // Places the cells again (settings changed); inside a placement the one under way uses
    // the new settings.
    void Relayout() {
        if (initialized_ && !placing_) Place(currentPosition_, false);
    }
    void OnDestroy() override {
        if (Scroller* s = scroller_.get()) s->onValueChanged.RemoveListener(listener_);
        stopped_ = true;
    }

    static int CircularIndex(int i, int count) { return Scroller::CircularIndex(i, count); }

private:
    Cell* MakeCell() {
        if (!factory_) {
            if (!broken_) Log::Error("RecyclingView " + gameObject()->name() + ": no cell factory");
            broken_ = true;
            return nullptr;
        }
        GameObject* go = factory_(cellContainer());
        if (!go) {
            if (!broken_) Log::Error("RecyclingView " + gameObject()->name() + ": no cell made");
            broken_ = true;
            return nullptr;
        }
        Cell* cell = go->GetComponent<Cell>();
        if (!cell) {
            Log::Error("RecyclingView " + gameObject()->name() + ": the cell '" + go->name() +
                       "' has no cell component");
            GameObject::Destroy(go);
            broken_ = true;
            return nullptr;
        }
        if (go->transform()->parent() != cellContainer())
            go->transform()->SetParent(cellContainer(), false);
        cell->view_ = this;
        cell->Initialize();
        cell->SetVisible(false);
        return cell;
    }

    void Place(float position, bool forceRefresh) {
        if (stopped_ || IsDestroying() || !gameObject() || gameObject()->IsDestroying()) return;
        Handle<RecyclingView> self(this);
        struct Placing {
            bool& flag;
            bool was;
            explicit Placing(bool& f) : flag(f), was(f) { flag = true; }
            ~Placing() { flag = was; }
        };
        Placing guard(placing_);
        if (!initialized_) {
            initialized_ = true;
            Initialize();
            if (!self) return;
        }
        BeforePlace();
        if (!self) return;
        currentPosition_ = position;
        std::erase_if(pool_, [](const Handle<Cell>& h) { return !h.IsAlive(); });
        // The first item whose place is at or after the visible range's start.
        float p = position - (scrollOffset_ - visibleMin_) / cellInterval_;
        int firstIndex = static_cast<int>(std::ceil(p));
        float firstPosition = visibleMin_ + (std::ceil(p) - p) * cellInterval_;
        int needed =
            static_cast<int>(std::floor((visibleMax_ - firstPosition) / cellInterval_ + 1e-4f)) + 1;
        needed = std::max(0, needed);
        while (static_cast<int>(pool_.size()) < needed && !broken_) {
            Cell* c = MakeCell();
            if (!self) return;
            if (!c) break;
            pool_.emplace_back(c);
        }
        int count = itemCount();
        int poolSize = static_cast<int>(pool_.size());
        for (int i = 0; i < poolSize; ++i) {
            int index = firstIndex + i;
            float place = firstPosition + static_cast<float>(i) * cellInterval_;
            Cell* cell = pool_[static_cast<size_t>(CircularIndex(index, poolSize))].get();
            if (!cell) continue;
            if (loop_) index = CircularIndex(index, count);
            if (count == 0 || index < 0 || index >= count || place > visibleMax_ + 1e-4f) {
                cell->SetVisible(false);
                continue;
            }
            if (forceRefresh || cell->index_ != index || !cell->IsVisible()) {
                cell->index_ = index;
                cell->SetVisible(true);
                cell->UpdateContent(items_[static_cast<size_t>(index)]);
                if (!self) return;
            }
            cell->UpdatePosition(place);
            if (!self) return;
        }
    }

    CellFactory factory_;
    Handle<Transform> container_;
    Handle<Scroller> scroller_;
    ListenerId listener_ = 0;
    float cellInterval_ = 0.2f;
    float scrollOffset_ = 0.5f;
    bool loop_ = false;
    float visibleMin_ = 0, visibleMax_ = 1;
    std::vector<TItem> items_;
    std::vector<Handle<Cell>> pool_;
    float currentPosition_ = 0;
    bool initialized_ = false;
    bool placing_ = false;
    bool broken_ = false;
    bool stopped_ = false;
};

}  // namespace eng
