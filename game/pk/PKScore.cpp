/*
 * Plays out a duel that PKManager has already scored: SetShow compares the two totals, picks a
 * matching slider animation, builds the player's doll and stores in aniCall the start of
 * PKGameBegin. That routine then runs the rest on fixed waits, from the countdown and the
 * opponent's entry to the parade and the result screen. Init must come first, because it binds the
 * heads and the slider, and PKManager must hold both outfits and both scores before SetShow reads
 * them.
 */
#include "game/pk/PKScore.h"

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/doll/DollManager.h"
#include "game/doll/DollView.h"
#include "game/nav/Nav.h"
#include "game/pk/PKManager.h"
#include "game/pk/PKScreenParts.h"
#include "game/resources/EaseUse.h"
#include "game/tables/GlobalExcelData.h"

PKScoreItem::PKScoreItem(eng::GameObject* root) {
    if (!root) return;
    UiItemBase::Init(root);
    ban = Child("ban");
    spr = At<eng::Image>("ban/spr");
}

void PKScore::Init(eng::GameObject* root) {
    UiBase::Init(root);
    playerHead = pkscreen::Head(*this, "up/headBan1");
    npcHead = pkscreen::Head(*this, "up/headBan2");
    playerHead->SetItem(CurrencyData::Instance()->HeadIconId(), CurrencyData::Instance()->Name());
    const PKManager* pk = PKManager::Instance();
    npcHead->SetItem(pk->NPCHeadIconId, pk->NPCName);
    scoreItem = std::make_unique<PKScoreItem>(Child("middle/scoreBan"));
    sliderAni = At<eng::Animator>("up/sliderBan");
    // The band stays still until PKGameBegin enables the animator and plays aniName, so nothing
    // moves on it during the wait for the opponent.
    if (eng::Animator* animator = sliderAni.get()) animator->SetEnabled(false);
    SetChildActive("green", CommonData::Instance()->isGreenGM);
}

void PKScore::SetShow(int mode) {
    Show();
    pkMode = mode;
    MusicManager::Instance()->PlayMusic("s3", true, 0.5f);
    SetBackground();

    const PKManager* pk = PKManager::Instance();
    // The upper bound is excluded, so a is 0 or 1 and fits both name arrays. For a player lead of
    // 80 to 65, 0 plays "PKLeftWin" and 1 plays "PKRightFail"; the outcome is the same.
    const int a = pkscreen::Draw(0, 2);
    if (pk->NPCScore < pk->PlayerScore) {
        result = PKManager::kWin;
        aniName = kPlayerAhead[a];
    } else if (pk->PlayerScore < pk->NPCScore) {
        result = PKManager::kLose;
        aniName = kNpcAhead[a];
    } else {
        result = PKManager::kDraw;
        aniName = kDraw;
    }
    pk->ReportScoreAchievement();

    CreatePlayerDoll();
    // The callback keeps a handle instead of a bare pointer, so if the screen is gone when it
    // runs, get() gives null and no routine starts.
    eng::Handle<PKScore> self = this;
    aniCall = [self] {
        if (PKScore* score = self.get()) score->StartRoutine(score->PKGameBegin());
    };
    SetPanelAni("PKScoreInto");
    SetWaitText(0);
}

void PKScore::SetBackground() {
    const PKManager* pk = PKManager::Instance();
    std::string pictures;
    if (pkMode == PKManager::kRankingMode) {
        const auto* table = GlobalExcelData::eventThemeData.get();
        if (const auto* row = table ? table->GetEventThemeExcelItem(pk->ThemeID) : nullptr)
            pictures = row->BannerImg;
    } else {
        const auto* table = GlobalExcelData::themeData.get();
        if (const auto* row = table ? table->GetThemeExcelItem(pk->ThemeID) : nullptr)
            pictures = row->Img;
    }
    // A missing table, a missing row and an empty cell all end here, and the background keeps the
    // picture it had.
    if (pictures.empty()) {
        eng::Log::Error(eng::Format("[PKScore] duel theme {0} (mode {1}) has no pictures",
                                    pk->ThemeID, pkMode));
        return;
    }
    const std::string path =
        std::string(AssetsPath::PhotoPath) + pkscreen::Part(pictures, pk->SceneID, "pictures");
    auto* image = At<eng::Image>("bg");
    if (auto sprite = EaseUse::LoadSpriteJpg(path)) {
        if (image) image->SetSprite(sprite);
    } else {
        eng::Log::Error("[PKScore] no background " + path);
    }
}

// The fixed "0:0" prefix leaves room for one digit, so seconds must stay below 10; the countdown
// passes 4 at most.
void PKScore::SetWaitText(int seconds) {
    if (auto* text = At<eng::Text>("up/waitBan/ban/time"))
        text->SetText(seconds > 0 ? "0:0" + std::to_string(seconds) : std::string("0:00"));
}

// Without a panel or a doll the method just returns; Parade skips a null doll, so the reveal still
// reaches the result screen.
void PKScore::CreatePlayerDoll() {
    eng::GameObject* panel = Child("middle/panel");
    if (!panel) return;
    playerDoll = DollManager::Instance()->CreateDollDress(panel->transform(), false);
    if (!playerDoll) return;
    playerDoll->WearOnForDress(PKManager::Instance()->dressRoleData.dressData());
    DollManager::Instance()->PlayAnimationIdle(playerDoll.get());
    playerDoll->SetPosition(kLeft);
}

// Called only after the countdown, so the opponent's outfit stays out of sight until then.
void PKScore::CreateNpcDoll() {
    eng::GameObject* panel = Child("middle/panel");
    if (!panel) return;
    npcDoll = DollManager::Instance()->CreateDollDress(panel->transform(), false);
    if (!npcDoll) return;
    npcDoll->WearOnForDress(PKManager::Instance()->npcDressRoleData.dressData());
    DollManager::Instance()->PlayAnimationIdle(npcDoll.get());
    npcDoll->SetPosition(kRight);
}

// Scale and position both run for kMove, so they finish together, well within the 2.5 second holds
// of the parade.
void PKScore::Parade(DollView* doll, eng::Vec3 to, float scale, bool front) {
    if (!doll) return;
    if (front) doll->SetPanelFirst();
    doll->SetScale(scale, true, kMove);
    doll->SetPosition(to, true, kMove);
}

// The waits after the countdown add up to 10 seconds, so with w at 3 or 4 the whole reveal takes
// about 13 or 14.
eng::Routine PKScore::PKGameBegin() {
    // The wait for the opponent: "0:03" or "0:04" down to "0:00".
    const int w = pkscreen::Draw(3, 5);
    for (int s = w; s > 0; --s) {
        SetWaitText(s);
        co_await eng::WaitSeconds{1.f};
    }
    SetWaitText(0);
    co_await eng::WaitSeconds{1.f};
    CreateNpcDoll();
    SetChildActive("up/waitBan", false);
    co_await eng::WaitSeconds{1.f};

    // The parade: the player, the opponent, the band's pulse, the player once more.
    SetChildActive("up/headBan1", true);
    SetChildActive("up/headBan2", true);
    SetChildActive("up/sliderBan", true);
    Parade(playerDoll.get(), kFront, kFrontScale, true);
    if (eng::Animator* animator = sliderAni.get()) {
        animator->SetEnabled(true);
        animator->Play(aniName);
    }
    co_await eng::WaitSeconds{2.5f};
    Parade(playerDoll.get(), kLeft, 1.f, false);
    Parade(npcDoll.get(), kFront, kFrontScale, true);
    co_await eng::WaitSeconds{2.5f};
    Parade(npcDoll.get(), kRight, 1.f, false);
    co_await eng::WaitSeconds{1.f};

    if (eng::GameObject* band = Child("up/sliderBan")) {
        eng::Transform* t = band->transform();
        // The four steps run one after another and last 0.3 + 0.3 + 0.2 + 0.2 = 1 second, the same
        // as the wait below, so the band is back at scale 1 when the player steps forward again.
        eng::Sequence pulse = eng::Tweens::NewSequence();
        pulse.Append(eng::Tweens::Scale(t, 1.5f, 0.3f).SetEase(eng::Ease::Linear))
            .Append(eng::Tweens::Scale(t, 1.f, 0.3f).SetEase(eng::Ease::Linear))
            .Append(eng::Tweens::Scale(t, 1.1f, 0.2f).SetEase(eng::Ease::Linear))
            .Append(eng::Tweens::Scale(t, 1.f, 0.2f).SetEase(eng::Ease::Linear));
    }
    co_await eng::WaitSeconds{1.f};
    Parade(playerDoll.get(), kFront, kFrontScale, true);
    // This wait equals kMove: the player just reaches the front before being sent to the centre,
    // while the opponent slides out to x 1500.
    co_await eng::WaitSeconds{0.5f};
    Parade(playerDoll.get(), kCentre, 1.f, false);
    if (npcDoll) npcDoll->SetPosition(kAway, true, kMove);
    co_await eng::WaitSeconds{0.5f};

    // The mode is copied first so that no member is read after Hide.
    const int mode = pkMode;
    Hide();
    Nav::PKEndSetShow(mode);
}
