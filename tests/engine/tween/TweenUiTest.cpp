/*
 * Checks the tween shortcuts for UI: anchored position, size, colour, fill and group alpha.
 * Several tweens run side by side on one panel, and the values are read halfway and at the end,
 * which shows that each changes its own part and leaves the rest alone. The final test ties a fade
 * to the life of the component it was made for.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace eng;

namespace {

class TweenUi : public tweentest::TweenWorld {
protected:
    RectTransform* MakeRect(const char* name) {
        // Creating the object with a RectTransform as its transform is what makes the cast below
        // valid.
        GameObject* g = GameObject::CreateWith<RectTransform>(name);
        return static_cast<RectTransform*>(g->transform());
    }
};

TEST_F(TweenUi, RectanglesGraphicsAndGroups) {
    RectTransform* rect = MakeRect("panel");
    rect->SetAnchoredPosition({10, 20});
    rect->SetSizeDelta({100, 0});
    auto* image = rect->gameObject()->AddComponent<Image>();
    auto* group = rect->gameObject()->AddComponent<CanvasGroup>();
    // A second image, so that ColorTo and Fade do not write the same colour.
    auto* tinted = MakeRect("tinted")->gameObject()->AddComponent<Image>();

    Tweens::AnchorPosX(rect, 110, 0.2f).SetEase(Ease::Linear);  // y stays
    Tweens::SizeDelta(rect, {300, 200}, 0.2f).SetEase(Ease::Linear);
    Tweens::Fade(image, 0, 0.2f).SetEase(Ease::Linear);
    Tweens::FillAmount(image, 0.5f, 0.2f).SetEase(Ease::Linear);
    Tweens::Fade(group, 0.25f, 0.2f).SetEase(Ease::Linear);
    Tweens::ColorTo(tinted, Color{1, 0, 0, 1}, 0.2f).SetEase(Ease::Linear);
    Step(0.1);
    EXPECT_NEAR(rect->anchoredPosition().x, 60, 1e-3);
    EXPECT_EQ(rect->anchoredPosition().y, 20);
    EXPECT_NEAR(rect->sizeDelta().x, 200, 1e-3);
    EXPECT_NEAR(rect->sizeDelta().y, 100, 1e-3);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-4);
    EXPECT_EQ(image->color().r, 1);  // a fade leaves the colour alone
    // Halfway from a full 1 to 0.5; the group's alpha likewise goes from 1 to 0.25 and passes
    // 0.625.
    EXPECT_NEAR(image->fillAmount(), 0.75f, 1e-4);
    EXPECT_NEAR(group->alpha(), 0.625f, 1e-4);
    EXPECT_NEAR(tinted->color().g, 0.5f, 1e-4);
    Step(0.1);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{110, 20}));
    EXPECT_EQ(rect->sizeDelta(), (Vec2{300, 200}));
    EXPECT_EQ(image->color().a, 0);
    EXPECT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(group->alpha(), 0.25f);
    EXPECT_EQ(tinted->color(), (Color{1, 0, 0, 1}));

    Tweens::AnchorPos(rect, {0, 0}, 0.2f);
    // Both tweens write y in each frame, and the order of creation decides which one stays: x ends
    // at 0 from the first, y at 5 from the second.
    Tweens::AnchorPosY(rect, 5, 0.2f);  // the later tween writes last
    StepFrames(2, 0.1);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{0, 5}));
}

TEST_F(TweenUi, AFadeDiesWithItsGraphic) {
    auto* image = MakeRect("icon")->gameObject()->AddComponent<Image>();
    Tween fade = Tweens::Fade(image, 0, 0.5f).OnComplete(Note("complete"));
    Step(0.1);
    // Destroys the component alone, not its game object. The fade must end without reporting
    // completion.
    GameObject::Destroy(image);
    world->FlushDestroyed();
    Step(0.1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(events.empty());
}

}  // namespace
