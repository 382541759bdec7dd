/*
 * Ties the type names used in templates to C++ classes and to the fields a template may set on
 * them. GameBoot runs Register as part of its own component registration, before it reads a scene.
 */
#include "game/main/FrameComponents.h"

#include "engine/core/RunOnce.h"
#include "engine/templates/TemplateFields.h"
#include "game/fly/AnimEventFly.h"
#include "game/fly/ClickPar.h"
#include "game/overlays/CheckNetWorkManager.h"
#include "game/toolbox/OutlineEx.h"
#include "game/ui/Widgets.h"

namespace FrameComponents {

// The quoted names are the keys that templates use, so renaming a class or member in C++ must
// leave them as they are, or existing templates no longer match.
void Register() {
    eng::RunOnce([] {
        eng::ComponentRegistry::Register<ClickPar>("ClickPar");
        AnimEventFly::RegisterTemplateType();
        eng::ComponentRegistry::Register<CustomScrollRect>("CustomScrollRect")
            .Inherit("ScrollRect");
        eng::ComponentRegistry::Register<DefaultFontText>("DefaultFontText").Inherit("Text");
        eng::ComponentRegistry::Register<FlipInputField>("FlipInputField").Inherit("InputField");
        // Field goes through a setter, so the component's own code runs when a template supplies
        // the value.
        eng::ComponentRegistry::Register<LineBreakText>("LineBreakText")
            .Field("langID", &LineBreakText::SetLangID)
            .Field("replaceText", &LineBreakText::SetReplaceText);
        eng::ComponentRegistry::Register<SButton>("SButton")
            .Inherit("Button")
            .Field("clickSoundName", &SButton::SetClickSoundName)
            .Field("playClickSound", &SButton::SetPlayClickSound);
        // Member binds the data member itself, unlike Field above. A value read from a template is
        // stored without any setter, so logic that has to react to a change cannot rely on one
        // being called here.
        eng::ComponentRegistry::Register<LoopScroll>("LoopScroll")
            .Member("scroller", &LoopScroll::scroller)
            .Member("cellPrefab", &LoopScroll::cellPrefab)
            .Member("spacing", &LoopScroll::spacing)
            .Member("viewportSegments", &LoopScroll::viewportSegments)
            .Member("sideItemScale", &LoopScroll::sideItemScale)
            .Member("useCanvasSorting", &LoopScroll::useCanvasSorting)
            .Member("centerSortingOrder", &LoopScroll::centerSortingOrder)
            .Member("sideSortingOrder", &LoopScroll::sideSortingOrder)
            .Member("sideHorizontalSpreadMax", &LoopScroll::sideHorizontalSpreadMax)
            .Member("sideSpreadCurvePower", &LoopScroll::sideSpreadCurvePower)
            .Member("snapEnabled", &LoopScroll::snapEnabled)
            .Member("scrollSensitivity", &LoopScroll::scrollSensitivity);
        eng::ComponentRegistry::Register<UnrestrictedGridLayoutGroup>("UnrestrictedGridLayoutGroup")
            .Inherit("GridLayoutGroup");
        // Mesh effects and the connectivity watchdog.
        OutlineEx::Register();
        eng::ComponentRegistry::Register<CheckNetWorkManager>("CheckNetWorkManager");
    });
}

}  // namespace FrameComponents
