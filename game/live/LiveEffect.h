#pragma once
// A live gift's full-screen effect on the popup layer, loaded for each effect and
// destroyed when it closes.
//   LiveEffect::Ins()->SetShow(giftId);
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

class LiveEffect : public UiScreen<LiveEffect> {
public:
    static constexpr const char* LoadPath = AssetsPath::LiveEffect;
    static constexpr UiLayer kLayer = UiLayer::Up;

    // Plays the effect of gift 0 to 4 ("Like", "Coffee", "Money", "Crown", "Rocket");
    // other ids show nothing.
    void SetShow(int giftId);
    void Hide() override;
};
