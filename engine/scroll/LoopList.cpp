/*
 * Works out where every line of a long list lies from measured or estimated lengths, and keeps
 * views only for the lines the viewport overlaps. UpdateItems is the centre: it computes line
 * starts, finds the visible range, returns and makes views, measures them, shifts the content to
 * hold an anchor item still, and places the views last. LateUpdate, jumps, refreshes and the
 * scroll tween all go through it, while RefillCells first throws away what was measured.
 * lineStarts_ is valid only after EnsurePositions, which rebuilds it when positionsDirty_ is set.
 * Source callbacks can disable or destroy the list, so its state is checked again after they run.
 */
#include "engine/scroll/LoopList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Axis 0 is horizontal and axis 1 vertical, matching axis() and crossAxis().
float SizeOn(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

}  // namespace

LoopList::LoopList() {
    SetHorizontal(false);
    SetVertical(true);
}

// Gate for all work on views. Its answer can change during getItem, provideData or returnItem, so
// callers ask again after each such call instead of keeping the first result.
bool LoopList::Usable() const {
    return !stopped_ && !IsDestroying() && gameObject() && !gameObject()->IsDestroying() &&
           IsActive() && content() && viewRect();
}

// Changing the axis makes the measured lengths meaningless, as heights become widths, so the list
// refills from item 0 instead of only marking positions dirty.
void LoopList::SetDirection(ScrollDirection d) {
    if (d == direction_) return;
    direction_ = d;
    SetHorizontal(d == ScrollDirection::Horizontal);
    SetVertical(d == ScrollDirection::Vertical);
    RefillCells(0);
}

void LoopList::SetReverseDirection(bool v) {
    if (v == reverse_) return;
    reverse_ = v;
    RefillCells(0);
}

// Equal values must return early: AdoptContentLayout calls this on every update, and marking
// positions dirty each time would recompute all lines every frame.
void LoopList::SetPadding(RectOffset p) {
    if (p == padding_) return;
    padding_ = p;
    positionsDirty_ = true;
}

void LoopList::SetSpacing(float v) {
    if (v == spacing_) return;
    spacing_ = v;
    positionsDirty_ = true;
}

// No dirty flag is needed, since alignment affects only the cross axis and Place computes that
// afresh on each update.
void LoopList::SetChildAlignment(TextAnchor a) {
    alignment_ = a;
}

void LoopList::SetControlCrossSize(bool v) {
    controlCross_ = v;
}

// The floor of 1 keeps unmeasured items apart. With an estimate of 0 and no spacing they would all
// start at one point and could all count as in sight at once.
void LoopList::SetDefaultItemSize(float v) {
    v = std::max(1.0f, v);
    if (v == defaultItemSize_) return;
    defaultItemSize_ = v;
    positionsDirty_ = true;
}

// The start edge is where item 0 sits: top or left normally, bottom or right when reversed. Cross
// padding is not affected by reversal.
float LoopList::padStart() const {
    if (direction_ == ScrollDirection::Vertical) return reverse_ ? padding_.bottom : padding_.top;
    return reverse_ ? padding_.right : padding_.left;
}

float LoopList::padEnd() const {
    if (direction_ == ScrollDirection::Vertical) return reverse_ ? padding_.top : padding_.bottom;
    return reverse_ ? padding_.left : padding_.right;
}

float LoopList::crossPadStart() const {
    return direction_ == ScrollDirection::Vertical ? padding_.left : padding_.top;
}

float LoopList::crossPadEnd() const {
    return direction_ == ScrollDirection::Vertical ? padding_.right : padding_.bottom;
}

float LoopList::contentCrossSize() const {
    RectTransform* c = content();
    return c ? SizeOn(c->rect(), crossAxis()) : 0;
}

// -1 means not measured, and a line outside the array gives the same answer, so callers need only
// test for >= 0.
float LoopList::KnownLineLength(int line) const {
    return line >= 0 && line < static_cast<int>(lineLengths_.size())
               ? lineLengths_[static_cast<size_t>(line)]
               : -1;
}

// The running sum and count make this constant time. Three lines measured at 80, 100 and 120 give
// 300 / 3 = 100 for each unmeasured line.
float LoopList::EstimatedLineLength() const {
    return measuredCount_ > 0 ? measuredSum_ / static_cast<float>(measuredCount_)
                              : defaultItemSize_;
}

// Keeps measuredSum_ and measuredCount_ in step with lineLengths_: the old value leaves the
// average before the new one enters. Passing a negative length turns the line back into an
// unmeasured one. Any change dirties all positions, because the estimate used for other lines
// moves too.
void LoopList::SetLineLength(int line, float length) {
    if (line < 0 || line >= static_cast<int>(lineLengths_.size())) return;
    float& slot = lineLengths_[static_cast<size_t>(line)];
    if (slot == length) return;
    if (slot >= 0) {
        measuredSum_ -= slot;
        --measuredCount_;
    }
    slot = length;
    if (length >= 0) {
        measuredSum_ += length;
        ++measuredCount_;
    }
    positionsDirty_ = true;
}

// Runs on every update, so a group on the content stays the source of these settings even after it
// has been switched off: later changes to the group are picked up, and values set directly on the
// list are overwritten by the group's.
void LoopList::AdoptContentLayout() {
    RectTransform* c = content();
    if (!c) return;
    for (auto& comp : c->gameObject()->components()) {
        if (auto* g = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(comp.get())) {
            if (g->IsDestroying()) continue;
            SetPadding(g->padding());
            SetSpacing(g->spacing());
            SetChildAlignment(g->childAlignment());
            SetControlCrossSize(direction_ == ScrollDirection::Vertical ? g->childControlWidth()
                                                                        : g->childControlHeight());
            // An enabled group or fitter would move the views or resize the content against the
            // list's own placement.
            if (g->enabled()) g->SetEnabled(false);
        } else if (auto* f = dynamic_cast<ContentSizeFitter*>(comp.get())) {
            if (f->enabled()) f->SetEnabled(false);
        }
    }
}

// Puts the content's anchors and pivot on its start edge along the scroll axis. A change of total_
// then grows or shrinks the far end while the start edge stays put, which keeps line starts valid
// as distances from it. The cross axis is left as it was.
void LoopList::ConfigureContent() {
    RectTransform* c = content();
    if (!c) return;
    int a = axis();
    float edge = direction_ == ScrollDirection::Vertical ? (reverse_ ? 0.0f : 1.0f)
                                                         : (reverse_ ? 1.0f : 0.0f);
    Vec2 aMin = c->anchorMin(), aMax = c->anchorMax(), pivot = c->pivot(), size = c->sizeDelta();
    AxisOf(aMin, a) = edge;
    AxisOf(aMax, a) = edge;
    AxisOf(pivot, a) = edge;
    AxisOf(size, a) = total_;
    // Placement is written only when something differs, as this runs on every update.
    if (aMin != c->anchorMin() || aMax != c->anchorMax() || pivot != c->pivot() ||
        size != c->sizeDelta())
        c->SetPlacement(aMin, aMax, pivot, size, c->anchoredPosition());
}

// Brings line count, starts, total length and content size up to date; cheap when nothing changed.
// Call it before reading lineStarts_ or total_. With start padding 10, spacing 5 and lengths 50,
// unknown, 30, the estimate is 40, the starts are 10, 65 and 110, and the total is 140 plus the
// end padding.
void LoopList::EnsurePositions() {
    int perLine = std::max(1, ItemsPerLine());
    // Old lengths belong to lines with a different set of items, so none can be kept.
    if (perLine != perLine_) {
        perLine_ = perLine;
        lineLengths_.clear();
        measuredSum_ = 0;
        measuredCount_ = 0;
        positionsDirty_ = true;
    }
    // Rounds up for a partly filled last line: 7 items at 3 per line give 2 + 1 = 3 lines.
    int lines = count_ / perLine_ + (count_ % perLine_ ? 1 : 0);
    if (static_cast<int>(lineLengths_.size()) != lines) {
        // Dropped lines must leave the average one by one; a plain resize would keep their lengths
        // in measuredSum_. Added lines start as -1, unmeasured.
        while (static_cast<int>(lineLengths_.size()) > lines) {
            if (lineLengths_.back() >= 0) {
                measuredSum_ -= lineLengths_.back();
                --measuredCount_;
            }
            lineLengths_.pop_back();
        }
        lineLengths_.resize(static_cast<size_t>(lines), -1.0f);
        positionsDirty_ = true;
    }
    if (!positionsDirty_) return;
    lineStarts_.resize(static_cast<size_t>(lines));
    float est = EstimatedLineLength();
    float gap = AlongSpacing();
    float pos = padStart();
    for (int i = 0; i < lines; ++i) {
        lineStarts_[static_cast<size_t>(i)] = pos;
        float len = KnownLineLength(i);
        // Spacing goes between lines only, so the last one is followed directly by the end
        // padding.
        pos += (len >= 0 ? len : est) + (i + 1 < lines ? gap : 0);
    }
    total_ = pos + padEnd();
    positionsDirty_ = false;
    ConfigureContent();
}

// Turns a point in the content's own space into a distance from the start edge. Local y grows
// upwards, so a top-down list measures down from the top: with a rect from -1000 to 0, y = -200
// gives 200.
float LoopList::AlongOfContentPoint(Vec2 p) const {
    Rect r = content()->rect();
    if (direction_ == ScrollDirection::Vertical) return reverse_ ? p.y - r.y : r.y + r.height - p.y;
    return reverse_ ? r.x + r.width - p.x : p.x - r.x;
}

// The viewport's span along the content, in content units. Taking the extremes of all four corners
// covers a content that is scaled or rotated against the view. The start is negative when the
// content is pulled past its start edge.
LoopList::Window LoopList::ViewWindow() const {
    RectTransform* view = viewRect();
    RectTransform* c = content();
    Affine2D toContent = c->LocalToWorld().Inverse() * view->LocalToWorld();
    Rect r = view->rect();
    Vec2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    Window w;
    w.start = w.end = AlongOfContentPoint(toContent.Apply(corners[0]));
    for (Vec2 corner : corners) {
        float along = AlongOfContentPoint(toContent.Apply(corner));
        w.start = std::min(w.start, along);
        w.end = std::max(w.end, along);
    }
    return w;
}

// Moves the content so that the viewport starts at value. Going from 100 to 150 in a top-down list
// moves the content up by 50; the other directions differ only in sign or axis. No clamping
// happens here, as TargetScroll does that.
void LoopList::SetScroll(float value) {
    RectTransform* c = content();
    float delta = value - ViewWindow().start;
    if (delta == 0) return;
    // The content moves towards its start edge by the same amount.
    Vec2 local = direction_ == ScrollDirection::Vertical ? Vec2{0, reverse_ ? -delta : delta}
                                                         : Vec2{reverse_ ? delta : -delta, 0};
    // The shift is in content units, while the anchored position is in the parent's space, so the
    // content's matrix converts it.
    c->SetAnchoredPosition(c->anchoredPosition() + c->LocalMatrix().ApplyVector(local));
    UpdateBounds();
}

// The scroll value that puts the item's line offset units after the viewport's start. With a line
// start of 500, offset 20, total 600 and a viewport of 300, the wanted 480 is clamped to 300. The
// result rests on estimates for unmeasured lines, so it can change as views are measured.
float LoopList::TargetScroll(int index, float offset) {
    EnsurePositions();
    if (count_ == 0) return 0;
    index = std::clamp(index, 0, count_ - 1);
    float target = lineStarts_[static_cast<size_t>(index / perLine_)] - offset;
    if (movementType() != MovementType::Unrestricted) {
        Window w = ViewWindow();
        float maxScroll = std::max(0.0f, total_ - (w.end - w.start));
        target = std::clamp(target, 0.0f, maxScroll);
    }
    return target;
}

// The cross size is set before the layout rebuild, because the length may depend on it, as with
// wrapped text.
float LoopList::PrepareAndMeasure(RectTransform* item, int index) {
    int a = axis(), cr = crossAxis();
    Rect r = item->rect();
    Vec2 size{r.width, r.height};
    if (controlCross_)
        AxisOf(size, cr) = std::max(0.0f, contentCrossSize() - crossPadStart() - crossPadEnd());
    // Point anchors at the content's start corner, keeping the view's present size.
    Vec2 corner{direction_ == ScrollDirection::Horizontal && reverse_ ? 1.0f : 0.0f,
                direction_ == ScrollDirection::Vertical && reverse_ ? 0.0f : 1.0f};
    // With both anchors on one point, sizeDelta is the view's actual size, so the present size can
    // be written there directly.
    if (item->anchorMin() != corner || item->anchorMax() != corner || item->sizeDelta() != size)
        item->SetPlacement(corner, corner, item->pivot(), size, item->anchoredPosition());
    // The rebuild must happen now, since the rect read next is the length that positions all later
    // lines.
    LayoutRebuilder::ForceRebuildLayoutImmediate(item);
    return SizeOn(item->rect(), a);
}

// With content 400 wide, padding 10 on each side and a view of 100, centring gives 10 + (380 -
// 100) * 0.5 = 150. A view larger than the inner space gets a negative share and sticks out
// according to the alignment.
void LoopList::CrossPlace(RectTransform* item, int index, float& offset, float& size) const {
    float inner = std::max(0.0f, contentCrossSize() - crossPadStart() - crossPadEnd());
    size = controlCross_ ? inner : SizeOn(item->rect(), crossAxis());
    float align = direction_ == ScrollDirection::Vertical ? HorizontalFraction(alignment_)
                                                          : VerticalFraction(alignment_);
    offset = crossPadStart() + (inner - size) * align;
}

// Needs current lineStarts_, so UpdateItems calls it after its final EnsurePositions. A measuring
// list keeps the view's own length; otherwise the line's known length is imposed.
void LoopList::Place(RectTransform* item, int index) {
    int line = index / perLine_;
    float p = lineStarts_[static_cast<size_t>(line)];
    float known = KnownLineLength(line);
    float s = !MeasuresItems() && known >= 0 ? known : SizeOn(item->rect(), axis());
    float crossOffset = 0, crossSize = 0;
    CrossPlace(item, index, crossOffset, crossSize);
    Vec2 pv = item->pivot();
    Vec2 corner{direction_ == ScrollDirection::Horizontal && reverse_ ? 1.0f : 0.0f,
                direction_ == ScrollDirection::Vertical && reverse_ ? 0.0f : 1.0f};
    Vec2 size, pos;
    if (direction_ == ScrollDirection::Vertical) {
        size = {crossSize, s};
        // The position is that of the pivot, not the edge. For start 100, length 50 and a pivot of
        // 0.5, this is -125 from the top, or 125 from the bottom when reversed.
        pos.y = reverse_ ? p + s * pv.y : -p - s * (1 - pv.y);
        pos.x = crossOffset + crossSize * pv.x;
    } else {
        size = {s, crossSize};
        pos.x = reverse_ ? -p - s * (1 - pv.x) : p + s * pv.x;
        pos.y = -crossOffset - crossSize * (1 - pv.y);
    }
    if (item->anchorMin() != corner || item->anchorMax() != corner || item->sizeDelta() != size ||
        item->anchoredPosition() != pos)
        item->SetPlacement(corner, corner, pv, size, pos);
}

// Fetches, attaches and fills one view, or returns null when the list cannot go on. A bad source
// sets stopped_, so the error is logged once and not every frame; RefillCells clears the flag and
// tries again.
GameObject* LoopList::MakeView(int index) {
    if (!getItem) {
        Log::Error("LoopList " + gameObject()->name() + ": no item source (getItem)");
        stopped_ = true;
        return nullptr;
    }
    GameObject* go = getItem(index);
    if (!Usable()) return nullptr;
    if (!go || go->IsDestroying()) {
        Log::Error("LoopList " + gameObject()->name() + ": no view for item " +
                   std::to_string(index));
        stopped_ = true;
        return nullptr;
    }
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (!rt) {
        Log::Error("LoopList " + gameObject()->name() + ": the view of item " +
                   std::to_string(index) + " has no rect transform");
        stopped_ = true;
        return nullptr;
    }
    if (rt->parent() != content()) rt->SetParent(content(), false);
    if (!go->activeSelf()) go->SetActive(true);
    // Recorded before provideData runs, so the callback can already find the view through
    // GetShownItem.
    shown_[index] = rt;
    if (provideData) provideData(rt, index);
    return Usable() ? go : nullptr;
}

// The entry is erased before the source is called, so code run from returnItem no longer sees the
// view as shown. A view already destroyed is just dropped, without calling the source.
void LoopList::ReturnView(int index) {
    auto it = shown_.find(index);
    if (it == shown_.end()) return;
    Handle<RectTransform> h = it->second;
    shown_.erase(it);
    RectTransform* rt = h.get();
    if (!rt || rt->IsDestroying() || rt->gameObject()->IsDestroying()) return;
    if (!returnItem) {
        GameObject::Destroy(rt->gameObject());
        return;
    }
    returnItem(rt);
    // A view the source left in the list is hidden.
    if ((rt = h.get()) && !rt->gameObject()->IsDestroying() && rt->parent() == content() &&
        rt->gameObject()->activeSelf())
        rt->gameObject()->SetActive(false);
}

// One full layout step. updating_ makes a nested call from a callback return at once, and each
// exit clears it if the list still exists.
void LoopList::UpdateItems() {
    if (updating_ || !Usable()) return;
    updating_ = true;
    Handle<LoopList> self(this);
    AdoptContentLayout();
    EnsurePositions();
    ConfigureContent();
    // Views destroyed or taken away by someone else are made anew; views past the end go.
    std::vector<int> past;
    for (auto it = shown_.begin(); it != shown_.end();) {
        RectTransform* rt = it->second.get();
        if (!rt || rt->gameObject()->IsDestroying() || rt->parent() != content()) {
            it = shown_.erase(it);
            continue;
        }
        if (it->first >= count_) past.push_back(it->first);
        ++it;
    }
    // Indices are collected first because ReturnView erases from shown_, which must not happen
    // under the loop's iterator.
    for (int i : past) {
        ReturnView(i);
        if (!self || !Usable()) {
            if (self) updating_ = false;
            return;
        }
    }
    // The anchor is the item held still while lengths change: the target of a jump if there is
    // one, else the first shown item. A pending anchor serves one update only.
    int anchor =
        pendingAnchor_ >= 0 ? pendingAnchor_ : (shown_.empty() ? -1 : shown_.begin()->first);
    pendingAnchor_ = -1;
    if (anchor >= count_) anchor = -1;

    // Measuring can bring more lines into sight or push some out, so the range is worked out again
    // until no length changes. The limit of 8 stops views whose length never settles from looping
    // forever.
    for (int pass = 0; pass < 8 && self && Usable(); ++pass) {
        EnsurePositions();
        float anchorBefore = anchor >= 0 ? lineStarts_[static_cast<size_t>(anchor / perLine_)] : 0;
        Window w = ViewWindow();
        w.start -= margin_;
        w.end += margin_;
        int lines = static_cast<int>(lineStarts_.size());
        int firstLine = 0, lastLine = -1;
        if (lines > 0) {
            auto endOf = [&](int l) {
                float len = KnownLineLength(l);
                return lineStarts_[static_cast<size_t>(l)] +
                       (len >= 0 ? len : EstimatedLineLength());
            };
            // First line ending after the window's start; last line starting before its end.
            int lo = 0, hi = lines;
            while (lo < hi) {
                int mid = (lo + hi) / 2;
                if (endOf(mid) > w.start)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            firstLine = lo;
            lo = 0;
            hi = lines;
            while (lo < hi) {
                int mid = (lo + hi) / 2;
                if (lineStarts_[static_cast<size_t>(mid)] < w.end)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            lastLine = lo - 1;
        }
        int first = firstLine * perLine_;
        int last = std::min(count_, (lastLine + 1) * perLine_) - 1;
        std::vector<int> leaving;
        for (auto& [i, h] : shown_)
            if (i < first || i > last) leaving.push_back(i);
        // Views leave before new ones are made, so a pooling source can hand the same views out
        // again in this pass.
        for (int i : leaving) {
            ReturnView(i);
            if (!self || !Usable()) break;
        }
        if (!self || !Usable()) break;
        bool changed = false;
        for (int i = first; i <= last; ++i) {
            RectTransform* rt = nullptr;
            if (auto it = shown_.find(i); it != shown_.end()) {
                rt = it->second.get();
                // A shown view that changed its own length since.
                if (MeasuresItems() && rt) {
                    float len = SizeOn(rt->rect(), axis());
                    // The item index serves as line number here, so measuring relies on one item
                    // per line.
                    if (len != KnownLineLength(i)) {
                        SetLineLength(i, len);
                        changed = true;
                    }
                }
                continue;
            }
            GameObject* go = MakeView(i);
            // A null view means the list was stopped or became unusable, so the check after the
            // loop ends the passes as well.
            if (!self || !Usable() || !go) break;
            rt = static_cast<RectTransform*>(go->transform());
            float len = PrepareAndMeasure(rt, i);
            if (MeasuresItems() && len != KnownLineLength(i)) {
                SetLineLength(i, len);
                changed = true;
            }
        }
        if (!self || !Usable()) break;
        if (!changed) break;
        EnsurePositions();
        if (anchor >= 0) {
            // If a line above was estimated at 100 and measures 160, the anchor starts 60 later
            // and the content moves 60 the other way, leaving the anchor where it was on screen.
            float moved = lineStarts_[static_cast<size_t>(anchor / perLine_)] - anchorBefore;
            if (moved != 0) {
                Vec2 local = direction_ == ScrollDirection::Vertical
                                 ? Vec2{0, reverse_ ? -moved : moved}
                                 : Vec2{reverse_ ? moved : -moved, 0};
                ShiftContent(content()->LocalMatrix().ApplyVector(local));
            }
        } else if (shown_.size() > 0) {
            // A first fill has no anchor; from here on the first item shown is held still in the
            // later passes.
            anchor = shown_.begin()->first;
        }
    }
    if (self && Usable()) {
        // Views are placed once, after the passes, because starts may shift with each measurement.
        // Kept views need it too, as lines before them may have changed.
        EnsurePositions();
        for (auto& [i, h] : shown_)
            if (RectTransform* rt = h.get()) Place(rt, i);
    }
    if (self) updating_ = false;
}

void LoopList::LateUpdate() {
    ScrollRect::LateUpdate();
    // Follows the base class's step, so views are chosen for the place the content has after it.
    UpdateItems();
}

void LoopList::OnBeginDrag(PointerEventData& e) {
    // A running tween would keep setting the scroll position against the pointer.
    KillScrollTween();
    ScrollRect::OnBeginDrag(e);
}

void LoopList::OnDisable() {
    KillScrollTween();
    ScrollRect::OnDisable();
}

// The views are forgotten without being returned. RefillCells leaves stopped_ set on a list being
// destroyed, so no source is called afterwards.
void LoopList::OnDestroy() {
    stopped_ = true;
    KillScrollTween();
    shown_.clear();
}

void LoopList::KillScrollTween() {
    if (scrollTween_) scrollTween_.Kill();
    scrollTween_ = Tween();
}

// Works on a copy of the indices, since ReturnView erases from shown_. Item count and measured
// lengths stay, so the next update makes views again for what is in sight.
void LoopList::ClearCells() {
    std::vector<int> indices;
    for (auto& [i, h] : shown_) indices.push_back(i);
    Handle<LoopList> self(this);
    for (int i : indices) {
        ReturnView(i);
        if (!self) return;
    }
}

// A negative count becomes 0. Without a reset, lengths of the remaining lines are kept and
// EnsurePositions trims or extends the array.
void LoopList::SetItemCount(int count, bool resetPosition) {
    count_ = std::max(0, count);
    if (resetPosition) {
        RefillCells(0);
        return;
    }
    std::vector<int> past;
    for (auto& [i, h] : shown_)
        if (i >= count_) past.push_back(i);
    for (int i : past) ReturnView(i);
    positionsDirty_ = true;
    RefreshCells();
}

void LoopList::RefillCells(int startIndex) {
    KillScrollTween();
    ClearCells();
    lineLengths_.clear();
    measuredSum_ = 0;
    measuredCount_ = 0;
    positionsDirty_ = true;
    StopMovement();
    // Gives a source that failed before another chance.
    if (!IsDestroying()) stopped_ = false;
    if (!Usable()) return;
    // The viewport and content need their final sizes before anything is measured or scrolled
    // against them.
    EnsureLayoutHasRebuilt();
    AdoptContentLayout();
    EnsurePositions();
    if (count_ == 0) {
        SetScroll(0);
        return;
    }
    // The padding as offset makes item 0 land on scroll 0: its line starts at padStart(), and the
    // offset takes that off again.
    JumpToIndex(startIndex, padStart());
}

void LoopList::RefreshCells() {
    if (!Usable()) return;
    Handle<LoopList> self(this);
    // A copy, because provideData may change the list and with it shown_. The handles show which
    // views are still alive.
    std::vector<std::pair<int, Handle<RectTransform>>> views(shown_.begin(), shown_.end());
    for (auto& [i, h] : views) {
        RectTransform* rt = h.get();
        if (!rt) continue;
        if (provideData) provideData(rt, i);
        if (!self || !Usable()) return;
        if ((rt = h.get())) {
            float len = PrepareAndMeasure(rt, i);
            if (MeasuresItems()) SetLineLength(i, len);
        }
    }
    if (!shown_.empty()) pendingAnchor_ = shown_.begin()->first;
    UpdateItems();
}

void LoopList::JumpToIndex(int index, float offset) {
    if (!Usable()) return;
    KillScrollTween();
    StopMovement();
    if (count_ == 0) return;
    index = std::clamp(index, 0, count_ - 1);
    SetScroll(TargetScroll(index, offset));
    // Set after scrolling and before the update, while shown_ may still hold views from the old
    // place. The target thus becomes the anchor, and measuring lines above it does not push it
    // away.
    pendingAnchor_ = index;
    UpdateItems();
}

// Tweens a fraction from 0 to 1 rather than a position, so the goal may move on the way.
void LoopList::ScrollToIndex(int index, float seconds, float offset, Ease ease) {
    if (!Usable()) return;
    if (seconds <= 0) {
        JumpToIndex(index, offset);
        return;
    }
    KillScrollTween();
    StopMovement();
    if (count_ == 0) return;
    EnsurePositions();
    float from = ViewWindow().start;
    Handle<LoopList> self(this);
    scrollTween_ = Tweens::Value<float>(
                       0, 1, seconds,
                       [self, from, index, offset](float t) {
                           LoopList* l = self.get();
                           if (!l || !l->Usable()) return;
                           l->StopMovement();
                           // The target is computed again at each step, as newly measured lines
                           // move it. From 0 towards 1000, half way is 500; if the target has
                           // become 1200 by the end, t = 1 lands on 1200.
                           l->SetScroll(Lerp(from, l->TargetScroll(index, offset), t));
                           l->UpdateItems();
                       },
                       Handle<Object>(this))
                       .SetEase(ease)
                       .SetUnscaled();
}

GameObject* LoopList::GetShownItem(int index) const {
    auto it = shown_.find(index);
    if (it == shown_.end()) return nullptr;
    RectTransform* rt = it->second.get();
    return rt && !rt->gameObject()->IsDestroying() ? rt->gameObject() : nullptr;
}

// The map is ordered by index, so the result is ascending; views destroyed since the last update
// are left out.
std::vector<int> LoopList::ShownIndices() const {
    std::vector<int> out;
    for (auto& [i, h] : shown_)
        if (h.IsAlive()) out.push_back(i);
    return out;
}

// Items sharing a line share its start, and an index out of range gives 0. Not const, because
// bringing positions up to date may also resize the content.
float LoopList::ItemStart(int index) {
    EnsurePositions();
    if (index < 0 || index >= count_) return 0;
    return lineStarts_[static_cast<size_t>(index / perLine_)];
}

float LoopList::ItemLength(int index) {
    EnsurePositions();
    if (index < 0 || index >= count_) return 0;
    float len = KnownLineLength(index / perLine_);
    return len >= 0 ? len : EstimatedLineLength();
}

float LoopList::contentLength() {
    EnsurePositions();
    return total_;
}

}  // namespace eng
