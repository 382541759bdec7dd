/*
 * Gives screen widgets their behaviour on top of the engine's own UI components. The input widgets
 * mostly let the base class handle an event and then tell their listeners, while the button plays
 * its sound ahead of the click. The carousel sets up its scroller once, on start or on the first
 * data, and afterwards passes row counts, moves and position changes between the scroller and its
 * cells. The grid derives everything from one computation over the children's sizes, repeated in
 * each layout pass that needs it, so the size it reports and the positions it sets agree as long
 * as the children keep their sizes.
 */
#include "game/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/unicode/Unicode.h"
#include "game/audio/MusicManager.h"

// ---- scroll view, input field ----

void CustomScrollRect::OnDrag(eng::PointerEventData& e) {
    // The base class handles the drag first, so listeners run after the scroll view has processed
    // the event.
    eng::ScrollRect::OnDrag(e);
    OnDragCall.Invoke();
}

void CustomScrollRect::OnEndDrag(eng::PointerEventData& e) {
    eng::ScrollRect::OnEndDrag(e);
    OnDragEnd.Invoke();
}

void FlipInputField::OnPointerClick(eng::PointerEventData& e) {
    eng::InputField::OnPointerClick(e);
    // The callback is optional, and calling an empty std::function would throw.
    if (OnSelectCallback) OnSelectCallback();
}

// ---- texts ----

void LineBreakText::Start() {
    auto* text = GetComponent<eng::Text>();
    if (langID.empty() || !text) return;
    // Escapes are resolved before the hole is filled, so a backslash sequence inside replaceText
    // stays as written.
    std::string value = eng::unicode::Unescape(eng::Localization::Translate(langID));
    if (!replaceText.empty()) {
        const std::string hole = "{0}";
        // The search resumes after the inserted text, so a replaceText that itself contains "{0}"
        // cannot make the loop endless.
        for (size_t at = value.find(hole); at != std::string::npos;
             at = value.find(hole, at + replaceText.size()))
            value.replace(at, hole.size(), replaceText);
    }
    text->SetText(value);
}

// ---- button ----

void SButton::PlayClickSound() {
    // A disabled or non-interactable button stays silent, and so does one with an empty sound
    // name.
    if (!isActiveAndEnabled() || !IsInteractable() || !_playClickSound || _clickSoundName.empty())
        return;
    MusicManager::Instance()->PlaySound(_clickSoundName);
}

void SButton::OnPointerClick(eng::PointerEventData& e) {
    if (e.button != eng::PointerButton::Left) return;
    // The sound goes first because PlayClickSound checks that the button is active; a click
    // handler that hides the button would otherwise mute it.
    PlayClickSound();
    eng::Button::OnPointerClick(e);
}

void SButton::OnSubmit() {
    PlayClickSound();
    // PlayClickSound's own check only guards the sound, so the click needs the same test again.
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

// ---- carousel ----

float LoopScroll::CellInterval(float viewport, float segments, float spacingUnits) {
    // At least two segments are assumed, which also rules out division by zero. With a viewport of
    // 600, 3 segments and spacing 20, the interval is (200 + 20) / 600, about 0.367; with no
    // viewport it is 1/3.
    const float s = std::max(segments, 2.0f);
    const float interval =
        viewport > 0 ? (viewport / s + std::max(spacingUnits, 0.0f)) / viewport : 1 / s;
    return std::clamp(interval, 0.01f, 1.0f);
}

float LoopScroll::GetHorizontalSpreadMultiplier(float d) const {
    // Distance is clamped to 0..1 and bent by the power curve, then blended from 1 at the centre
    // to sideHorizontalSpreadMax at the side: with the defaults, d = 0 gives 1 and d = 1 gives
    // 1.28.
    const float c = std::clamp(d, 0.0f, 1.0f);
    const float a = std::clamp(std::pow(c, sideSpreadCurvePower), 0.0f, 1.0f);
    return 1 + (sideHorizontalSpreadMax - 1) * a;
}

eng::ScrollDirection LoopScroll::ScrollDirection() const {
    return scroller.IsAlive() ? scroller->scrollDirection() : eng::ScrollDirection::Horizontal;
}

float LoopScroll::ViewportSize() const {
    return scroller.IsAlive() ? scroller->ViewportSize() : 0;
}

void LoopScroll::Awake() {
    if (cellPrefab.IsAlive()) cellPrefab->SetActive(false);
}

void LoopScroll::Start() {
    Initialize();
}

void LoopScroll::Initialize() {
    // Reached from both Start and UpdateData; the first call does the work and fixes cellInterval
    // from the viewport size at that moment.
    if (initialised_) return;
    initialised_ = true;
    cellInterval = CellInterval(ViewportSize(), viewportSegments, spacing);
    scrollOffset = 0.5f;
    eng::Scroller* s = scroller.get();
    if (!s) return;
    s->SetMovementType(eng::MovementType::Unrestricted);
    s->SetSnapEnabled(snapEnabled);
    s->SetScrollSensitivity(scrollSensitivity > 0 ? scrollSensitivity : 1);
    // The listener captures a handle instead of this, so a position change arriving after the
    // carousel is gone is ignored.
    eng::Handle<LoopScroll> self = this;
    s->onValueChanged.AddListener([self](float position) {
        if (LoopScroll* loop = self.get()) loop->onPositionChanged.Invoke(position);
    });
}

void LoopScroll::UpdateData(std::vector<collectionExcelItem> rows) {
    // Data may arrive before Start, so the scroller is set up here if needed. The rows are stored
    // before the count is set, so whatever reacts to the new count reads the new rows.
    Initialize();
    items = std::move(rows);
    if (eng::Scroller* s = scroller.get()) s->SetTotalCount(static_cast<int>(items.size()));
}

void LoopScroll::MoveTo(int index, float duration) {
    if (eng::Scroller* s = scroller.get()) s->ScrollTo(static_cast<float>(index), duration);
}

void LoopScroll::JumpToIndex(int index) {
    if (eng::Scroller* s = scroller.get()) s->JumpTo(index);
}

void LoopScroll::OnPointerDown(eng::PointerEventData& e) {
    if (e.button == eng::PointerButton::Left) TouchStarted.Invoke();
}

void LoopScroll::OnPointerUp(eng::PointerEventData& e) {
    if (e.button == eng::PointerButton::Left) TouchEnded.Invoke();
}

// ---- grid of unequal children ----

UnrestrictedGridLayoutGroup::GridLayoutInfo UnrestrictedGridLayoutGroup::ComputeLayout() {
    // The childSizes member is rebuilt on every call and copied into the result. An axis whose
    // rect is not positive falls back to sizeDelta.
    childSizes.clear();
    for (eng::RectTransform* child : rectChildren()) {
        const eng::Rect r = child->rect();
        const eng::Vec2 delta = child->sizeDelta();
        childSizes.push_back({r.width > 0 ? r.width : delta.x, r.height > 0 ? r.height : delta.y});
    }
    const int n = static_cast<int>(childSizes.size());
    const eng::RectOffset& pad = padding();
    const eng::Vec2 gap = spacing();
    int columns = 1, rows = 1;
    if (n > 0) {
        if (constraint() == Constraint::FixedRowCount) {
            rows = std::max(constraintCount(), 1);
            // Rounds up so a partial column counts: 7 children in 3 rows need (7 + 2) / 3 = 3
            // columns.
            columns = (n + rows - 1) / rows;
        } else if (constraint() == Constraint::FixedColumnCount) {
            columns = std::max(constraintCount(), 1);
            rows = (n + columns - 1) / columns;
        } else {
            float widest = 0, tallest = 0;
            for (eng::Vec2 s : childSizes) {
                widest = std::max(widest, s.x);
                tallest = std::max(tallest, s.y);
            }
            const float w = std::max(cellSize().x, widest);
            const float h = std::max(cellSize().y, tallest);
            const eng::Rect own = static_cast<eng::RectTransform*>(transform())->rect();
            if (startAxis() == Axis::Horizontal) {
                // One gap is added to the free width because n cells have only n - 1 gaps. Width
                // 320, padding 20, gap 10 and cells of 100 give 310 / 110, so 2 columns fit. The
                // result is kept between 1 and n.
                const int fit = static_cast<int>(std::floor((own.width - pad.horizontal() + gap.x) /
                                                            (std::max(w, 1.0f) + gap.x)));
                columns = std::min(std::max(fit, 1), n);
                rows = (n + columns - 1) / columns;
            } else {
                const int fit = static_cast<int>(std::floor((own.height - pad.vertical() + gap.y) /
                                                            (std::max(h, 1.0f) + gap.y)));
                rows = std::min(std::max(fit, 1), n);
                columns = (n + rows - 1) / rows;
            }
        }
    }
    GridLayoutInfo info;
    info.ColumnCount = columns;
    info.RowCount = rows;
    info.ChildSizes = childSizes;
    info.ColumnWidths.assign(static_cast<size_t>(columns), 0);
    info.RowHeights.assign(static_cast<size_t>(rows), 0);
    info.ColumnOffsets.assign(static_cast<size_t>(columns), 0);
    info.RowOffsets.assign(static_cast<size_t>(rows), 0);
    info.ChildOffsets.assign(static_cast<size_t>(n), {});
    if (n == 0) {
        info.TotalSize = {pad.horizontal(), pad.vertical()};
        return info;
    }
    // Decides which axis packs freely. By column, child i goes to column i % columns and only
    // column widths and offsets are filled; otherwise it goes to row i % rows and only the row
    // arrays are, the rest staying zero.
    const bool byColumn = constraint() == Constraint::FixedColumnCount ||
                          (constraint() == Constraint::Flexible && startAxis() == Axis::Horizontal);
    if (byColumn) {
        for (int i = 0; i < n; ++i) {
            float& w = info.ColumnWidths[static_cast<size_t>(i % columns)];
            w = std::max(w, childSizes[static_cast<size_t>(i)].x);
        }
        float x = 0;
        for (int c = 0; c < columns; ++c) {
            info.ColumnOffsets[static_cast<size_t>(c)] = x;
            x += info.ColumnWidths[static_cast<size_t>(c)] + gap.x;
        }
        // Each column keeps its own running height, so children do not line up in rows. With 2
        // columns, gap 10 and heights 50, 80, 30, the third child sits at y = 60 under the first,
        // though the second reaches 80.
        std::vector<float> y(static_cast<size_t>(columns), 0);
        const float align = GetAlignmentOnAxis(0);
        for (int i = 0; i < n; ++i) {
            const size_t c = static_cast<size_t>(i % columns);
            const eng::Vec2 size = childSizes[static_cast<size_t>(i)];
            info.ChildOffsets[static_cast<size_t>(i)] = {
                info.ColumnOffsets[c] + align * (info.ColumnWidths[c] - size.x), y[c]};
            y[c] += size.y + gap.y;
        }
        float sumW = 0, maxY = 0;
        for (float w : info.ColumnWidths) sumW += w;
        // Each running height ends with one gap too many, which is taken off here; an empty column
        // stays at 0.
        for (float h : y) maxY = std::max(maxY, h > 0 ? h - gap.y : h);
        info.RequiredSpace = {sumW + gap.x * static_cast<float>(std::max(columns - 1, 0)), maxY};
    } else {
        for (int i = 0; i < n; ++i) {
            float& h = info.RowHeights[static_cast<size_t>(i % rows)];
            h = std::max(h, childSizes[static_cast<size_t>(i)].y);
        }
        float y = 0;
        for (int r = 0; r < rows; ++r) {
            info.RowOffsets[static_cast<size_t>(r)] = y;
            y += info.RowHeights[static_cast<size_t>(r)] + gap.y;
        }
        // The mirror of the column case: each row advances by its own children's widths, and
        // alignment shifts a child within its row's height.
        std::vector<float> x(static_cast<size_t>(rows), 0);
        const float align = GetAlignmentOnAxis(1);
        for (int i = 0; i < n; ++i) {
            const size_t r = static_cast<size_t>(i % rows);
            const eng::Vec2 size = childSizes[static_cast<size_t>(i)];
            info.ChildOffsets[static_cast<size_t>(i)] = {
                x[r], info.RowOffsets[r] + align * (info.RowHeights[r] - size.y)};
            x[r] += size.x + gap.x;
        }
        float sumH = 0, maxX = 0;
        for (float h : info.RowHeights) sumH += h;
        for (float w : x) maxX = std::max(maxX, w > 0 ? w - gap.x : w);
        info.RequiredSpace = {maxX, sumH + gap.y * static_cast<float>(std::max(rows - 1, 0))};
    }
    // Offsets so far run from the first corner. An odd corner value mirrors x and a value of 2 or
    // more mirrors y within RequiredSpace: in a width of 300, a child 100 wide at x = 0 moves to
    // 200.
    const int corner = static_cast<int>(startCorner());
    for (int i = 0; i < n; ++i) {
        eng::Vec2& o = info.ChildOffsets[static_cast<size_t>(i)];
        const eng::Vec2 size = childSizes[static_cast<size_t>(i)];
        if (corner % 2 == 1) o.x = info.RequiredSpace.x - o.x - size.x;
        if (corner >= 2) o.y = info.RequiredSpace.y - o.y - size.y;
    }
    // Only TotalSize includes padding; RequiredSpace and the child offsets leave it out.
    info.TotalSize = {info.RequiredSpace.x + pad.horizontal(),
                      info.RequiredSpace.y + pad.vertical()};
    return info;
}

void UnrestrictedGridLayoutGroup::CalculateLayoutInputHorizontal() {
    eng::GridLayoutGroup::CalculateLayoutInputHorizontal();
    const GridLayoutInfo info = ComputeLayout();
    // Set after the base pass, so the width computed from the unequal children is the one that
    // stands.
    SetLayoutInputForAxis(info.TotalSize.x, info.TotalSize.x, -1, 0);
}

void UnrestrictedGridLayoutGroup::CalculateLayoutInputVertical() {
    const GridLayoutInfo info = ComputeLayout();
    SetLayoutInputForAxis(info.TotalSize.y, info.TotalSize.y, -1, 1);
}

void UnrestrictedGridLayoutGroup::SetLayoutHorizontal() {
    for (eng::RectTransform* child : rectChildren()) {
        // This pass only pins the anchors to one common corner; both coordinates are set in
        // SetLayoutVertical.
        child->SetAnchorMin({0, 1});
        child->SetAnchorMax({0, 1});
    }
}

void UnrestrictedGridLayoutGroup::SetLayoutVertical() {
    const GridLayoutInfo info = ComputeLayout();
    const float startX = GetStartOffset(0, info.RequiredSpace.x);
    const float startY = GetStartOffset(1, info.RequiredSpace.y);
    const auto& children = rectChildren();
    // Offsets pair with children by index, so ComputeLayout must keep the order of rectChildren.
    for (size_t i = 0; i < children.size() && i < info.ChildOffsets.size(); ++i) {
        SetChildAlongAxis(children[i], 0, startX + info.ChildOffsets[i].x);
        SetChildAlongAxis(children[i], 1, startY + info.ChildOffsets[i].y);
    }
}
