/*
 * Fills ComponentRegistry with the template keys of the layout, scrolling, text-entry and gradient
 * components. Each key is tied to the setter that applies it and, nearly everywhere, to the getter
 * that reads it back; enum keys also carry a list of accepted names. The two RectOffset
 * specializations teach the template code to read and write padding, and they stand first because
 * C++ wants an explicit specialization declared before the first use that would instantiate it.
 * Name lists needed by several components come from small functions with static tables. Components
 * share keys through Inherit, which refers to a base by its registered name.
 */
#include "engine/templates/WidgetComponents.h"

#include "engine/scroll/GridList.h"
#include "engine/scroll/LoopList.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/scroll/Scroller.h"
#include "engine/templates/TemplateFields.h"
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
    // A padding is four plain numbers and refers to no other object, which is also why Get below
    // has no use for its TemplateObjects argument.
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext&, RectOffset& out,
                     std::string& error) {
        // This test has to come before the loop: it.key() throws in nlohmann::json when the value
        // iterated over is an array. A lone number such as 8 is refused as well; it is not taken
        // as the same padding on all sides.
        if (!j.is_object()) {
            error = std::string("expected an object, got ") + templatefield::KindName(j);
            return false;
        }
        // Clears whatever the caller had in out, so that {"left": 8} yields 8, 0, 0, 0 and not a
        // mix with older values. A value that is not an object returns earlier and leaves out
        // untouched.
        out = {};
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Turns the key into the address of the float it names, so one ExpectNumbers call
            // below serves all four sides. A null pointer stands for a key that matches none of
            // them.
            float* side = it.key() == "left"     ? &out.left
                          : it.key() == "right"  ? &out.right
                          : it.key() == "top"    ? &out.top
                          : it.key() == "bottom" ? &out.bottom
                                                 : nullptr;
            // A misspelt key fails the whole read instead of being dropped, so "lefft" is reported
            // by name. Sides read before the failure stay in out, so its contents count only when
            // Read returns true.
            if (!side) {
                error = "unknown member '" + it.key() + "'";
                return false;
            }
            // The count of 1 matches the single float that side points to; a larger count would
            // ask for more numbers than there is room for.
            if (!templatefield::ExpectNumbers(it.value(), 1, side, error)) return false;
        }
        return true;
    }
    // Hands back a copy, so changing the result does not alter the stored padding.
    static RectOffset Get(const RectOffset& s, TemplateObjects) { return s; }
};

template <>
struct TemplateFieldWrite<RectOffset> {
    // Writes all four sides even when they are 0, so a padding read from {"left": 8} comes back
    // with four members. The keys must stay the same as those in Read, which rejects any other.
    static nlohmann::json Write(const RectOffset& r, const TemplateWriteContext&) {
        // Each inner pair starts with a string, and for such a list nlohmann::json builds an
        // object, not an array of arrays. That gives the form Read requires.
        return {{"left", r.left}, {"right", r.right}, {"top", r.top}, {"bottom", r.bottom}};
    }
};

namespace {

// LayoutGroup and LoopList both take childAlignment from this table, so a name added here is
// accepted by both. The strings are what templates contain; renaming one breaks the templates that
// use it.
const std::vector<std::pair<std::string, TextAnchor>>& Anchors() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it. The tables in the next two functions work the same
    // way.
    static const std::vector<std::pair<std::string, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
}

// Shared by ScrollRect and Scroller, which have no common base in the registrations below but
// should understand the same movementType names.
const std::vector<std::pair<std::string, MovementType>>& Movements() {
    static const std::vector<std::pair<std::string, MovementType>> names = {
        {"Unrestricted", MovementType::Unrestricted},
        {"Elastic", MovementType::Elastic},
        {"Clamped", MovementType::Clamped}};
    return names;
}

// Shared by LoopList, under the key direction, and Scroller, under the key scrollDirection. The
// keys differ, the accepted values do not.
const std::vector<std::pair<std::string, ScrollDirection>>& Directions() {
    static const std::vector<std::pair<std::string, ScrollDirection>> names = {
        {"Vertical", ScrollDirection::Vertical}, {"Horizontal", ScrollDirection::Horizontal}};
    return names;
}

}  // namespace

// Within a chain, bases are registered ahead of the types that inherit from them, and the string
// given to Inherit must equal the base's registered name, so renaming one means changing both
// places. Field and Enum take the setter before the getter. InputField routes text through
// SetTextWithoutNotify rather than a setter that would announce a change. Gradient exposes data
// members directly, apart from color1 and color2: these take a Color, convert it to the stored
// Color32 and are given a setter alone.
void RegisterWidgetComponents() {
    using R = ComponentRegistry;

    // Layout.
    R::RegisterAbstract<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::SetPadding, &LayoutGroup::padding)
        .Enum("childAlignment", &LayoutGroup::SetChildAlignment, Anchors(),
              &LayoutGroup::childAlignment);
    // Holds what the horizontal and vertical groups have in common. It is registered as abstract,
    // like LayoutGroup, so it serves as a source of keys for the two concrete types below. A key
    // added here reaches both of them.
    R::RegisterAbstract<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Inherit("LayoutGroup")
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::SetSpacing,
               &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth,
               &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight",
               &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight,
               &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::SetChildControlWidth,
               &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::SetChildControlHeight,
               &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::SetChildScaleWidth,
               &HorizontalOrVerticalLayoutGroup::childScaleWidth)
        .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::SetChildScaleHeight,
               &HorizontalOrVerticalLayoutGroup::childScaleHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::SetReverseArrangement,
               &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    // Has no keys of its own: padding and childAlignment come from LayoutGroup, two steps up, and
    // the rest from the direct base.
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Inherit("HorizontalOrVerticalLayoutGroup");
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Inherit("HorizontalOrVerticalLayoutGroup");
    // Inherits from LayoutGroup directly, so keys such as childControlWidth do not apply to a
    // grid. For the same reason spacing is registered again here, with the grid's own accessors.
    // The enum lists are written in place because no other component uses them.
    R::Register<GridLayoutGroup>("GridLayoutGroup")
        .Inherit("LayoutGroup")
        .Enum("startCorner", &GridLayoutGroup::SetStartCorner,
              {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
               {"UpperRight", GridLayoutGroup::Corner::UpperRight},
               {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
               {"LowerRight", GridLayoutGroup::Corner::LowerRight}},
              &GridLayoutGroup::startCorner)
        .Enum("startAxis", &GridLayoutGroup::SetStartAxis,
              {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
               {"Vertical", GridLayoutGroup::Axis::Vertical}},
              &GridLayoutGroup::startAxis)
        .Field("cellSize", &GridLayoutGroup::SetCellSize, &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::SetSpacing, &GridLayoutGroup::spacing)
        .Enum("constraint", &GridLayoutGroup::SetConstraint,
              {{"Flexible", GridLayoutGroup::Constraint::Flexible},
               {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
               {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}},
              &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::SetConstraintCount,
               &GridLayoutGroup::constraintCount);
    // The two axes are separate keys with separate lists, so one can be PreferredSize while the
    // other stays Unconstrained. A new FitMode has to be added to both lists.
    R::Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum("horizontalFit", &ContentSizeFitter::SetHorizontalFit,
              {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
               {"MinSize", ContentSizeFitter::FitMode::MinSize},
               {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}},
              &ContentSizeFitter::horizontalFit)
        .Enum("verticalFit", &ContentSizeFitter::SetVerticalFit,
              {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
               {"MinSize", ContentSizeFitter::FitMode::MinSize},
               {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}},
              &ContentSizeFitter::verticalFit);
    // Each size is a key of its own, so a template can set minWidth alone without having to
    // mention the height or the preferred and flexible sizes.
    R::Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::SetIgnoreLayout, &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::SetMinWidth, &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::SetMinHeight, &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::SetPreferredWidth, &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::SetPreferredHeight,
               &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::SetFlexibleWidth, &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::SetFlexibleHeight, &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::SetLayoutPriority, &LayoutElement::layoutPriority);

    // Scroll views.
    R::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::SetContent, &ScrollRect::content)
        .Field("viewport", &ScrollRect::SetViewport, &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::SetHorizontal, &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::SetVertical, &ScrollRect::vertical)
        .Enum("movementType", &ScrollRect::SetMovementType, Movements(), &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::SetElasticity, &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::SetInertia, &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::SetDecelerationRate, &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::SetScrollSensitivity,
               &ScrollRect::scrollSensitivity);
    // Adds to the ScrollRect keys, so direction exists next to the inherited horizontal and
    // vertical. Padding and childAlignment are registered with LoopList's own accessors, since its
    // chain does not include LayoutGroup.
    R::Register<LoopList>("LoopList")
        .Inherit("ScrollRect")
        .Enum("direction", &LoopList::SetDirection, Directions(), &LoopList::direction)
        .Field("reverseDirection", &LoopList::SetReverseDirection, &LoopList::reverseDirection)
        .Field("padding", &LoopList::SetPadding, &LoopList::padding)
        .Field("spacing", &LoopList::SetSpacing, &LoopList::spacing)
        .Enum("childAlignment", &LoopList::SetChildAlignment, Anchors(), &LoopList::childAlignment)
        .Field("controlCrossSize", &LoopList::SetControlCrossSize, &LoopList::controlCrossSize)
        .Field("defaultItemSize", &LoopList::SetDefaultItemSize, &LoopList::defaultItemSize)
        .Field("visibleMargin", &LoopList::SetVisibleMargin, &LoopList::visibleMargin);
    // The chain runs GridList, LoopList, ScrollRect. As a result both spacing, from LoopList, and
    // cellSpacing, from here, are valid keys, and they go to different setters.
    R::Register<GridList>("GridList")
        .Inherit("LoopList")
        .Field("cellSize", &GridList::SetCellSize, &GridList::cellSize)
        .Field("cellSpacing", &GridList::SetCellSpacing, &GridList::cellSpacing)
        .Field("fixedCount", &GridList::SetFixedCount, &GridList::fixedCount);
    // Does not inherit from ScrollRect, which is why viewport, elasticity, inertia and similar
    // keys appear again with Scroller's accessors. A change to one of them in ScrollRect has no
    // effect here. The snap settings sit together in one struct, so their getters are lambdas that
    // pick a member out of it.
    R::Register<Scroller>("Scroller")
        .Field("viewport", &Scroller::SetViewport, &Scroller::viewport)
        .Enum("scrollDirection", &Scroller::SetScrollDirection, Directions(),
              &Scroller::scrollDirection)
        .Enum("movementType", &Scroller::SetMovementType, Movements(), &Scroller::movementType)
        .Field("elasticity", &Scroller::SetElasticity, &Scroller::elasticity)
        .Field("scrollSensitivity", &Scroller::SetScrollSensitivity, &Scroller::scrollSensitivity)
        .Field("inertia", &Scroller::SetInertia, &Scroller::inertia)
        .Field("decelerationRate", &Scroller::SetDecelerationRate, &Scroller::decelerationRate)
        .Field("snap", &Scroller::SetSnapEnabled, [](const Scroller& s) { return s.snap().enable; })
        .FieldFn<float>(
            "snapVelocityThreshold",
            [](Scroller& s, float v) {
                // Works on a copy of the current struct because SetSnap takes all snap settings at
                // once. Starting from a new Snap would reset enable and duration to their
                // defaults, and the result would then depend on the order in which the keys are
                // applied.
                Scroller::Snap snap = s.snap();
                snap.velocityThreshold = v;
                s.SetSnap(snap);
            },
            [](const Scroller& s) { return s.snap().velocityThreshold; })
        .FieldFn<float>(
            "snapDuration",
            [](Scroller& s, float v) {
                // Same pattern as for the threshold: if velocityThreshold was already set to 50,
                // the copy carries the 50 along while duration changes.
                Scroller::Snap snap = s.snap();
                snap.duration = v;
                s.SetSnap(snap);
            },
            [](const Scroller& s) { return s.snap().duration; })
        .Field("draggable", &Scroller::SetDraggable, &Scroller::draggable);

    // Text entry.
    R::Register<InputField>("InputField")
        .Inherit("Selectable")
        .Field("text", &InputField::SetTextWithoutNotify, &InputField::text)
        .Field("characterLimit", &InputField::SetCharacterLimit, &InputField::characterLimit)
        .Enum("contentType", &InputField::SetContentType,
              {{"Standard", InputField::ContentType::Standard},
               {"IntegerNumber", InputField::ContentType::IntegerNumber},
               {"DecimalNumber", InputField::ContentType::DecimalNumber},
               {"Alphanumeric", InputField::ContentType::Alphanumeric},
               {"Name", InputField::ContentType::Name},
               {"EmailAddress", InputField::ContentType::EmailAddress},
               {"Password", InputField::ContentType::Password}},
              &InputField::contentType)
        .Enum("lineType", &InputField::SetLineType,
              {{"SingleLine", InputField::LineType::SingleLine},
               {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
               {"MultiLineNewline", InputField::LineType::MultiLineNewline}},
              &InputField::lineType)
        .Field("readOnly", &InputField::SetReadOnly, &InputField::readOnly)
        .Field("caretBlinkRate", &InputField::SetCaretBlinkRate, &InputField::caretBlinkRate)
        .Field("caretWidth", &InputField::SetCaretWidth, &InputField::caretWidth)
        .Field("caretColor", &InputField::SetCaretColor, &InputField::caretColor)
        .Field("textComponent", &InputField::SetTextComponent, &InputField::textComponent)
        .Field("placeholder", &InputField::SetPlaceholder, &InputField::placeholder);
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
