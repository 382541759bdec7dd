/*
 * Maps the engine's own components to named fields, so that JSON templates can set them and most
 * fields can be read back. RegisterBuiltinComponents gives the registry a name for each component,
 * with setters, getters and enum words for its fields. Field types with a structure of their own
 * get TemplateField specialisations first: Read turns JSON into a Stored value or gives false with
 * a reason in `error`, and Get returns that value. TemplateFieldWrite does the reverse for the two
 * Selectable structs. The specialisations must stand before the registrations that use them, and
 * in namespace eng itself, not in the unnamed one.
 */
#include "engine/templates/BuiltinComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/particles/UiParticleEmitter.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/WidgetComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

namespace {

// True means trouble here: a member outside `known` was found and `error` names it. Callers return
// false on true. Names are compared whole and by case, so "normalcolor" is refused where
// "normalColor" is known. A misspelt member thus fails the read and does not quietly leave a
// default in place.
bool UnknownMember(const nlohmann::json& j, std::initializer_list<const char*> known,
                   std::string& error) {
    // it.key() throws on an array's iterator, so callers run NotAnObject first. An empty object
    // has nothing to visit and passes.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(known.begin(), known.end(),
                         [&](const char* k) { return it.key() == k; })) {
            // Only the first stranger is reported. nlohmann::json keeps object members sorted by
            // name, so {"tint": 1, "fade": 2} with neither known reports 'fade', whatever the
            // order in the text.
            error = "unknown member '" + it.key() + "'";
            return true;
        }
    return false;
}

// Like UnknownMember, true is the failing answer, and `error` is touched only then. A JSON null is
// no object either, so a colour block or sprite state given as null is an error; leaving members
// out is the way to get defaults.
bool NotAnObject(const nlohmann::json& j, std::string& error) {
    if (j.is_object()) return false;
    error = std::string("expected an object, got ") + templatefield::KindName(j);
    return true;
}

}  // namespace

// {"normalColor": ..., "highlightedColor", "pressedColor", "selectedColor", "disabledColor",
//  "colorMultiplier", "fadeDuration"}; members left out keep their defaults.
template <>
struct TemplateField<Selectable::ColorBlock> {
    using Stored = Selectable::ColorBlock;
    // Stored is already the finished value: Get returns it by reference and ignores its
    // TemplateObjects argument. The reference is good only as long as the Stored object passed in.
    static constexpr bool kReference = false;
    // Reads in three steps: shape, member names, then values. A new member of the block needs an
    // entry in the list of known names, one in the `colors` or `numbers` table, and one in the
    // writer below; with only the table entry, a template that uses it would be refused as
    // unknown.
    static bool Read(const nlohmann::json& j, TemplateReadContext& ctx, Stored& out,
                     std::string& error) {
        // The reset comes first, so members absent from the JSON end up with the struct's defaults
        // and nothing is left from an earlier value of `out`. It also means that `out` changes
        // even when the read fails.
        out = {};
        if (NotAnObject(j, error)) return false;
        if (UnknownMember(j,
                          {"normalColor", "highlightedColor", "pressedColor", "selectedColor",
                           "disabledColor", "colorMultiplier", "fadeDuration"},
                          error))
            return false;
        // Pairs each JSON name with the address of its member in `out`, so the loop below writes
        // straight into the result. When a later colour fails, the ones before it are already set:
        // callers must go by the return value, not by what `out` holds.
        std::pair<const char*, Color*> colors[] = {{"normalColor", &out.normalColor},
                                                   {"highlightedColor", &out.highlightedColor},
                                                   {"pressedColor", &out.pressedColor},
                                                   {"selectedColor", &out.selectedColor},
                                                   {"disabledColor", &out.disabledColor}};
        for (auto& [key, c] : colors)
            if (auto it = j.find(key); it != j.end() && !templatefield::ReadColor(*it, *c, error)) {
                // Puts the member's name before the reader's reason, so a bad colour in a block of
                // five can be found: a reason "R" for the pressed colour becomes "pressedColor:
                // R". The right side is built in full before the assignment, so reusing `error` on
                // both sides is fine.
                error = std::string(key) + ": " + error;
                return false;
            }
        // The two plain numbers have a table of their own because they use another reader.
        // ExpectNumbers is asked for one number and gets the member's address as the place to put
        // it.
        std::pair<const char*, float*> numbers[] = {{"colorMultiplier", &out.colorMultiplier},
                                                    {"fadeDuration", &out.fadeDuration}};
        for (auto& [key, f] : numbers)
            if (auto it = j.find(key);
                it != j.end() && !templatefield::ExpectNumbers(*it, 1, f, error)) {
                error = std::string(key) + ": " + error;
                return false;
            }
        return true;
    }
    static const Stored& Get(const Stored& s, TemplateObjects) { return s; }
};

template <>
struct TemplateFieldWrite<Selectable::ColorBlock> {
    // Writes all seven members, those at their defaults included, under the names Read accepts. A
    // block written out therefore does not depend on the defaults at the time it is read again.
    static nlohmann::json Write(const Selectable::ColorBlock& b, const TemplateWriteContext& ctx) {
        // Colours go through the writer for Color, so a colour inside the block has the same JSON
        // form as one that writer makes elsewhere.
        auto color = [&](const Color& c) { return TemplateFieldWrite<Color>::Write(c, ctx); };
        // nlohmann::json makes an object, not an array, from a braced list whose entries are all
        // pairs starting with a string. The floats are widened to double, so 0.1f may show as
        // 0.10000000149011612 in the text; narrowed to float again it is the same value.
        return {{"normalColor", color(b.normalColor)},
                {"highlightedColor", color(b.highlightedColor)},
                {"pressedColor", color(b.pressedColor)},
                {"selectedColor", color(b.selectedColor)},
                {"disabledColor", color(b.disabledColor)},
                {"colorMultiplier", b.colorMultiplier},
                {"fadeDuration", b.fadeDuration}};
    }
};

// {"highlightedSprite": path, "pressedSprite", "selectedSprite", "disabledSprite"}.
template <>
struct TemplateField<Selectable::SpriteState> {
    using Stored = Selectable::SpriteState;
    static constexpr bool kReference = false;
    // Same steps as the colour block, but here `ctx` is used: each sprite member is handed to the
    // reader for a shared Sprite pointer, which decides what JSON it takes. A member left out
    // keeps what a default SpriteState holds.
    static bool Read(const nlohmann::json& j, TemplateReadContext& ctx, Stored& out,
                     std::string& error) {
        out = {};
        if (NotAnObject(j, error)) return false;
        if (UnknownMember(
                j, {"highlightedSprite", "pressedSprite", "selectedSprite", "disabledSprite"},
                error))
            return false;
        std::pair<const char*, std::shared_ptr<Sprite>*> sprites[] = {
            {"highlightedSprite", &out.highlightedSprite},
            {"pressedSprite", &out.pressedSprite},
            {"selectedSprite", &out.selectedSprite},
            {"disabledSprite", &out.disabledSprite}};
        // Stops at the first sprite that fails, with its member name put before the reason;
        // sprites read before it stay in `out`.
        for (auto& [key, s] : sprites)
            if (auto it = j.find(key);
                it != j.end() &&
                !TemplateField<std::shared_ptr<Sprite>>::Read(*it, ctx, *s, error)) {
                error = std::string(key) + ": " + error;
                return false;
            }
        return true;
    }
    static const Stored& Get(const Stored& s, TemplateObjects) { return s; }
};

template <>
struct TemplateFieldWrite<Selectable::SpriteState> {
    // All four sprites are written, unset ones too; the shared Sprite writer decides how an empty
    // pointer looks in JSON.
    static nlohmann::json Write(const Selectable::SpriteState& st,
                                const TemplateWriteContext& ctx) {
        auto sprite = [&](const std::shared_ptr<Sprite>& s) {
            return TemplateFieldWrite<std::shared_ptr<Sprite>>::Write(s, ctx);
        };
        return {{"highlightedSprite", sprite(st.highlightedSprite)},
                {"pressedSprite", sprite(st.pressedSprite)},
                {"selectedSprite", sprite(st.selectedSprite)},
                {"disabledSprite", sprite(st.disabledSprite)}};
    }
};

// An asset path of a controller (JSON bytes), or the controller itself inline.
template <>
struct TemplateField<std::shared_ptr<const AnimatorController>> {
    using Stored = std::shared_ptr<const AnimatorController>;
    static constexpr bool kReference = false;
    // Takes three forms: null for no controller, an object for one written inline, a string for an
    // asset path. Anything else, such as a number or an array, is an error that names the kind
    // found.
    static bool Read(const nlohmann::json& j, TemplateReadContext& ctx, Stored& out,
                     std::string& error) {
        // Cleared before any branch, so each failing path that follows leaves `out` empty and not
        // holding the previous controller.
        out.reset();
        // Null is a valid value here and a success with an empty pointer, unlike in the struct
        // readers above. Code that uses the field must therefore expect no controller.
        if (j.is_null()) return true;
        if (j.is_object()) {
            // FromJson takes text, so the parsed object is turned back into a string first. An
            // inline controller has no path of its own; the template's file name with a suffix
            // stands where the path goes in the asset case.
            out =
                AnimatorController::FromJson(j.dump(), ctx.file() + " (inline controller)", error);
            return out != nullptr;
        }
        if (!j.is_string()) {
            error = std::string("expected an asset path or an object, got ") +
                    templatefield::KindName(j);
            return false;
        }
        const std::string path = j.get<std::string>();
        // The loader's reason is kept apart from `error` so that the message can be built around
        // it: "cannot load 'a.json'" when it gives none, "cannot load 'a.json': R" when it gives
        // R. The parentheses around the ?: matter, since + binds tighter.
        std::string why;
        std::shared_ptr<Asset> a = ctx.LoadAsset(path, AssetType::Bytes, why);
        if (!a) {
            error = "cannot load '" + path + "'" + (why.empty() ? "" : ": " + why);
            return false;
        }
        // The load asks for bytes, but the asset that comes back may already be a controller. That
        // one is shared as it is, with no second parse; only otherwise is the asset taken as
        // bytes.
        if (auto c = std::dynamic_pointer_cast<const AnimatorController>(a)) {
            out = std::move(c);
            return true;
        }
        auto bytes = std::dynamic_pointer_cast<BytesAsset>(a);
        if (!bytes) {
            error = "'" + path + "' is not a controller";
            return false;
        }
        // A controller that does not parse gives a null pointer, which becomes the false result;
        // `error` is passed on for the reason.
        out = AnimatorController::FromJson(bytes->Text(), path, error);
        return out != nullptr;
    }
    static const Stored& Get(const Stored& s, TemplateObjects) { return s; }
};

// The emitter's settings object (UiParticleEmitter::ReadSettings has the members).
template <>
struct TemplateField<UiParticleEmitter::Settings> {
    using Stored = UiParticleEmitter::Settings;
    static constexpr bool kReference = false;
    // The context is unnamed because nothing here loads an asset. Member names are not checked at
    // this level: beyond being an object, what is accepted is up to ReadSettings, which starts
    // from default settings.
    static bool Read(const nlohmann::json& j, TemplateReadContext&, Stored& out,
                     std::string& error) {
        out = {};
        if (NotAnObject(j, error)) return false;
        return UiParticleEmitter::ReadSettings(j, out, error);
    }
    static const Stored& Get(const Stored& s, TemplateObjects) { return s; }
};

// The quoted names are what templates use, apart from the C++ names: renaming a method needs no
// change in templates, renaming a string does. Bases (Graphic, Selectable) are registered ahead of
// the types that inherit from them.
void RegisterBuiltinComponents() {
    using R = ComponentRegistry;

    // Transforms: an object's "transform" or "rect".
    R::RegisterTransform<Transform>("Transform")
        .Field("localPosition", &Transform::SetLocalPosition, &Transform::localPosition)
        .Field("localScale", &Transform::SetLocalScale, &Transform::localScale)
        .Field("localEulerAngles", &Transform::SetLocalEulerAngles, &Transform::localEulerAngles);
    // Scale and rotation use the setters of the base Transform but are listed again, as there is
    // no Inherit here. localPosition is not offered; a rect is placed through its anchors, pivot
    // and anchoredPosition.
    R::RegisterTransform<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::SetAnchorMin, &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::SetAnchorMax, &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::SetPivot, &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::SetSizeDelta, &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::SetAnchoredPosition,
               &RectTransform::anchoredPosition)
        .Field("localScale", &Transform::SetLocalScale, &Transform::localScale)
        .Field("localEulerAngles", &Transform::SetLocalEulerAngles, &Transform::localEulerAngles);

    // Canvases.
    R::Register<Canvas>("Canvas")
        .Enum("renderMode", &Canvas::SetRenderMode,
              {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
               {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
               {"WorldSpace", RenderMode::WorldSpace}},
              &Canvas::renderMode)
        .Field("sortingLayer", &Canvas::SetSortingLayer, &Canvas::sortingLayer)
        .Field("sortingOrder", &Canvas::SetSortingOrder, &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::SetOverrideSorting, &Canvas::overrideSorting)
        .Field("referencePixelsPerUnit", &Canvas::SetReferencePixelsPerUnit,
               &Canvas::referencePixelsPerUnit)
        .FieldFn<int>(
            "additionalShaderChannels",
            [](Canvas& c, int bits) {
                // Keeps the lowest three bits, so that a stray higher bit in a template never
                // reaches the canvas: 13 (binary 1101) becomes 5 (0101). The getter gives the
                // masked number back, not the one in the template.
                c.SetAdditionalShaderChannels(static_cast<ShaderChannels>(bits & 7));
            },
            [](const Canvas& c) { return static_cast<int>(c.additionalShaderChannels()); });
    R::Register<CanvasScaler>("CanvasScaler")
        .Enum("uiScaleMode", &CanvasScaler::SetUiScaleMode,
              {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}},
              &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::SetScaleFactor, &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::SetReferenceResolution,
               &CanvasScaler::referenceResolution)
        .Enum("screenMatchMode", &CanvasScaler::SetScreenMatchMode,
              {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", CanvasScaler::ScreenMatchMode::Expand},
               {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}},
              &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight,
               &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::SetReferencePixelsPerUnit,
               &CanvasScaler::referencePixelsPerUnit);
    R::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::SetAlpha, &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::SetInteractable, &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts, &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups,
               &CanvasGroup::ignoreParentGroups);
    R::Register<RectMask2D>("RectMask2D")
        .Field("padding", &RectMask2D::SetPadding, &RectMask2D::padding);

    // Graphics.
    R::RegisterAbstract<Graphic>("Graphic")
        .Field("color", &Graphic::SetColor, &Graphic::color)
        .Field("material", &Graphic::SetMaterial, &Graphic::material)
        .Field("raycastTarget", &Graphic::SetRaycastTarget, &Graphic::raycastTarget);
    // Inherit goes by registered name, so "Graphic" must match the string given to
    // RegisterAbstract above. It stands in for listing color, material and raycastTarget again.
    R::Register<Image>("Image")
        .Inherit("Graphic")
        .Field("sprite", &Image::SetSprite, &Image::sprite)
        .Enum("type", &Image::SetType,
              {{"Simple", Image::Type::Simple},
               {"Sliced", Image::Type::Sliced},
               {"Tiled", Image::Type::Tiled},
               {"Filled", Image::Type::Filled}},
              &Image::type)
        .Field("preserveAspect", &Image::SetPreserveAspect, &Image::preserveAspect)
        .Field("fillCenter", &Image::SetFillCenter, &Image::fillCenter)
        .Enum("fillMethod", &Image::SetFillMethod,
              {{"Horizontal", Image::FillMethod::Horizontal},
               {"Vertical", Image::FillMethod::Vertical},
               {"Radial90", Image::FillMethod::Radial90},
               {"Radial180", Image::FillMethod::Radial180},
               {"Radial360", Image::FillMethod::Radial360}},
              &Image::fillMethod)
        .Field("fillAmount", &Image::SetFillAmount, &Image::fillAmount)
        .Field("fillClockwise", &Image::SetFillClockwise, &Image::fillClockwise)
        .Field("fillOrigin", &Image::SetFillOrigin, &Image::fillOrigin)
        .Field("pixelsPerUnitMultiplier", &Image::SetPixelsPerUnitMultiplier,
               &Image::pixelsPerUnitMultiplier);
    R::Register<RawImage>("RawImage")
        .Inherit("Graphic")
        .Field("texture", &RawImage::SetTexture, &RawImage::texture)
        .Field("uvRect", &RawImage::SetUvRect, &RawImage::uvRect);
    // Each Enum list belongs to its own field, so "Overflow" can appear under both overflow fields
    // and mean a different C++ enum in each.
    R::Register<Text>("Text")
        .Inherit("Graphic")
        .Field("text", &Text::SetText, &Text::text)
        .Field("font", &Text::SetFont, &Text::font)
        .Field("fontSize", &Text::SetFontSize, &Text::fontSize)
        .Field("lineSpacing", &Text::SetLineSpacing, &Text::lineSpacing)
        .Enum("alignment", &Text::SetAlignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}},
              &Text::alignment)
        .Enum("horizontalOverflow", &Text::SetHorizontalOverflow,
              {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}},
              &Text::horizontalOverflow)
        .Enum("verticalOverflow", &Text::SetVerticalOverflow,
              {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}},
              &Text::verticalOverflow)
        .Field("resizeTextForBestFit", &Text::SetResizeTextForBestFit, &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::SetResizeTextMinSize, &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::SetResizeTextMaxSize, &Text::resizeTextMaxSize);
    R::Register<skel::SkeletonGraphic>("SkeletonGraphic")
        .Inherit("Graphic")
        .FieldFn<std::shared_ptr<skel::SkeletonDataAsset>>(
            "skeletonData",
            [](skel::SkeletonGraphic& g, std::shared_ptr<skel::SkeletonDataAsset> data) {
                // A null pointer leaves the graphic uninitialised instead of passing null to
                // Initialize. This field is given a setter only, unlike additionalShaderChannels,
                // which also has a getter. The three Member entries below name the data member
                // itself, with no setter in between.
                if (data) g.Initialize(std::move(data));
            })
        .Member("unscaledTime", &skel::SkeletonGraphic::unscaledTime)
        .Member("freeze", &skel::SkeletonGraphic::freeze)
        .Member("timeScale", &skel::SkeletonGraphic::timeScale);

    // "settings" is read as one nested object by the Settings specialisation above, which replaces
    // the whole struct.
    R::Register<UiParticleEmitter>("UiParticleEmitter")
        .Inherit("Graphic")
        .Field("sprite", &UiParticleEmitter::SetSprite, &UiParticleEmitter::sprite)
        .Member("settings", &UiParticleEmitter::settings);

    // Widgets. Values are set without notifying: nothing listens yet.
    R::Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::SetInteractable, &Selectable::interactable)
        .Enum("transition", &Selectable::SetTransition,
              {{"None", Selectable::Transition::None},
               {"ColorTint", Selectable::Transition::ColorTint},
               {"SpriteSwap", Selectable::Transition::SpriteSwap}},
              &Selectable::transition)
        .Field("colors", &Selectable::SetColors, &Selectable::colors)
        .Field("spriteState", &Selectable::SetSpriteState, &Selectable::spriteState)
        .Field("targetGraphic", &Selectable::SetTargetGraphic, &Selectable::targetGraphic);
    // Adds no fields of its own; the entry makes the name "Button" known with all that Selectable
    // has.
    R::Register<Button>("Button").Inherit("Selectable");
    // Two graphics are in play: `graphic` here is the toggle's own, besides the targetGraphic that
    // comes with Selectable.
    R::Register<Toggle>("Toggle")
        .Inherit("Selectable")
        .Field("isOn", &Toggle::SetIsOnWithoutNotify, &Toggle::isOn)
        .Enum("toggleTransition", &Toggle::SetToggleTransition,
              {{"None", Toggle::ToggleTransition::None}, {"Fade", Toggle::ToggleTransition::Fade}},
              &Toggle::toggleTransition)
        .Field("graphic", &Toggle::SetGraphic, &Toggle::graphic)
        .Field("group", &Toggle::SetGroup, &Toggle::group);
    // No list of members is registered here; the link is made from the other side, by each
    // Toggle's "group".
    R::Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::SetAllowSwitchOff, &ToggleGroup::allowSwitchOff);
    R::Register<Slider>("Slider")
        .Inherit("Selectable")
        .Field("minValue", &Slider::SetMinValue, &Slider::minValue)
        .Field("maxValue", &Slider::SetMaxValue, &Slider::maxValue)
        .Field("wholeNumbers", &Slider::SetWholeNumbers, &Slider::wholeNumbers)
        .Field("value", &Slider::SetValueWithoutNotify, &Slider::value)
        .Enum("direction", &Slider::SetDirection,
              {{"LeftToRight", Slider::Direction::LeftToRight},
               {"RightToLeft", Slider::Direction::RightToLeft},
               {"BottomToTop", Slider::Direction::BottomToTop},
               {"TopToBottom", Slider::Direction::TopToBottom}},
              &Slider::direction)
        .Field("fillRect", &Slider::SetFillRect, &Slider::fillRect)
        .Field("handleRect", &Slider::SetHandleRect, &Slider::handleRect);

    // Sound, animation, texts.
    R::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::SetClip, &AudioSource::clip)
        .Field("volume", &AudioSource::SetVolume, &AudioSource::volume)
        .Field("loop", &AudioSource::SetLoop, &AudioSource::loop)
        .Field("mute", &AudioSource::SetMute, &AudioSource::mute);
    // "controller" accepts the forms read by the AnimatorController specialisation above: null, an
    // inline object or an asset path.
    R::Register<Animator>("Animator")
        .Field("controller", &Animator::SetController, &Animator::controller)
        .Field("speed", &Animator::SetSpeed, &Animator::speed)
        .Enum("updateMode", &Animator::SetUpdateMode,
              {{"Normal", Animator::UpdateMode::Normal},
               {"UnscaledTime", Animator::UpdateMode::UnscaledTime}},
              &Animator::updateMode);
    R::Register<LocalizedText>("LocalizedText")
        .Field("term", &LocalizedText::SetTerm, &LocalizedText::term);

    // Adds the components declared in WidgetComponents.h, so a caller needs just this one function
    // for both sets.
    RegisterWidgetComponents();
}

}  // namespace eng
