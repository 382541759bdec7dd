/*
 * Keeps the one-time state of the rate-us prompt in the preferences and pays its reward. Init must
 * load the stored flag before openPraise can rely on it. The reward path parses the ids, grants
 * each through a link, saves once and then shows the result. The links keep this code independent
 * of the wardrobe and the screens.
 */
#include "game/feedback/PraiseData.h"

#include <algorithm>
#include <charconv>

#include "engine/log/Log.h"
#include "game/data/PersistentDataManager.h"
#include "game/resources/EaseUse.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"

namespace {
void GrantIntoRecord(int id);
}  // namespace

namespace PraiseLinks {
// The default ignores markNew because GrantIntoRecord adds to both the owned and the new list.
NavSlot<int, bool> addUnlockDress{"Praise.addUnlockDress",
                                  [](int itemId, bool /*markNew*/) { GrantIntoRecord(itemId); }};
NavSlot<const std::vector<int>&, const std::vector<int>&, const std::string&> showRewardPanel{
    "Praise.showRewardPanel"};
NavSlot<> showPraisePanel{"Praise.showPraisePanel"};
}  // namespace PraiseLinks

void PraiseData::Init() {
    isPareseed = EaseUse::GetPrefsData(kPrefsKey, "0");
}

void PraiseData::openPraise() {
    // Opening does not set the flag here; SavePraiseData does that separately.
    if (isPareseed != "0") return;
    PraiseLinks::showPraisePanel();
}

void PraiseData::SavePraiseData() {
    isPareseed = "1";
    EaseUse::SetPrefsData(kPrefsKey, isPareseed);
}

std::vector<int> PraiseData::RewardIds(const std::string& value) {
    std::vector<int> ids;
    for (std::string_view piece : StringUtility::Split(value, '#')) {
        // Doubled or trailing separators are harmless: "101##102" gives 101 and 102.
        if (piece.empty()) continue;
        int id = 0;
        auto r = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // from_chars stops at the first character it can't use, so "12a" parses as 12 without an
        // error; comparing the end pointer is what rejects it.
        if (r.ec != std::errc() || r.ptr != piece.data() + piece.size()) {
            eng::Log::Error("[PraiseData] rateRewards 中的物品ID无效: " + std::string(piece));
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

namespace {
// What AddUnlockDress does for a piece marked as new, on the save record itself.
void GrantIntoRecord(int id) {
    PersistentDataJson& data = PersistentDataManager::Instance()->Data();
    auto add = [id](std::vector<int>& list) {
        // Granting an id twice leaves a single entry in the list.
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    };
    add(*data.unlockDressIDList);
    add(*data.unlockNewDressIDList);
}
}  // namespace

void PraiseData::PraiseRewardCallBack() {
    const auto& globals = GlobalExcelData::globalExcelData;
    std::string value = globals ? globals->GetParam1(kRewardParam) : std::string();
    std::vector<int> kinds;
    std::vector<int> ids;
    for (int id : RewardIds(value)) {
        // kinds and ids are filled in step, so entry n of one describes entry n of the other.
        kinds.push_back(kOutfitRewardKind);
        ids.push_back(id);
        PraiseLinks::addUnlockDress(id, true);
        AnalyticsController::Analyticsitem_get("dressup", "rate_us", id, 1, 1);
    }
    // One save covers the whole batch, and it comes before the popup is opened.
    PersistentDataManager::Instance()->Save();
    PraiseLinks::showRewardPanel(kinds, ids, "rate_us");
}
