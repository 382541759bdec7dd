/*
 * Each shortcut wraps a component's property in a getter and a setter and passes them to To, with
 * the component as the tween's target. The closures hold a raw pointer, so that target link is
 * what stops the tween from using a destroyed component. A null component is logged and gives an
 * empty Tween.
 */
#include "engine/tween/UiTweens.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::Tweens {
namespace {
// Callers must return before building the closures when this is false, as those dereference the
// pointer unchecked.
bool Present(const void* p, const char* what) {
    if (p) return true;
    Log::Error(std::string("Tweens::") + what + ": no component");
    return false;
}
}  // namespace

Tween AnchorPos(RectTransform* rect, Vec2 to, float duration) {
    if (!Present(rect, "AnchorPos")) return {};
    return To([rect] { return rect->anchoredPosition(); },
              [rect](Vec2 v) { rect->SetAnchoredPosition(v); }, to, duration, rect);
}

Tween AnchorPosX(RectTransform* rect, float to, float duration) {
    if (!Present(rect, "AnchorPosX")) return {};
    return To([rect] { return rect->anchoredPosition().x; },
              [rect](float x) {
                  // y is read again at each write, so an AnchorPosY tween can run on the same
                  // rectangle: with y now at 30, a step to x = 12 writes {12, 30}.
                  rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
              },
              to, duration, rect);
}

Tween AnchorPosY(RectTransform* rect, float to, float duration) {
    if (!Present(rect, "AnchorPosY")) return {};
    return To([rect] { return rect->anchoredPosition().y; },
              [rect](float y) {
                  rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
              },
              to, duration, rect);
}

Tween SizeDelta(RectTransform* rect, Vec2 to, float duration) {
    if (!Present(rect, "SizeDelta")) return {};
    return To([rect] { return rect->sizeDelta(); }, [rect](Vec2 v) { rect->SetSizeDelta(v); }, to,
              duration, rect);
}

Tween Fade(Graphic* graphic, float alpha, float duration) {
    if (!Present(graphic, "Fade")) return {};
    return To([graphic] { return graphic->color().a; },
              [graphic](float a) {
                  // Only alpha is replaced in the current colour, so red, green and blue changes
                  // made during the fade survive. A ColorTo running alongside writes alpha too,
                  // and the later write wins.
                  Color c = graphic->color();
                  c.a = a;
                  graphic->SetColor(c);
              },
              alpha, duration, graphic);
}

Tween ColorTo(Graphic* graphic, Color to, float duration) {
    if (!Present(graphic, "ColorTo")) return {};
    return To([graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); },
              to, duration, graphic);
}

// Changes the group's own alpha; the colours of its graphics are not touched.
Tween Fade(CanvasGroup* group, float alpha, float duration) {
    if (!Present(group, "Fade")) return {};
    return To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
              duration, group);
}

Tween FillAmount(Image* image, float to, float duration) {
    if (!Present(image, "FillAmount")) return {};
    return To([image] { return image->fillAmount(); },
              [image](float v) { image->SetFillAmount(v); }, to, duration, image);
}

}  // namespace eng::Tweens
