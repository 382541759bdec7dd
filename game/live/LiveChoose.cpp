/*
 * Lets the player back one of two contestants before the race. SetShow fills in the theme and both
 * dolls and plays the opening animation, whose end starts the countdown. A tap and an expired
 * countdown both arrive in Choose, which takes effect once per showing, marks the side and
 * schedules SlideDolls. When the dolls have moved, FinishChoice closes the screen and lets
 * LiveMain continue. Two timer ids carry the waiting, with 0 meaning that no timer is pending.
 */
#include "game/live/LiveChoose.h"

#include <charconv>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/data/GuideManager.h"
#include "game/doll/DollManager.h"
#include "game/doll/DollView.h"
#include "game/live/LiveLinks.h"
#include "game/live/LiveMain.h"
#include "game/live/LiveManager.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/time/Timer.h"

namespace {

// The guide continues, ends and is reported to analytics under this one number, so those calls
// have to keep using the same value.
constexpr int kGuideStep = 8;
constexpr float kGuideDelay = 3.f;

// Entry `index` of a '#' pair of the theme row; a short cell is logged and gives "".
std::string PairEntry(std::string_view cell, int index, const char* column, int rowId) {
    size_t start = 0;
    // Skips one '#' for each step of the index. For "a#b" and index 1 the hash is at 1, start
    // becomes 2 and the rest, "b", is returned; index 0 stops at the hash and gives "a". A cell
    // "a" has no entry 1.
    for (int i = 0; i < index; ++i) {
        const size_t hash = cell.find('#', start);
        if (hash == std::string_view::npos) {
            eng::Log::Error(eng::Format("[LiveChoose] liveTheme {0}: {1} \"{2}\" has no entry {3}",
                                        rowId, column, cell, index));
            return {};
        }
        start = hash + 1;
    }
    const size_t end = cell.find('#', start);
    return std::string(cell.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace

void LiveChoose::Init(eng::GameObject* root) {
    UiBase::Init(root);
    chooseBtn1 = At<eng::Button>("chooseBtn1");
    chooseBtn2 = At<eng::Button>("chooseBtn2");
    OnClick("chooseBtn1", &LiveChoose::OnChooseLeft);
    OnClick("chooseBtn2", &LiveChoose::OnChooseRight);
    for (const char* path : {"Eff_Left", "Eff_Select_Left", "Eff_Right", "Eff_Select_Right"})
        SetChildActive(path, false);
}

void LiveChoose::OnDestroy() {
    // Both timers go before the base tears the screen down, so neither a tick nor a slide stays
    // pending for it.
    StopCountdown();
    if (slideTimer_) Timer::ClearTimer(slideTimer_);
    slideTimer_ = 0;
    UiBase::OnDestroy();
}

void LiveChoose::SetShow(const liveThemeExcelItem& row) {
    Show();
    // The screen can be shown again, and a mark left from the last choice would make Choose ignore
    // every tap.
    chosen_ = false;
    StopCountdown();
    countdown = kCountdown;
    if (auto* text = At<eng::Text>("timeBan/Text")) text->SetText(std::to_string(countdown));

    const std::string title =
        eng::Localization::Translate(PairEntry(row.themeName, 1, "themeName", row.id));
    if (auto* text = At<eng::Text>("title_1/title (1)/Text2")) text->SetText(title);
    if (auto* text = At<eng::Text>("title_2/Text2")) text->SetText(title);

    auto peopleId = [&row](int index) {
        const std::string entry = PairEntry(row.outfitItem, index, "outfitItem", row.id);
        int id = 0;
        const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
        // The whole entry has to be a number: "12" passes, while "12x" stops before its end and an
        // empty entry fails to parse. Both of these are logged and give id 0.
        if (ec != std::errc() || end != entry.data() + entry.size()) {
            eng::Log::Error(eng::Format("[LiveChoose] liveTheme {0}: \"{1}\" is not a People id",
                                        row.id, entry));
            return 0;
        }
        return id;
    };
    leftDoll = CreateDoll("panel1", peopleId(0));
    rightDoll = CreateDoll("panel2", peopleId(1));

    SetChildActive("chooseBtn1", true);
    SetChildActive("chooseBtn2", true);
    // Init's switch-off covers only the first showing; after that, the last choice has left two of
    // these effects on.
    for (const char* path : {"Eff_Left", "Eff_Select_Left", "Eff_Right", "Eff_Select_Right"})
        SetChildActive(path, false);
    aniCall = Guard(&LiveChoose::StartCountdown);
    SetPanelAni("LiveChoose");
}

// Returns an empty pointer without a parent object or doll, so users of leftDoll and rightDoll
// test them first. A missing People row still gives a doll, idle but undressed.
std::shared_ptr<DollView> LiveChoose::CreateDoll(const std::string& parentPath, int peopleId) {
    eng::GameObject* parent = Child(parentPath);
    if (!parent) return {};
    DollManager* dolls = DollManager::Instance();
    std::shared_ptr<DollView> doll = dolls->CreateDollDress(parent->transform(), false);
    if (!doll) return {};
    const auto* people = GlobalExcelData::peopleData.get();
    const PeopleExcelItem* row = people ? people->GetPeopleExcelItem(peopleId) : nullptr;
    if (row)
        doll->WearOnForDress(row->InitialDressUp);
    else
        eng::Log::Error(
            eng::Format("[LiveChoose] no People row {0}; the doll wears nothing", peopleId));
    dolls->PlayAnimationIdle(doll.get());
    return doll;
}

void LiveChoose::StartCountdown() {
    // A tap during the opening animation has already chosen.
    if (chosen_) return;
    MusicManager::Instance()->PlaySound("pkCollision");
    LiveLinks::ContinueGuide(kGuideStep, kGuideDelay);
    // Clears an interval that may still run before its id is overwritten; otherwise two would tick
    // and one could no longer be stopped.
    StopCountdown();
    countdownTimer_ =
        Timer::SetInterval(1.f, Action::Lambda(Guard(&LiveChoose::CountdownTick)), false, 0);
}

void LiveChoose::CountdownTick() {
    --countdown;
    if (auto* text = At<eng::Text>("timeBan/Text")) text->SetText(std::to_string(countdown));
    // Starting from 8, the first tick shows 7 and the eighth shows 0, which then picks the left
    // side for the player.
    if (countdown > 0) return;
    OnChooseLeft();
}

void LiveChoose::OnChooseLeft() {
    Choose(1);
}

void LiveChoose::OnChooseRight() {
    Choose(2);
}

void LiveChoose::Choose(int side) {
    // The first choice wins. Later taps, on either button, and a late tick end here.
    if (chosen_) return;
    chosen_ = true;
    MusicManager::Instance()->PlaySound("choosepeople");
    AnalyticsController::AnalyticsActivity_start(kGuideStep);
    GuideManager::Instance()->OverGuideForStep(kGuideStep);
    if (LiveLinks::IsGuideShow()) LiveLinks::HideGuideMask();
    // Recorded before the stage takes over again; GiftEffectBan picks its trail and landing effect
    // by this value.
    LiveManager::Instance()->liveChoose = side;
    const bool left = side == 1;
    SetChildActive(left ? "Eff_Left" : "Eff_Right", true);
    SetChildActive(left ? "Eff_Select_Left" : "Eff_Select_Right", true);
    SetChildActive("chooseBtn1", false);
    SetChildActive("chooseBtn2", false);
    if (DollView* doll = (left ? leftDoll : rightDoll).get())
        doll->SetScale(kChosenScale, true, kScaleTime);
    // When the countdown itself made the choice, this clears the interval from inside its own
    // tick.
    StopCountdown();
    if (slideTimer_) Timer::ClearTimer(slideTimer_);
    slideTimer_ = Timer::SetTimeout(kSlideDelay, Action::Lambda(Guard(&LiveChoose::SlideDolls)));
}

void LiveChoose::SlideDolls() {
    // This timeout has fired, so its id is forgotten and not cleared again later.
    slideTimer_ = 0;
    if (DollView* doll = leftDoll.get()) doll->SetPosition(kLeftSlide, true, kSlideTime);
    // Both dolls move for the same 0.3 seconds, so one callback, on the right doll, is enough to
    // end the choice. About 1.3 seconds pass between choosing and closing.
    if (DollView* doll = rightDoll.get()) {
        doll->SetPosition(kRightSlide, true, kSlideTime, 0, Guard(&LiveChoose::FinishChoice));
    } else {
        // No right doll to wait for: hand over when it would have arrived.
        slideTimer_ =
            Timer::SetTimeout(kSlideTime, Action::Lambda(Guard(&LiveChoose::FinishChoice)));
    }
}

void LiveChoose::FinishChoice() {
    slideTimer_ = 0;
    // Hide also clears whatever timer is left, so nothing of the choice is pending when the stage
    // continues.
    Hide();
    // The stage closes the choice when it goes, so a live choice always has its stage.
    if (LiveMain* stage = LiveMain::Live()) stage->ContinueChoose();
}

void LiveChoose::StopCountdown() {
    if (countdownTimer_) Timer::ClearTimer(countdownTimer_);
    countdownTimer_ = 0;
}

void LiveChoose::Hide() {
    StopCountdown();
    if (slideTimer_) Timer::ClearTimer(slideTimer_);
    slideTimer_ = 0;
    UiScreen<LiveChoose>::Hide();
}
