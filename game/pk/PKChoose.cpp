/*
 * Picks a duel's opponent and theme on screen, then starts the dress-up. Init fills the tiles with
 * the cycle's theme and random others, and SetShow prepares the opponent before starting two
 * things side by side: a timer that rolls heads and a routine that waits the roll out and then
 * spins the highlight. The chosen theme lives in PKManager's ThemeID, which the spin sets, a tile
 * tap replaces and the start button reads. Tiles are matched by their index field, and each
 * carries the scene number handed on at the start.
 */
#include "game/pk/PKChoose.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/audio/MusicManager.h"
#include "game/data/CurrencyData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/nav/Nav.h"
#include "game/pk/PKLoading.h"
#include "game/pk/PKManager.h"
#include "game/pk/PKScreenParts.h"
#include "game/resources/EaseUse.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/time/Timer.h"
#include "game/util/ListExtensions.h"

namespace {

// Creates the record when the save data has none, so callers can read its fields straight away.
GameStatistical& Statistics() {
    auto& stats = PersistentDataManager::Instance()->Data().gameStatistical;
    if (!stats) stats = std::make_shared<GameStatistical>();
    return *stats;
}

// The name of a uniformly drawn RandomName row.
std::string RandomName() {
    const auto* names = GlobalExcelData::randomNameData.get();
    if (!names || names->items.empty()) return std::string();
    // The upper bound of Draw is exclusive, which keeps the pick a valid row index.
    const int pick = pkscreen::Draw(0, static_cast<int>(names->items.size()));
    return names->items[static_cast<size_t>(pick)].Name;
}

}  // namespace

// --- one tile -------------------------------------------------------------------------------

SceneItem::SceneItem(eng::Transform* tile, int theme, int tileIndex)
    : themeId(theme), index(tileIndex) {
    // Without a transform only the theme and index are set; the handles stay empty and the other
    // methods check them before use.
    if (!tile) return;
    UiItemBase::Init(tile->gameObject());
    check = Child("check");
    btn = Child("btn");
    normal = Child("btn/normal");
    checkFace = Child("btn/check");
    title = At<eng::Text>("btn/Text");
    // Draws 0 or 1. The same number selects the picture, the title and, at the start, PKManager's
    // SceneID, so what the player sees on the tile is what the duel uses.
    sceneID = pkscreen::Draw(0, 2);
    const auto* themes = GlobalExcelData::themeData.get();
    row = themes ? themes->GetThemeExcelItem(themeId) : nullptr;
    if (!row) {
        eng::Log::Error(eng::Format("[PKChoose] tile {0}: no Theme row {1}", index, themeId));
    } else if (auto* image = At<eng::Image>("spr")) {
        const std::string path =
            std::string(AssetsPath::PKPath) + pkscreen::Part(row->sltName, sceneID, "sltName");
        if (auto sprite = EaseUse::LoadSprite(path))
            image->SetSprite(sprite);
        else
            eng::Log::Error("[PKChoose] no tile picture " + path);
    }
    // The tile reaches its screen through the live instance: the screen owns the tiles.
    UiKit::OnClick(At<eng::Button>("btn"), [i = index] {
        if (PKChoose* choose = PKChoose::Live()) choose->OnTileClick(i);
    });
}

// The frame and the button's two faces switch together. The theme's own title appears only while
// the tile is checked; an unchecked tile, or one whose theme has no row, shows the shared term.
void SceneItem::OnCheck(bool checked) {
    if (eng::GameObject* o = check.get()) o->SetActive(checked);
    if (eng::GameObject* o = checkFace.get()) o->SetActive(checked);
    if (eng::GameObject* o = normal.get()) o->SetActive(!checked);
    eng::Text* text = title.get();
    if (!text) return;
    if (checked && row)
        text->SetText(
            eng::Localization::Translate(pkscreen::Part(row->TitleID, sceneID, "TitleID")));
    else
        text->SetText(eng::Localization::Translate(PKChoose::kUncheckedTerm));
}

// The tap doesn't wait for the ad: the theme is stored and the highlight moved straight after the
// request. ThemeID is what the start button reads, so it must change along with the checked tile.
void SceneItem::OnClick() {
    AnalyticsController::Analyticselement_use("pk_change");
    AdsController::PlayInsertAd("chooseAgain", "PK");
    PKManager::Instance()->ThemeID = themeId;
    if (PKChoose* choose = PKChoose::Live()) choose->UpdateTheme(index);
}

void SceneItem::ShowButton(bool on) {
    if (eng::GameObject* o = btn.get()) o->SetActive(on);
}

// The check frame's active flag is the only record of the state; no separate field has to be kept
// in step.
bool SceneItem::IsChecked() const {
    const eng::GameObject* o = check.get();
    return o && o->activeSelf();
}

// --- the screen -----------------------------------------------------------------------------

void PKChoose::Init(eng::GameObject* root) {
    UiBase::Init(root);
    // The cycle's theme first, then eight others at random, in a random order.
    const int current = Statistics().pkThemeID;
    std::vector<int> ids;
    if (const auto* themes = GlobalExcelData::themeData.get())
        for (const auto& row : themes->items)
            if (row.id != current) ids.push_back(row.id);
    // The first shuffle decides which other themes get a tile, the second where every theme sits.
    // The current theme goes in front before the cut so that it can't be dropped: with 12 rows
    // including it, 11 others are shuffled, it makes 12 again, and the cut to 9 keeps it and eight
    // others.
    ListExtend::Shuffle(ids);
    ids.insert(ids.begin(), current);
    if (ids.size() > static_cast<size_t>(kTileCount)) ids.resize(kTileCount);
    ListExtend::Shuffle(ids);
    if (ids.size() < static_cast<size_t>(kTileCount))
        eng::Log::Error(
            eng::Format("[PKChoose] only {0} duel themes for {1} tiles", ids.size(), kTileCount));

    eng::GameObject* panel = Child("sceneRoot/scenePanel");
    eng::Transform* tiles = panel ? panel->transform() : nullptr;
    sceneItems.clear();
    for (int k = 0; k < kTileCount; ++k) {
        eng::Transform* tile = tiles && k < tiles->childCount() ? tiles->GetChild(k) : nullptr;
        // Tiles or themes can only run out towards the end, so the built items have no gaps and an
        // item's index equals its place in sceneItems. The spin relies on this when it steps by
        // position but aims at an index.
        if (!tile || static_cast<size_t>(k) >= ids.size()) {
            if (tile) tile->gameObject()->SetActive(false);
            continue;
        }
        auto item = std::make_unique<SceneItem>(tile, ids[static_cast<size_t>(k)], k);
        // Buttons stay hidden until the spin has landed, so no tile can be chosen before that.
        item->ShowButton(false);
        item->OnCheck(false);
        sceneItems.push_back(std::move(item));
    }

    playerHead = pkscreen::Head(*this, "sceneRoot/headBan1");
    npcHead = pkscreen::Head(*this, "sceneRoot/headBan2");
    OnClick("sceneRoot/startBtn", &PKChoose::OnStartBtnClick);
}

void PKChoose::OnDestroy() {
    // Stops a roll still in progress when the screen is destroyed.
    if (rollTimer_) Timer::ClearTimer(rollTimer_);
    rollTimer_ = 0;
}

void PKChoose::SetShow() {
    Show();
    PKManager* pk = PKManager::Instance();
    pk->isResetNowPK = false;
    AnalyticsController::NowADAllCount = 0;
    AnalyticsController::NowSpendDiamond = 0;
    AnalyticsController::GameTimeType = 2;
    // The opponent must be ready before the roll starts, since its last tick shows this avatar and
    // name.
    pk->InitNPCData();
    if (playerHead)
        playerHead->SetItem(CurrencyData::Instance()->HeadIconId(),
                            CurrencyData::Instance()->Name());
    PlayOpponentRoll();
}

void PKChoose::UpdateTheme(int index) {
    for (auto& item : sceneItems) item->OnCheck(false);
    for (auto& item : sceneItems)
        if (item->index == index) item->OnCheck(true);
}

int PKChoose::GetSceneIndex(int themeId) const {
    for (const auto& item : sceneItems)
        if (item->themeId == themeId) return item->index;
    // 0 is also the first tile's index, so a caller can't tell a missing theme from that tile.
    return 0;
}

void PKChoose::PlayOpponentRoll() {
    // The bound is exclusive, so the + 1 is what makes a roll of 29 ticks possible.
    PlayOpponentRoll(pkscreen::Draw(kMinRoll, kMaxRoll + 1));
}

void PKChoose::PlayOpponentRoll(int ticks) {
    // Input stays blocked until PlaySceneAni releases it in its last step.
    pkscreen::Blocker(true);
    rollCount = ticks;
    rollTick = 0;
    rollAvatar = 1;
    SetPanelAni("PKChoose1");
    if (rollTimer_) Timer::ClearTimer(rollTimer_);
    eng::Handle<PKChoose> self = this;
    rollTimer_ = Timer::SetInterval(kRollTick, Action::Lambda([self] {
                                        if (PKChoose* choose = self.get()) choose->RollTick();
                                    }),
                                    true, ticks);
    // Roll and spin are tied together by time alone. The extra tick gives the roll room to finish:
    // for 20 ticks the routine first waits 1 + 21 × 0.07 = 2.47 seconds, while the roll spans
    // about 1.4.
    StartRoutine(PlaySceneAni(ticks + 1));
}

void PKChoose::RollTick() {
    ++rollTick;
    MusicManager::Instance()->PlaySound("choose");
    if (!npcHead) return;
    // The last tick shows the real opponent, the earlier ones a random name with the next avatar
    // in turn. A roll of 20 thus has 19 false heads. The timer id is zeroed because the counted
    // timer has run out and must not be cleared later.
    if (rollTick >= rollCount) {
        const PKManager* pk = PKManager::Instance();
        npcHead->SetItem(pk->NPCHeadIconId, pk->NPCName);
        rollTimer_ = 0;
        return;
    }
    npcHead->SetItem(rollAvatar, RandomName());
    // Avatar numbers run from 1 to kAvatarCount and then start again at 1.
    rollAvatar = rollAvatar >= PKManager::kAvatarCount ? 1 : rollAvatar + 1;
}

eng::Routine PKChoose::PlaySceneAni(int ticks) {
    co_await eng::WaitSeconds{kSpinLead + static_cast<float>(ticks) * kRollTick};
    SetPanelAni("PKChoose");
    co_await eng::WaitSeconds{kSpinPause};

    PKManager* pk = PKManager::Instance();
    // The spin always aims at the cycle's theme; a different one can only come from a tap
    // afterwards.
    pk->ThemeID = Statistics().pkThemeID;
    const int idx = GetSceneIndex(pk->ThemeID);
    eng::GameObject* spread = Child("kuosan");
    if (spread) {
        // The effect is moved to the landing tile while hidden, and shown only once the highlight
        // has arrived there.
        spread->SetActive(false);
        for (auto& item : sceneItems)
            if (item->index == idx)
                if (eng::Transform* tile = item->GetTransform())
                    spread->transform()->SetPosition(tile->position());
    }
    for (auto& item : sceneItems) {
        item->ShowButton(false);
        item->OnCheck(false);
    }

    MusicManager* music = MusicManager::Instance();
    const int count = static_cast<int>(sceneItems.size());
    SceneItem* previous = nullptr;
    // The highlight takes idx + 28 steps. With nine tiles, 27 is three full laps, so the last step
    // falls on idx: for idx 4, i ends at 31 and 31 % 9 is 4.
    for (int i = 0; i <= idx + 27 && count > 0; ++i) {
        music->PlaySound("choose");
        SceneItem* item = sceneItems[static_cast<size_t>(i % count)].get();
        item->OnCheck(true);
        // With a single tile, previous and current are the same item, and unchecking it would put
        // out the highlight just set.
        if (previous && previous != item) previous->OnCheck(false);
        previous = item;
        // Steps last 0.08 seconds up to i = idx + 18. The final nine slow down evenly, from 0.13
        // seconds at idx + 19 to 0.53 at idx + 27.
        const float wait =
            i < idx + 19 ? kSpinStep : kSpinStep + static_cast<float>(i - idx - 18) * kSpinSlowdown;
        co_await eng::WaitSeconds{wait};
    }

    music->PlaySound("pickTheme");
    if ((spread = Child("kuosan"))) spread->SetActive(true);
    co_await eng::WaitSeconds{kLandPause};
    for (auto& item : sceneItems) item->ShowButton(true);
    SetPanelAni("PKChooseStart");
    co_await eng::WaitSeconds{kStartPause};
    pkscreen::Blocker(false);
}

void PKChoose::OnTileClick(int index) {
    for (auto& item : sceneItems)
        if (item->index == index) {
            item->OnClick();
            return;
        }
}

void PKChoose::OnStartBtnClick() {
    PKManager* pk = PKManager::Instance();
    AnalyticsController::Analyticsgame_start("PK", pk->ThemeID, Statistics().pkAllCount, 1);
    DressLinks::eventGuide(4);
    GuideManager::Instance()->OverGuideForStep(4);
    const int idx = GetSceneIndex(pk->ThemeID);
    // The scene number comes from the tile of the theme in force, so a tap on another tile changes
    // both together.
    for (auto& item : sceneItems)
        if (item->index == idx) pk->SceneID = item->sceneID;
    Hide();
    DressPanel::Ins()->SetShow(PKManager::kThemeMode, [] { Nav::MainPanelSetShow(); });
    PKLoading::Ins()->SetShow();
}
