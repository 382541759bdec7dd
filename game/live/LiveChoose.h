#pragma once
// The contestant choice before a live show's race: both dolls, an eight-second countdown
// (the left one when it runs out), and the slide back into the stage.
//   LiveChoose::Ins()->SetShow(*row);
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

class DollView;
namespace eng {
class Button;
class Transform;
}  // namespace eng
struct liveThemeExcelItem;

class LiveChoose : public UiScreen<LiveChoose> {
public:
    static constexpr const char* LoadPath = AssetsPath::LiveChoose;
    static constexpr UiLayer kLayer = UiLayer::Up;
    static constexpr int kCountdown = 8;
    static constexpr float kChosenScale = 1.1f;
    static constexpr float kScaleTime = 0.2f;
    static constexpr float kSlideDelay = 1.f;  // from the choice to the slide
    static constexpr float kSlideTime = 0.3f;
    static constexpr eng::Vec3 kLeftSlide{29, 18, 0};
    static constexpr eng::Vec3 kRightSlide{-29, 18, 0};

    // The left contestant's button (the tutorial's choice step points at it).
    eng::Handle<eng::Button> chooseBtn1;
    eng::Handle<eng::Button> chooseBtn2;
    int countdown = kCountdown;
    // Left first.
    std::shared_ptr<DollView> leftDoll, rightDoll;

    void Init(eng::GameObject* root) override;
    void OnDestroy() override;
    void SetShow(const liveThemeExcelItem& row);
    // Once the panel animation has ended: the tutorial's hand and the one-second tick.
    void StartCountdown();
    void CountdownTick();
    void OnChooseLeft();
    void OnChooseRight();
    void SlideDolls();
    // Closes the choice and hands over to the stage.
    void FinishChoice();
    // Stops the countdown and the pending slide, then closes.
    void Hide() override;

    bool IsCountingDown() const { return countdownTimer_ != 0; }

private:
    void Choose(int side);
    std::shared_ptr<DollView> CreateDoll(const std::string& parentPath, int peopleId);
    void StopCountdown();

    int countdownTimer_ = 0;
    int slideTimer_ = 0;
    bool chosen_ = false;
};
