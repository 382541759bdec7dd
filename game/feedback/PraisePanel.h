#pragma once
// The rate-us popup: five stars; four or five open the store page and pay the rate-us
// reward, fewer (or none tapped) open the feedback form. It counts as shown as soon as it
// opens, so it never comes back, whatever the player does in it.
#include <string>

#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

namespace eng {
class Transform;
}

class PraisePanel : public UiScreen<PraisePanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::PraisePanel;
    static constexpr UiLayer kLayer = UiLayer::Up;

    // The chosen star, 0-based; 0 until a star is tapped.
    int mCurStarNum = 0;

    void Init(eng::GameObject* root) override;
    void SetShow();
    void OnStarClick(eng::Transform* star);
    void OnSubmitClick();
};
