#pragma once
// The reward fly-in: ten diamond or trophy icons pop up around a start point and fly to a
// target; the currency is credited as they land, then the done action runs. At most three
// groups fly at once; a request while all three fly waits for the first group to finish.
//   ClickPar::Ins()->ShowCoinAni(0, rewardIcon, counterIcon, 25, [] { Save(); }, "reward");
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Animator;
}

class ClickPar;

// One group of ten coins over an instance of "Main/Item/CoinAni".
class CoinParItem : public UiItemBase {
public:
    std::array<eng::Handle<eng::Transform>, 10> coins;
    bool isuse = false;
    int type = 0;

    void Init(eng::GameObject* root) override;
    // Ignored while the group is flying.
    void SetPlay(int coinType, eng::Vec3 start, eng::Vec3 target, int amount,
                 std::function<void()> done);
    eng::Routine PlayCoinAni(eng::Vec3 target, int amount, std::function<void()> done);

    // Counts flights, so the end of an earlier one leaves a newer one alone.
    int flight = 0;
    eng::Tween landing;
    eng::Handle<ClickPar> owner;

private:
    void Land(int index, int amount, int remainder, int flightId, std::function<void()> done);
};

// One tap sparkle over an instance of "Tools/StarPar".
class ClickParItem : public UiItemBase {
public:
    bool isuse = false;
    eng::Handle<eng::Animator> UseAnima;
    eng::Handle<ClickPar> owner;

    void SetPlay(eng::Vec3 position, int mode, int yOffset, float seconds);
    void SetErl(eng::Vec3 euler);
    void PlayAniTor(const std::string& state);
};

class ClickPar : public eng::Script {
public:
    static constexpr const char* kCoinPath = "Assets/Marquetta/Prefabs/Main/Item/CoinAni.prefab";
    static constexpr const char* kStarPath = "Assets/Marquetta/Prefabs/Tools/StarPar.prefab";
    static constexpr const char* kDiamondIcon = "Assets/Marquetta/DynamicAssets/Ui/PK/icon_diamond";
    static constexpr const char* kTrophyIcon = "Assets/Marquetta/DynamicAssets/Ui/PK/icon_trophy";
    static constexpr size_t kMaxGroups = 3;
    static constexpr size_t kMaxStars = 6;

    static ClickPar* Ins() { return s_ins.get(); }

    bool ClcikParSwitch = true;
    std::vector<std::unique_ptr<ClickParItem>> clickParItems;
    std::vector<std::unique_ptr<CoinParItem>> CoinAniItem;
    float unusedFloat = 0;
    bool unusedBool = false;
    bool isShowGuide2 = false;

    // type 0 diamonds, 1 trophies; world positions; the tag has no effect.
    void ShowCoinAni(int type, eng::Vec3 start, eng::Vec3 target, int amount,
                     std::function<void()> done, const std::string& tag = "");
    void ShowStar(eng::Vec3 position, int a, int b);
    void ShowStar();
    void HideClickPar();

    // Requests waiting for a free group.
    size_t waitingCount() const { return waiting_.size(); }
    // A group has finished: hand it the oldest waiting request.
    void OnGroupFinished(CoinParItem* group);

    void Awake() override;
    void OnDestroy() override;
    const char* ClassName() const override { return "ClickPar"; }

private:
    struct Request {
        int type;
        eng::Vec3 start, target;
        int amount;
        std::function<void()> done;
    };
    eng::GameObject* LoadItem(const char* path);
    eng::Routine StarReleaseRoutine(ClickParItem* item, float seconds);
    friend class ClickParItem;

    static inline eng::Handle<ClickPar> s_ins;
    std::deque<Request> waiting_;
};
