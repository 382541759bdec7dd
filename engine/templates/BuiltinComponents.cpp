#include "engine/templates/BuiltinComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/particles/UiParticleEmitter.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/templates/ComponentRegistry.h"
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

bool UnknownMember(const nlohmann::json& j, std::initializer_list<const char*> known,
                   std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(known.begin(), known.end(),
                         [&](const char* k) { return it.key() == k; })) {
            error = "unknown member '" + it.key() + "'";
            return true;
        }
    return false;
}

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
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext& ctx, Stored& out,
                     std::string& error) {
        out = {};
        if (NotAnObject(j, error)) return false;
        if (UnknownMember(j,
                          {"normalColor", "highlightedColor", "pressedColor", "selectedColor",
                           "disabledColor", "colorMultiplier", "fadeDuration"},
                          error))
            return false;
        std::pair<const char*, Color*> colors[] = {{"normalColor", &out.normalColor},
                                                   {"highlightedColor", &out.highlightedColor},
                                                   {"pressedColor", &out.pressedColor},
                                                   {"selectedColor", &out.selectedColor},
                                                   {"disabledColor", &out.disabledColor}};
        for (auto& [key, c] : colors)
            if (auto it = j.find(key); it != j.end() && !templatefield::ReadColor(*it, *c, error)) {
                error = std::string(key) + ": " + error;
                return false;
            }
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

// {"highlightedSprite": path, "pressedSprite", "selectedSprite", "disabledSprite"}.
template <>
struct TemplateField<Selectable::SpriteState> {
    using Stored = Selectable::SpriteState;
    static constexpr bool kReference = false;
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

// An asset path of a controller (JSON bytes), or the controller itself inline.
template <>
struct TemplateField<std::shared_ptr<const AnimatorController>> {
    using Stored = std::shared_ptr<const AnimatorController>;
    static constexpr bool kReference = false;
    static bool Read(const nlohmann::json& j, TemplateReadContext& ctx, Stored& out,
                     std::string& error) {
        out.reset();
        if (j.is_null()) return true;
        if (j.is_object()) {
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
        std::string why;
        std::shared_ptr<Asset> a = ctx.LoadAsset(path, AssetType::Bytes, why);
        if (!a) {
            error = "cannot load '" + path + "'" + (why.empty() ? "" : ": " + why);
            return false;
        }
        if (auto c = std::dynamic_pointer_cast<const AnimatorController>(a)) {
            out = std::move(c);
            return true;
        }
        auto bytes = std::dynamic_pointer_cast<BytesAsset>(a);
        if (!bytes) {
            error = "'" + path + "' is not a controller";
            return false;
        }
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
    static bool Read(const nlohmann::json& j, TemplateReadContext&, Stored& out,
                     std::string& error) {
        out = {};
        if (NotAnObject(j, error)) return false;
        return UiParticleEmitter::ReadSettings(j, out, error);
    }
    static const Stored& Get(const Stored& s, TemplateObjects) { return s; }
};

void RegisterBuiltinComponents() {
    using R = ComponentRegistry;

    // Transforms: an object's "transform" or "rect".
    R::RegisterTransform<Transform>("Transform")
        .Field("localPosition", &Transform::SetLocalPosition)
        .Field("localScale", &Transform::SetLocalScale)
        .Field("localEulerAngles", &Transform::SetLocalEulerAngles);
    R::RegisterTransform<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::SetAnchorMin)
        .Field("anchorMax", &RectTransform::SetAnchorMax)
        .Field("pivot", &RectTransform::SetPivot)
        .Field("sizeDelta", &RectTransform::SetSizeDelta)
        .Field("anchoredPosition", &RectTransform::SetAnchoredPosition)
        .Field("localScale", &Transform::SetLocalScale)
        .Field("localEulerAngles", &Transform::SetLocalEulerAngles);

    // Canvases.
    R::Register<Canvas>("Canvas")
        .Enum("renderMode", &Canvas::SetRenderMode,
              {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
               {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
               {"WorldSpace", RenderMode::WorldSpace}})
        .Field("sortingLayer", &Canvas::SetSortingLayer)
        .Field("sortingOrder", &Canvas::SetSortingOrder)
        .Field("overrideSorting", &Canvas::SetOverrideSorting)
        .Field("referencePixelsPerUnit", &Canvas::SetReferencePixelsPerUnit)
        .FieldFn<int>("additionalShaderChannels", [](Canvas& c, int bits) {
            c.SetAdditionalShaderChannels(static_cast<ShaderChannels>(bits & 7));
        });
    R::Register<CanvasScaler>("CanvasScaler")
        .Enum("uiScaleMode", &CanvasScaler::SetUiScaleMode,
              {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}})
        .Field("scaleFactor", &CanvasScaler::SetScaleFactor)
        .Field("referenceResolution", &CanvasScaler::SetReferenceResolution)
        .Enum("screenMatchMode", &CanvasScaler::SetScreenMatchMode,
              {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", CanvasScaler::ScreenMatchMode::Expand},
               {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}})
        .Field("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::SetReferencePixelsPerUnit);
    R::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::SetInteractable)
        .Field("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);
    R::Register<RectMask2D>("RectMask2D").Field("padding", &RectMask2D::SetPadding);

    // Graphics.
    R::RegisterAbstract<Graphic>("Graphic")
        .Field("color", &Graphic::SetColor)
        .Field("material", &Graphic::SetMaterial)
        .Field("raycastTarget", &Graphic::SetRaycastTarget);
    R::Register<Image>("Image")
        .Inherit("Graphic")
        .Field("sprite", &Image::SetSprite)
        .Enum("type", &Image::SetType,
              {{"Simple", Image::Type::Simple},
               {"Sliced", Image::Type::Sliced},
               {"Tiled", Image::Type::Tiled},
               {"Filled", Image::Type::Filled}})
        .Field("preserveAspect", &Image::SetPreserveAspect)
        .Field("fillCenter", &Image::SetFillCenter)
        .Enum("fillMethod", &Image::SetFillMethod,
              {{"Horizontal", Image::FillMethod::Horizontal},
               {"Vertical", Image::FillMethod::Vertical},
               {"Radial90", Image::FillMethod::Radial90},
               {"Radial180", Image::FillMethod::Radial180},
               {"Radial360", Image::FillMethod::Radial360}})
        .Field("fillAmount", &Image::SetFillAmount)
        .Field("fillClockwise", &Image::SetFillClockwise)
        .Field("fillOrigin", &Image::SetFillOrigin)
        .Field("pixelsPerUnitMultiplier", &Image::SetPixelsPerUnitMultiplier);
    R::Register<RawImage>("RawImage")
        .Inherit("Graphic")
        .Field("texture", &RawImage::SetTexture)
        .Field("uvRect", &RawImage::SetUvRect);
    R::Register<Text>("Text")
        .Inherit("Graphic")
        .Field("text", &Text::SetText)
        .Field("font", &Text::SetFont)
        .Field("fontSize", &Text::SetFontSize)
        .Field("lineSpacing", &Text::SetLineSpacing)
        .Enum("alignment", &Text::SetAlignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}})
        .Enum("horizontalOverflow", &Text::SetHorizontalOverflow,
              {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
        .Enum("verticalOverflow", &Text::SetVerticalOverflow,
              {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})
        .Field("resizeTextForBestFit", &Text::SetResizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::SetResizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::SetResizeTextMaxSize);
    R::Register<skel::SkeletonGraphic>("SkeletonGraphic")
        .Inherit("Graphic")
        .FieldFn<std::shared_ptr<skel::SkeletonDataAsset>>(
            "skeletonData",
            [](skel::SkeletonGraphic& g, std::shared_ptr<skel::SkeletonDataAsset> data) {
                if (data) g.Initialize(std::move(data));
            })
        .Member("unscaledTime", &skel::SkeletonGraphic::unscaledTime)
        .Member("freeze", &skel::SkeletonGraphic::freeze)
        .Member("timeScale", &skel::SkeletonGraphic::timeScale);

    R::Register<UiParticleEmitter>("UiParticleEmitter")
        .Inherit("Graphic")
        .Field("sprite", &UiParticleEmitter::SetSprite)
        .Member("settings", &UiParticleEmitter::settings);

    // Widgets. Values are set without notifying: nothing listens yet.
    R::Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::SetInteractable)
        .Enum("transition", &Selectable::SetTransition,
              {{"None", Selectable::Transition::None},
               {"ColorTint", Selectable::Transition::ColorTint},
               {"SpriteSwap", Selectable::Transition::SpriteSwap}})
        .Field("colors", &Selectable::SetColors)
        .Field("spriteState", &Selectable::SetSpriteState)
        .Field("targetGraphic", &Selectable::SetTargetGraphic);
    R::Register<Button>("Button").Inherit("Selectable");
    R::Register<Toggle>("Toggle")
        .Inherit("Selectable")
        .Field("isOn", &Toggle::SetIsOnWithoutNotify)
        .Enum("toggleTransition", &Toggle::SetToggleTransition,
              {{"None", Toggle::ToggleTransition::None}, {"Fade", Toggle::ToggleTransition::Fade}})
        .Field("graphic", &Toggle::SetGraphic)
        .Field("group", &Toggle::SetGroup);
    R::Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::SetAllowSwitchOff);
    R::Register<Slider>("Slider")
        .Inherit("Selectable")
        .Field("minValue", &Slider::SetMinValue)
        .Field("maxValue", &Slider::SetMaxValue)
        .Field("wholeNumbers", &Slider::SetWholeNumbers)
        .Field("value", &Slider::SetValueWithoutNotify)
        .Enum("direction", &Slider::SetDirection,
              {{"LeftToRight", Slider::Direction::LeftToRight},
               {"RightToLeft", Slider::Direction::RightToLeft},
               {"BottomToTop", Slider::Direction::BottomToTop},
               {"TopToBottom", Slider::Direction::TopToBottom}})
        .Field("fillRect", &Slider::SetFillRect)
        .Field("handleRect", &Slider::SetHandleRect);

    // Sound, animation, texts.
    R::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::SetClip)
        .Field("volume", &AudioSource::SetVolume)
        .Field("loop", &AudioSource::SetLoop)
        .Field("mute", &AudioSource::SetMute);
    R::Register<Animator>("Animator")
        .Field("controller", &Animator::SetController)
        .Field("speed", &Animator::SetSpeed)
        .Enum("updateMode", &Animator::SetUpdateMode,
              {{"Normal", Animator::UpdateMode::Normal},
               {"UnscaledTime", Animator::UpdateMode::UnscaledTime}});
    R::Register<LocalizedText>("LocalizedText").Field("term", &LocalizedText::SetTerm);

    RegisterWidgetComponents();
}

}  // namespace eng
