#include "game/main/FrameComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/fly/AnimEventFly.h"
#include "game/fly/ClickPar.h"
#include "game/overlays/CheckNetWorkManager.h"
#include "game/toolbox/OutlineEx.h"
#include "game/ui/Widgets.h"

namespace FrameComponents {

void Register() {
    static const bool done = [] {
        eng::ComponentRegistry::Register<ClickPar>("ClickPar");
        AnimEventFly::RegisterTemplateType();
        eng::ComponentRegistry::Register<CustomScrollRect>("CustomScrollRect")
            .Inherit("ScrollRect");
        eng::ComponentRegistry::Register<DefaultFontText>("DefaultFontText").Inherit("Text");
        eng::ComponentRegistry::Register<FlipInputField>("FlipInputField").Inherit("InputField");
        eng::ComponentRegistry::Register<LineBreakText>("LineBreakText")
            .Field("langID", &LineBreakText::SetLangID)
            .Field("replaceText", &LineBreakText::SetReplaceText);
        eng::ComponentRegistry::Register<SButton>("SButton")
            .Inherit("Button")
            .Field("clickSoundName", &SButton::SetClickSoundName)
            .Field("playClickSound", &SButton::SetPlayClickSound);
        eng::ComponentRegistry::Register<LoopScroll>("LoopScroll")
            .FieldFn<eng::Scroller*>("scroller",
                                     [](LoopScroll& l, eng::Scroller* s) { l.scroller = s; })
            .FieldFn<eng::GameObject*>("cellPrefab",
                                       [](LoopScroll& l, eng::GameObject* g) { l.cellPrefab = g; })
            .FieldFn<float>("spacing", [](LoopScroll& l, float v) { l.spacing = v; })
            .FieldFn<float>("viewportSegments",
                            [](LoopScroll& l, float v) { l.viewportSegments = v; })
            .FieldFn<float>("sideItemScale", [](LoopScroll& l, float v) { l.sideItemScale = v; })
            .FieldFn<bool>("useCanvasSorting",
                           [](LoopScroll& l, bool v) { l.useCanvasSorting = v; })
            .FieldFn<int>("centerSortingOrder",
                          [](LoopScroll& l, int v) { l.centerSortingOrder = v; })
            .FieldFn<int>("sideSortingOrder", [](LoopScroll& l, int v) { l.sideSortingOrder = v; })
            .FieldFn<float>("sideHorizontalSpreadMax",
                            [](LoopScroll& l, float v) { l.sideHorizontalSpreadMax = v; })
            .FieldFn<float>("sideSpreadCurvePower",
                            [](LoopScroll& l, float v) { l.sideSpreadCurvePower = v; })
            .FieldFn<bool>("snapEnabled", [](LoopScroll& l, bool v) { l.snapEnabled = v; })
            .FieldFn<float>("scrollSensitivity",
                            [](LoopScroll& l, float v) { l.scrollSensitivity = v; });
        eng::ComponentRegistry::Register<UnrestrictedGridLayoutGroup>("UnrestrictedGridLayoutGroup")
            .Inherit("GridLayoutGroup");
        // Mesh effects and the connectivity watchdog.
        OutlineEx::Register();
        eng::ComponentRegistry::Register<CheckNetWorkManager>("CheckNetWorkManager");
        return true;
    }();
    (void)done;
}

}  // namespace FrameComponents
