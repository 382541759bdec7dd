#pragma once
// The reward popup on the popup layer, in three layouts by mode:
//   3  the items a feature has already granted and saved: [kinds, amounts, source?];
//   2  a ranking reward: [trophies, diamonds, ended board ids, source?, event type,
//      landed?]; the diamonds and trophies fly into the counters when the player closes
//      it, and the landed action (a std::function<void()>) runs once every coin is in;
//   1  the daily VIP reward of 300 diamonds: [source?]; flies when closed.
// Every close saves the record; modes 1 and 2 then let the home popup queue go on.
//   RewardPanel::Ins()->SetShow(3, CommonData::PopupArgs{{std::vector<int>{1001},
//                                                         std::vector<int>{50}}});
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/CommonData.h"
#include "game/resources/AssetsPath.h"
#include "game/reward/CoinItem.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiScreen.h"

namespace eng {
class Button;
}

class RewardPanel : public UiScreen<RewardPanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::RewardPanel;
    static constexpr UiLayer kLayer = UiLayer::Up;
    static constexpr const char* kItemPath = "Assets/Marquetta/Prefabs/Main/Item/RewardItem.prefab";
    static constexpr int kDressKind = 9999;
    static constexpr int kVipDiamonds = 300;
    static constexpr const char* kVipTerm = "20019";
    static constexpr const char* kArgsError = "RewardPanel_SetShow奖励参数错误";

    // One cell of the item list.
    class RewardItem : public UiItemBase {
    public:
        void Init(eng::GameObject* root) override;
        void SetItem(int kind, int amount);
    };

    std::unique_ptr<CoinItem> trophyItem;
    std::unique_ptr<CoinItem> diamondItem;
    std::vector<std::unique_ptr<RewardItem>> items;
    int mode = 0;
    int trophies = 0;
    int diamonds = 0;
    std::vector<int> rankIds;  // the ended boards of a ranking reward, kept, not shown
    int eventType = 0;
    std::function<void()> landed;       // a ranking reward's: once all its coins have landed
    std::optional<std::string> source;  // the analytics "mode_name" of the coins

    void Init(eng::GameObject* root) override;

    void SetShow(int showMode, const CommonData::PopupArgs& args);
    // Saves the record, then closes the popup.
    void Hide() override;

    void OnItemsCloseBtnClick();
    void OnRankCloseBtnClick();
    void OnVipCloseBtnClick();
    void OnRankDiamondsLanded();
    // Static: the trophies may land after the diamonds have closed the popup.
    static void OnRankTrophiesLanded(int trophies, const std::optional<std::string>& source);
    void OnVipCoinsLanded();
    // The end of modes 1 and 2: blocker off, the day's VIP reward taken (mode 1 only),
    // close, and the next queued home popup.
    void FinishVipReward();

private:
    eng::GameObject* Block(const char* name);
    void ShowOnly(const char* name);
    void ShowItems(const CommonData::PopupArgs& args);
    void ShowRank(const CommonData::PopupArgs& args);
    void ShowVip(const CommonData::PopupArgs& args);
    void RefreshDiamond();
    void RefreshTrophy();
    // Flies coins from `start` to the counter's icon; without the fly-in layer the amount
    // is credited at once so the reward is never lost.
    void Fly(int type, eng::Transform* start, CoinItem* counter, int amount,
             std::function<void()> done);

    bool closing_ = false;
};
