/*
 * Settles a finished duel, shows its outcome and pays the reward. SetShow takes the final result
 * and amounts from PKManager and fills the screen; when the panel animation ends, an arrow starts
 * sweeping over the multiplier bar. The player then claims either the multiplied diamonds through
 * a reward ad or the plain amount, and both ways end in ClaimRewards. Two flags keep this to one
 * round: settled_ stops a second settlement and claimed_ a second payment. The exit buttons appear
 * only after the diamonds have landed, and callbacks that may outlast the screen reach it through
 * a handle.
 */
#include "game/pk/PKEnd.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/audio/MusicManager.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/doll/DollManager.h"
#include "game/dress/ArchivePanel.h"
#include "game/dress/DressPanel.h"
#include "game/events/EventCenter.h"
#include "game/fly/ClickPar.h"
#include "game/nav/Nav.h"
#include "game/overlays/LoadingPanel.h"
#include "game/pk/PKLoading.h"
#include "game/resources/EaseUse.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/toolbox/Tools.h"

namespace {

constexpr const char* kWinAni = "RankEnd";
constexpr const char* kEndAni = "PKEnd";
constexpr const char* kTrophyItem = "middle/ban/Item2";
constexpr const char* kDiamondItem = "middle/ban/Item1";
constexpr int kBarTexts = 5;

// The statistics record must exist before this is called; it is dereferenced as it stands.
GameStatistical& Statistics() {
    return *PersistentDataManager::Instance()->Data().gameStatistical;
}

// Element `index` of a "#" list; a short list logs and falls back to its first element.
std::string Part(const std::string& joined, int index) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = joined.find('#', start);
        // Empty pieces are kept, so even an empty string yields one part and the fallback to the
        // first element is valid. For "a#b", index 1 gives "b" and index 2 logs and gives "a".
        parts.push_back(joined.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (index < 0 || index >= static_cast<int>(parts.size())) {
        eng::Log::Error(eng::Format("[PKEnd] no picture {0} in \"{1}\"", index, joined));
        return parts.front();
    }
    return parts[static_cast<size_t>(index)];
}

}  // namespace

// Merges equal gifts into one cell with a count. The gifts {5, 5, 7} show 5 with "+2" in cell 0
// and 7 in cell 2, leaving cell 1 hidden; {5, 7, 5} puts 7 in cell 1 instead; {5, 7, 7} shows 5 in
// cell 0 and 7 with "+2" in cell 1. A gift won once gets no text.
std::array<PKEnd::GiftCell, 3> PKEnd::GroupGifts(const std::vector<int>& gifts) {
    std::array<GiftCell, 3> cells;
    auto show = [&](size_t cell, int gift, std::optional<std::string> text = std::nullopt) {
        cells[cell] = GiftCell{true, gift, std::move(text)};
    };
    if (gifts.size() == 1) {
        show(0, gifts[0]);
        return cells;
    }
    if (gifts.size() != 3) {
        // Results pay one gift or three; anything else shows what fits, one per cell.
        if (!gifts.empty())
            eng::Log::Warning(
                eng::Format("[PKEnd] {0} gifts won; one or three expected", gifts.size()));
        // Equal gifts aren't merged here, and gifts past the third are left out.
        for (size_t i = 0; i < gifts.size() && i < cells.size(); ++i) show(i, gifts[i]);
        return cells;
    }
    const int a = gifts[0], b = gifts[1], c = gifts[2];
    // Three of a kind has to be tested first, because it would also satisfy the pair tests below.
    if (a == b && b == c) {
        show(0, a, "+3");
    } else if (a == b) {
        show(0, a, "+2");
        show(2, c);
    } else if (c == a) {
        show(0, a, "+2");
        show(1, b);
    } else if (c == b) {
        show(0, a);
        show(1, b, "+2");
    } else {
        show(0, a);
        show(1, b);
        show(2, c);
    }
    return cells;
}

// --- binding -----------------------------------------------------------------------------

void PKEnd::SetText(const std::string& path, const std::string& text) const {
    // A path without a text component is skipped silently, so callers needn't check the layout.
    if (auto* t = At<eng::Text>(path)) t->SetText(text);
}

void PKEnd::Init(eng::GameObject* root) {
    UiBase::Init(root);
    light_ = EaseUse::LoadSprite(kLightSprite);
    light1_ = EaseUse::LoadSprite(kLightSprite1);
    if (!light_ || !light1_) eng::Log::Warning("[PKEnd] the light band's sprites are missing");

    // The counter object is created even when its node is missing; it then gets a null transform.
    auto counter = [this](const char* path) {
        eng::GameObject* go = Child(path);
        return std::make_unique<CoinItem>(go ? go->transform() : nullptr);
    };
    trophyItem = counter("up/Trophy");
    diamondItem = counter("up/Diamond");
    trophyItem->SetItem(CoinItem::kTrophy, false, -1);
    diamondItem->SetItem(CoinItem::kDiamond, false, -1);

    OnClick("middle/dressBtn", &PKEnd::OnDressBtnClick);
    OnClick("middle/photoBtn", &PKEnd::OnPhotoBtnClick);
    OnClick("down/videoBtn", &PKEnd::OnVideoBtnClick);
    OnClick("down/backBtn", &PKEnd::OnBackBtnClick);
    OnClick("mainBtn", &PKEnd::OnMainBtnClick);
    OnClick("btnPanel2/mainBtn", &PKEnd::OnMainBtnClick);
    OnClick("btnPanel2/resetBtn", &PKEnd::OnResetBtnClick);
    OnClick("btnPanel2/nextBtn", &PKEnd::OnNextBtnClick);

    // The dress and photo buttons stay hidden until ShowExits, which runs after the claim.
    SetChildActive("middle/dressBtn", false);
    SetChildActive("middle/photoBtn", false);
    SetChildActive("green", CommonData::Instance()->isGreenGM);
    if (eng::GameObject* upObject = Child("up"))
        if (auto* up = dynamic_cast<eng::RectTransform*>(upObject->transform()))
            Tools::Instance()->SetResolution(up);

    // The counters at the top refresh on these events, so the claim code doesn't update them
    // itself.
    Listen(FunctionType::UpdateDiamond, &PKEnd::RefreshDiamond);
    Listen(FunctionType::UpdateTrophy, &PKEnd::RefreshTrophy);
}

void PKEnd::RefreshDiamond() {
    if (diamondItem) diamondItem->SetItem(CoinItem::kDiamond, false, -1);
}

void PKEnd::RefreshTrophy() {
    if (trophyItem) trophyItem->SetItem(CoinItem::kTrophy, false, -1);
}

// --- opening -----------------------------------------------------------------------------

void PKEnd::SetShow(int result, int mode) {
    if (settled_) {
        // One duel settles once: a second opening of the same screen pays nothing again.
        eng::Log::Warning("[PKEnd] the result is already settled; the second opening is ignored");
        return;
    }
    Show();
    GuideManager::Instance()->OverGuideForStep(6);
    GuideManager::Instance()->SaveGuideForStep(7);
    pkResult = result;
    pkMode = mode;
    // The doll has to exist before ShowByResult, which plays the outcome's animation on it.
    CreatePlayerDoll();

    // Everything below works from the settled values, not from the arguments: ShowByResult
    // switches on pkResult and prints rewardTrophy, so it can't run before they are copied.
    const PKEndResult end = PKManager::Instance()->SettleResult(result, mode);
    settled_ = true;
    pkResult = end.pkResult;  // the debug draw may have changed it
    pkMode = end.pkMode;
    rewardDiamond = end.rewardDiamond;
    rewardTrophy = end.rewardTrophy;
    rewardSource = end.rewardSource;

    ShowByResult();
    SetText(std::string(kDiamondItem) + "/Text", "+" + std::to_string(rewardDiamond));

    // Switched on for the length of the panel animation; OnPanelAniEnd switches it off again.
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(true, 0);
    eng::Handle<PKEnd> self = this;
    InitEndCall([self] {
        if (PKEnd* screen = self.get()) screen->OnPanelAniEnd();
    });

    // The label names the place OnMainBtnClick leads to for the same mode.
    SetText("mainBtn/Text", eng::Localization::Translate(
                                pkMode == PKManager::kRankingMode ? kRankingTerm : kHomeTerm));
    ShowBackground();
    ShowGifts();
}

void PKEnd::ShowByResult() {
    DollManager* dolls = DollManager::Instance();
    MusicManager* music = MusicManager::Instance();
    // A draw shares the loss's panel animation but the win's sound and doll animation. It is also
    // the one outcome that moves the player's panel and brings in the opponent's doll. A result
    // that is neither draw nor win is shown as a loss.
    switch (pkResult) {
        case PKManager::kDraw:
            SetPanelAni(kEndAni);
            music->PlaySound("level_WIN");
            if (playerDoll) dolls->PlayAnimationWithIdle(playerDoll.get(), "feiwen");
            SetChildActive("middle/win", false);
            SetChildActive("middle/lose", false);
            SetChildActive("middle/draw", true);
            SetChildActive("lightBan", true);
            SetLightSprites(true);
            if (eng::GameObject* panel = Child("panel"))
                panel->transform()->SetLocalPosition({-250, -549, 0});
            CreateNpcDoll();
            break;
        case PKManager::kWin:
            SetPanelAni(kWinAni);
            music->PlaySound("level_WIN");
            if (playerDoll) dolls->PlayAnimationWithIdle(playerDoll.get(), "feiwen");
            SetChildActive("middle/win", true);
            SetChildActive("middle/lose", false);
            SetChildActive("middle/draw", false);
            SetChildActive("yuanhua", true);
            SetChildActive("caidai", true);
            SetChildActive("lightBan", true);
            SetLightSprites(false);
            SetText(std::string(kTrophyItem) + "/Text", "+" + std::to_string(rewardTrophy));
            SetChildActive(kTrophyItem, true);
            SetChildActive("btnPanel2/resetBtn", false);
            break;
        default:
            SetPanelAni(kEndAni);
            music->PlaySound("level_LOSE");
            if (playerDoll) dolls->PlayAnimationWithIdle(playerDoll.get(), "shibai");
            SetChildActive("middle/win", false);
            SetChildActive("middle/lose", true);
            SetChildActive("loseBg", true);
            SetChildActive("middle/draw", false);
            break;
    }
}

void PKEnd::ShowBackground() {
    const PKManager* pk = PKManager::Instance();
    std::string pictures;
    // ThemeID refers to a different table in each mode: event themes for a ranking duel, duel
    // themes otherwise.
    if (pkMode == PKManager::kRankingMode) {
        const auto& table = GlobalExcelData::eventThemeData;
        if (const auto* row = table ? table->GetEventThemeExcelItem(pk->ThemeID) : nullptr)
            pictures = row->BannerImg;
    } else {
        const auto& table = GlobalExcelData::themeData;
        if (const auto* row = table ? table->GetThemeExcelItem(pk->ThemeID) : nullptr)
            pictures = row->Img;
    }
    // Covers both a missing row and a row with an empty picture field; the background then stays
    // as it is in the layout.
    if (pictures.empty()) {
        eng::Log::Error(
            eng::Format("[PKEnd] theme {0} of mode {1} has no pictures", pk->ThemeID, pkMode));
        return;
    }
    auto* image = At<eng::Image>("bg");
    if (!image) return;
    // SceneID picks the picture from the joined list. An index past its end logs an error and uses
    // the first picture.
    const std::string path = std::string(AssetsPath::PhotoPath) + Part(pictures, pk->SceneID);
    if (auto sprite = EaseUse::LoadSpriteJpg(path))
        image->SetSprite(sprite);
    else
        eng::Log::Warning("[PKEnd] no background " + path);
}

void PKEnd::ShowGifts() {
    const auto cells = GroupGifts(PKManager::Instance()->NowGiftList);
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string path = "down/panel/coinItem" + std::to_string(i);
        const GiftCell& cell = cells[i];
        SetChildActive(path, cell.shown);
        if (!cell.shown) continue;
        // A cell without a count keeps whatever text the layout gives it.
        if (cell.text) SetText(path + "/Text", *cell.text);
        auto* image = At<eng::Image>(path + "/spr");
        const std::string sprite = std::string(AssetsPath::LivePath) + std::to_string(cell.giftId);
        // A missing image component skips the load and ends in the same warning as a missing
        // sprite.
        if (auto loaded = image ? EaseUse::LoadSprite(sprite) : nullptr)
            image->SetSprite(loaded);
        else
            eng::Log::Warning("[PKEnd] no gift icon " + sprite);
    }
}

// Dresses the doll in the player's outfit as PKManager holds it. Without the "panel" node or a
// doll, playerDoll stays empty and the outcome is shown without it.
void PKEnd::CreatePlayerDoll() {
    eng::GameObject* parent = Child("panel");
    if (!parent) return;
    playerDoll = DollManager::Instance()->CreateDollDress(parent->transform(), true);
    if (!playerDoll) return;
    playerDoll->WearOnForDress(PKManager::Instance()->dressRoleData.dressData());
    playerDoll->SetPosition({0, kDollLift, 0});
}

void PKEnd::CreateNpcDoll() {
    eng::GameObject* parent = Child("npcPanel");
    if (!parent) return;
    npcDoll = DollManager::Instance()->CreateDollDress(parent->transform(), true);
    if (!npcDoll) return;
    npcDoll->WearOnForDress(PKManager::Instance()->npcDressRoleData.dressData());
    npcDoll->SetPosition({0, kDollLift, 0});
}

// A draw uses the second light sprite, a win the first. Only direct children of the band are
// changed, and if the sprite failed to load they keep their own.
void PKEnd::SetLightSprites(bool draw) {
    eng::GameObject* band = Child("lightBan");
    if (!band) return;
    const auto& sprite = draw ? light1_ : light_;
    if (!sprite) return;
    eng::Transform* t = band->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* image = t->GetChild(i)->gameObject()->GetComponent<eng::Image>())
            image->SetSprite(sprite);
}

// --- animation ---------------------------------------------------------------------------

bool PKEnd::OnAnimationEvent(const eng::AnimEvent& event) {
    // Only "ShowGlow" is handled here; false is returned for every other event.
    if (event.function != "ShowGlow") return false;
    ShowGlow();
    return true;
}

void PKEnd::ShowGlow() {
    // The animation raises its event whatever the outcome, so the loss is filtered out here.
    if (pkResult != PKManager::kLose) SetChildActive("glow", true);
}

void PKEnd::OnPanelAniEnd() {
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(false, 0);
    PlayAni();
}

void PKEnd::PlayAni() {
    // An animation that ends after the claim must not set the arrow going again.
    if (claimed_) return;
    StartRoutine(MultiplierSweepRoutine());
}

// Both the button's label and the amount paid come from here, so they follow the same factor for
// the arrow's cell.
int PKEnd::VideoDiamonds() const {
    PKEndResult end;
    end.rewardDiamond = rewardDiamond;
    return end.ClaimDiamonds(barIndex);
}

// Texts are numbered 1 to 5 while barIndex is 0 at the centre, so callers pass barIndex + 3: cell
// -2 is text 1 and cell 2 is text 5. The other texts go back to normal size in the same pass.
void PKEnd::HighlightBarText(int number, float scale) {
    for (int i = 1; i <= kBarTexts; ++i) {
        eng::GameObject* text = Child("down/ban/txt" + std::to_string(i));
        if (!text) continue;
        const float s = i == number ? scale : 1.f;
        text->transform()->SetLocalScale({s, s, 1});
    }
}

// Moves the arrow one cell at a time, turning round past either limit, until the claim stops it or
// the arrow is gone. Each round starts a tween, waits for its completion to be counted in moves_,
// and then rests as long as the move took.
eng::Routine PKEnd::MultiplierSweepRoutine() {
    eng::GameObject* arrowObject = Child("down/ban/arrow");
    if (!arrowObject) co_return;
    eng::Handle<eng::Transform> arrow = arrowObject->transform();
    barIndex = 0;
    arrow->SetLocalPosition({0, 0, 0});
    HighlightBarText(3, 1.2f);
    SetText("down/videoBtn/Text", std::to_string(VideoDiamonds()));
    int direction = -1;
    eng::Handle<PKEnd> self = this;
    while (arrow.IsAlive()) {
        // The arrow's place follows the cell, so a frame's rounding never drifts it.
        const float x = static_cast<float>(barIndex) * kCellWidth;
        if (x < -kTurnX && direction != 1) direction = 1;
        if (x > kTurnX && direction != -1) direction = -1;
        const float seconds = barIndex == 0 ? kCentreStepSeconds : kStepSeconds;
        const int step = direction;
        // The count is taken before the tween starts, so a completion can't slip in ahead of it
        // and leave the wait below without an end.
        const int before = moves_;
        eng::Tweens::MoveLocalX(arrow.get(), x + static_cast<float>(step) * kCellWidth, seconds)
            .SetEase(eng::Ease::Linear)
            .OnComplete([self, step] {
                PKEnd* screen = self.get();
                if (!screen) return;
                ++screen->moves_;
                // The cell changes on arrival, not on departure. A tap while the arrow is moving
                // therefore pays for the cell it last reached, which is the amount still on the
                // button.
                screen->barIndex += step;
                screen->HighlightBarText(screen->barIndex + 3, 1.5f);
                screen->SetText("down/videoBtn/Text", std::to_string(screen->VideoDiamonds()));
            });
        // Only plain values in the condition: the routine's frame outlives no capture.
        co_await eng::WaitUntil([this, before] { return moves_ != before; });
        co_await eng::WaitSeconds{seconds};
    }
}

// --- the claim ---------------------------------------------------------------------------

void PKEnd::OnVideoBtnClick() {
    if (claimed_) return;
    // The amount under the arrow when the player tapped, from the result and the factor.
    const int diamonds = VideoDiamonds();
    eng::Handle<PKEnd> self = this;
    // The amount is captured at the tap, so the arrow can keep moving during the ad without
    // changing what is paid.
    AdsController::PlayRewardAd(Action::Lambda([self, diamonds] {
                                    if (PKEnd* screen = self.get()) screen->ClaimRewards(diamonds);
                                }),
                                "doublewin", pkMode == PKManager::kRankingMode ? "ranking" : "pk");
}

void PKEnd::OnBackBtnClick() {
    if (claimed_) return;
    const bool ranking = pkMode == PKManager::kRankingMode;
    eng::Handle<PKEnd> self = this;
    // This way pays the settled amount without a factor, wherever the arrow stands.
    AdsController::PlayNullInsertAd(ranking ? "rankingComplete" : "pkComplete",
                                    ranking ? "ranking" : "pk", Action::Lambda([self] {
                                        if (PKEnd* screen = self.get())
                                            screen->ClaimRewards(screen->rewardDiamond);
                                    }));
}

void PKEnd::Fly(int type, const std::string& from, CoinItem* counter, int amount,
                std::function<void()> done) {
    // A missing start node puts the flight's origin at zero, and a missing counter icon makes it
    // end where it began. Neither stops the reward.
    eng::GameObject* start = Child(from);
    eng::GameObject* target = counter && counter->_obj ? counter->Child("icon") : nullptr;
    const eng::Vec3 a = start ? start->transform()->position() : eng::Vec3{};
    const eng::Vec3 b = target ? target->transform()->position() : a;
    if (ClickPar* par = ClickPar::Ins()) {
        par->ShowCoinAni(type, a, b, amount, std::move(done), type == 0 ? "PKend" : "reward");
        return;
    }
    eng::Log::Error("[PKEnd] no fly-in layer; the reward is credited at once");
    // Only this fallback adds the currency directly. Running the callback afterwards keeps the
    // analytics, the save and the exit buttons working without the animation.
    CurrencyData::Instance()->Add(type == 0 ? CurrencyType::Diamond : CurrencyType::Trophy, amount);
    if (done) done();
}

void PKEnd::ClaimRewards(int diamonds) {
    // The video's grant comes a frame after the tap: whichever claim comes first pays.
    if (claimed_) return;
    claimed_ = true;
    SetChildActive("down", false);
    // The arrow's tween is killed so that no late completion moves barIndex or rewrites the
    // button. The sweep routine would then wait forever for the next move, so it is stopped as
    // well.
    if (eng::GameObject* arrow = Child("down/ban/arrow"))
        eng::Tweens::KillTarget(arrow->transform());
    StopAllRoutines();
    AnalyticsController::AnalyticsActivity_start(pkMode == PKManager::kRankingMode ? 17 : 6);

    if (rewardTrophy > 0) {
        // Amount and source are copied because the callback may run after the screen has gone.
        const int trophies = rewardTrophy;
        const std::string source = rewardSource;
        Fly(1, kTrophyItem, trophyItem.get(), trophies, [trophies, source] {
            AnalyticsController::Analyticsitem_get("trophy", source, 2, trophies,
                                                   CurrencyData::Instance()->Trophy());
        });
    }
    eng::Handle<PKEnd> self = this;
    const std::string source = rewardSource;
    // This flight starts whatever the amount, since its callback does the saving and leads on to
    // the exit buttons.
    Fly(0, kDiamondItem, diamondItem.get(), diamonds, [self, diamonds, source] {
        AnalyticsController::Analyticsitem_get("gem", source, 1, diamonds,
                                               CurrencyData::Instance()->Diamond());
        // Saved even when the screen has gone: the coins are credited.
        PersistentDataManager::Instance()->Save();
        if (PKEnd* screen = self.get()) screen->OnClaimLanded(diamonds);
    });
}

void PKEnd::OnClaimLanded(int /*diamonds*/) {
    PKEndLinks::OpenPraise();
    ShowExits();
}

void PKEnd::ShowExits() {
    // A missing setting counts as "A". The replay panel needs all three conditions: with "B", a
    // count of 3 and a normal duel it appears, while a count of 1 or a ranking duel gives the
    // main, dress and photo buttons.
    const bool nextLevelA = CommonData::Instance()->pkNextLevel.value_or("A") == "A";
    if (!nextLevelA && Statistics().pkAllCount != 1 && pkMode != PKManager::kRankingMode) {
        SetChildActive("btnPanel2", true);  // the replay button stays hidden after a win
        return;
    }
    SetChildActive("mainBtn", true);
    SetChildActive("middle/dressBtn", true);
    SetChildActive("middle/photoBtn", true);
}

// --- the exits ---------------------------------------------------------------------------

void PKEnd::OnMainBtnClick() {
    eng::Handle<PKEnd> self = this;
    auto hide = [self] {
        if (PKEnd* screen = self.get()) screen->Hide();
    };
    if (pkMode == PKManager::kRankingMode) {
        // The theme is copied at the tap, so the ranking screen opens for this duel even if
        // ThemeID changes during the transition.
        const int theme = PKManager::Instance()->ThemeID;
        LoadingPanel::Ins()->SetAniShow(hide, [theme] { PKEndLinks::RankUISetShow(theme); });
        return;
    }
    // The entrance index advances only on the way home, not on the return to the ranking.
    CommonData::Instance()->AddEntranceIndex();
    LoadingPanel::Ins()->SetAniShow(hide, [] { Nav::MainPanelSetShow(); });
}

// Leads to the theme choice, where a new opponent and theme are set up, while a replay skips that
// screen.
void PKEnd::OnNextBtnClick() {
    eng::Handle<PKEnd> self = this;
    LoadingPanel::Ins()->SetAniShow(
        [self] {
            if (PKEnd* screen = self.get()) screen->Hide();
        },
        [] { Nav::PKChooseSetShow(); });
}

void PKEnd::OnResetBtnClick() {
    PKManager* pk = PKManager::Instance();
    // The duel's own theme, scene and mode: a ranking duel stays on its event theme.
    pk->StartReplay();
    AnalyticsController::Analyticsgame_start(pkMode == PKManager::kRankingMode ? "ranking" : "PK",
                                             pk->ThemeID, Statistics().pkAllCount, 1);
    // The mode is copied before Hide, so nothing below reads this screen's fields once it has been
    // hidden.
    const int mode = pkMode;
    Hide();
    DressPanel::Ins()->SetShow(mode, [] { Nav::MainPanelSetShow(); });
    PKLoading::Ins()->SetShow();
}

void PKEnd::OnDressBtnClick() {
    AnalyticsController::Analyticselement_use("pk_dressup");
    // The archive opens without hiding this screen, so the exits are still here afterwards.
    ArchivePanel::Ins()->SetShow(1);
}

void PKEnd::OnPhotoBtnClick() {
    AnalyticsController::Analyticselement_use("pk_photo");
    // These three are hidden while the studio is open. The first callback hides the whole screen,
    // so nothing needs restoring; the second returns the player here and shows all three again.
    SetChildActive("middle/dressBtn", false);
    SetChildActive("middle/photoBtn", false);
    SetChildActive("up", false);
    eng::Handle<PKEnd> self = this;
    Nav::PhotoMainSetShow(
        PKManager::Instance()->dressRoleData,
        [self] {
            if (PKEnd* screen = self.get()) screen->Hide();
        },
        [self] {
            PKEnd* screen = self.get();
            if (!screen) return;
            screen->SetChildActive("middle/dressBtn", true);
            screen->SetChildActive("middle/photoBtn", true);
            screen->SetChildActive("up", true);
        });
}
