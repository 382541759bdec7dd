// The home screen on the packed templates, with recording stand-ins for the screens of
// features that are not built yet.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Presenter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SaveRecordAnalyticsData.h"
#include "game/doll/DollManager.h"
#include "game/doll/DollView.h"
#include "game/events/EventCenter.h"
#include "game/home/HomeNav.h"
#include "game/home/MainPanel.h"
#include "game/pk/PKManager.h"
#include "game/resources/EaseUse.h"
#include "game/resources/ResourcesTools.h"
#include "game/reward/HeadItem.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

// Sets up a home screen with known data: 140 diamonds, 9 trophies, the name Lumi, the tutorial
// finished and one popup waiting. The resource root is set before the tables are loaded, because
// they are read from it. Showing home is left to the tests, so each can change the stored data
// first.
class MainPanelTest : public testsupport::FrameSceneTest {
protected:
    MainPanelTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        world->resources().AddText(GameServicesManager::kSettingsName, "{}");
        GlobalExcelData::LoadConfigDataTable();
        AnalyticsController::SetGameData(std::make_shared<SaveRecordAnalyticsData>());
        PersistentDataManager::Instance()->Init();
        CurrencyData::Instance()->Set(CurrencyType::Diamond, 140);
        CurrencyData::Instance()->Set(CurrencyType::Trophy, 9);
        CurrencyData::Instance()->SetName(std::string("Lumi"));
        // One past the last step means the tutorial is over; popups open only then.
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        CommonData::Instance()->ootdShow = "A";
        // Popups are not built here. The opener only notes the slot of each request, so opened
        // tells which came up and in what order.
        CommonLinks::popupOpener.Install(
            [this](const CommonData::PopupRequest& r) { opened.push_back(r.slot); });
        StepFrames(15);  // the screen manager measures the panel
        // A popup waits in the queue.
        CommonData::Instance()->AddPanel(7, CommonData::kSuitPopupPath, std::nullopt);
    }

    // Also brings home back after it was closed: Ins gives a live panel, and the frame that
    // follows lets the shown screen settle before anything is read or tapped.
    MainPanel* ShowHome() {
        MainPanel* home = MainPanel::Ins();
        home->SetShow();
        Step();
        return home;
    }
    // Searches below the live panel, so home must be open. A missing path gives null, which
    // Active, TextAt and Tap do not expect; they need a path that exists.
    eng::GameObject* Find(const std::string& path) {
        eng::Transform* t = MainPanel::Live()->_obj->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Takes the parents into account: a button inside a hidden bar counts as not active although
    // its own flag is still set.
    bool Active(const std::string& path) { return Find(path)->activeInHierarchy(); }
    std::string TextAt(const std::string& path) {
        return Find(path)->GetComponent<eng::Text>()->text();
    }
    // Goes through the event system at the object's position instead of calling the handler, so
    // the button must really be reachable there. The step lets whatever the tap started take
    // effect.
    void Tap(const std::string& path) {
        eng::Vec3 p = Find(path)->transform()->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step();
    }
    bool HomeShowing() { return MainPanel::Live() && MainPanel::Live()->_obj->activeSelf(); }

    std::vector<int> opened;
};

TEST_F(MainPanelTest, ShowingDressesTheDollAndContinuesTheQueue) {
    MainPanel* home = ShowHome();
    ASSERT_TRUE(home->doll);
    // Taken as the baseline for the second showing below, where a second doll would raise the
    // count.
    const int dollParts = Find("movebg/middle/panel")->transform()->childCount();
    EXPECT_GT(dollParts, 0);
    auto* panel = dynamic_cast<eng::RectTransform*>(Find("movebg/middle/panel")->transform());
    EXPECT_EQ(panel->anchoredPosition(), (eng::Vec2{0, 342}));
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.7f * UiManager::_instance->panelScale);
    EXPECT_EQ(TextAt("movebg/up/Diamond/value"), "140");
    EXPECT_EQ(TextAt("movebg/up/Trophy/value"), "9");
    EXPECT_EQ(TextAt("movebg/up/setBtn/Text"), "Lumi");
    EXPECT_EQ(AnalyticsController::GameTimeType, 0);
    EXPECT_TRUE(ResourcesTools::Instance()->isInMain);
    // The queue moves on a little after the showing, not within SetShow, hence the two frames
    // before opened is read.
    StepFrames(2);
    EXPECT_FALSE(Active("Trans_GoldFly"));  // no gifts: nothing flies
    EXPECT_EQ(opened, std::vector<int>{7});

    // Shown again while it shows: no second doll, effect or flight.
    CommonData::Instance()->AddPanel(7, CommonData::kSuitPopupPath, std::nullopt);
    home->SetShow();
    StepFrames(2);
    EXPECT_EQ(Find("movebg/middle/panel")->transform()->childCount(), dollParts);
    // Counts the direct children by name, since Find would stop at the first and miss a duplicate.
    int effects = 0;
    for (int i = 0; i < home->_obj->transform()->childCount(); ++i)
        effects += home->_obj->transform()->GetChild(i)->gameObject()->name() == "Trans_GoldFly";
    EXPECT_EQ(effects, 1);
    // The second 7 shows that a repeated SetShow still continues the queue, although it builds
    // nothing anew.
    EXPECT_EQ(opened, (std::vector<int>{7, 7}));
}

TEST_F(MainPanelTest, GiftsWonInADuelFlyToTheLiveButtonBeforeTheQueueGoesOn) {
    // Gift numbers start at 1 and the pictures at child 0, so gifts 1 and 3 light children 0 and
    // 2.
    PKManager::Instance()->NowGiftList = {1, 3};
    ShowHome();
    StepFrames(2);
    ASSERT_TRUE(Active("Trans_GoldFly"));
    eng::Transform* effect = Find("Trans_GoldFly")->transform();
    std::vector<bool> shown;
    for (int i = 0; i < effect->childCount(); ++i)
        shown.push_back(effect->GetChild(i)->gameObject()->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    // The queue waits for the flight, so the popup does not open over gifts still on their way.
    // After the landing the list is emptied, the effect hides, the live button plays its animation
    // and only then slot 7 opens.
    EXPECT_TRUE(opened.empty());
    StepFrames(80);  // past 1.31 s
    EXPECT_TRUE(PKManager::Instance()->NowGiftList.empty());
    EXPECT_FALSE(Active("Trans_GoldFly"));
    auto* live = Find("down/liveBtn")->GetComponent<eng::Animator>();
    EXPECT_TRUE(live->enabled());
    EXPECT_TRUE(live->IsPlaying());
    EXPECT_EQ(opened, std::vector<int>{7});
}

// A gift the effect has no picture for (the first is 1) is named and shows nothing, and
// the others still fly.
TEST_F(MainPanelTest, AGiftWithoutAnEffectIsNamedAndTheOthersStillFly) {
    testsupport::LogCapture capture;
    // The effect has four pictures, for gifts 1 to 4. 0 and 5 fall outside on either side and are
    // each named in a warning, while 2 lights child 1.
    PKManager::Instance()->NowGiftList = {0, 2, 5};
    ShowHome();
    StepFrames(2);
    ASSERT_TRUE(Active("Trans_GoldFly"));
    eng::Transform* effect = Find("Trans_GoldFly")->transform();
    ASSERT_EQ(effect->childCount(), 4);
    std::vector<bool> shown;
    for (int i = 0; i < effect->childCount(); ++i)
        shown.push_back(effect->GetChild(i)->gameObject()->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false}));
    for (const char* g : {"0", "5"})
        EXPECT_TRUE(capture.ContainsExact(eng::LogLevel::Warning,
                                          std::string("MainPanel: no gift effect for index ") + g))
            << g;
}

TEST_F(MainPanelTest, TheDuelTutorialStepHidesWhatWouldLeadAway) {
    // A step in the middle of the tutorial, in place of the finished state from the fixture. It
    // has to be set before home is shown, which is when the buttons are chosen.
    GuideManager::Instance()->moduleStep = 3;
    ShowHome();
    for (const char* hidden : {"movebg/up/themeBtn", "movebg/collectBtn", "movebg/up/ban1/signBtn",
                               "movebg/up/ban1/cutBtn", "movebg/up/ban1/momentsBtn"})
        EXPECT_FALSE(Active(hidden)) << hidden;
    for (const char* kept : {"down/dressBtn", "down/pkBtn", "down/liveBtn", "movebg/up/setBtn",
                             "movebg/up/ban1/ootdBtn", "movebg/up/Trophy", "movebg/up/Diamond",
                             "movebg/middle/momentsBan"})
        EXPECT_TRUE(Active(kept)) << kept;
    StepFrames(2);
    EXPECT_TRUE(opened.empty());  // the tutorial is not over: no popups
}

TEST_F(MainPanelTest, TheOotdButtonFollowsItsSwitch) {
    for (const char* value : {"A", "B", "C"}) {
        CommonData::Instance()->ootdShow = value;
        ShowHome();
        EXPECT_EQ(Active("movebg/up/ban1/ootdBtn"), std::string(value) != "C") << value;
        // Home is closed in each pass so that the next showing starts from a new panel and reads
        // the changed switch.
        MainPanel::Live()->Hide();
        Step();
    }
}

TEST_F(MainPanelTest, AButtonOfAFeatureNotBuiltYetNamesItAndStaysHome) {
    ShowHome();
    struct Case {
        const char* button;
        const char* slot;
    };
    // Some slots appear twice because two buttons lead to the same screen: the theme button and
    // the trophy counter, the dress button and the add button of the feed.
    const Case cases[] = {{"down/dressBtn", "OpenDressPanel"},
                          {"down/pkBtn", "OpenPKChoose"},
                          {"down/liveBtn", "OpenLiveShow"},
                          {"movebg/up/setBtn", "OpenSetPanel"},
                          {"movebg/up/themeBtn", "OpenPKEvents"},
                          {"movebg/up/Trophy", "OpenPKEvents"},
                          {"movebg/collectBtn", "OpenCollectPanel"},
                          {"movebg/up/ban1/signBtn", "OpenSignPanel"},
                          {"movebg/up/ban1/ootdBtn", "OpenOOTDEvents"},
                          {"movebg/up/ban1/momentsBtn", "OpenMomentsPanel"},
                          {"movebg/up/ban1/cutBtn", "OpenPhotoMain"},
                          {"movebg/middle/momentsBan/title/addBtn", "OpenDressPanel"},
                          {"movebg/middle/momentsBan/title/dialogBtn", "OpenMomentsDialog"}};
    for (const Case& c : cases) {
        // A new capture for each button, so a line logged for an earlier one with the same slot
        // cannot satisfy the check.
        testsupport::LogCapture capture;
        Tap(c.button);
        EXPECT_TRUE(capture.ContainsExact(
            eng::LogLevel::Info, std::string("MainPanel: ") + c.slot + " is not built yet"))
            << c.button;
        // Even a button that normally leaves home must stay when its slot is empty; otherwise the
        // player would be left without a screen.
        EXPECT_TRUE(HomeShowing()) << c.button;
        EXPECT_TRUE(Active("movebg/up")) << c.button;
    }
}

// With the feature's screen there, its button opens it; those that cover the screen leave
// home first.
TEST_F(MainPanelTest, AButtonWhoseFeatureIsThereOpensIt) {
    struct Case {
        const char* button;
        NavSlot<>* slot;
        bool leavesHome;
    };
    const Case cases[] = {{"movebg/up/themeBtn", &HomeNav::OpenPKEvents, true},
                          {"movebg/up/Trophy", &HomeNav::OpenPKEvents, true},
                          {"movebg/collectBtn", &HomeNav::OpenCollectPanel, true},
                          {"movebg/up/setBtn", &HomeNav::OpenSetPanel, false},
                          {"movebg/up/ban1/signBtn", &HomeNav::OpenSignPanel, false},
                          {"movebg/up/ban1/ootdBtn", &HomeNav::OpenOOTDEvents, false}};
    for (const Case& c : cases) {
        // Shown again in each pass, because the buttons marked true have closed it.
        ShowHome();
        int calls = 0;
        c.slot->Install([&calls] { ++calls; });
        Tap(c.button);
        EXPECT_EQ(calls, 1) << c.button;
        EXPECT_EQ(HomeShowing(), !c.leavesHome) << c.button;
        // The slots are static and outlive the loop, while the installed action refers to calls,
        // which ends with this pass. It is therefore taken out again.
        c.slot->Install(nullptr);
    }
}

TEST_F(MainPanelTest, DressUpLeavesHomeAndItsCloseActionComesBack) {
    std::vector<int> modes;
    std::function<void()> close;
    // Keeps the close action home hands over, so the test can later play the part of the dress
    // screen being closed.
    HomeNav::OpenDressPanel.Install([&](int mode, std::function<void()> done) {
        modes.push_back(mode);
        close = std::move(done);
    });
    ShowHome();
    Tap("down/dressBtn");
    EXPECT_EQ(modes, std::vector<int>{0});
    EXPECT_FALSE(MainPanel::Live());
    Step();
    // Live goes empty as soon as home closes; the object itself is looked for a frame later, when
    // it has left the canvas.
    EXPECT_FALSE(eng::GameObject::Find("Canvas/MainPanel2"));
    // By now the panel that passed this action is gone, so the action has to open a home screen of
    // its own accord.
    close();
    Step();
    EXPECT_TRUE(HomeShowing());

    Tap("movebg/middle/momentsBan/title/addBtn");
    // The same screen is opened in mode 0 from the dress button and in mode 5 from the feed's add
    // button.
    EXPECT_EQ(modes, (std::vector<int>{0, 5}));
}

TEST_F(MainPanelTest, ThePhotoStudioOpensOverHomeAndItsBackButtonRestoresTheBars) {
    std::function<void()> back, movedOn;
    int outfitSlots = 0;
    // Home passes two actions: the first for the back button, the second for moving on from the
    // studio. The outfit arrives by reference, so only its size is taken, during the call.
    HomeNav::OpenPhotoMain.Install(
        [&](std::function<void()> close, const DressRoleData& outfit, std::function<void()> done) {
            back = std::move(close);
            movedOn = std::move(done);
            outfitSlots = static_cast<int>(outfit.dressData().size());
        });
    ShowHome();
    Tap("movebg/up/ban1/cutBtn");
    EXPECT_GT(outfitSlots, 0);  // the home outfit
    // Home stays open beneath the studio with only its bars and the photo button hidden, which is
    // why going back merely shows them again.
    EXPECT_TRUE(HomeShowing());
    for (const char* hidden : {"movebg/up", "down", "movebg/up/ban1/cutBtn"})
        EXPECT_FALSE(Active(hidden)) << hidden;
    back();
    for (const char* shown : {"movebg/up", "down", "movebg/up/ban1/cutBtn"})
        EXPECT_TRUE(Active(shown)) << shown;
    // Moving on closes home altogether, unlike going back.
    movedOn();
    EXPECT_FALSE(MainPanel::Live());
}

TEST_F(MainPanelTest, TheFeedOpensOncePerHomeScreen) {
    int opens = 0;
    HomeNav::OpenMomentsPanel.Install([&](int tab, bool animate) {
        EXPECT_EQ(tab, 0);
        EXPECT_FALSE(animate);
        ++opens;
    });
    MainPanel* home = ShowHome();
    // Two direct clicks and one broadcast all ask for the feed, and only the first gets through as
    // long as this home screen lives.
    home->OnMomentsBtnClick();
    home->OnMomentsBtnClick();
    EventCenter::Broadcast(FunctionType::OpenMomentsPanel, 400.f);
    EXPECT_EQ(opens, 1);
}

TEST_F(MainPanelTest, TheLiveButtonLeavesBehindThePlainCurtain) {
    std::vector<int> stages;
    HomeNav::OpenLiveShow.Install([&](int stage) { stages.push_back(stage); });
    // Stored before the tap, because the live screen is opened with the stage number from the save
    // data.
    PersistentDataManager::Instance()->Data().liveStageId = 4;
    ShowHome();
    Tap("down/liveBtn");
    // With the step inside Tap this is about four frames, 0.07 s, so the delay of 0.1 s is still
    // running and home is still there.
    StepFrames(3);
    EXPECT_TRUE(HomeShowing());
    StepFrames(6);  // 0.1 s after the tap
    EXPECT_FALSE(MainPanel::Live());
    EXPECT_EQ(stages, std::vector<int>{4});
}

TEST_F(MainPanelTest, TappingTheDollPlaysAReactionAndCountsIt) {
    MainPanel* home = ShowHome();
    Tap("movebg/middle/spineBtn");
    EXPECT_TRUE(DollManager::Instance()->IsPlayingOnce(home->doll.get()));
}

TEST_F(MainPanelTest, TheCountersAndTheTopBarFollowTheBus) {
    ShowHome();
    // The counters follow from the change itself, with no frame in between: 140 + 60 gives 200 and
    // 9 + 1 gives 10.
    CurrencyData::Instance()->Add(CurrencyType::Diamond, 60);
    CurrencyData::Instance()->Add(CurrencyType::Trophy, 1);
    EXPECT_EQ(TextAt("movebg/up/Diamond/value"), "200");
    EXPECT_EQ(TextAt("movebg/up/Trophy/value"), "10");
    CurrencyData::Instance()->SetName(std::string("Nova"));
    EventCenter::Broadcast(FunctionType::UpdateHead);
    EXPECT_EQ(TextAt("movebg/up/setBtn/Text"), "Nova");
    // The event carries no value. The handler reads the flag when the event arrives, so the flag
    // has to be set before the broadcast.
    CommonData::Instance()->isHideDressUI = true;
    EventCenter::Broadcast(FunctionType::HideDressUI);
    EXPECT_FALSE(Active("movebg/up"));
    CommonData::Instance()->isHideDressUI = false;
    EventCenter::Broadcast(FunctionType::HideDressUI);
    EXPECT_TRUE(Active("movebg/up"));
}

// The doll wears the stored home outfit: every slot shows what a doll dressed in that outfit
// shows, and that is not what a bare doll shows.
TEST_F(MainPanelTest, TheHomeDollWearsTheStoredHomeOutfit) {
    // The stored outfit is changed before home is shown, as the doll is dressed during the
    // showing.
    auto& stored = PersistentDataManager::Instance()->Data().homeDressRoleDataJson;
    ASSERT_TRUE(stored);
    // Hair, top, bottom and coat the default outfit does not hold.
    const std::pair<int, int> pieces[] = {{2, 100202}, {3, 100302}, {4, 100402}, {6, 100601}};
    // Replaces a piece already in the slot, where a plain insert would keep the old one and leave
    // the outfit unchanged there.
    for (auto [slot, piece] : pieces) stored->dressData().insert_or_assign(slot, piece);
    MainPanel* home = ShowHome();
    ASSERT_TRUE(home->doll && home->doll->skeleton());

    // The two reference dolls stand on a stage of their own, so they do not mix with the children
    // of the home panel.
    auto* stage = eng::GameObject::CreateWith<eng::RectTransform>("Reference");
    auto dressed = DollManager::Instance()->CreateDollDress(stage->transform(), false);
    dressed->WearOnForDress(stored->dressData());
    auto bare = DollManager::Instance()->CreateDollDress(stage->transform(), false);
    StepFrames(2);  // the coat's clash check runs a frame later
    // Lists what each skeleton slot holds, by pointer and in slot order. Two dolls match only if
    // every slot shows the very same attachment; an empty slot counts too.
    auto shown = [](const DollView& doll) {
        std::vector<const void*> attachments;
        for (const auto& slot : doll.skeleton()->slots()) attachments.push_back(slot.attachment());
        return attachments;
    };
    EXPECT_EQ(shown(*home->doll), shown(*dressed));
    // Guards the check above: if dressing did nothing at all, home and reference doll would still
    // agree, but both would look like the bare one.
    EXPECT_NE(shown(*home->doll), shown(*bare));
}

// The avatar is the one the player chose, whichever it is, and follows a change of it.
TEST_F(MainPanelTest, TheAvatarIsThePlayersChosenOne) {
    auto avatar = [this] {
        auto* image = Find("movebg/up/setBtn/spr")->GetComponent<eng::Image>();
        return image->sprite() ? image->sprite()->name : std::string();
    };
    // A missing picture gives a text that no sprite bears, while avatar gives an empty string, so
    // two failed loads cannot pass as equal.
    auto expected = [](int id) {
        auto sprite = EaseUse::LoadSprite(HeadItem::kAvatarPath + std::to_string(id));
        return sprite ? sprite->name : std::string("<no avatar ") + std::to_string(id) + ">";
    };
    CurrencyData::Instance()->SetHeadIconId(7);
    ShowHome();
    EXPECT_EQ(avatar(), expected(7));
    // Rules out a home screen that shows avatar 1 whatever the player chose.
    EXPECT_NE(avatar(), expected(1));
    CurrencyData::Instance()->SetHeadIconId(12);
    EventCenter::Broadcast(FunctionType::UpdateHead);
    EXPECT_EQ(avatar(), expected(12));
}

// The picture, kept as out/MainPanel.png in the build tree.
TEST_F(MainPanelTest, TheHomeScreenIsDrawn) {
    // The software backend draws without a graphics device, at 1080 by 1920. It is created before
    // home is shown, so the frames that follow run with it in place.
    eng::render::Presenter* presenter =
        eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
    ShowHome();
    // Half a second for the screen to settle before the picture is taken.
    StepFrames(30);
    std::string error;
    const std::string shot = std::string(PACKAGED_DATA_DIR) + "/../out/MainPanel.png";
    ASSERT_TRUE(presenter->SaveScreenshot(shot, error)) << error;
}

}  // namespace
