#pragma once
// The rate-us state: "isPareseed" is "0" until the rate-us popup first opens, then "1"
// for good, so the popup shows at most once per install. Also pays the rate-us reward:
// every outfit piece of the global parameter "rateRewards" ("#"-separated item ids).
#include <functional>
#include <string>
#include <vector>

#include "game/util/SingleTon.h"

class PraiseData : public SingleTon<PraiseData> {
public:
    static constexpr const char* kPrefsKey = "isPareseed";
    static constexpr const char* kRewardParam = "rateRewards";
    static constexpr int kOutfitRewardKind = 9999;

    // What the reward needs from the wardrobe and the home screen, installed by them:
    // granting a piece (DressManager.AddUnlockDress) and the reward popup in its
    // show-only mode (RewardPanel.SetShow(3, [kinds, ids, "rate_us"])). Without the first
    // the piece goes straight into the save record's owned and new lists; without the
    // second the popup is skipped (logged).
    struct Hooks {
        std::function<void(int itemId, bool markNew)> addUnlockDress;
        std::function<void(const std::vector<int>& kinds, const std::vector<int>& ids,
                           const std::string& tag)>
            showRewardPanel;
        // Opens the popup; PraisePanel installs itself here.
        std::function<void()> showPraisePanel;
    };
    static Hooks& hooks();

    std::string isPareseed = "0";

    void Init();
    void openPraise();
    void SavePraiseData();
    void PraiseRewardCallBack();

    // The item ids of a "rateRewards" value; pieces that are not whole numbers are
    // logged and skipped.
    static std::vector<int> RewardIds(const std::string& value);
};
