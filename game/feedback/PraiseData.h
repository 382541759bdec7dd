#pragma once
// The rate-us state: "isPareseed" is "0" until the rate-us popup first opens, then "1"
// for good, so the popup shows at most once per install. Also pays the rate-us reward:
// every outfit piece of the global parameter "rateRewards" ("#"-separated item ids).
#include <functional>
#include <string>
#include <vector>

#include "game/nav/NavSlot.h"
#include "game/util/SingleTon.h"

class PraiseData : public SingleTon<PraiseData> {
public:
    static constexpr const char* kPrefsKey = "isPareseed";
    static constexpr const char* kRewardParam = "rateRewards";
    static constexpr int kOutfitRewardKind = 9999;

    std::string isPareseed = "0";

    void Init();
    void openPraise();
    void SavePraiseData();
    void PraiseRewardCallBack();

    // The item ids of a "rateRewards" value; pieces that are not whole numbers are
    // logged and skipped.
    static std::vector<int> RewardIds(const std::string& value);
};

// What the rate-us state needs of the wardrobe and the screens, filled by the executable
// (app/FeatureLinks.cpp).
namespace PraiseLinks {
// Grants a piece (DressManager.AddUnlockDress). Empty: the piece goes straight into the
// save record's owned and new lists.
extern NavSlot<int, bool> addUnlockDress;
// The reward popup in its show-only mode (RewardPanel.SetShow(3, [kinds, ids, tag])).
// Empty: the popup is skipped.
extern NavSlot<const std::vector<int>&, const std::vector<int>&, const std::string&>
    showRewardPanel;
// Opens the rate-us popup (PraisePanel.SetShow).
extern NavSlot<> showPraisePanel;
}  // namespace PraiseLinks
