#pragma once
// The contestant choice before a live show's race: both dolls, an eight-second countdown
// (the left one when it runs out), and the slide back into the stage.
//   LiveChoose::Ins()->SetShow(*row);
#include "engine/core/Object.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

namespace eng {
class Button;
}  // namespace eng
struct liveThemeExcelItem;

class LiveChoose : public UiScreen<LiveChoose> {
public:
    static constexpr const char* LoadPath = AssetsPath::LiveChoose;
    static constexpr UiLayer kLayer = UiLayer::Up;

    // The left contestant's button (the tutorial's choice step points at it).
    eng::Handle<eng::Button> chooseBtn1;
    eng::Handle<eng::Button> chooseBtn2;
    int countdown = 8;

    void SetShow(const liveThemeExcelItem& row);
    void Hide() override;
};
