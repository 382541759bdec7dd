/*
 * Shows one of three reward blocks and settles what its close button owes. SetShow picks the block
 * by mode; the matching Show method unpacks the untyped argument list and fills the layout,
 * keeping in members what the close handlers need later. The item layout simply closes, while the
 * ranking and VIP layouts first send coins through Fly. The landing of the diamonds reports to
 * analytics and ends in FinishVipReward, which lifts the input blocker, closes the popup and lets
 * the next one open.
 */
#include "game/reward/RewardPanel.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/events/EventCenter.h"
#include "game/fly/ClickPar.h"
#include "game/resources/EaseUse.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/toolbox/Tools.h"

namespace {

constexpr const char* kRankSprites = "Assets/Marquetta/DynamicAssets/Ui/Rank/";
constexpr const char* kVipBan = "middle/vipBan";
constexpr const char* kRankBan = "middle/rankBan";
constexpr const char* kRewardBan = "middle/rewardBan";

// Takes a Child result as it comes: a missing object is skipped without a log entry.
void SetActive(eng::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// When the sprite cannot be loaded, the image keeps the one it had and a warning names the path.
void SetSpriteOf(eng::Image* image, const std::string& sprite) {
    if (!image) return;
    if (auto loaded = EaseUse::LoadSprite(sprite))
        image->SetSprite(loaded);
    else
        eng::Log::Warning("RewardPanel: no sprite " + sprite);
}

void SetTextOf(eng::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The callers' argument lists hold ints, texts and int lists.
std::optional<int> AnyInt(const std::any& value) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // exact types only: an unsigned or a short ends as nullopt. An int64_t is narrowed to int.
    if (const int* i = std::any_cast<int>(&value)) return *i;
    if (const int64_t* l = std::any_cast<int64_t>(&value)) return static_cast<int>(*l);
    return std::nullopt;
}

std::optional<std::string> AnyText(const std::any& value) {
    if (const std::string* s = std::any_cast<std::string>(&value)) return *s;
    // A string literal put into a std::any is stored as const char*, not as std::string. The inner
    // test keeps a null pointer from reaching the std::string constructor.
    if (const char* const* c = std::any_cast<const char*>(&value)) {
        if (*c) return std::string(*c);
    }
    return std::nullopt;
}

std::vector<int> AnyIntList(const std::any& value) {
    // Content of another type becomes an empty list, which ShowItems turns into no cells rather
    // than an error.
    if (const auto* list = std::any_cast<std::vector<int>>(&value)) return *list;
    return {};
}

std::string SourceName(const std::optional<std::string>& source) {
    return source.value_or("");
}

}  // namespace

void RewardPanel::RewardItem::Init(eng::GameObject* root) {
    UiItemBase::Init(root);
}

// The meaning of amount depends on kind: for kDressKind (9999) it is the id of a piece, otherwise
// the number to print. So (9999, 1001) looks up row 1001 and its slot and loads DressPath + slot
// name + "/1001", while (5, 50) loads LivePath + "5" and writes 50 into "ban/Text".
void RewardPanel::RewardItem::SetItem(int kind, int amount) {
    if (!_obj) return;
    auto* image = At<eng::Image>("Image");
    eng::GameObject* dress = Child("dress");
    eng::GameObject* light = Child("LiveEnd_Light");
    eng::GameObject* ban = Child("ban");
    std::string sprite;
    float scale = 1;
    if (kind == kDressKind) {
        SetActive(dress, true);
        SetActive(light, false);
        SetActive(ban, false);
        const auto& dressup = GlobalExcelData::dressupData;
        const auto& slots = GlobalExcelData::slotData;
        // Either table may be unset and either row absent. Each lookup leans on the one before, so
        // slot is non-null only when the whole chain held, and row can then be used without
        // another test.
        const auto* row = dressup ? dressup->GetDressUpExcelItem(amount) : nullptr;
        const auto* slot = row && slots ? slots->GetSlotExcelItem(row->SlotID) : nullptr;
        if (slot)
            sprite =
                std::string(AssetsPath::DressPath) + slot->SlotName + "/" + std::to_string(amount);
        else
            eng::Log::Warning("RewardPanel: no dressup or slot row for piece " +
                              std::to_string(amount));
    } else {
        SetActive(dress, false);
        SetActive(ban, true);
        scale = 1.2f;
        sprite = std::string(AssetsPath::LivePath) + std::to_string(kind);
        SetTextOf(At<eng::Text>("ban/Text"), std::to_string(amount));
    }
    if (!image) return;
    image->transform()->SetLocalScale({scale, scale, 1});
    // Empty only when the dress lookup failed, which is already logged; the cell then keeps the
    // picture it came with.
    if (sprite.empty()) return;
    if (auto loaded = EaseUse::LoadSprite(sprite)) {
        image->SetSprite(loaded);
        image->SetNativeSize();
    } else {
        eng::Log::Warning("RewardPanel: no sprite " + sprite);
    }
}

void RewardPanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    // The counters are item views over children of the template.
    trophyItem = std::make_unique<CoinItem>(Child("up/Trophy"));
    diamondItem = std::make_unique<CoinItem>(Child("up/Diamond"));
    // Both counters start visible with the stored balance, -1 asking for no override. ShowItems
    // and ShowVip later hide the ones their layout does not use.
    trophyItem->SetItem(CoinItem::kTrophy, false, -1);
    diamondItem->SetItem(CoinItem::kDiamond, false, -1);
    if (auto* up = At<eng::RectTransform>("up")) Tools::Instance()->SetResolution(up);
    // Handlers are never called once the popup is gone.
    OnClick(std::string(kRewardBan) + "/closeBtn", &RewardPanel::OnItemsCloseBtnClick);
    OnClick(std::string(kRankBan) + "/closeBtn", &RewardPanel::OnRankCloseBtnClick);
    OnClick(std::string(kVipBan) + "/closeBtn", &RewardPanel::OnVipCloseBtnClick);
    // The listeners end with the popup.
    Listen(FunctionType::UpdateDiamond, &RewardPanel::RefreshDiamond);
    Listen(FunctionType::UpdateTrophy, &RewardPanel::RefreshTrophy);
}

void RewardPanel::RefreshDiamond() {
    if (diamondItem) diamondItem->SetRefreshItem(CoinItem::kDiamond);
}

void RewardPanel::RefreshTrophy() {
    if (trophyItem) trophyItem->SetRefreshItem(CoinItem::kTrophy);
}

eng::GameObject* RewardPanel::Block(const char* name) {
    return Child(name);
}

void RewardPanel::ShowOnly(const char* name) {
    // The string_view makes this a comparison of characters, not of pointers. Blocks that do not
    // match are switched off, so nothing of an earlier mode stays visible.
    for (const char* block : {kVipBan, kRankBan, kRewardBan})
        SetActive(Block(block), std::string_view(block) == name);
}

void RewardPanel::SetShow(int showMode, const CommonData::PopupArgs& args) {
    mode = showMode;
    // Rearms the ranking and VIP close buttons, which ignore clicks while this flag is set.
    closing_ = false;
    Show();
    MusicManager::Instance()->PlaySound("congrats");
    switch (showMode) {
        case 3:
            ShowItems(args);
            break;
        case 2:
            ShowRank(args);
            break;
        case 1:
            ShowVip(args);
            break;
        default:
            eng::Log::Warning("RewardPanel: unknown mode " + std::to_string(showMode));
            break;
    }
}

void RewardPanel::ShowItems(const CommonData::PopupArgs& args) {
    // Kinds and amounts are both required. The popup is already visible at this point, so a short
    // list has to close it again.
    if (!args || args->size() < 2) {
        eng::Log::Error(kArgsError);
        Hide();
        return;
    }
    ShowOnly(kRewardBan);
    trophyItem->Hide();
    diamondItem->Hide();
    // The lists run in parallel: kinds {1, 2, 3} with amounts {50, 60} make two cells, then the
    // loop logs that kind 3 has no amount, "2 of 3 shown", and stops.
    const std::vector<int> kinds = AnyIntList((*args)[0]);
    const std::vector<int> amounts = AnyIntList((*args)[1]);
    source = args->size() > 2 ? AnyText((*args)[2]) : std::nullopt;
    eng::GameObject* contentObject = Child(std::string(kRewardBan) + "/Scroll/Viewport/Content");
    eng::Transform* content = contentObject ? contentObject->transform() : nullptr;
    UiManager* manager = UiManager::_instance.get();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // A shorter amounts list shows what it can.
        if (i >= amounts.size()) {
            eng::Log::Warning(eng::Format("RewardPanel: kind {0} has no amount; {1} of {2} shown",
                                          kinds[i], amounts.size(), kinds.size()));
            break;
        }
        // Without a manager or a Content child no cell can be made at all, so the first failure
        // ends the loop instead of being logged again for each kind.
        eng::GameObject* cell =
            manager && content ? manager->LoadItem(kItemPath, content) : nullptr;
        if (!cell) {
            eng::Log::Error(std::string("RewardPanel: cannot make a cell from ") + kItemPath);
            break;
        }
        auto item = std::make_unique<RewardItem>();
        item->Init(cell);
        item->SetItem(kinds[i], amounts[i]);
        items.push_back(std::move(item));
    }
    SetPanelAni("rewardBan");
}

void RewardPanel::ShowRank(const CommonData::PopupArgs& args) {
    ShowOnly(kRankBan);
    // Cleared first, so that an action left from an earlier showing cannot run when this list
    // carries none.
    landed = nullptr;
    if (args) {
        if (args->size() > 2) rankIds = AnyIntList((*args)[2]);
        if (args->size() > 0) trophies = AnyInt((*args)[0]).value_or(0);
        if (args->size() > 1) diamonds = AnyInt((*args)[1]).value_or(0);
        source = args->size() > 3 ? AnyText((*args)[3]) : std::nullopt;
        SetTextOf(At<eng::Text>(std::string(kRankBan) + "/Text2"), std::to_string(trophies));
        SetTextOf(At<eng::Text>(std::string(kRankBan) + "/Text1"), std::to_string(diamonds));
        eventType = args->size() > 4 ? AnyInt((*args)[4]).value_or(0) : 0;
        // Only an exact std::function<void()> is recognised; a bare lambda stored in the std::any
        // would leave landed empty.
        if (args->size() > 5) {
            if (const auto* action = std::any_cast<std::function<void()>>(&(*args)[5]))
                landed = *action;
        }
    }
    std::vector<int> ids;
    if (const auto& themes = GlobalExcelData::eventThemeData)
        for (const auto& row : themes->items)
            if (row.eventType == eventType) ids.push_back(row.id);
    // The pictures need two themes of this event type. Ids {21, 22} give 21, 22 and 21 for Image1
    // to Image3; with one match or none, 11 and 12 are used for both places.
    const int first = ids.size() > 1 ? ids[0] : 11;
    const int second = ids.size() > 1 ? ids[1] : 12;
    const std::string ban = std::string(kRankBan) + "/";
    SetSpriteOf(At<eng::Image>(ban + "Image1"), kRankSprites + std::to_string(first));
    SetSpriteOf(At<eng::Image>(ban + "Image2"), kRankSprites + std::to_string(second));
    SetSpriteOf(At<eng::Image>(ban + "Image3"), kRankSprites + std::to_string(first));
    SetPanelAni("rankBan");
}

void RewardPanel::ShowVip(const CommonData::PopupArgs& args) {
    if (args && !args->empty()) source = AnyText((*args)[0]);
    ShowOnly(kVipBan);
    SetTextOf(At<eng::Text>(std::string(kVipBan) + "/hintText"),
              eng::Localization::TranslateFormat(kVipTerm, kVipDiamonds));
    // The diamond counter stays visible, because the coins fly to its icon when the popup is
    // closed.
    trophyItem->Hide();
    SetPanelAni("VipBan");
}

void RewardPanel::Hide() {
    // The save comes before the base class closes the popup, so a change to the record must be
    // made before Hide is called to be part of it.
    PersistentDataManager::Instance()->Save();
    UiScreen<RewardPanel>::Hide();
}

void RewardPanel::OnItemsCloseBtnClick() {
    // Nothing is credited on this path. The broadcasts only make listening counters read the
    // balances again, after Hide has saved the record.
    Hide();
    EventCenter::Broadcast(FunctionType::UpdateDiamond);
    EventCenter::Broadcast(FunctionType::UpdateTrophy);
}

// The done callback can run before Fly returns: without a ClickPar the amount is added and done is
// called on the spot. Callers must have the state that done relies on ready beforehand.
void RewardPanel::Fly(int type, eng::Transform* start, CoinItem* counter, int amount,
                      std::function<void()> done) {
    eng::GameObject* icon = counter && counter->_obj ? counter->Child("icon") : nullptr;
    eng::Transform* target = icon ? icon->transform() : nullptr;
    const eng::Vec3 from = start ? start->position() : eng::Vec3{};
    // With no icon to aim at, the coins end where they start, and the flight still takes place
    // with its amount and callback.
    const eng::Vec3 to = target ? target->position() : from;
    if (ClickPar* par = ClickPar::Ins()) {
        par->ShowCoinAni(type, from, to, amount, std::move(done), "reward");
        return;
    }
    eng::Log::Error("RewardPanel: no fly-in layer; the reward is credited at once");
    CurrencyData::Instance()->Add(type == 0 ? CurrencyType::Diamond : CurrencyType::Trophy, amount);
    if (done) done();
}

void RewardPanel::OnRankCloseBtnClick() {
    // Without this test a second click during the flight would start the flights, and with them
    // the reward, again.
    if (closing_) return;
    closing_ = true;
    eng::GameObject* close = Child(std::string(kRankBan) + "/closeBtn");
    eng::Transform* start = close ? close->transform() : nullptr;
    // Switched back in FinishVipReward, which on this path only the diamond landing reaches. That
    // is why the diamond flight is started even when diamonds is 0, while the trophy flight is
    // skipped at 0.
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(true, 0);
    // The landed action waits for both flights, and runs even when the popup is gone.
    auto flying = std::make_shared<int>(trophies > 0 ? 2 : 1);
    // The count is set before either flight starts: with trophies it goes 2, 1, 0, so a first
    // flight that lands at once cannot trigger the action early. The action is captured as a copy
    // and does not depend on the member.
    auto land = [flying, action = landed] {
        if (--*flying == 0 && action) action();
    };
    // Read before the close button hides: a hidden object keeps its place.
    Fly(0, start, diamondItem.get(), diamonds,
        [diamondsLanded = Guard(&RewardPanel::OnRankDiamondsLanded), land] {
            diamondsLanded();
            land();
        });
    if (trophies > 0) {
        // The trophy callback has no Guard, so it captures these copies instead of the popup
        // itself and can report after the popup has closed.
        const int amount = trophies;
        const std::optional<std::string> tag = source;
        Fly(1, start, trophyItem.get(), amount, [amount, tag, land] {
            OnRankTrophiesLanded(amount, tag);
            land();
        });
    }
    SetActive(close, false);
}

void RewardPanel::OnRankTrophiesLanded(int amount, const std::optional<std::string>& tag) {
    // The balance is read when the coins land, not when the button is clicked.
    AnalyticsController::Analyticsitem_get("trophy", SourceName(tag), 2, amount,
                                           CurrencyData::Instance()->Trophy());
}

void RewardPanel::OnRankDiamondsLanded() {
    // Reported before FinishVipReward, because source and diamonds are members of the popup that
    // the call closes.
    AnalyticsController::Analyticsitem_get("gem", SourceName(source), 1, diamonds,
                                           CurrencyData::Instance()->Diamond());
    FinishVipReward();
}

void RewardPanel::OnVipCloseBtnClick() {
    if (closing_) return;
    closing_ = true;
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(true, 0);
    // The coins start at the "ban" child rather than at the button; if it is missing, Fly falls
    // back to a default position.
    eng::GameObject* ban = Child(std::string(kVipBan) + "/ban");
    Fly(0, ban ? ban->transform() : nullptr, diamondItem.get(), kVipDiamonds,
        Guard(&RewardPanel::OnVipCoinsLanded));
}

void RewardPanel::OnVipCoinsLanded() {
    AnalyticsController::Analyticsitem_get("gem", SourceName(source), 1, kVipDiamonds,
                                           CurrencyData::Instance()->Diamond());
    FinishVipReward();
}

void RewardPanel::FinishVipReward() {
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(false, 0);
    // Only the daily reward itself counts as today's: a board's prize leaves it to come.
    if (mode == 1) PersistentDataManager::Instance()->Data().isRewardVip = true;
    // Has to follow the isRewardVip assignment: Hide saves the record, and a flag set afterwards
    // would miss that save. ShowPanel comes last, so the next popup is asked for once this one is
    // closed.
    Hide();
    CommonData::Instance()->ShowPanel();
}
