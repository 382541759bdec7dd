#pragma once
// A live show's result over the stage: win or loss, the base reward and a win's gift
// bonus, and the two claims (home, or the next show).
//   LiveEnd::Ins()->SetShow(0, themeId);
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

class LiveEnd : public UiScreen<LiveEnd> {
public:
    static constexpr const char* LoadPath = AssetsPath::LiveEnd;
    static constexpr UiLayer kLayer = UiLayer::Up;

    // The first argument is not read.
    void SetShow(float unused, int themeId);
    void Hide() override;
};
