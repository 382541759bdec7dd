#pragma once
// Reusable components that screen templates carry: a scroll view that reports drags, a text
// with a spare font, an input field that reports clicks, a text that localises itself once, a
// looping carousel over the collection rows, a button with a click sound, and a grid for
// children of unequal sizes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/scroll/Scroller.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tables/collection.h"

using DragEndEvent = eng::UiEvent<>;

class CustomScrollRect : public eng::ScrollRect {
public:
    DragEndEvent OnDragCall;
    DragEndEvent OnDragEnd;

    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;
    const char* ClassName() const override { return "CustomScrollRect"; }
};

class DefaultFontText : public eng::Text {
public:
    const std::shared_ptr<eng::Font>& DefaultFont() const { return _defaultFont; }
    void DefaultFont(std::shared_ptr<eng::Font> font) { _defaultFont = std::move(font); }
    const char* ClassName() const override { return "DefaultFontText"; }

    std::shared_ptr<eng::Font> _defaultFont;
    std::shared_ptr<eng::Font> _defaultFontAssignKey;
};

class FlipInputField : public eng::InputField {
public:
    std::function<void()> OnSelectCallback;

    void OnPointerClick(eng::PointerEventData& e) override;
    const char* ClassName() const override { return "FlipInputField"; }
};

// Translates its term once, when its object starts: "\n" written in the text becomes a line
// break and "{0}" becomes replaceText.
class LineBreakText : public eng::Script {
public:
    std::string langID;
    std::string replaceText;

    void SetLangID(std::string id) { langID = std::move(id); }
    void SetReplaceText(std::string text) { replaceText = std::move(text); }
    void Start() override;
    const char* ClassName() const override { return "LineBreakText"; }
};

class SButton : public eng::Button {
public:
    std::string _clickSoundName = "click";
    bool _playClickSound = true;

    void SetClickSoundName(std::string name) { _clickSoundName = std::move(name); }
    void SetPlayClickSound(bool on) { _playClickSound = on; }
    void OnPointerClick(eng::PointerEventData& e) override;
    // Keyboard or controller submit: the sound, then the click.
    void OnSubmit();
    const char* ClassName() const override { return "SButton"; }

private:
    void PlayClickSound();
};

// The looping, snapping carousel of the outfit-pack popup, over the collection rows.
class LoopScroll : public eng::UIBehaviour,
                   public eng::IPointerDownHandler,
                   public eng::IPointerUpHandler {
public:
    eng::Handle<eng::Scroller> scroller;
    eng::Handle<eng::GameObject> cellPrefab;
    float spacing = 20;
    float viewportSegments = 3;
    float sideItemScale = 0.72f;
    bool useCanvasSorting = true;
    int centerSortingOrder = 50;
    int sideSortingOrder = 0;
    float sideHorizontalSpreadMax = 1.28f;
    float sideSpreadCurvePower = 1.25f;
    bool snapEnabled = true;
    float scrollSensitivity = 1;
    eng::UiEvent<> TouchStarted;
    eng::UiEvent<> TouchEnded;
    // Cells place themselves on every change of the scroller's position.
    eng::UiEvent<float> onPositionChanged;

    std::vector<collectionExcelItem> items;
    float cellInterval = 1;
    float scrollOffset = 0.5f;

    void UpdateData(std::vector<collectionExcelItem> rows);
    void MoveTo(int index, float duration);
    void JumpToIndex(int index);

    eng::ScrollDirection ScrollDirection() const;
    eng::GameObject* CellPrefab() const { return cellPrefab.get(); }
    float SideItemScale() const { return sideItemScale; }
    int CenterSortingOrder() const { return centerSortingOrder; }
    int SideSortingOrder() const { return sideSortingOrder; }
    bool UseCanvasSorting() const { return useCanvasSorting; }
    float ViewportSize() const;
    float GetHorizontalSpreadMultiplier(float d) const;
    // (V / S + max(spacing, 0)) / V, clamped to [0.01, 1]; 1 / S for an empty viewport.
    static float CellInterval(float viewport, float segments, float spacing);

    void Awake() override;
    void Start() override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    const char* ClassName() const override { return "LoopScroll"; }

private:
    void Initialize();
    bool initialised_ = false;
};

class UnrestrictedGridLayoutGroup : public eng::GridLayoutGroup {
public:
    struct GridLayoutInfo {
        int ColumnCount = 1;
        int RowCount = 1;
        std::vector<eng::Vec2> ChildSizes;
        std::vector<float> ColumnWidths;
        std::vector<float> RowHeights;
        std::vector<float> ColumnOffsets;
        std::vector<float> RowOffsets;
        std::vector<eng::Vec2> ChildOffsets;
        eng::Vec2 RequiredSpace;
        eng::Vec2 TotalSize;
    };

    std::vector<eng::Vec2> childSizes;

    GridLayoutInfo ComputeLayout();
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    const char* ClassName() const override { return "UnrestrictedGridLayoutGroup"; }
};
