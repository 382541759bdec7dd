#pragma once
// A live gift's full-screen effect on the popup layer, loaded for each effect and
// destroyed when it closes.
//   LiveEffect::Ins()->SetShow(giftId);
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

namespace eng {
class Animator;
}  // namespace eng

class LiveEffect : public UiScreen<LiveEffect> {
public:
    static constexpr const char* LoadPath = AssetsPath::LiveEffect;
    static constexpr UiLayer kLayer = UiLayer::Up;
    static constexpr int kEffectCount = 5;
    // By gift id: the animator's object and the state it plays.
    static constexpr std::array<const char*, kEffectCount> kAnimators = {
        "Effect_Like", "Effect_Coffee", "Effect_Money", "Effect_Crown", "Effect_Rocket"};
    static constexpr std::array<const char*, kEffectCount> kStates = {"Like", "Coffee", "Money",
                                                                      "Crown", "Rocket"};

    std::array<eng::Handle<eng::Animator>, kEffectCount> effects;

    void Init(eng::GameObject* root) override;
    // Plays the effect of gift 0 to 4 ("Like", "Coffee", "Money", "Crown", "Rocket");
    // other ids show nothing.
    void SetShow(int giftId);
    void Hide() override;
};

// On each effect's animator object: the effect's last event closes it by name.
class LiveEffectItem : public eng::Script {
public:
    // Frees the stage's banner (when a stage is up) and closes the effect.
    void CloseEffect();
    const char* ClassName() const override { return "LiveEffectItem"; }
    static void Register();
};
