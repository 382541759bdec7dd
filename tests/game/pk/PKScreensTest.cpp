// The duel screens on the packed templates: the theme choice's roll, spin and tap, the way
// into the versus dress-up, and the score reveal by result and mode, with recording
// stand-ins for the result screen and the ranking boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/StandIns.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/doll/DollManager.h"
#include "game/doll/DollView.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/nav/Nav.h"
#include "game/pk/PKChoose.h"
#include "game/pk/PKLoading.h"
#include "game/pk/PKManager.h"
#include "game/pk/PKScore.h"
#include "game/pk/PKScreenParts.h"
#include "game/resources/AssetsPath.h"
#include "game/resources/EaseUse.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameServicesManager.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

// Fine frames of an exact binary length, so the timings can be read to about 10 ms.
constexpr double kTick = 1.0 / 128;

class PKScreensTest : public testsupport::FrameSceneTest {
protected:
    PKScreensTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        world->resources().AddText(GameServicesManager::kSettingsName,
                                   R"({"pkScore100":["score100"]})");
        GlobalExcelData::LoadConfigDataTable();
        PersistentDataManager::Instance()->Init();
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        DressManager::Instance()->Init();
        PellixController::Init();
        GameServicesManager::InitGameServices();
        CurrencyData::Instance()->SetName(std::string("Lumi"));
        CurrencyData::Instance()->SetHeadIconId(7);
        // The dress-up screen's duel modes reach the model as the executable links them.
        DressDuelLinks::init.Install([] { PKManager::Instance()->Init(); });
        DressDuelLinks::dressRoleData.Install([] { return &PKManager::Instance()->dressRoleData; });
        DressDuelLinks::sceneId.Install([] { return PKManager::Instance()->SceneID; });
        DressDuelLinks::getDressScore.Install(
            [] { return PKManager::Instance()->GetDressScore(); });
        DressDuelLinks::isOver.Install([] { return PKManager::Instance()->IsOver(); });
        DressDuelLinks::isCanSave.Install([] { return PKManager::Instance()->IsCanSave(); });
        DressLinks::duelThemeId.Install([] { return PKManager::Instance()->ThemeID; });
        Nav::PKEndSetShow.Install([this](int mode) { endModes.push_back(mode); });
        StepFrames(150);  // the manager measures the panel
        eng::platform::StandIns().log().Clear();
    }

    static PKManager& pk() { return *PKManager::Instance(); }
    static GameStatistical& stats() {
        return *PersistentDataManager::Instance()->Data().gameStatistical;
    }
    static eng::GameObject* Find(UiBase* screen, const std::string& path) {
        eng::Transform* t = screen->_obj->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static bool Active(UiBase* screen, const std::string& path) {
        eng::GameObject* o = Find(screen, path);
        return o && o->activeInHierarchy();
    }
    static std::string TextAt(UiBase* screen, const std::string& path) {
        return Find(screen, path)->GetComponent<eng::Text>()->text();
    }
    static std::string SpriteAt(UiBase* screen, const std::string& path) {
        const auto& sprite = Find(screen, path)->GetComponent<eng::Image>()->sprite();
        return sprite ? sprite->name : std::string();
    }
    void Tap(UiBase* screen, const std::string& path) {
        eng::Vec3 p = Find(screen, path)->transform()->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step();
    }
    static bool Blocked() {
        eng::GameObject* mask = eng::GameObject::Find("NoMask");
        return mask && mask->activeSelf();
    }
    // The tiles checked now.
    static std::vector<int> Checked(const PKChoose& choose) {
        std::vector<int> out;
        for (const auto& item : choose.sceneItems)
            if (item->IsChecked()) out.push_back(item->index);
        return out;
    }
    // The translated title a checked tile shows.
    static std::string TitleOf(const SceneItem& tile) {
        const auto* row = GlobalExcelData::themeData->GetThemeExcelItem(tile.themeId);
        return eng::Localization::Translate(pkscreen::Part(row->TitleID, tile.sceneID, "TitleID"));
    }
    static std::string RootState(UiBase* screen) {
        return screen->_obj->GetComponent<eng::Animator>()->currentStateName();
    }
    // The theme choice built, without its opening, so a test can place the cycle's theme.
    PKChoose* Build() {
        PKChoose* choose = PKChoose::Ins();
        choose->Show();
        return choose;
    }
    // Runs the spin to its end (the start button up and input free), at most `seconds`.
    void RunSpin(PKChoose* choose, double seconds = 15) {
        for (double t = 0; t < seconds && (Blocked() || !Active(choose, "sceneRoot/startBtn"));
             t += kTick)
            Step(kTick);
    }
    // The reveal of one duel: both outfits and both totals set as the save leaves them.
    PKScore* Reveal(int mode, int player, int npc) {
        pk().Init();
        pk().npcDressRoleData = DressRoleData();
        pk().npcDressRoleData.InitData(
            GlobalExcelData::peopleData->GetPeopleExcelItem(107)->InitialDressUp);
        pk().PlayerScore = player;
        pk().NPCScore = npc;
        PKScore* score = PKScore::Ins();
        score->SetShow(mode);
        return score;
    }
    static std::vector<std::string> Unlocked() {
        std::vector<std::string> out;
        for (const auto& c :
             eng::platform::StandIns().log().Calls("gameServices", "UnlockAchievement"))
            out.push_back(c.args[0].get<std::string>());
        return out;
    }

    std::vector<int> endModes;
};

// --- the theme choice ------------------------------------------------------------------------

TEST_F(PKScreensTest, OpeningStartsAFreshDuelWithNineTilesAndTheCycleTheme) {
    stats().pkThemeID = 6;
    pk().isResetNowPK = true;
    AnalyticsController::NowADAllCount = 4;
    AnalyticsController::NowSpendDiamond = 90;
    AnalyticsController::GameTimeType = 0;
    PKChoose* choose = PKChoose::Ins();
    choose->SetShow();
    Step();

    EXPECT_FALSE(pk().isResetNowPK);
    EXPECT_EQ(AnalyticsController::NowADAllCount, 0);
    EXPECT_EQ(AnalyticsController::NowSpendDiamond, 0);
    EXPECT_EQ(AnalyticsController::GameTimeType, 2);
    EXPECT_GE(pk().NPCHeadIconId, 1);
    EXPECT_LE(pk().NPCHeadIconId, 20);
    EXPECT_NE(pk().NPCHeadIconId, 7);
    EXPECT_FALSE(pk().NPCName.empty());
    EXPECT_EQ(TextAt(choose, "sceneRoot/headBan1/Text"), "Lumi");
    EXPECT_EQ(SpriteAt(choose, "sceneRoot/headBan1/spr"), "avatar7");

    ASSERT_EQ(choose->sceneItems.size(), 9u);
    std::set<int> themes;
    for (const auto& item : choose->sceneItems) {
        themes.insert(item->themeId);
        EXPECT_FALSE(
            Active(choose, "sceneRoot/scenePanel/" + std::to_string(item->index) + "/btn"));
    }
    EXPECT_EQ(themes.size(), 9u);
    EXPECT_TRUE(themes.count(6));
    EXPECT_TRUE(Checked(*choose).empty());  // no tile is picked before the spin
    EXPECT_GE(choose->rollCount, PKChoose::kMinRoll);
    EXPECT_LE(choose->rollCount, PKChoose::kMaxRoll);
    EXPECT_TRUE(Blocked());
}

TEST_F(PKScreensTest, TheRollTicksEvery70msAndTheSpinFollowsIt) {
    for (int n : {20, 29}) {
        SCOPED_TRACE(n);
        pk().NPCHeadIconId = 13;
        pk().NPCName = "Rival";
        PKChoose* choose = Build();
        choose->PlayOpponentRoll(n);
        // Tick k runs at (k - 1) x 0.07 s; the first inside the call.
        std::map<int, double> tickAt{{choose->rollTick, 0}};
        // Before the rival, the roll walks the avatars from the first, one per tick.
        std::map<int, std::string> avatarAt{
            {choose->rollTick, SpriteAt(choose, "sceneRoot/headBan2/spr")}};
        double realAt = -1, spinAt = -1, firstStepAt = -1;
        for (double t = kTick; t < 5; t += kTick) {
            Step(kTick);
            if (!tickAt.count(choose->rollTick)) tickAt[choose->rollTick] = t;
            if (!avatarAt.count(choose->rollTick))
                avatarAt[choose->rollTick] = SpriteAt(choose, "sceneRoot/headBan2/spr");
            if (realAt < 0 && TextAt(choose, "sceneRoot/headBan2/Text") == "Rival" &&
                SpriteAt(choose, "sceneRoot/headBan2/spr") == "avatar13")
                realAt = t;
            if (spinAt < 0 && RootState(choose) == "PKChoose") spinAt = t;
            if (firstStepAt < 0 && !Checked(*choose).empty()) firstStepAt = t;
        }
        EXPECT_EQ(choose->rollTick, n);
        EXPECT_EQ(tickAt.size(), static_cast<size_t>(n));
        for (int k = 1; k < n; ++k)
            EXPECT_EQ(avatarAt[k], "avatar" + std::to_string((k - 1) % 20 + 1)) << "tick " << k;
        EXPECT_NEAR(tickAt[n], (n - 1) * 0.07, 0.015);
        EXPECT_NEAR(realAt, (n - 1) * 0.07, 0.015);  // only the last tick shows the rival
        EXPECT_NEAR(spinAt, 1 + (n + 1) * 0.07, 0.015);
        EXPECT_NEAR(firstStepAt, 1 + (n + 1) * 0.07 + 0.8, 0.015);
        choose->Hide();
        Step();
    }
}

TEST_F(PKScreensTest, TheSpinLandsOnTheCycleThemesTile) {
    struct Case {
        int tile;
        int steps;
    };
    for (const Case& c : {Case{0, 28}, Case{8, 36}, Case{4, 32}}) {
        SCOPED_TRACE(c.tile);
        PKChoose* choose = Build();
        const int theme = choose->sceneItems[static_cast<size_t>(c.tile)]->themeId;
        stats().pkThemeID = theme;
        choose->UpdateTheme((c.tile + 3) % 9);  // whatever was checked before
        choose->PlayOpponentRoll(20);
        int steps = 0;
        std::vector<int> last = Checked(*choose);
        for (double t = 0; t < 12 && !Active(choose, "kuosan"); t += kTick) {
            Step(kTick);
            std::vector<int> now = Checked(*choose);
            if (now != last && !now.empty() && pk().ThemeID == theme) ++steps;
            EXPECT_LE(now.size(), 1u);
            if (pk().ThemeID == theme) {  // the spin has begun: no tile takes a tap yet
                EXPECT_FALSE(Active(
                    choose, "sceneRoot/scenePanel/" + std::to_string((c.tile + 3) % 9) + "/btn"));
            }
            last = now;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(Checked(*choose), std::vector<int>{c.tile});
        EXPECT_EQ(pk().ThemeID, theme);
        eng::Vec3 glow = Find(choose, "kuosan")->transform()->position();
        eng::Vec3 tile =
            Find(choose, "sceneRoot/scenePanel/" + std::to_string(c.tile))->transform()->position();
        EXPECT_NEAR(glow.x, tile.x, 0.01);
        EXPECT_NEAR(glow.y, tile.y, 0.01);
        // The tiles and the start button come up only after the landing, and input with them.
        EXPECT_TRUE(Blocked());
        EXPECT_FALSE(Active(choose, "sceneRoot/startBtn"));
        RunSpin(choose);
        EXPECT_FALSE(Blocked());
        EXPECT_TRUE(Active(choose, "sceneRoot/scenePanel/0/btn"));
        // The landed tile names its theme, the others invite a tap.
        for (const auto& item : choose->sceneItems)
            EXPECT_EQ(
                TextAt(choose, "sceneRoot/scenePanel/" + std::to_string(item->index) + "/btn/Text"),
                item->index == c.tile ? TitleOf(*item) : eng::Localization::Translate("10407"));
        choose->Hide();
        Step();
    }
}

TEST_F(PKScreensTest, TappingAnotherTileChoosesItsThemeAndStartLeadsIntoTheVersusDressUp) {
    PKChoose* choose = PKChoose::Ins();
    choose->SetShow();
    RunSpin(choose);
    ASSERT_FALSE(Blocked());
    const int landed = choose->GetSceneIndex(stats().pkThemeID);
    const int other = (landed + 5) % 9;
    const SceneItem& tile = *choose->sceneItems[static_cast<size_t>(other)];
    const int theme = tile.themeId, scene = tile.sceneID;  // the tile goes with the screen
    eng::platform::StandIns().log().Clear();

    Tap(choose, "sceneRoot/scenePanel/" + std::to_string(other) + "/btn");
    EXPECT_EQ(pk().ThemeID, theme);
    EXPECT_EQ(Checked(*choose), std::vector<int>{other});
    EXPECT_EQ(TextAt(choose, "sceneRoot/scenePanel/" + std::to_string(other) + "/btn/Text"),
              TitleOf(tile));
    EXPECT_EQ(TextAt(choose, "sceneRoot/scenePanel/" + std::to_string(landed) + "/btn/Text"),
              eng::Localization::Translate("10407"));
    // The glow stays where the spin landed.
    EXPECT_NEAR(
        Find(choose, "kuosan")->transform()->position().x,
        Find(choose, "sceneRoot/scenePanel/" + std::to_string(landed))->transform()->position().x,
        0.01);

    Tap(choose, "sceneRoot/startBtn");
    Step();
    EXPECT_EQ(pk().SceneID, scene);
    EXPECT_EQ(pk().ThemeID, theme);
    EXPECT_EQ(PKChoose::Live(), nullptr);
    ASSERT_NE(DressPanel::Live(), nullptr);
    EXPECT_EQ(DressPanel::Live()->panelType, 1);
    ASSERT_NE(PKLoading::Live(), nullptr);
    EXPECT_EQ(TextAt(PKLoading::Live(), "headBan2/Text"), pk().NPCName);
    // The splash lies over the dress-up screen and leaves at the end of its animation.
    EXPECT_GT(PKLoading::Live()->transform()->GetSiblingIndex(),
              DressPanel::Live()->transform()->GetSiblingIndex());
    StepFrames(150);
    EXPECT_EQ(PKLoading::Live(), nullptr);
    EXPECT_NE(DressPanel::Live(), nullptr);
}

TEST_F(PKScreensTest, EveryThemeHasItsTilesAndBackgrounds) {
    for (const auto& row : GlobalExcelData::themeData->items) {
        SCOPED_TRACE(row.id);
        for (int scene : {0, 1}) {
            EXPECT_TRUE(EaseUse::LoadSprite(std::string(AssetsPath::PKPath) +
                                            pkscreen::Part(row.sltName, scene, "sltName")));
            EXPECT_TRUE(EaseUse::LoadSpriteJpg(std::string(AssetsPath::PhotoPath) +
                                               pkscreen::Part(row.Img, scene, "Img")));
        }
    }
}

// --- the reveal ------------------------------------------------------------------------------

TEST_F(PKScreensTest, TheRevealPlaysTheResultAndHandsTheModeToTheResultScreen) {
    struct Case {
        int player, npc, result;
        std::set<std::string> animations;
    };
    const std::vector<Case> cases = {
        {42, 30, 0, {"PKLeftWin", "PKRightFail"}},
        {30, 42, 1, {"PKRightWin", "PKLeftFail"}},
        {35, 35, 2, {"PKDraw"}},
    };
    pk().ThemeID = 3;
    pk().SceneID = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        endModes.clear();
        PKScore* score = Reveal(1, c.player, c.npc);
        EXPECT_EQ(score->result, c.result);
        EXPECT_TRUE(c.animations.count(score->aniName)) << score->aniName;
        EXPECT_EQ(SpriteAt(score, "bg"), "pk_3_2");
        EXPECT_EQ(TextAt(score, "up/waitBan/ban/time"), "0:00");
        ASSERT_TRUE(score->playerDoll);
        EXPECT_FALSE(score->npcDoll);
        EXPECT_FALSE(score->sliderAni->enabled());  // the band plays only in the parade

        // The counter starts at 3 or 4 seconds once the opening has played; the rival's doll
        // comes one second after "0:00".
        std::string first;
        double firstAt = -1, zeroAt = -1, npcAt = -1, bandAt = -1;
        for (double t = kTick; t < 20 && PKScore::Live(); t += kTick) {
            Step(kTick);
            PKScore* live = PKScore::Live();
            if (!live) break;
            const std::string shown = TextAt(live, "up/waitBan/ban/time");
            if (firstAt < 0 && shown != "0:00") {
                first = shown;
                firstAt = t;
            }
            if (firstAt >= 0 && zeroAt < 0 && shown == "0:00") zeroAt = t;
            if (npcAt < 0 && live->npcDoll) npcAt = t;
            if (bandAt < 0 && Active(live, "up/sliderBan")) {
                bandAt = t;
                EXPECT_TRUE(live->sliderAni->enabled());
                EXPECT_EQ(live->sliderAni->currentStateName(), live->aniName);
                // Both avatars come with the band.
                EXPECT_TRUE(Active(live, "up/headBan1"));
                EXPECT_TRUE(Active(live, "up/headBan2"));
            }
        }
        ASSERT_TRUE(first == "0:03" || first == "0:04") << first;
        const int w = first.back() - '0';
        EXPECT_NEAR(npcAt - firstAt, w + 1, 0.05);
        EXPECT_NEAR(npcAt - zeroAt, 1, 0.05);  // the wait ends on "0:00" for a second
        EXPECT_NEAR(bandAt - npcAt, 1, 0.02);
        EXPECT_EQ(PKScore::Live(), nullptr);
        EXPECT_EQ(endModes, std::vector<int>{1});
    }
}

// The parade as the player watches it: each doll steps to the front, larger and drawn over
// the other, and back to its side; the player's doll comes forward once more and ends alone
// in the middle while the rival's walks off to the right.
TEST_F(PKScreensTest, TheParadeShowsEachOutfitInFrontInTurnAndEndsOnThePlayerAlone) {
    struct Frame {
        double t;
        eng::Vec3 player, npc;
        float playerScale = 1, npcScale = 1;
        bool playerOnTop = false;
    };
    pk().ThemeID = 3;
    Reveal(1, 40, 30);
    // Every frame from the band's start (the parade's first move) to the screen's last.
    std::vector<Frame> frames;
    double start = -1;
    for (double t = kTick; t < 20 && PKScore::Live(); t += kTick) {
        Step(kTick);
        PKScore* live = PKScore::Live();
        if (!live || !live->npcDoll) continue;
        if (start < 0 && Active(live, "up/sliderBan")) start = t;
        if (start < 0) continue;
        eng::Transform* player = live->playerDoll->RootObject()->transform();
        eng::Transform* npc = live->npcDoll->RootObject()->transform();
        frames.push_back({t - start, player->localPosition(), npc->localPosition(),
                          player->localScale().x, npc->localScale().x,
                          player->GetSiblingIndex() > npc->GetSiblingIndex()});
    }
    ASSERT_GT(frames.size(), 100u);
    auto at = [&frames](double t) {
        return *std::min_element(frames.begin(), frames.end(), [t](const Frame& a, const Frame& b) {
            return std::abs(a.t - t) < std::abs(b.t - t);
        });
    };
    auto near = [](eng::Vec3 a, eng::Vec3 b, float tolerance) {
        return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
    };
    struct Rest {
        double t;
        eng::Vec3 player, npc;
        float playerScale, npcScale;
        bool playerOnTop;
    };
    const Rest rests[] = {
        {2.0, PKScore::kFront, PKScore::kRight, 1.2f, 1.f, true},   // the player's outfit
        {4.5, PKScore::kLeft, PKScore::kFront, 1.f, 1.2f, false},   // the rival's
        {6.5, PKScore::kLeft, PKScore::kRight, 1.f, 1.f, false},    // the band's pulse
        {7.45, PKScore::kFront, PKScore::kRight, 1.2f, 1.f, true},  // the player once more
    };
    for (const Rest& r : rests) {
        SCOPED_TRACE(r.t);
        const Frame f = at(r.t);
        EXPECT_TRUE(near(f.player, r.player, 10)) << f.player.x << ", " << f.player.y;
        EXPECT_TRUE(near(f.npc, r.npc, 10)) << f.npc.x << ", " << f.npc.y;
        EXPECT_NEAR(f.playerScale, r.playerScale, 0.02);
        EXPECT_NEAR(f.npcScale, r.npcScale, 0.02);
        EXPECT_EQ(f.playerOnTop, r.playerOnTop);
    }
    // Both walk there rather than jump: halfway through, each is still on the way.
    const Frame walking = at(7.7);
    EXPECT_LT(walking.player.y, PKScore::kCentre.y - 10);
    EXPECT_GT(walking.player.y, PKScore::kFront.y + 10);
    EXPECT_GT(walking.npc.x, PKScore::kRight.x + 10);
    EXPECT_LT(walking.npc.x, PKScore::kAway.x - 10);
    // The last frame before the result: the player in the middle at her own size, the rival
    // gone off the right edge.
    const Frame& last = frames.back();
    EXPECT_NEAR(last.t, 8.0, 0.05);
    EXPECT_TRUE(near(last.player, PKScore::kCentre, 10)) << last.player.x << ", " << last.player.y;
    EXPECT_NEAR(last.playerScale, 1.f, 0.02);
    EXPECT_GT(last.npc.x, 1400) << last.npc.x;
}

// Either side's animation of a lead plays, drawn per reveal.
TEST_F(PKScreensTest, ALeadPlaysEitherOfItsTwoAnimations) {
    pk().ThemeID = 3;
    for (const auto& [player, npc] : {std::pair{42, 30}, std::pair{30, 42}}) {
        SCOPED_TRACE(player);
        std::set<std::string> seen;
        for (int i = 0; i < 24; ++i) {
            PKScore* score = Reveal(1, player, npc);
            seen.insert(score->aniName);
            score->Hide();
            Step();
        }
        const std::set<std::string> expected =
            player > npc ? std::set<std::string>{"PKLeftWin", "PKRightFail"}
                         : std::set<std::string>{"PKRightWin", "PKLeftFail"};
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(PKScreensTest, AScoreOf100UnlocksItsAchievementWhateverTheResult) {
    struct Case {
        int player, npc;
        bool unlocked;
    };
    for (const Case& c :
         {Case{100, 120, true}, Case{100, 100, true}, Case{104, 20, true}, Case{99, 20, false}}) {
        SCOPED_TRACE(c.player);
        pk().ThemeID = 3;
        eng::platform::StandIns().log().Clear();
        PKScore* score = Reveal(1, c.player, c.npc);
        EXPECT_EQ(Unlocked(),
                  c.unlocked ? std::vector<std::string>{"score100"} : std::vector<std::string>{});
        score->Hide();
        Step();
    }
}

TEST_F(PKScreensTest, ARankingDuelRevealsOnTheEventBannerAndFeedsTheBoardOnlyThroughTheResult) {
    std::vector<std::pair<int, int>> board;
    PKLinks::RankListChange.Install(
        [&board](int event, int points) { board.emplace_back(event, points); });
    // The result screen's stand-in settles the duel as the result screen will.
    Nav::PKEndSetShow.Install([this](int mode) {
        endModes.push_back(mode);
        pk().SettleResult(pk().GetResult(), mode);
    });
    pk().ThemeID = 11;
    pk().SceneID = 1;
    PKScore* score = Reveal(2, 44, 40);
    EXPECT_EQ(SpriteAt(score, "bg"), "event_11_2");
    EXPECT_EQ(score->result, 0);
    StepFrames(8 * 60);
    EXPECT_TRUE(board.empty());  // the parade feeds nothing
    StepFrames(10 * 60);
    EXPECT_EQ(PKScore::Live(), nullptr);
    EXPECT_EQ(endModes, std::vector<int>{2});
    EXPECT_EQ(board, (std::vector<std::pair<int, int>>{{11, 44}}));
}

// --- the opponent drawn ------------------------------------------------------------------

// Every screen that shows the rival shows this duel's own avatar and name, not a template's
// or an earlier duel's.
TEST_F(PKScreensTest, EachScreenShowsThisDuelsOpponent) {
    struct Opponent {
        int avatar;
        const char* name;
    };
    for (const Opponent& o : {Opponent{4, "Ava"}, Opponent{16, "Mina"}}) {
        SCOPED_TRACE(o.name);
        const std::string sprite = "avatar" + std::to_string(o.avatar);
        pk().NPCHeadIconId = o.avatar;
        pk().NPCName = o.name;

        PKChoose* choose = Build();
        choose->PlayOpponentRoll(20);
        StepFrames(3 * 60);
        EXPECT_EQ(SpriteAt(choose, "sceneRoot/headBan2/spr"), sprite);
        EXPECT_EQ(TextAt(choose, "sceneRoot/headBan2/Text"), o.name);
        choose->Hide();
        Step();

        PKLoading* splash = PKLoading::Ins();
        splash->SetShow();
        EXPECT_EQ(SpriteAt(splash, "headBan2/spr"), sprite);
        EXPECT_EQ(TextAt(splash, "headBan2/Text"), o.name);
        EXPECT_EQ(SpriteAt(splash, "headBan1/spr"), "avatar7");  // the player's own
        splash->Hide();
        Step();

        pk().ThemeID = 3;
        PKScore* score = Reveal(1, 40, 30);
        EXPECT_EQ(SpriteAt(score, "up/headBan2/spr"), sprite);
        EXPECT_EQ(TextAt(score, "up/headBan2/Text"), o.name);
        EXPECT_EQ(SpriteAt(score, "up/headBan1/spr"), "avatar7");
        score->Hide();
        Step();
    }
}

// The reveal dresses the rival's doll in the rival's outfit: its slots show what a doll in
// that outfit shows, and not what the player's doll shows.
TEST_F(PKScreensTest, TheRevealDressesTheRivalInTheRivalsOutfit) {
    using Shown = std::map<std::string, const void*>;
    auto shown = [](const DollView& doll) {
        Shown out;
        for (const auto& slot : doll.skeleton()->slots()) out[slot.data().name] = slot.attachment();
        return out;
    };
    pk().ThemeID = 3;
    PKScore* score = Reveal(1, 40, 30);
    StepFrames(7 * 60);  // the rival's doll comes 4 or 5 s in
    ASSERT_TRUE(score->npcDoll && score->playerDoll);

    eng::Transform* panel = Find(score, "middle/panel")->transform();
    auto dressedAs = [&](const DressRoleData& outfit) {
        auto doll = DollManager::Instance()->CreateDollDress(panel, false);
        doll->WearOnForDress(outfit.dressData());
        return doll;
    };
    auto rivalLook = dressedAs(pk().npcDressRoleData);
    auto playerLook = dressedAs(pk().dressRoleData);
    StepFrames(2);  // the clash routines of all four dolls
    const Shown rival = shown(*score->npcDoll);
    ASSERT_NE(shown(*rivalLook), shown(*playerLook));  // the two outfits look apart
    EXPECT_EQ(rival, shown(*rivalLook));
    EXPECT_NE(rival, shown(*playerLook));
    EXPECT_EQ(shown(*score->playerDoll), shown(*playerLook));
}

}  // namespace
