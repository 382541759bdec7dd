#pragma once
// The viewers' comment stream over a live show's race: a step every 5 s, rows rising and
// fading at the top. Hiding ends the stream.
//   SpeakToast::Ins()->SetShow();  ...  SpeakToast::Ins()->Hide();
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

class SpeakToast : public UiScreen<SpeakToast> {
public:
    static constexpr const char* LoadPath = AssetsPath::SpeakToast;
    static constexpr UiLayer kLayer = UiLayer::Up;

    void SetShow();
    void Hide() override;
};
