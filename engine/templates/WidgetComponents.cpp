#include "engine/templates/WidgetComponents.h"

#include "engine/scroll/GridList.h"
#include "engine/scroll/LoopList.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/scroll/Scroller.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

// Padding as {"left": .., "right": .., "top": .., "bottom": ..}; missing sides are 0.
template <>
struct TemplateField<RectOffset> {
    using Stored = RectOffset;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext&, RectOffset& out,
                     std::string& error) {
        if (!j.is_object()) {
            error = std::string("expected an object, got ") + templatefield::KindName(j);
            return false;
        }
        out = {};
        for (auto it = j.begin(); it != j.end(); ++it) {
            float* side = it.key() == "left"     ? &out.left
                          : it.key() == "right"  ? &out.right
                          : it.key() == "top"    ? &out.top
                          : it.key() == "bottom" ? &out.bottom
                                                 : nullptr;
            if (!side) {
                error = "unknown member '" + it.key() + "'";
                return false;
            }
            if (!templatefield::ExpectNumbers(it.value(), 1, side, error)) return false;
        }
        return true;
    }
    static RectOffset Get(const RectOffset& s, TemplateObjects) { return s; }
};

namespace {

const std::vector<std::pair<std::string, TextAnchor>>& Anchors() {
    static const std::vector<std::pair<std::string, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
}

const std::vector<std::pair<std::string, MovementType>>& Movements() {
    static const std::vector<std::pair<std::string, MovementType>> names = {
        {"Unrestricted", MovementType::Unrestricted},
        {"Elastic", MovementType::Elastic},
        {"Clamped", MovementType::Clamped}};
    return names;
}

const std::vector<std::pair<std::string, ScrollDirection>>& Directions() {
    static const std::vector<std::pair<std::string, ScrollDirection>> names = {
        {"Vertical", ScrollDirection::Vertical}, {"Horizontal", ScrollDirection::Horizontal}};
    return names;
}

}  // namespace

void RegisterWidgetComponents() {
    using R = ComponentRegistry;

    // Layout.
    R::RegisterAbstract<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::SetPadding)
        .Enum("childAlignment", &LayoutGroup::SetChildAlignment, Anchors());
    R::RegisterAbstract<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Inherit("LayoutGroup")
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::SetSpacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth)
        .Field("childForceExpandHeight",
               &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::SetChildControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::SetChildControlHeight)
        .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::SetChildScaleWidth)
        .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::SetChildScaleHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::SetReverseArrangement);
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Inherit("HorizontalOrVerticalLayoutGroup");
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Inherit("HorizontalOrVerticalLayoutGroup");
    R::Register<GridLayoutGroup>("GridLayoutGroup")
        .Inherit("LayoutGroup")
        .Enum("startCorner", &GridLayoutGroup::SetStartCorner,
              {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
               {"UpperRight", GridLayoutGroup::Corner::UpperRight},
               {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
               {"LowerRight", GridLayoutGroup::Corner::LowerRight}})
        .Enum("startAxis", &GridLayoutGroup::SetStartAxis,
              {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
               {"Vertical", GridLayoutGroup::Axis::Vertical}})
        .Field("cellSize", &GridLayoutGroup::SetCellSize)
        .Field("spacing", &GridLayoutGroup::SetSpacing)
        .Enum("constraint", &GridLayoutGroup::SetConstraint,
              {{"Flexible", GridLayoutGroup::Constraint::Flexible},
               {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
               {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}})
        .Field("constraintCount", &GridLayoutGroup::SetConstraintCount);
    R::Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum("horizontalFit", &ContentSizeFitter::SetHorizontalFit,
              {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
               {"MinSize", ContentSizeFitter::FitMode::MinSize},
               {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}})
        .Enum("verticalFit", &ContentSizeFitter::SetVerticalFit,
              {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
               {"MinSize", ContentSizeFitter::FitMode::MinSize},
               {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
    R::Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::SetIgnoreLayout)
        .Field("minWidth", &LayoutElement::SetMinWidth)
        .Field("minHeight", &LayoutElement::SetMinHeight)
        .Field("preferredWidth", &LayoutElement::SetPreferredWidth)
        .Field("preferredHeight", &LayoutElement::SetPreferredHeight)
        .Field("flexibleWidth", &LayoutElement::SetFlexibleWidth)
        .Field("flexibleHeight", &LayoutElement::SetFlexibleHeight)
        .Field("layoutPriority", &LayoutElement::SetLayoutPriority);

    // Scroll views.
    R::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::SetContent)
        .Field("viewport", &ScrollRect::SetViewport)
        .Field("horizontal", &ScrollRect::SetHorizontal)
        .Field("vertical", &ScrollRect::SetVertical)
        .Enum("movementType", &ScrollRect::SetMovementType, Movements())
        .Field("elasticity", &ScrollRect::SetElasticity)
        .Field("inertia", &ScrollRect::SetInertia)
        .Field("decelerationRate", &ScrollRect::SetDecelerationRate)
        .Field("scrollSensitivity", &ScrollRect::SetScrollSensitivity);
    R::Register<LoopList>("LoopList")
        .Inherit("ScrollRect")
        .Enum("direction", &LoopList::SetDirection, Directions())
        .Field("reverseDirection", &LoopList::SetReverseDirection)
        .Field("padding", &LoopList::SetPadding)
        .Field("spacing", &LoopList::SetSpacing)
        .Enum("childAlignment", &LoopList::SetChildAlignment, Anchors())
        .Field("controlCrossSize", &LoopList::SetControlCrossSize)
        .Field("defaultItemSize", &LoopList::SetDefaultItemSize)
        .Field("visibleMargin", &LoopList::SetVisibleMargin);
    R::Register<GridList>("GridList")
        .Inherit("LoopList")
        .Field("cellSize", &GridList::SetCellSize)
        .Field("cellSpacing", &GridList::SetCellSpacing)
        .Field("fixedCount", &GridList::SetFixedCount);
    R::Register<Scroller>("Scroller")
        .Field("viewport", &Scroller::SetViewport)
        .Enum("scrollDirection", &Scroller::SetScrollDirection, Directions())
        .Enum("movementType", &Scroller::SetMovementType, Movements())
        .Field("elasticity", &Scroller::SetElasticity)
        .Field("scrollSensitivity", &Scroller::SetScrollSensitivity)
        .Field("inertia", &Scroller::SetInertia)
        .Field("decelerationRate", &Scroller::SetDecelerationRate)
        .Field("snap", &Scroller::SetSnapEnabled)
        .FieldFn<float>("snapVelocityThreshold",
                        [](Scroller& s, float v) {
                            Scroller::Snap snap = s.snap();
                            snap.velocityThreshold = v;
                            s.SetSnap(snap);
                        })
        .FieldFn<float>("snapDuration",
                        [](Scroller& s, float v) {
                            Scroller::Snap snap = s.snap();
                            snap.duration = v;
                            s.SetSnap(snap);
                        })
        .Field("draggable", &Scroller::SetDraggable);

    // Text entry.
    R::Register<InputField>("InputField")
        .Inherit("Selectable")
        .Field("text", &InputField::SetTextWithoutNotify)
        .Field("characterLimit", &InputField::SetCharacterLimit)
        .Enum("contentType", &InputField::SetContentType,
              {{"Standard", InputField::ContentType::Standard},
               {"IntegerNumber", InputField::ContentType::IntegerNumber},
               {"DecimalNumber", InputField::ContentType::DecimalNumber},
               {"Alphanumeric", InputField::ContentType::Alphanumeric},
               {"Name", InputField::ContentType::Name},
               {"EmailAddress", InputField::ContentType::EmailAddress},
               {"Password", InputField::ContentType::Password}})
        .Enum("lineType", &InputField::SetLineType,
              {{"SingleLine", InputField::LineType::SingleLine},
               {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
               {"MultiLineNewline", InputField::LineType::MultiLineNewline}})
        .Field("readOnly", &InputField::SetReadOnly)
        .Field("caretBlinkRate", &InputField::SetCaretBlinkRate)
        .Field("caretWidth", &InputField::SetCaretWidth)
        .Field("caretColor", &InputField::SetCaretColor)
        .Field("textComponent", &InputField::SetTextComponent)
        .Field("placeholder", &InputField::SetPlaceholder);
    // Mesh effects.
    R::Register<Gradient>("Gradient")
        .Member("dir", &Gradient::dir,
                {{"Horizontal", Gradient::Dir::Horizontal}, {"Vertical", Gradient::Dir::Vertical}})
        .FieldFn<Color>("color1", [](Gradient& g, Color c) { g.color1 = Color32::From(c); })
        .FieldFn<Color>("color2", [](Gradient& g, Color c) { g.color2 = Color32::From(c); })
        .Member("range", &Gradient::range)
        .Member("isFlip", &Gradient::isFlip);
}

}  // namespace eng
