// The duel's result screen on the headless scene with the real template, art and tables,
// opened after a duel set up directly on the duel model: the multiplier bar's sweep and
// factor, the payout of each result by each claim (counted from the coins that land), the
// result settled once, the exits by "pkNextLevel" and mode, the gift cells, the replay's
// theme, and the way out through each exit. The ranking boards, the ranking screen, the
// theme choice, the splash, the home screen and the photo studio are recording stand-ins.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/doll/DollManager.h"
#include "game/doll/DollView.h"
#include "game/dress/ArchivePanel.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/nav/Nav.h"
#include "game/pk/PKEnd.h"
#include "game/pk/PKLoading.h"
#include "game/pk/PKManager.h"
#include "game/resources/EaseUse.h"
#include "game/services/GameServicesManager.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

constexpr int kThemeCycleMode = PKManager::kThemeMode;
constexpr int kRankingMode = PKManager::kRankingMode;
constexpr int kEventTheme = 11;

// Shared ground for the screen tests: real tables and duel model, with the neighbouring screens
// replaced by hooks that write into boards and calls. Open() brings up a finished duel, Tap() or a
// direct handler call makes the claim, and Land() waits until the coins are credited and the exits
// show.
class PKEndTest : public testsupport::FrameSceneTest {
protected:
    PKEndTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        world->resources().AddText(GameServicesManager::kSettingsName, "{}");
        GlobalExcelData::LoadConfigDataTable();
        PersistentDataManager::Instance()->Init();
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        DressManager::Instance()->Init();
        PellixController::Init();
        // The dress-up screen's duel modes on the real model, as the executable wires them.
        DressDuelLinks::init.Install([] { pk().Init(); });
        // Hands out the address of the model's own outfit, so the dress-up screen and the duel
        // work on one object.
        DressDuelLinks::dressRoleData.Install([] { return &pk().dressRoleData; });
        DressDuelLinks::setDressRoleData.Install(
            [](const DressRoleData& o) { pk().SetPlayerOutfit(o); });
        DressDuelLinks::sceneId.Install([] { return pk().SceneID; });
        DressDuelLinks::getDressScore.Install([] { return pk().GetDressScore(); });
        DressDuelLinks::isOver.Install([] { return pk().IsOver(); });
        DressDuelLinks::isCanSave.Install([] { return pk().IsCanSave(); });
        DressLinks::duelThemeId.Install([] { return pk().ThemeID; });

        PKLinks::RankListChange.Install(
            [this](int theme, int points) { boards.emplace_back(theme, points); });
        PKEndLinks::RankUISetShow.Install(
            [this](int theme) { calls.push_back("RankUI " + std::to_string(theme)); });
        PKEndLinks::OpenPraise.Install([this] { calls.push_back("Praise"); });
        Nav::MainPanelSetShow.Install([this] { calls.push_back("MainPanel"); });
        Nav::PKChooseSetShow.Install([this] { calls.push_back("PKChoose"); });
        // The outfit arrives by reference and is turned into text at once, so later changes to the
        // model cannot alter what was recorded. The two callbacks are kept for the test to call in
        // the studio's place.
        Nav::PhotoMainSetShow.Install([this](const DressRoleData& outfit,
                                             std::function<void()> done,
                                             std::function<void()> back) {
            calls.push_back("PhotoMain");
            studioOutfit = OutfitText(outfit);
            studioDone = std::move(done);
            studioBack = std::move(back);
        });
        // The canvas is measured, and reward requests are refused in the first seconds.
        StepFrames(150);
        // Known balances make a payout readable as a plain difference: a win claimed without the
        // video ends at 150 diamonds and 6 trophies.
        CurrencyData::Instance()->Set(CurrencyType::Diamond, 100);
        CurrencyData::Instance()->Set(CurrencyType::Trophy, 5);
    }

    static PKManager& pk() { return *PKManager::Instance(); }
    static GameStatistical& stats() {
        return *PersistentDataManager::Instance()->Data().gameStatistical;
    }
    // Null once the screen is hidden, which is how the tests check that an exit closed it.
    static PKEnd* screen() { return PKEnd::Live(); }
    static std::string OutfitText(const DressRoleData& outfit) {
        std::string text;
        for (const auto& [slot, id] : outfit.dressData())
            text += std::to_string(slot) + ":" + std::to_string(id) + " ";
        return text;
    }

    // A finished duel of the result on the theme, as the reveal leaves it.
    void Duel(int result, int mode, int theme) {
        // The theme and scene are set before Init() so that it runs with them in place. The rival
        // then gets a copy of the player's outfit; a test that must tell the two apart has to
        // dress the rival again.
        pk().InitNPCData();
        pk().ThemeID = theme;
        pk().SceneID = 1;
        pk().Init();
        pk().npcDressRoleData.DeepCopy(pk().dressRoleData);
        // A win is 40 to 30, a loss 30 to 40 and a draw 30 to 30. The assertion below confirms
        // that the model reads these scores as the requested result.
        pk().PlayerScore = result == PKManager::kWin ? 40 : 30;
        pk().NPCScore = result == PKManager::kLose ? 40 : 30;
        ASSERT_EQ(pk().GetResult(), result);
    }
    // Opens the result screen as the reveal does and lets its animation end.
    PKEnd* Open(int result, int mode = kThemeCycleMode, int theme = 1) {
        // Waits for the blocker with a limit of 200 frames, so a stuck animation ends in a failed
        // expectation and not in an endless loop.
        Duel(result, mode, theme);
        PKEnd* s = PKEnd::Ins();
        s->SetShow(pk().GetResult(), mode);
        // Until the result animation ends and the blocker lifts.
        for (int i = 0; i < 200 && BlockerOn(); ++i) Step();
        EXPECT_FALSE(BlockerOn());
        return s;
    }

    static bool BlockerOn() {
        return eng::GameObject::Find("LoadCanvas")
            ->transform()
            ->Find("NoMask")
            ->gameObject()
            ->activeSelf();
    }
    // Paths start at the screen's root object, so the screen must be open. A wrong path is
    // reported by name and gives null; an ASSERT is not possible here because the function returns
    // a value.
    eng::GameObject* Find(const std::string& path) {
        eng::Transform* t = screen()->_obj->transform()->Find(path);
        EXPECT_TRUE(t) << path;
        return t ? t->gameObject() : nullptr;
    }
    // Looks at the whole chain of parents, so an active button inside a hidden group counts as
    // hidden.
    bool Visible(const std::string& path) { return Find(path)->activeInHierarchy(); }
    std::string TextAt(const std::string& path) {
        return Find(path)->GetComponent<eng::Text>()->text();
    }
    // An element without an image, or an image without a sprite, gives an empty name and not a
    // crash.
    std::string SpriteAt(const std::string& path) {
        auto* image = Find(path)->GetComponent<eng::Image>();
        return image && image->sprite() ? image->sprite()->name : "";
    }
    // Sends a real click at the element's position, so the event system decides what receives it.
    // Tests that call the handlers directly skip that step and can press a button that is already
    // hidden.
    void Tap(const std::string& path) {
        eng::Vec3 p = Find(path)->transform()->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step();
    }
    // Steps until the arrow's cell offset changes, then returns it.
    int NextCell() {
        // Waits for a change and not for a fixed number of frames, so the tests do not depend on
        // the arrow's speed. After 120 frames without one it reports a failure and returns the old
        // cell.
        const int from = screen()->barIndex;
        for (int i = 0; i < 120 && screen()->barIndex == from; ++i) Step();
        EXPECT_NE(screen()->barIndex, from) << "the arrow stopped";
        return screen()->barIndex;
    }
    void StepUntilCell(int cell) {
        // A full sweep from the centre and back is 3 + 6 + 3 = 12 moves, so 40 moves pass over
        // every cell from -3 to 3 more than once.
        for (int i = 0; i < 40 && screen()->barIndex != cell; ++i) NextCell();
        ASSERT_EQ(screen()->barIndex, cell);
    }
    // The coins fly and land; the exits appear.
    void Land() { StepFrames(240); }
    // Tells whether anything is stored under the key, so a test that wants to see a new save must
    // blank the entry first.
    bool Saved() { return !EaseUse::GetPrefsData("PersistentData", "").empty(); }
    // Which exits show, in a fixed order.
    std::string Exits() {
        // The group and its buttons are listed separately, so a missing replay button shows up as
        // a gap in the text. An empty string means that no exit is visible.
        std::string out;
        for (const char* path : {"mainBtn", "middle/dressBtn", "middle/photoBtn", "btnPanel2",
                                 "btnPanel2/resetBtn", "btnPanel2/mainBtn", "btnPanel2/nextBtn"})
            if (Visible(path)) out += std::string(out.empty() ? "" : " ") + path;
        return out;
    }

    std::vector<std::pair<int, int>> boards;
    std::vector<std::string> calls;
    std::string studioOutfit;
    std::function<void()> studioDone, studioBack;
};

// --- the multiplier bar ------------------------------------------------------------------

TEST(PKEndBar, TheFactorByCellOffsetHasItsTurningPointsAtTwo) {
    struct Case {
        int cell, factor;
    };
    // The factor is 5 less the distance from the centre, so cells -1 and 1 both give 4 and a win
    // there pays 50 * 4 = 200.
    for (const Case& c :
         {Case{-3, 2}, Case{-2, 3}, Case{-1, 4}, Case{0, 5}, Case{1, 4}, Case{2, 3}, Case{3, 2}}) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(PKEndResult::BarFactor(c.cell), c.factor);
        PKEndResult win;
        win.rewardDiamond = PKManager::kWinDiamonds;
        EXPECT_EQ(win.ClaimDiamonds(c.cell), 50 * c.factor);
    }
}

TEST_F(PKEndTest, TheArrowSweepsTheCellsAndTheVideoAmountFollowsIt) {
    Open(PKManager::kLose);
    // Before the first move: the centre, its text a little larger, five times the base.
    EXPECT_EQ(screen()->barIndex, 0);
    EXPECT_FLOAT_EQ(Find("down/ban/arrow")->transform()->localPosition().x, 0.f);
    // The resting scale of 1.2 applies before the arrow has moved; on later passes over the centre
    // the same text grows to 1.5.
    EXPECT_FLOAT_EQ(Find("down/ban/txt3")->transform()->localScale().x, 1.2f);
    EXPECT_EQ(TextAt("down/videoBtn/Text"), "100");

    // Left first, turning at both ends; no text lit at a turning point.
    const std::vector<int> expected = {-1, -2, -3, -2, -1, 0, 1, 2, 3, 2, 1, 0, -1};
    for (int cell : expected) {
        SCOPED_TRACE(cell);
        ASSERT_EQ(NextCell(), cell);
        // One cell is 96 units wide, so cell -2 puts the arrow at -192. The button then reads 20 *
        // (5 - 2) = 60.
        EXPECT_FLOAT_EQ(Find("down/ban/arrow")->transform()->localPosition().x, cell * 96.f);
        EXPECT_EQ(TextAt("down/videoBtn/Text"), std::to_string(20 * (5 - std::abs(cell))));
        // The text to enlarge is the cell plus 3: cell -2 lights txt1, 0 lights txt3 and 2 lights
        // txt5. At -3 and 3 the sum is 0 or 6, which matches no text, so all five stay at scale 1.
        for (int t = 1; t <= 5; ++t)
            EXPECT_FLOAT_EQ(Find("down/ban/txt" + std::to_string(t))->transform()->localScale().x,
                            t == cell + 3 ? 1.5f : 1.f)
                << "txt" << t;
    }
}

// What the player reads: wherever the arrow rests, the bar shows one factor under its tip,
// and the video button pays the base times that factor.
TEST_F(PKEndTest, TheFactorUnderTheArrowIsTheOneTheVideoButtonPays) {
    // The "xN" labels of the bar whose cell holds the arrow's tip.
    auto factorsUnderArrow = [this] {
        // Compares world positions, so the labels and the arrow need not share a parent.
        const float tip = Find("down/ban/arrow")->transform()->position().x;
        std::vector<int> factors;
        for (auto* text : Find("down/ban")->GetComponentsInChildren<eng::Text>()) {
            const auto corners = static_cast<eng::RectTransform*>(text->gameObject()->transform())
                                     ->GetWorldCorners();
            // Corner 0 holds the left edge and corner 2 the right one. Both edges count as inside,
            // so a tip resting exactly on a shared edge would give two factors and fail the check
            // for one.
            if (tip < corners[0].x || tip > corners[2].x) continue;
            const std::string label = text->text();
            EXPECT_EQ(label.substr(0, 1), "x") << label;
            // Skips the leading letter, so a label of x4 yields 4.
            factors.push_back(std::atoi(label.c_str() + 1));
        }
        return factors;
    };
    for (const auto& [result, base] : {std::pair{PKManager::kLose, 20}, {PKManager::kWin, 50}}) {
        SCOPED_TRACE(result);
        Open(result);
        // From the centre the arrow sets out left, then sweeps to the right end and back.
        for (int cell : {0, -1, -2, -3, -2, -1, 0, 1, 2, 3, 2}) {
            SCOPED_TRACE(cell);
            // The centre is where the arrow starts, so the first entry needs no move; each later
            // entry is exactly one move on.
            if (screen()->barIndex != cell) {
                ASSERT_EQ(NextCell(), cell);
            }
            const std::vector<int> factors = factorsUnderArrow();
            ASSERT_EQ(factors.size(), 1u);
            EXPECT_EQ(TextAt("down/videoBtn/Text"), std::to_string(base * factors[0]));
        }
        // Closes the screen so that the next result opens with the arrow back at the centre.
        screen()->Hide();
        StepFrames(2);
    }
}

// --- payouts -----------------------------------------------------------------------------

TEST_F(PKEndTest, EachResultPaysTheBaseOrTheBaseTimesTheFactorAsTheCoinsLand) {
    struct Case {
        int result;
        bool video;
        int cell;  // where the arrow is when the player taps the video button
        int diamonds, trophies;
    };
    // The video amounts are the base times the factor: a win at -1 is 50 * 4 = 200, a loss at -3
    // is 20 * 2 = 40 and a draw at 2 is 20 * 3 = 60. The trophy is the same with or without the
    // video.
    const std::vector<Case> cases = {
        {PKManager::kWin, false, 0, 50, 1},  {PKManager::kLose, false, 0, 20, 0},
        {PKManager::kDraw, false, 0, 20, 0}, {PKManager::kWin, true, -1, 200, 1},
        {PKManager::kWin, true, 3, 100, 1},  {PKManager::kLose, true, -3, 40, 0},
        {PKManager::kDraw, true, 2, 60, 0},  {PKManager::kLose, true, 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "result " << c.result << " video " << c.video << " cell " << c.cell);
        CurrencyData::Instance()->Set(CurrencyType::Diamond, 100);
        CurrencyData::Instance()->Set(CurrencyType::Trophy, 5);
        // Blanked in each round, so that Saved() later proves this round's save and not an earlier
        // one.
        EaseUse::SetPrefsData("PersistentData", "");
        Open(c.result);
        // Relies on the win being the result with value 0; the other two count as true and expect
        // 20.
        EXPECT_EQ(TextAt("middle/ban/Item1/Text"), "+" + std::to_string(c.result ? 20 : 50));
        EXPECT_EQ(Visible("middle/ban/Item2"), c.trophies > 0);
        if (c.video) {
            StepUntilCell(c.cell);
            Tap("down/videoBtn");
        } else {
            Tap("down/backBtn");
        }
        // A few frames are enough for the claim to register but too few for a coin to land, which
        // is the state the next checks need.
        StepFrames(3);
        EXPECT_FALSE(Visible("down"));
        EXPECT_TRUE(screen()->claimed());
        // Nothing is credited before the coins land, and the save waits for them.
        EXPECT_EQ(CurrencyData::Instance()->Diamond(), 100);
        EXPECT_FALSE(Saved());
        Land();
        EXPECT_EQ(CurrencyData::Instance()->Diamond(), 100 + c.diamonds);
        EXPECT_EQ(CurrencyData::Instance()->Trophy(), 5 + c.trophies);
        EXPECT_TRUE(Saved());
        // The counter on the screen must agree with the stored balance once the last coin is in.
        EXPECT_EQ(TextAt("up/Diamond/value"), std::to_string(100 + c.diamonds));
        screen()->Hide();
        Step();
    }
}

TEST_F(PKEndTest, TheFirstClaimPaysAndALaterTapOrGrantPaysNothing) {
    Open(PKManager::kWin);
    StepUntilCell(-1);
    // The video's grant comes a frame later; the back button in that frame wins.
    screen()->OnVideoBtnClick();
    screen()->OnBackBtnClick();
    Land();
    screen()->OnVideoBtnClick();
    screen()->OnBackBtnClick();
    Land();
    // The plain claim pays 100 + 50. Had the video won at cell -1, the balance would be 300, and a
    // second payout would show as a larger sum as well.
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 150);
    EXPECT_EQ(CurrencyData::Instance()->Trophy(), 6);
}

TEST_F(PKEndTest, TheVideoPaysTheAmountShownWhenTappedEvenIfTheArrowMovesOn) {
    Open(PKManager::kWin);
    StepUntilCell(1);
    // Read before the tap, while the arrow rests on cell 1, where a win offers 50 * 4 = 200.
    const std::string shown = TextAt("down/videoBtn/Text");
    screen()->OnVideoBtnClick();
    // The counter rises coin by coin as they land.
    for (int i = 0; i < 300 && CurrencyData::Instance()->Diamond() == 100; ++i) Step();
    const int midway = CurrencyData::Instance()->Diamond();
    EXPECT_EQ(midway, 120);  // the first of ten coins: a tenth of 200
    EXPECT_EQ(TextAt("up/Diamond/value"), std::to_string(midway));
    Land();
    EXPECT_EQ(shown, "200");
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 300);
    // The sweep ended with the claim.
    const int stopped = screen()->barIndex;
    StepFrames(60);
    EXPECT_EQ(screen()->barIndex, stopped);
}

// --- the result settled once -------------------------------------------------------------

TEST_F(PKEndTest, TheResultIsSettledOnceAndASecondOpeningPaysNothing) {
    // Opening the result counts the duel, so 4 becomes 5 and has to stay there through the second
    // opening and the claim.
    stats().pkAllCount = 4;
    PKEnd* s = Open(PKManager::kWin);
    const std::vector<int> gifts = pk().NowGiftList;
    // Taken after the first opening, which has already counted the win, so any further rise would
    // come from the second one.
    const int wins = stats().pkWinAllCount;
    ASSERT_EQ(gifts.size(), 3u);
    // Shows the same duel again without setting up a new one, which is what must not settle it
    // twice.
    s->SetShow(PKManager::kWin, kThemeCycleMode);
    StepFrames(90);
    EXPECT_EQ(stats().pkAllCount, 5);
    EXPECT_EQ(stats().pkWinAllCount, wins);
    EXPECT_EQ(pk().NowGiftList, gifts);
    s->OnBackBtnClick();
    Land();
    EXPECT_EQ(stats().pkAllCount, 5);
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 150);
}

TEST_F(PKEndTest, TheDebugDrawShowsAndPaysADrawWhateverTheScores) {
    CommonData::Instance()->isPKDraw = true;
    // The scores still say 40 to 30 for the player; the flag alone turns the result into a draw,
    // with its 20 diamonds and no trophy.
    Open(PKManager::kWin);
    EXPECT_EQ(screen()->pkResult, PKManager::kDraw);
    EXPECT_TRUE(Visible("middle/draw"));
    EXPECT_FALSE(Visible("middle/win"));
    EXPECT_FALSE(Visible("middle/ban/Item2"));
    EXPECT_TRUE(screen()->npcDoll);
    EXPECT_FLOAT_EQ(Find("panel")->transform()->localPosition().x, -250.f);
    EXPECT_EQ(SpriteAt("lightBan/light1"), "account_light1");
    screen()->OnBackBtnClick();
    Land();
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 120);
    EXPECT_EQ(CurrencyData::Instance()->Trophy(), 5);
}

TEST_F(PKEndTest, EachResultShowsItsPanel) {
    struct Case {
        int result;
        std::set<std::string> shown, hidden;
    };
    const std::vector<Case> cases = {
        {PKManager::kWin,
         {"middle/win", "yuanhua", "caidai", "lightBan", "glow", "middle/ban/Item2"},
         {"middle/lose", "middle/draw", "loseBg"}},
        {PKManager::kLose,
         {"middle/lose", "loseBg"},
         {"middle/win", "middle/draw", "glow", "lightBan", "middle/ban/Item2"}},
        {PKManager::kDraw,
         {"middle/draw", "lightBan", "glow"},
         {"middle/win", "middle/lose", "loseBg", "yuanhua", "middle/ban/Item2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        Open(c.result);
        for (const auto& path : c.shown) EXPECT_TRUE(Visible(path)) << path;
        for (const auto& path : c.hidden) EXPECT_FALSE(Visible(path)) << path;
        // The scene's picture is the background.
        EXPECT_EQ(SpriteAt("bg"), "pk_1_2");
        EXPECT_EQ(TextAt("mainBtn/Text"), "Home");
        screen()->Hide();
        Step();
    }
}

// A draw shows both outfits side by side: the player's doll moved to the left and the rival's
// beside it, in the rival's own outfit and its idle pose. The other results show the player
// alone.
TEST_F(PKEndTest, ADrawShowsTheRivalInItsOwnOutfitBesideThePlayer) {
    using Shown = std::map<std::string, const void*>;
    // Describes a doll by the attachment each slot holds at the moment. Two dolls with equal maps
    // wear the same things, because the attachments are compared by address.
    auto shown = [](const DollView& doll) {
        Shown out;
        for (const auto& slot : doll.skeleton()->slots()) out[slot.data().name] = slot.attachment();
        return out;
    };
    for (int result : {PKManager::kWin, PKManager::kLose, PKManager::kDraw}) {
        SCOPED_TRACE(result);
        Duel(result, kThemeCycleMode, 1);
        // Duel() left the rival in the player's clothes, so it is cleared and dressed from the
        // table; otherwise a mix-up of the two dolls could not be seen.
        pk().npcDressRoleData = DressRoleData();
        pk().npcDressRoleData.InitData(
            GlobalExcelData::peopleData->GetPeopleExcelItem(107)->InitialDressUp);
        PKEnd* s = PKEnd::Ins();
        s->SetShow(result, kThemeCycleMode);
        StepFrames(2);  // the clash routines
        ASSERT_TRUE(s->playerDoll);
        if (result != PKManager::kDraw) {
            // A win or a loss must not build a second doll at all, and there is nothing more to
            // compare in that round.
            EXPECT_FALSE(s->npcDoll);
            s->Hide();
            Step();
            continue;
        }
        const eng::Vec3 panel = Find("panel")->transform()->localPosition();
        EXPECT_FLOAT_EQ(panel.x, -250);
        EXPECT_FLOAT_EQ(panel.y, -549);
        ASSERT_TRUE(s->npcDoll);
        eng::Transform* npcPanel = Find("npcPanel")->transform();
        EXPECT_EQ(s->npcDoll->RootObject()->transform()->parent(), npcPanel);
        // Builds a fresh doll in the given outfit as a reference, so the expected look comes from
        // the dressing code and not from a list of names.
        auto dressedAs = [npcPanel](const DressRoleData& outfit) {
            auto doll = DollManager::Instance()->CreateDollDress(npcPanel, false);
            doll->WearOnForDress(outfit.dressData());
            return doll;
        };
        auto rivalLook = dressedAs(pk().npcDressRoleData);
        auto playerLook = dressedAs(pk().dressRoleData);
        StepFrames(2);
        // Guards the two comparisons below: if both outfits looked alike, they would pass even
        // with the dolls swapped.
        ASSERT_NE(shown(*rivalLook), shown(*playerLook));
        EXPECT_EQ(shown(*s->npcDoll), shown(*rivalLook));
        EXPECT_EQ(shown(*s->playerDoll), shown(*playerLook));
        const auto idle = s->npcDoll->graphic()->animationState()->GetCurrent(0);
        ASSERT_TRUE(idle);
        EXPECT_EQ(idle->AnimationName(), "idle1");
    }
}

// --- the exits ---------------------------------------------------------------------------

TEST_F(PKEndTest, TheExitsFollowTheSwitchTheFirstDuelAndTheMode) {
    const std::string single = "mainBtn middle/dressBtn middle/photoBtn";
    const std::string group = "btnPanel2 btnPanel2/resetBtn btnPanel2/mainBtn btnPanel2/nextBtn";
    const std::string groupNoReplay = "btnPanel2 btnPanel2/mainBtn btnPanel2/nextBtn";
    struct Case {
        std::string nextLevel;
        int duelsBefore, mode, result;
        std::string exits;
    };
    // The single exits show for switch A, for a ranking duel and for the first duel; otherwise the
    // group does. Within the group a win drops the replay button, while a loss and a draw keep it.
    const std::vector<Case> cases = {
        {"A", 3, kThemeCycleMode, PKManager::kLose, single},
        {"A", 3, kRankingMode, PKManager::kWin, single},
        {"B", 0, kThemeCycleMode, PKManager::kLose, single},  // the first duel ever
        {"B", 3, kThemeCycleMode, PKManager::kLose, group},
        {"B", 3, kThemeCycleMode, PKManager::kDraw, group},
        {"B", 3, kThemeCycleMode, PKManager::kWin, groupNoReplay},
        {"C", 3, kRankingMode, PKManager::kLose, single},
        {"C", 0, kRankingMode, PKManager::kWin, single},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nextLevel << " " << c.duelsBefore << " mode " << c.mode
                                        << " result " << c.result);
        CommonData::Instance()->pkNextLevel = c.nextLevel;
        // Set before opening, because the opening itself adds one: a value of 0 makes this the
        // first duel.
        stats().pkAllCount = c.duelsBefore;
        Open(c.result, c.mode, c.mode == kRankingMode ? kEventTheme : 1);
        EXPECT_EQ(Exits(), "");  // none before the claim
        screen()->OnBackBtnClick();
        Land();
        EXPECT_EQ(Exits(), c.exits);
        // The praise hook is expected exactly once per claim; the list is then cleared so the next
        // round starts from nothing.
        EXPECT_EQ(calls, std::vector<std::string>{"Praise"});
        calls.clear();
        screen()->Hide();
        Step();
    }
}

TEST_F(PKEndTest, HomeCountsAnEntranceAndARankingDuelGoesBackToItsBoard) {
    struct Case {
        int mode, theme;
        std::string screen, term;
        int entrances;
    };
    // A loss is used in both rounds. Going home raises the entrance counter from 0 to 1, while the
    // way back to the ranking board leaves it at 0.
    for (const Case& c : {Case{kThemeCycleMode, 1, "MainPanel", "Home", 1},
                          Case{kRankingMode, kEventTheme, "RankUI 11", "Ranking", 0}}) {
        SCOPED_TRACE(c.mode);
        CommonData::Instance()->entranceIndex = 0;
        Open(PKManager::kLose, c.mode, c.theme);
        EXPECT_EQ(TextAt("mainBtn/Text"), c.term);
        screen()->OnBackBtnClick();
        Land();
        calls.clear();
        Tap("mainBtn");
        EXPECT_EQ(CommonData::Instance()->entranceIndex, c.entrances);
        StepFrames(40);
        EXPECT_FALSE(screen());  // hidden behind the curtain
        StepFrames(120);
        // Checked only after the curtain has run its course, and against the full list, so a
        // second screen opened by mistake would also fail.
        EXPECT_EQ(calls, std::vector<std::string>{c.screen});
        calls.clear();
    }
    // A ranking result feeds its board once.
    EXPECT_EQ(boards, (std::vector<std::pair<int, int>>{{kEventTheme, 30}}));
}

TEST_F(PKEndTest, NextOpensTheThemeChoiceBehindTheCurtain) {
    CommonData::Instance()->pkNextLevel = "B";
    stats().pkAllCount = 2;
    Open(PKManager::kLose);
    screen()->OnBackBtnClick();
    Land();
    calls.clear();
    Tap("btnPanel2/nextBtn");
    StepFrames(160);
    EXPECT_FALSE(screen());
    EXPECT_EQ(calls, std::vector<std::string>{"PKChoose"});
}

TEST_F(PKEndTest, AReplayPlaysTheDuelsOwnThemeInItsOwnMode) {
    const auto& themes = GlobalExcelData::themeData->items;
    // Taken from the table and not written as numbers, so the wrap from the last theme to the
    // first still holds when themes are added.
    const int first = themes.front().id, last = themes.back().id;
    struct Case {
        const char* name;
        int mode, cycle, theme;
    };
    // The cycle is the stored theme of the rotation and the theme is the one actually played. They
    // differ in the second and fourth cases, where a replay that followed the cycle would start
    // the wrong duel.
    const std::vector<Case> cases = {
        {"the cycle's theme", kThemeCycleMode, 3, 3},
        {"another tile picked", kThemeCycleMode, 3, 5},
        {"the cycle wrapped", kThemeCycleMode, last, last},
        {"a ranking duel", kRankingMode, 4, kEventTheme},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier round leaves the flag set, so it is cleared to make the first opening count
        // as an ordinary duel and not as a replay.
        pk().isResetNowPK = false;
        stats().pkThemeID = c.cycle;
        Open(PKManager::kLose, c.mode, c.theme);
        screen()->OnBackBtnClick();
        Land();
        calls.clear();
        // Read after the first result has been settled, since that may move the cycle on; the
        // replay is measured against this value.
        const int cycleAfter = stats().pkThemeID;
        if (c.cycle == last) {
            EXPECT_EQ(cycleAfter, first);
        }
        screen()->OnResetBtnClick();
        EXPECT_FALSE(screen());
        EXPECT_TRUE(pk().isResetNowPK);
        EXPECT_EQ(pk().ThemeID, c.theme);
        EXPECT_EQ(pk().SceneID, 1);
        ASSERT_TRUE(DressPanel::Live());
        EXPECT_EQ(DressPanel::Live()->panelType, c.mode);
        // The versus splash plays over the dress-up screen.
        EXPECT_TRUE(PKLoading::Live());
        // The replay's result leaves the cycle where it was.
        StepFrames(60);
        DressPanel::Live()->Hide();
        Step();
        // Opened with the replay flag still set. The player wins this time, so a changed result is
        // no reason for the cycle to move either.
        Open(PKManager::kWin, c.mode, c.theme);
        EXPECT_EQ(stats().pkThemeID, cycleAfter);
        screen()->Hide();
        Step();
    }
}

TEST_F(PKEndTest, SavedLooksAndThePhotoStudioTakeTheDuelOutfit) {
    Open(PKManager::kWin);
    screen()->OnBackBtnClick();
    Land();
    Tap("middle/dressBtn");
    ASSERT_TRUE(ArchivePanel::Live());
    EXPECT_EQ(ArchivePanel::Live()->showType, 1);
    ArchivePanel::Live()->Hide();
    Step();

    calls.clear();
    Tap("middle/photoBtn");
    EXPECT_EQ(calls, std::vector<std::string>{"PhotoMain"});
    // Compares slot by slot as text, so a failure prints both outfits in readable form.
    EXPECT_EQ(studioOutfit, OutfitText(pk().dressRoleData));
    EXPECT_FALSE(Visible("up"));
    EXPECT_FALSE(Visible("middle/photoBtn"));
    // Coming back restores the parts hidden for the studio and keeps the result open, whereas
    // finishing the photo closes the result screen as well.
    studioBack();
    EXPECT_TRUE(Visible("up"));
    EXPECT_TRUE(Visible("middle/dressBtn"));
    EXPECT_TRUE(Visible("middle/photoBtn"));
    studioDone();
    EXPECT_FALSE(screen());
}

// --- the gift cells ----------------------------------------------------------------------

TEST(PKEndGifts, GiftsAreGroupedIntoTheThreeCells) {
    using Cell = PKEnd::GiftCell;
    const Cell off;
    // Builds a visible cell; without a text the optional stays empty, which is what a gift won
    // once is expected to have.
    auto gift = [](int id, std::optional<std::string> text = std::nullopt) {
        return Cell{true, id, std::move(text)};
    };
    struct Case {
        std::vector<int> gifts;
        std::array<Cell, 3> cells;
    };
    // A gift takes the cell of its first appearance and repeats leave theirs off. So 2, 2, 4 fills
    // the first and third cells, with the first marked +2, and 2, 1, 2 fills the first two. An
    // empty list turns all three off.
    const std::vector<Case> cases = {
        {{1}, {gift(1), off, off}},
        {{3, 3, 3}, {gift(3, "+3"), off, off}},
        {{2, 2, 4}, {gift(2, "+2"), off, gift(4)}},
        {{2, 1, 2}, {gift(2, "+2"), gift(1), off}},
        {{2, 1, 1}, {gift(2), gift(1, "+2"), off}},
        {{1, 2, 3}, {gift(1), gift(2), gift(3)}},
        {{}, {off, off, off}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.gifts));
        EXPECT_EQ(PKEnd::GroupGifts(c.gifts), c.cells);
    }
}

TEST_F(PKEndTest, TheCellsShowTheWonGiftsIcons) {
    Open(PKManager::kLose);
    EXPECT_TRUE(Visible("down/panel/coinItem0"));
    EXPECT_FALSE(Visible("down/panel/coinItem1"));
    EXPECT_FALSE(Visible("down/panel/coinItem2"));
    EXPECT_EQ(SpriteAt("down/panel/coinItem0/spr"), "1");
    // Grouping gives a single gift no text of its own, and the label on the screen still has to
    // read +1.
    EXPECT_EQ(TextAt("down/panel/coinItem0/Text"), "+1");
}

}  // namespace
