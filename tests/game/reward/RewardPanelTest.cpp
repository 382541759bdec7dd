// The reward popup in its three modes and the currency counter, on the packed templates.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Presenter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SaveRecordAnalyticsData.h"
#include "game/events/EventCenter.h"
#include "game/fly/ClickPar.h"
#include "game/resources/EaseUse.h"
#include "game/reward/CoinItem.h"
#include "game/reward/RewardPanel.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

using Args = std::vector<std::any>;

// Runs the popup in a scene stepped frame by frame, with known balances and a recorder in place of
// the real popup opener.
class RewardPanelTest : public testsupport::FrameSceneTest {
protected:
    RewardPanelTest() {
        // The resource root comes first, because the tables and the popup's templates are read
        // from it.
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        world->resources().AddText(GameServicesManager::kSettingsName, "{}");
        GlobalExcelData::LoadConfigDataTable();
        AnalyticsController::SetGameData(std::make_shared<SaveRecordAnalyticsData>());
        PersistentDataManager::Instance()->Data();
        // The balances the tests count from: 100 diamonds and 5 trophies. Expected totals such as
        // 220 or 35 are these plus the reward.
        CurrencyData::Instance()->Set(CurrencyType::Diamond, 100);
        CurrencyData::Instance()->Set(CurrencyType::Trophy, 5);
        // Opens nothing and just notes the slot that was asked for, so a test can tell whether the
        // queue went on after a close.
        CommonLinks::popupOpener.Install(
            [this](const CommonData::PopupRequest& r) { opened.push_back(r.slot); });
    }

    // Opens the popup in one of its modes: 1 for the VIP reward, 2 for a ranking reward, 3 for the
    // item list. Mode 3 may close again within this call when its lists are missing, so tests look
    // at RewardPanel::Live(), which is null once the popup has closed, and not at the returned
    // pointer.
    RewardPanel* Show(int mode, CommonData::PopupArgs args) {
        RewardPanel* panel = RewardPanel::Ins();
        panel->SetShow(mode, args);
        return panel;
    }
    // Looks a path up below the root of the open popup and gives null when there is no such child.
    // The popup must be open, since Live() is used without a check; the helpers below also need
    // the path to exist.
    eng::GameObject* Find(const std::string& path) {
        eng::Transform* t = RewardPanel::Live()->_obj->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Takes the parents into account, so an element in a hidden section counts as hidden.
    bool Active(const std::string& path) { return Find(path)->activeInHierarchy(); }
    std::string TextAt(const std::string& path) {
        return Find(path)->GetComponent<eng::Text>()->text();
    }
    // An image without a sprite gives an empty name, so comparisons fail with a readable message
    // and no null is followed.
    std::string SpriteAt(const std::string& path) {
        auto* image = Find(path)->GetComponent<eng::Image>();
        return image->sprite() ? image->sprite()->name : "";
    }
    // Lets 30 frames pass and only then reads the position, so the click lands where the button
    // stands at that moment. It goes through the event system like a real tap, which means
    // something lying over the button can catch it. One more frame runs afterwards.
    void Tap(const std::string& path) {
        StepFrames(30);
        eng::Vec3 p = Find(path)->transform()->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step();
    }
    bool Saved() { return !EaseUse::GetPrefsData("PersistentData", "").empty(); }
    // The queue may go on: a popup waits in slot 7.
    void FileNextPopup() {
        CommonData::Instance()->AddPanel(7, CommonData::kSuitPopupPath, std::nullopt);
        CommonData::Instance()->isContinueShow = true;
    }
    // Reads the blocker's own flag, whatever the state of the canvas above it.
    bool BlockerOn() {
        return eng::GameObject::Find("LoadCanvas")
            ->transform()
            ->Find("NoMask")
            ->gameObject()
            ->activeSelf();
    }

    // Slots passed to the popup opener, in the order they were requested.
    std::vector<int> opened;
};

// A coat of slot 6 ("coat"), shown by its own picture.
constexpr int kPiece = 100605;

TEST_F(RewardPanelTest, TheItemListShowsWhatWasGrantedAndCreditsNothing) {
    // The two lists run side by side. For the dress kind the second list holds the id of the
    // piece, for a currency it holds the amount, so this shows one coat and 50 diamonds. The last
    // entry names the source.
    Show(3, Args{std::vector<int>{RewardPanel::kDressKind, 1001}, std::vector<int>{kPiece, 50},
                 std::string("exchange")});
    EXPECT_TRUE(Active("middle/rewardBan"));
    EXPECT_FALSE(Active("middle/rankBan"));
    EXPECT_FALSE(Active("middle/vipBan"));
    EXPECT_FALSE(Active("up/Trophy"));
    EXPECT_FALSE(Active("up/Diamond"));
    EXPECT_EQ(RewardPanel::Live()->source, "exchange");

    eng::Transform* content = Find("middle/rewardBan/Scroll/Viewport/Content")->transform();
    ASSERT_EQ(content->childCount(), 2);
    eng::GameObject* dress = content->GetChild(0)->gameObject();
    eng::GameObject* diamonds = content->GetChild(1)->gameObject();
    auto child = [](eng::GameObject* cell, const char* path) {
        return cell->transform()->Find(path)->gameObject();
    };
    // A dress cell shows the piece's picture and hides the amount box; the currency cell further
    // down does the reverse.
    EXPECT_TRUE(child(dress, "dress")->activeSelf());
    EXPECT_FALSE(child(dress, "ban")->activeSelf());
    EXPECT_FALSE(child(dress, "LiveEnd_Light")->activeSelf());
    auto* piece = child(dress, "Image")->GetComponent<eng::Image>();
    ASSERT_TRUE(piece->sprite());
    EXPECT_EQ(piece->sprite()->name, std::to_string(kPiece));
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 1.f);

    EXPECT_FALSE(child(diamonds, "dress")->activeSelf());
    EXPECT_TRUE(child(diamonds, "ban")->activeSelf());
    auto* gem = child(diamonds, "Image")->GetComponent<eng::Image>();
    EXPECT_EQ(gem->sprite()->name, "1001");
    // Currency icons are drawn at 1.2 times their size, while dress pictures stay at 1.
    EXPECT_FLOAT_EQ(gem->transform()->localScale().x, 1.2f);
    EXPECT_EQ(child(diamonds, "ban/Text")->GetComponent<eng::Text>()->text(), "50");

    int refreshed = 0;
    // One action listens to both events, so the total of 2 after the close stands for the two
    // counters together.
    auto count = Action::Lambda([&] { ++refreshed; });
    EventCenter::AddListener(FunctionType::UpdateDiamond, count);
    EventCenter::AddListener(FunctionType::UpdateTrophy, count);
    FileNextPopup();
    Tap("middle/rewardBan/closeBtn");
    // The action refers to a local variable, so it has to be taken off the event centre before the
    // test ends.
    EventCenter::RemoveListener(FunctionType::UpdateDiamond, count);
    EventCenter::RemoveListener(FunctionType::UpdateTrophy, count);
    EXPECT_FALSE(RewardPanel::Live());
    EXPECT_TRUE(Saved());
    EXPECT_EQ(refreshed, 2);
    // The list showed 50 diamonds, yet the balance is still 100: mode 3 only displays what was
    // granted elsewhere, and adding it here would pay twice.
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 100);
    EXPECT_TRUE(opened.empty());  // the queue does not go on from the item list
}

TEST_F(RewardPanelTest, AnItemListWithoutItsListsClosesAtOnce) {
    // No list at all, an empty one, and kinds without amounts.
    const std::vector<CommonData::PopupArgs> cases = {std::nullopt, Args{},
                                                      Args{std::vector<int>{1001}}};
    for (const auto& args : cases) {
        testsupport::LogCapture capture;
        // Blanks the stored data, so that Saved() proves this very case wrote it and not the one
        // before.
        EaseUse::SetPrefsData("PersistentData", "");
        Show(3, args);
        EXPECT_TRUE(capture.ContainsExact(eng::LogLevel::Error, RewardPanel::kArgsError));
        EXPECT_FALSE(RewardPanel::Live());
        EXPECT_TRUE(Saved());
        Step();
    }
}

// A cell for every kind that has an amount; only a missing amount is worth a warning.
TEST_F(RewardPanelTest, TheItemListShowsTheCellsThatHaveAnAmount) {
    struct Case {
        std::vector<int> kinds, amounts;
        int cells;
        int warnings;
    };
    // The number of cells is the shorter of the two lengths. Three kinds with one amount give one
    // cell and a warning; one kind with three amounts gives one cell and the surplus amounts are
    // passed over silently.
    const Case cases[] = {{{1001, 1001, 1001}, {20}, 1, 1},
                          {{1001, 1001}, {20, 30}, 2, 0},
                          {{1001}, {20, 30, 40}, 1, 0}};
    for (const Case& c : cases) {
        testsupport::LogCapture capture;
        Show(3, Args{c.kinds, c.amounts});
        EXPECT_EQ(Find("middle/rewardBan/Scroll/Viewport/Content")->transform()->childCount(),
                  c.cells);
        EXPECT_EQ(capture.Count(eng::LogLevel::Warning), c.warnings) << c.kinds.size();
        if (c.warnings) {
            // The two kinds left without an amount share a single warning that sums up the whole
            // list.
            EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "has no amount; 1 of 3 shown"));
        }
        EXPECT_EQ(capture.Count(eng::LogLevel::Error), 0);
        RewardPanel::Live()->Hide();
        Step();
    }
}

// A caller may leave off the tail of the list: what is missing counts as none.
TEST_F(RewardPanelTest, AShortRankingListLeavesTheRestAtNone) {
    // The braces make a list with the single entry 4, not a list of four empty entries.
    Show(2, Args{4});
    // The first entry is the trophies and goes to Text2; the second is the diamonds and goes to
    // Text1.
    EXPECT_EQ(TextAt("middle/rankBan/Text2"), "4");
    EXPECT_EQ(TextAt("middle/rankBan/Text1"), "0");
    EXPECT_EQ(RewardPanel::Live()->diamonds, 0);
    EXPECT_EQ(RewardPanel::Live()->eventType, 0);
    EXPECT_FALSE(RewardPanel::Live()->source);
    RewardPanel::Live()->Hide();
    Step();
    // A phase that is not a number is none either.
    Show(2, Args{4, 120, std::vector<int>{}, std::string("ranking"), std::string("1")});
    EXPECT_EQ(RewardPanel::Live()->eventType, 0);
}

TEST_F(RewardPanelTest, ARankingRewardShowsTheBoardsOfItsPhase) {
    struct Case {
        int eventType;
        std::vector<std::string> images;
    };
    // Phases 1 and 2 have two boards each; phase 7 none.
    const std::vector<Case> cases = {
        {1, {"11", "12", "11"}}, {2, {"13", "14", "13"}}, {7, {"11", "12", "11"}}};
    for (const Case& c : cases) {
        // The entries are trophies, diamonds, board ids, source and phase, in that order.
        Show(2, Args{4, 120, std::vector<int>{11}, std::string("ranking"), c.eventType});
        EXPECT_TRUE(Active("middle/rankBan"));
        EXPECT_FALSE(Active("middle/rewardBan"));
        EXPECT_EQ(TextAt("middle/rankBan/Text1"), "120");
        EXPECT_EQ(TextAt("middle/rankBan/Text2"), "4");
        EXPECT_EQ(RewardPanel::Live()->rankIds, std::vector<int>{11});
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        EXPECT_EQ((std::vector<std::string>{SpriteAt("middle/rankBan/Image1"),
                                            SpriteAt("middle/rankBan/Image2"),
                                            SpriteAt("middle/rankBan/Image3")}),
                  c.images)
            << "phase " << c.eventType;
        RewardPanel::Live()->Hide();
        Step();
    }
}

TEST_F(RewardPanelTest, ARankingRewardFliesItsDiamondsInAndLeavesTheVipRewardToCome) {
    Show(2, Args{0, 120, std::vector<int>{11}, std::string("ranking"), 1});
    FileNextPopup();
    Tap("middle/rankBan/closeBtn");
    // No trophies won: only the diamonds fly.
    ASSERT_TRUE(ClickPar::Ins());
    // One flight is under way, for the diamonds; a reward of 0 trophies must not start another.
    EXPECT_EQ(ClickPar::Ins()->CoinAniItem.size(), 1u);
    // The button is hidden and the blocker is up while the coins fly, so the player cannot close
    // the popup a second time.
    EXPECT_FALSE(Active("middle/rankBan/closeBtn"));
    EXPECT_TRUE(BlockerOn());
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 100);  // nothing until the coins land
    StepFrames(150);
    // 100 + 120 = 220, with the trophies left at 5.
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 220);
    EXPECT_EQ(CurrencyData::Instance()->Trophy(), 5);
    EXPECT_FALSE(RewardPanel::Live());
    EXPECT_FALSE(BlockerOn());
    EXPECT_TRUE(Saved());
    // Once the coins are in, the popup closes and the queue opens the waiting slot 7.
    EXPECT_EQ(opened, std::vector<int>{7});
    // A board's prize is not the day's VIP reward: it may still be filed.
    EXPECT_FALSE(PersistentDataManager::Instance()->Data().isRewardVip);
    // The slot still accepts a VIP reward, because the day's flag was left unset. If a ranking
    // prize set it, the player would lose that reward.
    CommonData::Instance()->AddPanel(1, AssetsPath::RewardPanel, Args{std::string("vip")});
    EXPECT_EQ(CommonData::Instance()->popupPathDic[1], AssetsPath::RewardPanel);
}

TEST_F(RewardPanelTest, TrophiesLandingAfterThePopupClosedAreCreditedOnce) {
    Show(2, Args{30, 50, std::vector<int>{}, std::string("ranking"), 2});
    Tap("middle/rankBan/closeBtn");
    // The handler is called directly, since the button is hidden by now and a tap would not reach
    // it.
    RewardPanel::Live()->OnRankCloseBtnClick();  // a second close flies nothing more
    StepFrames(200);
    EXPECT_FALSE(RewardPanel::Live());
    // 100 + 50 and 5 + 30. Had the second close started its own flights, the balances would be 200
    // and 65.
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 150);
    EXPECT_EQ(CurrencyData::Instance()->Trophy(), 35);
}

// The ranking boards go on (and save) only once the prize is in the counters.
TEST_F(RewardPanelTest, ARankingRewardsLandedActionRunsOnceAfterEveryCoin) {
    struct Case {
        int trophies;
        int diamonds;
    };
    // One reward without trophies and one with both currencies, so the action is tried after one
    // flight and after two. Balances carry over: the second round starts from 220 diamonds and
    // ends at 270.
    for (const Case& c : {Case{0, 120}, Case{30, 50}}) {
        SCOPED_TRACE(c.trophies);
        // Read anew in each round, because the round before has already raised them.
        const int diamonds = CurrencyData::Instance()->Diamond();
        const int trophies = CurrencyData::Instance()->Trophy();
        std::vector<std::pair<int, int>> seen;  // the balances when the action ran
        // Declared as std::function and not with auto: std::any keeps the exact type it is given,
        // so a bare lambda would be stored under its own closure type and could not be taken out
        // as a function.
        std::function<void()> landed = [&seen] {
            seen.emplace_back(CurrencyData::Instance()->Diamond(),
                              CurrencyData::Instance()->Trophy());
        };
        Show(2,
             Args{c.trophies, c.diamonds, std::vector<int>{15}, std::string("ranking"), 3, landed});
        StepFrames(30);
        EXPECT_TRUE(seen.empty());  // not before the close
        Tap("middle/rankBan/closeBtn");
        StepFrames(300);
        // Comparing the whole list checks two things at once: a single entry means the action ran
        // once, and the full balances in it mean that it ran after the last coin.
        EXPECT_EQ(
            seen,
            (std::vector<std::pair<int, int>>{{diamonds + c.diamonds, trophies + c.trophies}}));
        EXPECT_FALSE(RewardPanel::Live());
    }
}

TEST_F(RewardPanelTest, TheVipRewardCountsUpTheCounterAndIsTakenForTheDay) {
    Show(1, Args{std::string("vip")});
    EXPECT_TRUE(Active("middle/vipBan"));
    EXPECT_FALSE(Active("up/Trophy"));
    EXPECT_TRUE(Active("up/Diamond"));
    // The VIP reward is 300 diamonds, so the counter has to climb from 100 to 400.
    EXPECT_NE(TextAt("middle/vipBan/hintText").find("300"), std::string::npos);
    EXPECT_EQ(TextAt("up/Diamond/value"), "100");
    FileNextPopup();
    Tap("middle/vipBan/closeBtn");
    StepFrames(90);  // about 1.5 s: some coins are in
    const int midway = std::stoi(TextAt("up/Diamond/value"));
    // Strictly between start and end, which shows that coins are credited as they land and not in
    // one sum. The text must agree with the store even halfway.
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 400);
    EXPECT_EQ(midway, CurrencyData::Instance()->Diamond());
    // 150 frames in all since the tap, enough for the remaining coins.
    StepFrames(60);
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 400);
    EXPECT_FALSE(RewardPanel::Live());
    EXPECT_TRUE(PersistentDataManager::Instance()->Data().isRewardVip);
    EXPECT_EQ(opened, std::vector<int>{7});
    // Taken today: the queue refuses another.
    CommonData::Instance()->AddPanel(1, AssetsPath::RewardPanel, Args{std::string("vip")});
    EXPECT_EQ(CommonData::Instance()->popupPathDic[1], "");
}

TEST_F(RewardPanelTest, TheCounterReadsTheStoreEachTime) {
    // Mode 1 opens without any arguments as well.
    RewardPanel* panel = Show(1, std::nullopt);
    CoinItem& trophies = *panel->trophyItem;
    // An amount of 0 or more, here 7, is shown as given, without touching the store. Passing -1
    // asks for the stored balance, which is 5.
    trophies.SetItem(CoinItem::kTrophy, false, 7);
    EXPECT_EQ(TextAt("up/Trophy/value"), "7");
    EXPECT_TRUE(Active("up/Trophy"));
    trophies.SetItem(CoinItem::kTrophy, false, -1);
    EXPECT_EQ(TextAt("up/Trophy/value"), "5");

    trophies.Hide();
    EXPECT_EQ(trophies.cointype, -1);
    // The counter is hidden and its type reset, but the popup still listens for the change and
    // rewrites the text: 5 + 3 = 8.
    CurrencyData::Instance()->Add(CurrencyType::Trophy, 3);  // the popup's listener
    EXPECT_EQ(TextAt("up/Trophy/value"), "8");
    EXPECT_FALSE(Active("up/Trophy"));  // a refresh does not show it

    trophies.SetItem(5, false, -1);  // a type that is no currency
    // An unknown type is remembered in cointype but has no balance to show, so the old text stays.
    EXPECT_EQ(TextAt("up/Trophy/value"), "8");
    EXPECT_EQ(trophies.cointype, 5);
}

// The pictures, kept as out/RewardPanel_<mode>.png in the build tree: the popup dims the
// screen behind it and its frame is the cream panel.
TEST_F(RewardPanelTest, EachModeIsDrawnOverADimmedScreen) {
    // The software backend draws at the portrait size of 1080 by 1920 and lets the pixels be read
    // back.
    eng::render::Presenter* presenter =
        eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
    // The item list mixes two dress pieces with a currency, so both kinds of cell appear in the
    // picture.
    const std::vector<std::pair<int, CommonData::PopupArgs>> modes = {
        {1, Args{std::string("vip")}},
        {2, Args{12, 240, std::vector<int>{11}, std::string("ranking"), 1}},
        {3, Args{std::vector<int>{RewardPanel::kDressKind, 1001, RewardPanel::kDressKind},
                 std::vector<int>{kPiece, 50, 101904}}}};
    for (const auto& [mode, args] : modes) {
        Show(mode, args);
        // The popup gets 30 frames before its picture is taken.
        StepFrames(30);
        std::string error;
        const std::string shot =
            std::string(PACKAGED_DATA_DIR) + "/../out/RewardPanel_" + std::to_string(mode) + ".png";
        ASSERT_TRUE(presenter->SaveScreenshot(shot, error)) << error;
        // A pixel near the corner lies outside the popup's frame, so its brightness tells whether
        // the screen behind has been dimmed.
        auto corner = presenter->ReadPixels({8, 8, 1, 1}, error);
        ASSERT_TRUE(corner) << error;
        EXPECT_LT(corner->GetPixel(0, 0).r, 0.2f) << "mode " << mode;
        // Closed, and given a frame, before the next mode is shown, so that the pictures do not
        // overlap.
        RewardPanel::Live()->Hide();
        Step();
    }
}

}  // namespace
