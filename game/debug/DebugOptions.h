#pragma once
// The options the debug panel shows testers (debug builds only). Each option is a
// property named by its label; Describe lists them in the panel's order with their
// kind and category.
#if GAME_DEBUG_OPTIONS
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/nav/NavSlot.h"

class DebugOptions {
public:
    enum class GoodsType { Coin = 0, Trophy = 1 };
    enum class Kind { Switch, Choice, Integer, Text, ReadOnly, Action };
    struct Option {
        std::string label;
        Kind kind;
        std::string category;  // empty for the actions
    };

    static constexpr const char* kAdsCategory = "1.广告等配置";
    static constexpr const char* kGoodsCategory = "2.物资";
    static constexpr const char* kProgressCategory = "3.游戏进度相关";
    static constexpr const char* kDebugCategory = "4.Debug";
    static constexpr const char* kCustomCategory = "6.自定义测试";

    // The panel's options object; made when the panel starts.
    static DebugOptions* Current();
    // Starts the panel: makes the options object and opens the SDK test screen.
    static void StartPanel();
    static std::vector<Option> Describe();

    int amount = 0;
    GoodsType goodsType = GoodsType::Coin;
    int testId = 1;

    bool 广告() const;
    void Set广告(bool on);
    GoodsType 物资类型() const { return goodsType; }
    void Set物资类型(GoodsType type) { goodsType = type; }
    int 变化数量() const { return amount; }
    void Set变化数量(int value) { amount = value; }
    void 获取物资();
    int AB测试ID() const { return testId; }
    void SetAB测试ID(int value) { testId = value; }
    bool 是否平局() const;
    void Set是否平局(bool on);
    int 直播关卡测试() const;
    void Set直播关卡测试(int stage);
    bool 绿幕() const;
    void Set绿幕(bool on);
    bool 隐藏装扮UI() const;
    void Set隐藏装扮UI(bool on);
    std::string PK胜率() const;
    std::string 排行榜胜率() const;
    std::string OOTDAB测试() const;
    void SetOOTDAB测试(const std::string& value);
    void PK结算测试();
    void 插屏测试();

    static void Reset();
};

// What the duel result test needs of the duel and home screens, filled by the executable
// (app/FeatureLinks.cpp).
namespace DebugLinks {
extern NavSlot<> pkResultTest;
}  // namespace DebugLinks
#endif
