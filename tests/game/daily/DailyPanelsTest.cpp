// The sign-in and task popups on the packed templates: the calendar cards by day, claims
// and make-ups, the task rows' claim and Go, and the all-tasks bonus.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/daily/SignPanel.h"
#include "game/daily/TaskPanel.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/GameStatistical.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SignInDataManager.h"
#include "game/dress/DressManager.h"
#include "game/events/EventCenter.h"
#include "game/home/HomeNav.h"
#include "game/home/MainPanel.h"
#include "game/reward/RewardPanel.h"
#include "game/tables/GlobalExcelData.h"
#include "game/util/Delegate.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

using Task = SignInDataManager::TaskData;

// Runs the sign-in and task popups through clicks at their objects' positions and checks the save
// record, the stored save text, the diamonds and which children show. The constructor sets the
// clock, loads the tables, writes a known first login date and balance, and swaps the navigation
// openers for recorders that append to calls. A test sets the date or the tasks first, then opens
// a panel, since opening reads the day's state, then taps by path. The managers are singletons, so
// the panels and the test work on one shared record.
class DailyPanelsTest : public testsupport::FrameSceneTest {
protected:
    DailyPanelsTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        SetUtc(2024, 3, 1, 10);
        PersistentDataManager::Instance()->Init();
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        DressManager::Instance()->Init();
        // The manager measures the canvas; reward requests are refused in the first seconds.
        StepFrames(150);
        // Card numbers count days from this date: card 1 falls on 2 March, card 4 on 5 March.
        record().signInFirstLoginDate = "2024-03-01";
        CurrencyData::Instance()->Set(CurrencyType::Diamond, 100);
        // With the key gone, Stored() returns "" until the code under test saves, so any text
        // found there comes from the action being tested.
        world->prefs().DeleteKey(PersistentDataManager::kPrefsKey);
        // The callback argument is dropped, so nothing that waits for the dress panel to finish
        // runs here.
        HomeNav::OpenDressPanel.Install([this](int mode, std::function<void()>) {
            calls.push_back("dress " + std::to_string(mode));
        });
        // Popup requests are swallowed and not recorded, so they never show up in a comparison
        // with calls.
        CommonLinks::popupOpener.Install([](const CommonData::PopupRequest&) {});
        HomeNav::OpenPKChoose.Install([this] { calls.push_back("pk"); });
        HomeNav::OpenLiveShow.Install(
            [this](int stage) { calls.push_back("live " + std::to_string(stage)); });
        HomeNav::OpenCollectPanel.Install([this] { calls.push_back("collect"); });
        HomeNav::OpenPKEvents.Install([this] { calls.push_back("events"); });
        HomeNav::OpenMomentsPanel.Install([this](int tab, bool animated) {
            calls.push_back("moments " + std::to_string(tab) + (animated ? " animated" : ""));
        });
        EventCenter::AddListener(FunctionType::UpdateRedDot, redDot);
    }
    // redDot captures this, so a listener left behind would call into a destroyed fixture. Removal
    // takes the same Action that was added.
    ~DailyPanelsTest() override { EventCenter::RemoveListener(FunctionType::UpdateRedDot, redDot); }

    void SetUtc(int year, int month, int day, int hour = 0) {
        eng::DateTime t(year, month, day, hour, 0, 0, eng::DateTimeKind::Utc);
        // Ticks are a tenth of a microsecond, hence the division by 10.
        wall().SetUtcMicros((t - eng::DateTime::UnixEpoch()).Ticks() / 10);
    }
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }
    static GameStatistical& Stats() { return *record().gameStatistical; }
    std::string Stored() { return world->prefs().GetString(PersistentDataManager::kPrefsKey, ""); }

    // Today's tasks as (id, value, target, claimed).
    void SetTasks(const std::vector<Task>& list) {
        // Runs before the list is touched, because the next line dereferences rewardTaskData and
        // its list. The list is then refilled in place, so the record keeps the same list object.
        SignInDataManager::Instance()->InitDailyTasks();
        auto& tasks = *record().rewardTaskData->taskDataList;
        tasks.clear();
        for (const Task& t : list) tasks.push_back(std::make_shared<Task>(t));
    }

    template <class P>
    P* Open() {
        P* panel = P::Ins();
        panel->SetShow();
        // Gives the opening time to finish before positions and visibility are read.
        StepFrames(30);
        return panel;
    }
    template <class P>
    eng::GameObject* At(const std::string& path) {
        // The path is relative to the panel's root object and the panel must be open. A path that
        // isn't found gives null.
        eng::Transform* t = P::Live()->_obj->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    eng::GameObject* Sign(const std::string& path) { return At<SignPanel>(path); }
    // A missing path counts as hidden, and so does an active child under an inactive parent.
    bool Visible(const std::string& path) {
        eng::GameObject* go = Sign(path);
        return go && go->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        return Sign(path)->GetComponent<eng::Text>()->text();
    }
    // Clicks through the event system at the object's position instead of calling a handler, so
    // the button's wiring is tested too. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    void TapObject(eng::GameObject* go) {
        ASSERT_TRUE(go);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name();
        eng::Vec3 p = go->transform()->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step();
    }
    void Tap(const std::string& path) { TapObject(Sign(path)); }
    // Returns a copy, so a list taken before a tap doesn't change with the record.
    static std::vector<int> Claimed() { return *record().signInClaimedIndices; }

    std::vector<std::string> calls;
    int redDotCount = 0;
    Action redDot = Action::Lambda([this] { ++redDotCount; });
};

// Which of a card's three children show: "btn", "videoBtn", "check", or "" for none.
TEST_F(DailyPanelsTest, CardsFollowTheirDayState) {
    struct Case {
        int date;  // March
        std::vector<int> claimed;
        std::vector<std::string> cards;  // days 1, 4, 6, 9
        std::string countdown;
        float bar;
    };
    // With n days since 1 March, card n shows "btn", an earlier unclaimed card "videoBtn", a
    // claimed one "check" and a later one nothing. On 10 March n is 9: card 9 has "btn", card 6
    // "videoBtn". The bar is (n + 1) / 10, and the countdown runs to 11 March 00:00, so 6 March
    // 10:00 leaves 4d 14h.
    const std::vector<Case> cases = {
        {1, {}, {"", "", "", ""}, "9d 14h", 0.1f},
        {2, {}, {"btn", "", "", ""}, "8d 14h", 0.2f},
        {6, {1}, {"check", "videoBtn", "", ""}, "4d 14h", 0.6f},
        {10, {4}, {"videoBtn", "check", "videoBtn", "btn"}, "0d 14h", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("March " + std::to_string(c.date));
        SetUtc(2024, 3, c.date, 10);
        *record().signInClaimedIndices = c.claimed;
        Open<SignPanel>();
        const char* days[] = {"day1", "day4", "day6", "day9"};
        for (int i = 0; i < 4; ++i) {
            const std::string card = std::string("signPanel/") + days[i] + "/";
            // At most one child may show. An expected "" matches none of the names, so all three
            // must then be hidden.
            for (const char* child : {"btn", "videoBtn", "check"})
                EXPECT_EQ(Visible(card + child), c.cards[static_cast<size_t>(i)] == child)
                    << card << child;
        }
        EXPECT_EQ(TextAt("timeBan/Text"), c.countdown);
        EXPECT_FLOAT_EQ(Sign("signBan/slider")->GetComponent<eng::Image>()->fillAmount(), c.bar);
        // Closed so that the next case opens the panel afresh under its own date.
        SignPanel::Live()->Hide();
        Step();
    }
}

TEST_F(DailyPanelsTest, ClaimingTodayGrantsThePieceSavesAndRaisesTheDot) {
    // One day after the first login, so card 1 is today's and has the plain button.
    SetUtc(2024, 3, 2, 10);
    Open<SignPanel>();
    // The picture is matched by the piece id inside the sprite's name.
    EXPECT_NE(Sign("signPanel/day1/spr")->GetComponent<eng::Image>()->sprite()->name.find("100208"),
              std::string::npos);
    Tap("signPanel/day1/btn");
    EXPECT_EQ(Claimed(), std::vector<int>{1});
    EXPECT_TRUE(DressManager::Instance()->IsUnlockDress(100208));
    EXPECT_TRUE(RewardPanel::Live());
    EXPECT_NE(Stored().find("\"signInClaimedIndices\":[1]"), std::string::npos);
    EXPECT_EQ(redDotCount, 1);
    EXPECT_TRUE(Visible("signPanel/day1/check"));
    EXPECT_FALSE(Visible("signPanel/day1/btn"));
}

TEST_F(DailyPanelsTest, AMakeUpAfterTheAdvertGrantsAndSavesWithoutTheDot) {
    // Five days after the first login, so card 4 is one day late and can only be made up.
    SetUtc(2024, 3, 6, 10);
    Open<SignPanel>();
    Tap("signPanel/day4/videoBtn");
    StepFrames(3);  // the reward answer arrives on the main thread
    EXPECT_EQ(Claimed(), std::vector<int>{4});
    EXPECT_TRUE(DressManager::Instance()->IsUnlockDress(100308));
    EXPECT_TRUE(RewardPanel::Live());
    EXPECT_NE(Stored().find("\"signInClaimedIndices\":[4]"), std::string::npos);
    EXPECT_EQ(redDotCount, 0);
    EXPECT_TRUE(Visible("signPanel/day4/check"));
    // One advert makes up one card: card 1, also missed, still offers its own.
    EXPECT_TRUE(Visible("signPanel/day1/videoBtn"));
}

TEST_F(DailyPanelsTest, GoLeavesForTheFeatureOfTheTaskType) {
    // Row 10 has a kind no feature advances.
    auto table = std::make_shared<DailyTaskExcelData>();
    // The rows are copied into a new table, so the added row doesn't alter the loaded one. Init
    // comes after the last push_back so that it sees row 10.
    table->items = GlobalExcelData::dailyTaskData->items;
    DailyTaskExcelItem odd = table->items.front();
    odd.id = 10;
    odd.TaskType = 10;
    table->items.push_back(odd);
    table->Init();
    GlobalExcelData::dailyTaskData = table;
    // A recognisable stage number, which must come back as "live 7" for types 3 and 6.
    record().liveStageId = 7;
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "dress 0"}, {2, "pk"},     {3, "live 7"},    {4, "collect"},   {5, "dress 0"},
        {6, "live 7"},  {7, "events"}, {8, "moments 0"}, {9, "moments 0"}, {10, ""},
    };
    for (const auto& [type, opened] : cases) {
        SCOPED_TRACE("type " + std::to_string(type));
        calls.clear();
        // One task at 0 of 5 is unfinished, so its button means Go and not claim. The type doubles
        // as the task's table id.
        SetTasks({{type, 0, 5, false}});
        // Home is open beforehand so that the test can tell whether Go closed it.
        MainPanel::Ins()->SetShow();
        Step();
        Open<SignPanel>();
        Tap("taskPanel/panel/task0/btn1");
        StepFrames(120);  // the curtain comes down before the live show
        EXPECT_FALSE(SignPanel::Live());
        // Home stays only when nothing opened.
        EXPECT_EQ(MainPanel::Live() != nullptr, opened.empty());
        // Comparing the whole list also catches a second opener or the same one called twice.
        EXPECT_EQ(calls,
                  opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{opened});
        // Type 10 leaves home open, and a failed check may leave the popup open; both are closed
        // so the next case starts from the same state.
        if (SignPanel::Live()) SignPanel::Live()->Hide();
        if (MainPanel::Live()) MainPanel::Live()->Hide();
        Step();
    }
}

TEST_F(DailyPanelsTest, ATaskClaimPaysWithoutSavingAndLeavesTheBonusCount) {
    SetTasks({{1, 0, 2, false}, {2, 0, 3, false}, {3, 0, 100, false}});
    // The opening reads progress from the day's counters.
    Stats().rentalDressCount = 2;
    Stats().pkWinCount = 1;
    Open<SignPanel>();
    const std::string row = "taskPanel/panel/task0/";
    EXPECT_TRUE(Visible(row + "check"));
    EXPECT_FALSE(Visible(row + "btn1/Image"));
    EXPECT_EQ(TextAt(row + "slider/Text"), "2/2");
    EXPECT_EQ(TextAt(row + "Text"), "Rent 2 pieces for 12 hours");
    EXPECT_EQ(TextAt("taskPanel/rewardBan/slider/Text"), "1/3");
    EXPECT_TRUE(Visible("taskPanel/panel/task1/btn1/Image"));
    Tap(row + "btn1");
    // The 100 diamonds from the constructor plus 20 for this task.
    EXPECT_EQ(CurrencyData::Instance()->Get(CurrencyType::Diamond), 120);
    EXPECT_TRUE(RewardPanel::Live());
    EXPECT_TRUE(Visible(row + "over"));
    EXPECT_FALSE(Visible(row + "btn1"));
    EXPECT_EQ(redDotCount, 1);
    // Still empty, so the claim changed the record in memory without writing the save.
    EXPECT_EQ(Stored(), "");
    // The task counted from the moment it was done, so claiming it doesn't move the bar.
    EXPECT_EQ(TextAt("taskPanel/rewardBan/slider/Text"), "1/3");
    EXPECT_FALSE(Visible("taskPanel/rewardBan/check"));
}

TEST_F(DailyPanelsTest, TheBonusCountsClaimedTasksAndPaysOnce) {
    // Tasks 1 and 2 are already claimed. Task 8 is stored as 0 of 1 and is completed by the
    // counter below, so the bar reads 3/3 with one task still unclaimed.
    SetTasks({{1, 2, 2, true}, {2, 3, 3, true}, {8, 0, 1, false}});
    Stats().momentsCutCount = 1;
    auto* panel = Open<TaskPanel>();
    auto text = [&](const std::string& path) {
        return At<TaskPanel>(path)->GetComponent<eng::Text>()->text();
    };
    auto shown = [&](const std::string& path) { return At<TaskPanel>(path)->activeInHierarchy(); };
    EXPECT_EQ(text("taskPanel/rewardBan/slider/Text"), "3/3");
    EXPECT_EQ(text("taskPanel/rewardBan/ban/Text"), "100");
    EXPECT_TRUE(shown("taskPanel/rewardBan/check"));
    EXPECT_FALSE(shown("taskPanel/rewardBan/over"));
    // Tap looks up paths in the sign-in popup, so the click on this panel is made by hand.
    eng::Vec3 p = At<TaskPanel>("taskPanel/rewardBan/check")->transform()->position();
    eng::EventSystem::current()->Click({p.x, p.y});
    Step();
    // 100 to start with plus the bonus of 100; the unclaimed task 8 adds nothing.
    EXPECT_EQ(CurrencyData::Instance()->Get(CurrencyType::Diamond), 200);
    EXPECT_TRUE(SignInDataManager::Instance()->IsAllTasksRewarded());
    EXPECT_TRUE(shown("taskPanel/rewardBan/over"));
    EXPECT_FALSE(shown("taskPanel/rewardBan/check"));
    // Unlike a single task's claim, the bonus is written to the save at once.
    EXPECT_NE(Stored().find("\"rewardType\":1"), std::string::npos);
    // A second claim (a stale tap) pays nothing.
    panel->ClaimDailyRewards();
    EXPECT_EQ(CurrencyData::Instance()->Get(CurrencyType::Diamond), 200);
}

TEST_F(DailyPanelsTest, TheSignInPopupPaysTheBonusToo) {
    SetTasks({{1, 2, 2, true}, {2, 3, 3, true}, {8, 0, 1, false}});
    Stats().momentsCutCount = 1;
    Open<SignPanel>();
    // The sign-in popup holds its own task section under the same paths, so Tap reaches it
    // directly.
    Tap("taskPanel/rewardBan/check");
    EXPECT_EQ(CurrencyData::Instance()->Get(CurrencyType::Diamond), 200);
    EXPECT_TRUE(Visible("taskPanel/rewardBan/over"));
    EXPECT_FALSE(Visible("taskPanel/rewardBan/check"));
}

// Mended: a list of fewer than four pieces leaves the last cards their template picture; a
// card without a piece is still taken, with nothing granted or shown.
TEST_F(DailyPanelsTest, ACardPastAShortPieceListKeepsItsPictureAndIsStillTaken) {
    auto globals = std::make_shared<GlobalsExcelData>();
    // Copied so that shortening the piece list leaves the loaded table's rows as they were.
    globals->items = GlobalExcelData::globalExcelData->items;
    for (GlobalsExcelItem& row : globals->items)
        if (row.ID == SignInDataManager::kSignInRewardsKey) row.param2 = "100208#100308";
    globals->Init();
    GlobalExcelData::globalExcelData = globals;
    // Six days after the first login, so card 6 is today's.
    SetUtc(2024, 3, 7, 10);
    SignPanel* panel = Open<SignPanel>();
    ASSERT_EQ(panel->signItems.size(), 4u);
    // Index 2 is card 6, the third of cards 1, 4, 6 and 9. The list has two pieces, so this card
    // gets id 0, meaning no piece.
    EXPECT_EQ(panel->signItems[2]->dressId(), 0);
    EXPECT_EQ(Sign("signPanel/day6/spr")->GetComponent<eng::Image>()->sprite()->name, "gift");
    EXPECT_NE(Sign("signPanel/day4/spr")->GetComponent<eng::Image>()->sprite()->name, "gift");
    Tap("signPanel/day6/btn");
    EXPECT_EQ(Claimed(), std::vector<int>{6});
    EXPECT_FALSE(RewardPanel::Live());
    EXPECT_TRUE(Visible("signPanel/day6/check"));
    EXPECT_NE(Stored().find("\"signInClaimedIndices\":[6]"), std::string::npos);
}

}  // namespace
