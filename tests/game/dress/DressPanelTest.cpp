// The dress-up screen and its wardrobe on the headless scene with the real templates,
// art and tables: each mode's opening and exits, the wear flow through real taps, the
// rent-or-buy popup, the saved looks, and the rule that only pieces the player may wear
// leave the screen for storage. Later features (the duel model, the tutorial's steps,
// the home screen, the photo studio) are recording stand-ins installed on the links.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clipboard.h"
#include "engine/core/GameObject.h"
#include "engine/platform/StandIns.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/DressRoleData.h"
#include "game/data/GuideManager.h"
#include "game/data/OutfitText.h"
#include "game/data/PersistentDataManager.h"
#include "game/doll/DollView.h"
#include "game/dress/ArchivePanel.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/events/EventCenter.h"
#include "game/events/EventTypes.h"
#include "game/nav/Nav.h"
#include "game/overlays/GeneralTips.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "game/toolbox/Tools.h"
#include "game/ui/GameTipsPool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

// Pieces of the game's own wardrobe, under the default switch (third unlock column).
constexpr int kHairDefault = 100201;
constexpr int kFreeHair = 100202;
constexpr int kRewardHair = 100203;  // column 3: reward request
constexpr int kGemHair = 100204;     // column 3: gems, 80 diamonds (slot 2's price)
constexpr int kTopDefault = 100301;
constexpr int kBottomDefault = 100401;
constexpr int kHairPrice = 80;

// The duel model as the duel modes use it, recording the calls.
struct DuelStandIn {
    DressRoleData outfit;
    bool over = true, canSave = true;
    std::vector<std::string> calls;
    std::optional<DressRoleData> submitted;

    void Install() {
        DressDuelLinks::init.Install([this] { calls.push_back("Init"); });
        DressDuelLinks::dressRoleData.Install([this] { return &outfit; });
        DressDuelLinks::setDressRoleData.Install([this](const DressRoleData& o) {
            submitted.emplace();
            submitted->DeepCopy(o);
        });
        DressDuelLinks::sceneId.Install([] { return 1; });
        DressDuelLinks::getDressScore.Install([] { return 1234; });
        DressDuelLinks::isOver.Install([this] { return over; });
        DressDuelLinks::isCanSave.Install([this] { return canSave; });
        DressDuelLinks::setRandomCharacterB.Install(
            [this](int mode) { calls.push_back("SetRandomCharacterB " + std::to_string(mode)); });
        DressDuelLinks::calculateScore.Install([this] { calls.push_back("CalculateScore"); });
        DressDuelLinks::getNowDressString.Install([this] { calls.push_back("GetNowDressString"); });
        DressLinks::duelThemeId.Install([] { return 1; });
    }
};

class DressPanelTest : public testsupport::FrameSceneTest {
protected:
    DressPanelTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        PersistentDataManager::Instance()->Init();
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        DressManager::Instance()->Init();
        // The manager measures the canvas; reward requests are refused in the first seconds.
        StepFrames(150);
        Nav::MainPanelSetShow.Install([this] { calls.push_back("MainPanel"); });
        Nav::PKScoreSetShow.Install(
            [this](int mode) { calls.push_back("PKScore " + std::to_string(mode)); });
        Nav::RankEntranceSetShow.Install([this] { calls.push_back("RankEntrance"); });
        Nav::PhotoMainSetShow.Install([this](const DressRoleData& outfit,
                                             std::function<void()> done,
                                             std::function<void()> back) {
            calls.push_back("PhotoMain");
            studioOutfit.emplace();
            studioOutfit->DeepCopy(outfit);
            studioDone = std::move(done);
            studioBack = std::move(back);
        });
    }

    static DressManager& dm() { return *DressManager::Instance(); }
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }
    static DressPanel* panel() { return DressPanel::Live(); }

    DressPanel* Open(int mode, std::function<void()> close = {}) {
        DressPanel* p = DressPanel::Ins();
        p->SetShow(mode, std::move(close));
        StepFrames(45);  // the entry animation and its blocker
        return p;
    }

    eng::GameObject* At(const std::string& path) { return panel() ? dressui_child(path) : nullptr; }
    eng::GameObject* dressui_child(const std::string& path) {
        eng::Transform* t = panel()->_obj->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    bool Visible(const std::string& path) {
        eng::GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        return At(path)->GetComponent<eng::Text>()->text();
    }
    void TapObject(eng::GameObject* go) {
        ASSERT_TRUE(go);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name();
        StepFrames(2);
        eng::Vec3 p = go->transform()->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step();
    }
    void Tap(const std::string& path) { TapObject(At(path)); }

    DressItem* Cell(int id) {
        for (auto& h : panel()->grid.dressItems)
            if (h.IsAlive() && h->Id() == id) return h.get();
        return nullptr;
    }
    void TapCell(int id, const char* button = "clickBtn") {
        DressItem* cell = Cell(id);
        ASSERT_TRUE(cell) << id;
        TapObject(cell->transform()->Find(button)->gameObject());
    }
    // The slot tab of a slot in the selected category.
    void TapSlotTab(int slot) {
        if (panel()->selectType == slot) return;  // a selected tab shows its face, not its button
        for (auto& tab : panel()->typeItems)
            if (tab->slotId == slot && tab->_obj->activeSelf()) {
                TapObject(tab->_obj->transform()->Find("bg")->gameObject());
                return;
            }
        FAIL() << "no tab for slot " << slot;
    }
    int Worn(int slot) { return dm().GetDressID(slot); }
    // Texts of the toast tips on screen.
    std::vector<std::string> Tips() {
        std::vector<std::string> texts;
        eng::GameObject* layer = eng::GameObject::Find("LoadCanvas");
        for (int i = 0; layer && i < layer->transform()->childCount(); ++i) {
            eng::GameObject* child = layer->transform()->GetChild(i)->gameObject();
            if (!child->activeSelf() || child->name() == "NoMask") continue;
            for (auto* text : child->GetComponentsInChildren<eng::Text>())
                texts.push_back(text->text());
        }
        return texts;
    }
    static std::shared_ptr<eng::Material> Grey() { return Tools::Instance()->GetUIGray(); }
    static std::string Term(int id) { return eng::Localization::Translate(std::to_string(id)); }

    std::vector<std::string> calls;
    std::optional<DressRoleData> studioOutfit;
    std::function<void()> studioDone, studioBack;
};

// ------------------------------------------------------------------ opening

TEST_F(DressPanelTest, HomeModeShowsTheSavedHomeOutfitAndTheWardrobe) {
    auto home = std::make_shared<DressRoleData>();
    home->DeepCopy(dm().dressRoleData);
    home->dressData().insert_or_assign(2, kFreeHair);
    home->dressData().insert_or_assign(3, kTopDefault);
    home->dressData().insert_or_assign(4, kBottomDefault);
    record().homeDressRoleDataJson = home;
    Open(0);
    EXPECT_EQ(Worn(2), kFreeHair);
    EXPECT_FALSE(Visible("up/tipsBan"));
    for (const char* b :
         {"down/saveBtn", "up/ban/loadBtn", "up/ban/randomBtn", "up/ban/delBtn", "up/ban/cutBtn"})
        EXPECT_TRUE(Visible(b)) << b;
    EXPECT_FALSE(Visible("down/momentsBtn"));
    EXPECT_FALSE(Visible("up/gmScore"));
    // Category 0 is selected: its first slot (skins) fills the grid, one cell per skin.
    EXPECT_EQ(panel()->selectType, 1);
    EXPECT_EQ(panel()->grid.dressItems.size(), GlobalExcelData::skinData->items.size());
    EXPECT_EQ(TextAt("up/Diamond/value"),
              std::to_string(CurrencyData::Instance()->Get(CurrencyType::Diamond)));
    // The blocker is off once the entry animation reached its event.
    EXPECT_FALSE(UiManager::_instance->NoMask->activeSelf());
}

TEST_F(DressPanelTest, TheTutorialHidesThePhotoButton) {
    GuideManager::Instance()->moduleStep = 1;
    Open(0);
    EXPECT_FALSE(Visible("up/ban/cutBtn"));
    EXPECT_TRUE(Visible("up/ban/randomBtn"));
}

TEST_F(DressPanelTest, DuelModeShowsTheDuelOutfitThemeTitleAndOnlySave) {
    DuelStandIn duel;
    duel.outfit.DeepCopy(dm().dressRoleData);
    duel.outfit.dressData().insert_or_assign(2, kFreeHair);
    duel.Install();
    Open(1);
    EXPECT_EQ(duel.calls.front(), "Init");
    EXPECT_EQ(Worn(2), kFreeHair);
    EXPECT_TRUE(Visible("up/tipsBan"));
    // Theme 1's second title, as the duel's scene is 1.
    EXPECT_EQ(TextAt("up/tipsBan/Text"), Term(3012));
    EXPECT_EQ(At("bg")->GetComponent<eng::Image>()->sprite()->name, "pk_1_2");
    EXPECT_TRUE(Visible("down/saveBtn"));
    for (const char* b : {"up/ban/loadBtn", "up/ban/randomBtn", "up/ban/cutBtn"})
        EXPECT_FALSE(Visible(b)) << b;
    EXPECT_EQ(TextAt("up/gmScore/Text"), "1234");
}

// Without the duel model a duel mode shows the default outfit, refuses to save, and the
// empty slots it called are named.
TEST_F(DressPanelTest, DuelModeWithoutItsModelNamesTheEmptySlots) {
    testsupport::LogCapture log;
    Open(1);
    DressRoleData def;
    def.InitData(GlobalExcelData::globalExcelData->GetParam1("Default_dressup"));
    EXPECT_EQ(dm().dressRoleData.dressData(), def.dressData());
    Tap("down/saveBtn");
    auto tips = Tips();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.front(), Term(30007));
    EXPECT_TRUE(DressPanel::Live());
    for (const char* slot :
         {"DressDuel.init", "DressDuel.dressRoleData", "DressDuel.isOver", "Dress.duelThemeId"})
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, slot)) << slot;
}

TEST_F(DressPanelTest, RankingModeOpensTheInvitationOverTheScreen) {
    DuelStandIn duel;
    duel.Install();
    DressLinks::duelThemeId.Install([] { return 11; });
    Open(2);
    EXPECT_EQ(calls, std::vector<std::string>{"RankEntrance"});
    EXPECT_FALSE(Visible("up/tipsBan"));
}

TEST_F(DressPanelTest, OotdModeTitlesTheScreenWithTheTopicTag) {
    DressLinks::ootdRankPhase.Install([] { return 2; });
    for (const char* look : {"A", "B"}) {
        CommonData::Instance()->ootdShow = look;
        Open(6);
        EXPECT_TRUE(Visible("up/tipsBan"));
        EXPECT_EQ(TextAt("up/tipsBan/Text"), Term(7002));
        EXPECT_FALSE(Visible("down/saveBtn"));
        const bool b = std::string(look) == "B";
        EXPECT_EQ(Visible("down/momentsBtn2"), b) << look;
        EXPECT_EQ(Visible("down/momentsBtn"), !b) << look;
        panel()->Hide();
        Step();
    }
}

// Mended: without its OOTD row the screen does not strand the player.
TEST_F(DressPanelTest, OotdModeWithoutItsTopicLeavesWithATip) {
    testsupport::LogCapture log;
    DressLinks::ootdRankPhase.Install([] { return 99; });
    int closed = 0;
    DressPanel::Ins()->SetShow(6, [&] { ++closed; });
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(DressPanel::Live());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "without its ootd row"));
    auto tips = Tips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), Term(DressPanel::kNoOotdTip)), tips.end());
}

// ------------------------------------------------------------------ wearing

TEST_F(DressPanelTest, TakingOffANeverEmptySlotBringsItsDefaultBack) {
    Open(0);
    TapSlotTab(2);
    EXPECT_EQ(panel()->selectType, 2);
    TapCell(kFreeHair);
    EXPECT_EQ(Worn(2), kFreeHair);
    EXPECT_TRUE(Cell(kFreeHair)->selected);
    EXPECT_FALSE(Cell(kHairDefault)->selected);
    TapCell(kFreeHair);  // off again
    EXPECT_EQ(Worn(2), kHairDefault);
    EXPECT_TRUE(Cell(kHairDefault)->selected);
    // Free changes are permitted: the last permitted outfit follows.
    EXPECT_EQ(dm().rentalDressRoleData->dressData().Get(2)
                  ? *dm().rentalDressRoleData->dressData().Get(2)
                  : 0,
              kHairDefault);
}

// A slot with fewer pieces gives its spare cells back: the grid shows only its own.
TEST_F(DressPanelTest, TheGridShowsOneCellPerPieceOfTheSelectedSlot) {
    Open(0);
    eng::Transform* content = At("down/roleScroll/Viewport/Content")->transform();
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < content->childCount(); ++i)
            n += content->GetChild(i)->gameObject()->activeSelf();
        return n;
    };
    auto listed = [&](int slot) {
        int n = 0;
        for (const DressUpExcelItem* row : dm().GetDressExcelList(slot)) n += row->isActive;
        return n;
    };
    TapSlotTab(2);
    const size_t hair = panel()->grid.dressItems.size();
    EXPECT_EQ(shown(), listed(2));
    TapObject(panel()->bigTypeItems[1]->_obj.get());
    TapSlotTab(7);
    ASSERT_LT(dm().GetDressExcelList(7).size(), hair);
    EXPECT_EQ(panel()->grid.dressItems.size(), dm().GetDressExcelList(7).size());
    EXPECT_EQ(content->childCount(), static_cast<int>(dm().GetDressExcelList(7).size()));
    EXPECT_EQ(shown(), listed(7));
}

// The screen answers the bus while it is open: counters, the clean-view switch, a slot
// chosen elsewhere; and a wear shows its slot's effect.
TEST_F(DressPanelTest, TheScreenAnswersTheBusAndShowsTheWearEffect) {
    Open(0);
    CurrencyData::Instance()->Set(CurrencyType::Diamond, 1234);
    EventCenter::Broadcast(FunctionType::UpdateDiamond);
    EXPECT_EQ(TextAt("up/Diamond/value"), "1234");
    CommonData::Instance()->isHideDressUI = true;
    EventCenter::Broadcast(FunctionType::HideDressUI);
    EXPECT_FALSE(Visible("up/Diamond"));
    EXPECT_FALSE(Visible("down/saveBtn"));
    CommonData::Instance()->isHideDressUI = false;
    EventCenter::Broadcast(FunctionType::HideDressUI);
    EXPECT_TRUE(Visible("up/Diamond"));
    EXPECT_TRUE(Visible("down/saveBtn"));
    EventCenter::Broadcast(FunctionType::DressTypeClick, 2);
    EXPECT_EQ(panel()->selectType, 2);
    TapCell(kFreeHair);
    EXPECT_TRUE(Visible("effectBan/eff_1"));  // hair moves as kind 1
    EXPECT_FALSE(Visible("effectBan/eff_2"));
}

TEST_F(DressPanelTest, ADressPushesOutTopAndBottomAndTakingItOffBringsThemBack) {
    Open(0);
    panel()->OnBigTypeClick(1);
    Step();
    TapSlotTab(5);
    const int dress = Cell(dm().GetDressExcelList(5).front()->id)->Id();
    EXPECT_TRUE(Visible("down/roleScroll"));
    ASSERT_NE(Worn(3), -1);
    TapCell(dress);
    EXPECT_EQ(Worn(5), dress);
    EXPECT_EQ(Worn(3), -1);
    EXPECT_EQ(Worn(4), -1);
    TapCell(dress);
    EXPECT_EQ(Worn(5), -1);
    EXPECT_EQ(Worn(3), kTopDefault);
    EXPECT_EQ(Worn(4), kBottomDefault);
}

TEST_F(DressPanelTest, APreviewEndsAtATabChangeAndRestoresTheLastPermittedOutfit) {
    Open(0);
    TapSlotTab(2);
    TapCell(kFreeHair);
    TapCell(kGemHair, "coinBtn");
    EXPECT_EQ(Worn(2), kGemHair);  // shown on the doll while the popup is up
    EXPECT_TRUE(Visible("rentVideoBan"));
    EXPECT_EQ(TextAt("rentVideoBan/title"),
              eng::Localization::TranslateFormat("20001", kHairPrice));
    TapSlotTab(21);
    EXPECT_FALSE(Visible("rentVideoBan"));
    EXPECT_EQ(Worn(2), kFreeHair);
}

TEST_F(DressPanelTest, BuyingNeedsEnoughDiamondsAndSavesAtOnce) {
    CurrencyData::Instance()->Set(CurrencyType::Diamond, kHairPrice - 1);
    Open(0);
    TapSlotTab(2);
    TapCell(kGemHair, "coinBtn");
    Tap("rentVideoBan/coinBtn");
    EXPECT_TRUE(Visible("rentVideoBan"));
    EXPECT_FALSE(dm().IsUnlockDress(kGemHair));
    EXPECT_EQ(CurrencyData::Instance()->Get(CurrencyType::Diamond), kHairPrice - 1);

    CurrencyData::Instance()->Set(CurrencyType::Diamond, kHairPrice + 5);
    world->prefs().Commit();
    Tap("rentVideoBan/coinBtn");
    EXPECT_FALSE(Visible("rentVideoBan"));
    EXPECT_TRUE(dm().IsUnlockDress(kGemHair));
    EXPECT_EQ(CurrencyData::Instance()->Get(CurrencyType::Diamond), 5);
    EXPECT_EQ(Worn(2), kGemHair);
    EXPECT_FALSE(Cell(kGemHair)->coinBtn->gameObject()->activeSelf());
    EXPECT_NE(world->prefs().GetString("PersistentData", "").find(std::to_string(kGemHair)),
              std::string::npos);
}

// Mended: a rental granted by a reward request is saved at once.
TEST_F(DressPanelTest, RentingShowsTwelveHoursAndIsSavedAtOnce) {
    Open(0);
    TapSlotTab(2);
    TapCell(kGemHair, "coinBtn");
    Tap("rentVideoBan/videoBtn");
    StepFrames(3);  // the reward answer arrives on the main thread
    EXPECT_FALSE(Visible("rentVideoBan"));
    EXPECT_TRUE(dm().IsRentalDressValid(kGemHair));
    EXPECT_EQ(Worn(2), kGemHair);
    DressItem* cell = Cell(kGemHair);
    EXPECT_TRUE(cell->rentBan->activeSelf());
    EXPECT_EQ(cell->rentText->text(), "12h 0m");
    EXPECT_FALSE(cell->coinBtn->gameObject()->activeSelf());
    EXPECT_NE(world->prefs().GetString("PersistentData", "").find("rentalDressExpireDict"),
              std::string::npos);
    auto stored = world->prefs().GetString("PersistentData", "");
    EXPECT_NE(stored.find("\"" + std::to_string(kGemHair) + "\""), std::string::npos) << stored;
    // The text is written by grid refreshes only: a second later, at the next refresh.
    Step(1.0);
    TapSlotTab(21);
    TapSlotTab(2);
    EXPECT_EQ(Cell(kGemHair)->rentText->text(), "11h 59m");
}

TEST_F(DressPanelTest, TheRewardButtonUnlocksAndWearsThePiece) {
    Open(0);
    TapSlotTab(2);
    TapCell(kRewardHair, "videoBtn");
    StepFrames(3);
    EXPECT_TRUE(dm().IsUnlockDress(kRewardHair));
    EXPECT_EQ(Worn(2), kRewardHair);
    EXPECT_FALSE(Cell(kRewardHair)->videoBtn->gameObject()->activeSelf());
}

TEST_F(DressPanelTest, ResetAndRandomDressTheDollAsTheOutfitSays) {
    Open(0);
    TapSlotTab(2);
    TapCell(kFreeHair);
    Tap("up/ban/delBtn");
    DressRoleData def;
    def.InitData(GlobalExcelData::globalExcelData->GetParam1("Default_dressup"));
    EXPECT_EQ(dm().dressRoleData.dressData(), def.dressData());
    // Mended: the random outfit sets the doll's skin from the outfit, 1 when it has none.
    for (int i = 0; i < 5; ++i) {
        panel()->dressRole->BodyColorID(5);
        Tap("up/ban/randomBtn");
        const int skin = Worn(1);
        EXPECT_EQ(panel()->dressRole->BodyColorID(), skin == -1 ? 1 : skin);
        EXPECT_EQ(dm().rentalDressRoleData->dressData(), dm().dressRoleData.dressData());
    }
}

// Mended: a locked preview takes back only its own changes. The dress pushes out top,
// bottom and coat; saving puts back every slot it changed, and keeps a permitted change
// made after it.
TEST_F(DressPanelTest, SavingAfterALockedPreviewKeepsThePermittedPieces) {
    constexpr int kTop = 100302, kBottom = 100402, kCoat = 100601, kLockedDress = 100504;
    for (bool changeAfter : {false, true}) {
        record().homeDressRoleDataJson.reset();
        Open(0);
        TapObject(panel()->bigTypeItems[1]->_obj.get());
        for (auto [slot, id] : {std::pair{3, kTop}, {4, kBottom}, {6, kCoat}}) {
            TapSlotTab(slot);
            TapCell(id);
        }
        TapSlotTab(5);
        TapCell(kLockedDress);  // a plain tap previews it
        ASSERT_EQ(Worn(5), kLockedDress);
        ASSERT_EQ(Worn(6), -1);
        if (changeAfter) {
            TapObject(panel()->bigTypeItems[0]->_obj.get());
            TapSlotTab(2);
            TapCell(kFreeHair);
        }
        Tap("down/saveBtn");
        StepFrames(40);
        ASSERT_TRUE(record().homeDressRoleDataJson) << changeAfter;
        const auto& stored = record().homeDressRoleDataJson->dressData();
        EXPECT_EQ(*stored.Get(3), kTop) << changeAfter;
        EXPECT_EQ(*stored.Get(4), kBottom) << changeAfter;
        EXPECT_EQ(*stored.Get(6), kCoat) << changeAfter;
        EXPECT_EQ(*stored.Get(5), -1) << changeAfter;
        EXPECT_EQ(*stored.Get(2), changeAfter ? kFreeHair : kHairDefault);
        EXPECT_FALSE(DressPanel::Live());
        calls.clear();
    }
}

// Mended: a rented or bought piece is permitted from then on, so ending a later preview
// keeps it on.
TEST_F(DressPanelTest, APreviewAfterARentalOrPurchaseKeepsThatPiece) {
    constexpr int kTwinTails = kGemHair, kTrophyHair = 100205;
    for (const char* how : {"rentVideoBan/videoBtn", "rentVideoBan/coinBtn"}) {
        CurrencyData::Instance()->Set(CurrencyType::Diamond, kHairPrice);
        Open(0);
        TapSlotTab(2);
        TapCell(kTwinTails, "coinBtn");
        Tap(how);
        StepFrames(3);  // a reward answer arrives on the main thread
        ASSERT_EQ(Worn(2), kTwinTails) << how;
        ASSERT_TRUE(dm().IsOwnedOrRented(kTwinTails)) << how;
        TapCell(kTrophyHair, "trophyBtn");
        ASSERT_EQ(Worn(2), kTrophyHair) << how;
        TapSlotTab(21);
        EXPECT_EQ(Worn(2), kTwinTails) << how;
        EXPECT_EQ(*dm().rentalDressRoleData->dressData().Get(2), kTwinTails) << how;
        panel()->Hide();
        Step();
        record().unlockDressIDList.reset();
        record().rentalDressExpireDict.reset();
    }
}

// One rule decides a preview, whatever column the switch shows: under "B" piece 100206
// shows no reward button, yet wearing it unowned is still a preview.
TEST_F(DressPanelTest, WhatCountsAsAPreviewIgnoresTheSwitch) {
    struct Case {
        int id;
        bool permitted;
    };
    for (const char* column : {"A", "B"}) {
        CommonData::Instance()->dressupAD = column;
        for (Case c : {Case{100206, false}, Case{100207, false}, Case{100209, true}}) {
            Open(0);
            TapSlotTab(2);
            TapCell(kFreeHair);
            TapCell(c.id);
            ASSERT_EQ(Worn(2), c.id);
            EXPECT_EQ(dm().IsDressPermitted(c.id), c.permitted) << column << " " << c.id;
            EXPECT_EQ(*dm().rentalDressRoleData->dressData().Get(2), c.permitted ? c.id : kFreeHair)
                << column << " " << c.id;
            if (std::string(column) == "B" && c.id == 100206) {
                EXPECT_FALSE(Cell(c.id)->videoBtn->gameObject()->activeSelf());
            }
            panel()->Hide();
            Step();
        }
    }
}

// ------------------------------------------------------------------ leaving

TEST_F(DressPanelTest, SavingInModeFourGoesHomeNotToTheOpener) {
    int closed = 0;
    Open(4, [&] { ++closed; });
    TapSlotTab(2);
    TapCell(kFreeHair);
    Tap("down/saveBtn");
    StepFrames(40);
    EXPECT_EQ(calls, std::vector<std::string>{"MainPanel"});
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(DressPanel::Live());
    ASSERT_TRUE(record().homeDressRoleDataJson);
    EXPECT_EQ(*record().homeDressRoleDataJson->dressData().Get(2), kFreeHair);
    EXPECT_NE(world->prefs().GetString("PersistentData", "").find(std::to_string(kFreeHair)),
              std::string::npos);
}

TEST_F(DressPanelTest, DuelSaveTipsTheMinimumScoreFirst) {
    DuelStandIn duel;
    duel.Install();
    Open(1);
    struct Case {
        bool over, canSave;
        int tip;
    };
    for (Case c : {Case{false, false, 30007}, Case{false, true, 30007}, Case{true, false, 30009}}) {
        duel.over = c.over;
        duel.canSave = c.canSave;
        panel()->UpdateSaveBtn();
        EXPECT_EQ(At("down/saveBtn")->GetComponent<eng::Image>()->material(), Grey()) << c.tip;
        Tap("down/saveBtn");
        auto tips = Tips();
        ASSERT_FALSE(tips.empty()) << c.tip;
        EXPECT_EQ(tips.front(), Term(c.tip));
        EXPECT_TRUE(DressPanel::Live());
        EXPECT_FALSE(duel.submitted);
        StepFrames(90);  // the tip goes
    }
    duel.over = duel.canSave = true;
    panel()->UpdateSaveBtn();
    EXPECT_NE(At("down/saveBtn")->GetComponent<eng::Image>()->material(), Grey());
    Tap("down/saveBtn");
    StepFrames(80);
    ASSERT_TRUE(duel.submitted);
    EXPECT_EQ(duel.calls, (std::vector<std::string>{"Init", "SetRandomCharacterB 1",
                                                    "CalculateScore", "GetNowDressString"}));
    EXPECT_EQ(calls, std::vector<std::string>{"PKScore 1"});
    EXPECT_FALSE(DressPanel::Live());
}

TEST_F(DressPanelTest, BackAsksInHomeModeAndLeavesAtOnceInPostMode) {
    int closed = 0;
    Open(0, [&] { ++closed; });
    Tap("up/backBtn");
    ASSERT_TRUE(GeneralTips::Live());
    EXPECT_EQ(GeneralTips::Live()
                  ->_obj->transform()
                  ->Find("bg/Text")
                  ->gameObject()
                  ->GetComponent<eng::Text>()
                  ->text(),
              Term(20031));
    GeneralTips::Live()->OnNoBtnClick();
    StepFrames(40);
    EXPECT_TRUE(DressPanel::Live());
    EXPECT_EQ(closed, 0);

    panel()->Hide();
    Step();
    Open(5, [&] { ++closed; });
    Tap("up/backBtn");
    EXPECT_FALSE(GeneralTips::Live());
    EXPECT_EQ(closed, 0);  // not before the exit animation and the interstitial
    StepFrames(40);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(DressPanel::Live());
}

TEST_F(DressPanelTest, ThePhotoStudioGetsTheOutfitAndItsBackButtonReturns) {
    Open(0);
    Tap("up/ban/cutBtn");
    // No tap lands while the screen plays its way out; the studio opens with input free.
    EXPECT_TRUE(UiManager::_instance->NoMask->activeSelf());
    StepFrames(40);
    ASSERT_EQ(calls, std::vector<std::string>{"PhotoMain"});
    EXPECT_FALSE(UiManager::_instance->NoMask->activeSelf());
    studioBack();
    StepFrames(45);
    EXPECT_FALSE(UiManager::_instance->NoMask->activeSelf());
    TapSlotTab(2);  // fully usable again
    TapCell(kFreeHair);
    EXPECT_EQ(Worn(2), kFreeHair);
    // The studio's done action keeps the photographed look as the home outfit.
    Tap("up/ban/cutBtn");
    StepFrames(40);
    studioDone();
    Step();
    EXPECT_FALSE(DressPanel::Live());
    ASSERT_TRUE(record().homeDressRoleDataJson);
    EXPECT_EQ(*record().homeDressRoleDataJson->dressData().Get(2), kFreeHair);
}

// Mended: a piece the player neither owns nor rents never reaches a stored outfit. A plain
// tap on a locked cell previews it; each way out stores the last permitted outfit's value.
class StoredOutfitTest : public DressPanelTest, public testing::WithParamInterface<std::string> {};

TEST_P(StoredOutfitTest, ALockedPieceIsReplacedByTheLastPermittedOne) {
    DuelStandIn duel;
    const std::string way = GetParam();
    if (way == "duel") duel.Install();
    Open(way == "duel" ? 1 : 0);
    TapSlotTab(2);
    TapCell(kFreeHair);
    TapCell(kGemHair);  // the plain tap still previews it
    ASSERT_EQ(Worn(2), kGemHair);
    const DressRoleData* stored = nullptr;
    if (way == "home") {
        Tap("down/saveBtn");
        StepFrames(40);
        stored = record().homeDressRoleDataJson.get();
    } else if (way == "look") {
        Tap("up/ban/loadBtn");
        ArchivePanel::Live()->SetSelectIndex(1);
        ArchivePanel::Live()->SaveToSlot();
        stored = PersistentDataManager::Instance()->GetDressRoleData(1).get();
        EXPECT_EQ(Worn(2), kFreeHair);  // the doll shows what was stored
    } else if (way == "duel") {
        Tap("down/saveBtn");
        StepFrames(80);
        stored = duel.submitted ? &*duel.submitted : nullptr;
    } else {
        Tap("up/ban/cutBtn");
        StepFrames(40);
        stored = studioOutfit ? &*studioOutfit : nullptr;
    }
    ASSERT_TRUE(stored) << way;
    EXPECT_EQ(*stored->dressData().Get(2), kFreeHair) << way;
}

INSTANTIATE_TEST_SUITE_P(EachWayOut, StoredOutfitTest,
                         testing::Values("home", "look", "duel", "studio"));

// A cell marks the pieces that would push out one now worn: a dress while a top is worn; a
// top, bottom or coat while a dress is; a jacket over a coat and a coat under a jacket.
TEST_F(DressPanelTest, TheConflictMarkShowsOnPiecesThatWouldPushOutAWornOne) {
    constexpr int kDress = 100501, kCoat = 100601, kJacket = 100701;
    Open(0);
    panel()->OnBigTypeClick(1);
    Step();
    // The slots of the category whose cells show the mark (all of a slot's cells, or none).
    auto marked = [this] {
        std::set<int> slots;
        for (int slot : {3, 4, 5, 6, 7}) {
            TapSlotTab(slot);
            size_t on = 0, cells = 0;
            for (auto& h : panel()->grid.dressItems) {
                if (!h.IsAlive() || !h->gameObject()->activeSelf()) continue;
                ++cells;
                if (h->huchi->activeSelf()) ++on;
            }
            EXPECT_TRUE(on == 0 || on == cells) << "slot " << slot << ": " << on << " of " << cells;
            if (on) slots.insert(slot);
        }
        return slots;
    };
    EXPECT_EQ(marked(), (std::set<int>{5}));  // top and bottom worn
    struct Wear {
        int slot, piece;
        std::set<int> marked;
    };
    const Wear steps[] = {
        {5, kDress, {3, 4, 6}},  // the dress pushed top and bottom out
        {5, kDress, {5}},        // taken off: top and bottom are back
        {6, kCoat, {5, 7}},
        {7, kJacket, {5, 6}},  // the jacket pushed the coat out
    };
    for (const Wear& w : steps) {
        SCOPED_TRACE(w.piece);
        TapSlotTab(w.slot);
        TapCell(w.piece);
        EXPECT_EQ(marked(), w.marked);
    }
}

// Cells are reused across tabs: a skin cell never keeps the new mark of the piece it showed.
TEST_F(DressPanelTest, SkinCellsShowNoNewMarkAfterNewPieces) {
    for (const DressUpExcelItem& row : GlobalExcelData::dressupData->items)
        if (row.SlotID == 2 && row.UnlockType3 != 0) dm().AddUnlockDress(row.id, true);
    Open(0);
    auto newMarks = [this] {
        int on = 0;
        for (auto& h : panel()->grid.dressItems)
            if (h.IsAlive() && h->gameObject()->activeSelf() && h->newMark->activeSelf()) ++on;
        return on;
    };
    TapSlotTab(2);
    ASSERT_GT(newMarks(), 0);
    TapSlotTab(1);
    ASSERT_FALSE(panel()->grid.dressItems.empty());
    EXPECT_TRUE(panel()->grid.dressItems.front()->IsSkin());
    EXPECT_EQ(newMarks(), 0);
}

// The front piece (slot 19) is a skeleton of its own before the doll: wearing one puts the
// layer up, a piece of another slot leaves it as it is, and taking it off takes it down.
TEST_F(DressPanelTest, AFrontPieceHasALayerOfItsOwnThatOtherPiecesLeaveAlone) {
    constexpr int kFrontPiece = 101901;
    Open(0);
    DollView* doll = panel()->dressRole.get();
    ASSERT_TRUE(doll);
    TapSlotTab(2);
    TapCell(kFreeHair);
    EXPECT_FALSE(doll->forwardgraphic.get());
    panel()->OnBigTypeClick(3);
    Step();
    TapSlotTab(19);
    TapCell(kFrontPiece);
    ASSERT_EQ(Worn(19), kFrontPiece);
    DollView::Graphic* layer = doll->forwardgraphic.get();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->transform()->parent(), doll->forward.get());
    panel()->OnBigTypeClick(0);
    Step();
    TapSlotTab(2);
    TapCell(kHairDefault);
    EXPECT_EQ(Worn(2), kHairDefault);
    EXPECT_EQ(doll->forwardgraphic.get(), layer);
    panel()->OnBigTypeClick(3);
    Step();
    TapSlotTab(19);
    TapCell(kFrontPiece);
    EXPECT_EQ(Worn(19), -1);
    EXPECT_FALSE(doll->forwardgraphic.get());
}

// The developer import dresses the doll in the outfit text on the clipboard as the screen
// dresses it when it opens on that outfit.
TEST_F(DressPanelTest, TheDeveloperImportDressesTheDollAsOpeningOnThatOutfitDoes) {
    using Shown = std::map<std::string, const void*>;
    auto shown = [](const DollView& doll) {
        Shown out;
        for (const auto& slot : doll.skeleton()->slots()) out[slot.data().name] = slot.attachment();
        return out;
    };
    auto home = std::make_shared<DressRoleData>();
    home->DeepCopy(dm().dressRoleData);
    for (const auto& [slot, id] : std::map<int, int>{{2, kFreeHair}, {5, 100501}, {3, -1}, {4, -1}})
        home->dressData().insert_or_assign(slot, id);
    record().homeDressRoleDataJson = home;
    Open(0);
    StepFrames(2);  // the clash routine
    const Shown opened = shown(*panel()->dressRole);
    panel()->Hide();
    StepFrames(2);

    record().homeDressRoleDataJson.reset();
    Open(0);
    ASSERT_NE(shown(*panel()->dressRole), opened);
    eng::Clipboard::SetText(OutfitText::Join(home->dressData()));
    testsupport::LogCapture log;  // the import logs each piece it reads, for the developer
    panel()->OnImportBtnClick();
    StepFrames(2);
    EXPECT_EQ(shown(*panel()->dressRole), opened);
    EXPECT_EQ(Worn(2), kFreeHair);
    EXPECT_EQ(Worn(5), 100501);
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Error, "5 100501"));
}

// ------------------------------------------------------------------ saved looks

TEST_F(DressPanelTest, SavedLooksRoundTripAsDeepCopies) {
    Open(0);
    Tap("up/ban/loadBtn");
    ArchivePanel* archive = ArchivePanel::Live();
    ASSERT_TRUE(archive);
    StepFrames(5);
    for (auto& item : archive->items) EXPECT_TRUE(item->IsLoad());  // three empty faces
    auto* load = archive->_obj->transform()->Find("bg/loadBtn")->gameObject();
    EXPECT_FALSE(load->GetComponent<eng::Button>()->interactable());
    TapObject(archive->_obj->transform()->Find("bg/roleItem2")->gameObject());
    EXPECT_EQ(archive->selectIndex, 1);
    EXPECT_TRUE(load->GetComponent<eng::Button>()->interactable());
    TapObject(load);  // an empty slot: nothing happens
    EXPECT_TRUE(ArchivePanel::Live());

    panel()->OnTypeClick(2);
    dm().PutDressID(2, kFreeHair);
    TapObject(archive->_obj->transform()->Find("bg/saveBtn")->gameObject());
    EXPECT_FALSE(archive->items[1]->IsLoad());
    // Edit after saving: the saved look keeps its hair.
    dm().PutDressID(2, kHairDefault);
    EXPECT_EQ(*PersistentDataManager::Instance()->GetDressRoleData(1)->dressData().Get(2),
              kFreeHair);
    TapObject(load);
    StepFrames(2);
    EXPECT_FALSE(ArchivePanel::Live());
    EXPECT_EQ(Worn(2), kFreeHair);
    // Edit after loading: the saved look is untouched.
    dm().PutDressID(2, kHairDefault);
    EXPECT_EQ(*PersistentDataManager::Instance()->GetDressRoleData(1)->dressData().Get(2),
              kFreeHair);
}

// A loaded look replaces the whole outfit: a preview before it is over, and saving stores
// the look.
TEST_F(DressPanelTest, ALookLoadedAfterAPreviewIsWhatIsSaved) {
    Open(0);
    TapSlotTab(2);
    TapCell(kFreeHair);
    Tap("up/ban/loadBtn");
    ArchivePanel::Live()->SetSelectIndex(0);
    ArchivePanel::Live()->SaveToSlot();
    ArchivePanel::Live()->OnBackBtnClick();
    StepFrames(2);
    TapCell(100209);    // another free hair
    TapCell(kGemHair);  // a plain tap: a preview
    Tap("up/ban/loadBtn");
    ArchivePanel::Live()->SetSelectIndex(0);
    ArchivePanel::Live()->LoadFromSlot();
    StepFrames(2);
    ASSERT_EQ(Worn(2), kFreeHair);
    Tap("down/saveBtn");
    StepFrames(40);
    ASSERT_TRUE(record().homeDressRoleDataJson);
    EXPECT_EQ(*record().homeDressRoleDataJson->dressData().Get(2), kFreeHair);
}

TEST_F(DressPanelTest, FromTheDuelResultOnlySaveIsOfferedAndItStoresTheDuelOutfit) {
    DuelStandIn duel;
    duel.outfit.DeepCopy(dm().dressRoleData);
    duel.outfit.dressData().insert_or_assign(2, kFreeHair);
    duel.Install();
    ArchivePanel* archive = ArchivePanel::Ins();
    archive->SetShow(1);
    StepFrames(3);
    EXPECT_FALSE(archive->_obj->transform()->Find("bg/loadBtn")->gameObject()->activeSelf());
    EXPECT_EQ(archive->_obj->transform()->Find("bg/saveBtn")->localPosition().y, -493);
    archive->SetSelectIndex(0);
    archive->SaveToSlot();
    archive->SaveToSlot();
    EXPECT_EQ(*PersistentDataManager::Instance()->GetDressRoleData(0)->dressData().Get(2),
              kFreeHair);
}

}  // namespace

// Closing the screen hands every cell back to the pool; the next opening takes cells
// under the list again instead of reusing ones the pool already holds.
TEST_F(DressPanelTest, ClosingGivesTheCellsBackAndReopeningShowsThemInTheList) {
    Open(0);
    TapSlotTab(2);
    ASSERT_FALSE(panel()->grid.dressItems.empty());
    DressPanel* p = panel();
    p->Hide();
    EXPECT_TRUE(p->grid.dressItems.empty());
    Step();
    Open(0);
    TapSlotTab(2);
    eng::Transform* content = At("down/roleScroll/Viewport/Content")->transform();
    ASSERT_FALSE(panel()->grid.dressItems.empty());
    for (auto& h : panel()->grid.dressItems) {
        ASSERT_TRUE(h.IsAlive());
        EXPECT_EQ(h->transform()->parent(), content) << h->Id();
    }
}

// A new slot's list starts at its top, wherever the last one was scrolled to: also where
// the scroll view would keep the place (a long list after a long one), not only where it
// must pull a short list back.
TEST_F(DressPanelTest, ChangingTheSlotScrollsTheListBackToItsTop) {
    struct Case {
        int from, to;
        float scrolled;
    };
    Open(0);
    for (const Case c : {Case{2, 21, 150}, Case{2, 1, 300}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        TapSlotTab(c.from);
        auto* content = At("down/roleScroll/Viewport/Content")->GetComponent<eng::RectTransform>();
        ASSERT_TRUE(content);
        content->SetAnchoredPosition({content->anchoredPosition().x, c.scrolled});
        TapSlotTab(c.to);
        StepFrames(5);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    }
}
