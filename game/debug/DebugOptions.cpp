/*
 * Backs the debug panel's options. Most accessors pass straight through to the shared config, the
 * common data or the save record, while the amount, goods type and test id live in the options
 * object itself. StartPanel makes that object, Current hands it out without making one, and Reset
 * destroys it through the hook that Slot registers.
 */
#include "game/debug/DebugOptions.h"

#if GAME_DEBUG_OPTIONS
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/ads/AdsController.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/debug/SDKDebugManager.h"
#include "game/events/EventCenter.h"
#include "game/services/GameConfig.h"

namespace {
// Every access to the object passes through here, so the reset hook is in place before an object
// can be stored.
std::unique_ptr<DebugOptions>& Slot() {
    static std::unique_ptr<DebugOptions> current;
    eng::RunOnce([] { eng::StaticReset::Register(&DebugOptions::Reset); });
    return current;
}
PersistentDataJson& Record() {
    return PersistentDataManager::Instance()->Data();
}
}  // namespace

namespace DebugLinks {
NavSlot<> pkResultTest{"Debug.pkResultTest"};
}  // namespace DebugLinks

// Current returns null after this until StartPanel runs again.
void DebugOptions::Reset() {
    Slot().reset();
}

DebugOptions* DebugOptions::Current() {
    return Slot().get();
}

// A second start keeps the existing object, and with it the values already entered, but asks for
// the screen again.
void DebugOptions::StartPanel() {
    if (!Slot()) Slot() = std::make_unique<DebugOptions>();
    SDKDebugManager::OpenScreen();
}

std::vector<DebugOptions::Option> DebugOptions::Describe() {
    return {
        {"广告", Kind::Switch, kAdsCategory},
        {"物资类型", Kind::Choice, kGoodsCategory},
        {"变化数量", Kind::Integer, kGoodsCategory},
        {"获取物资", Kind::Action, ""},
        {"AB测试ID", Kind::Integer, kProgressCategory},
        {"是否平局", Kind::Switch, kProgressCategory},
        {"直播关卡测试", Kind::Integer, kProgressCategory},
        {"绿幕", Kind::Switch, kDebugCategory},
        {"隐藏装扮UI", Kind::Switch, kDebugCategory},
        {"PK胜率", Kind::ReadOnly, kCustomCategory},
        {"排行榜胜率", Kind::ReadOnly, kCustomCategory},
        {"OOTDAB测试", Kind::Text, kCustomCategory},
        {"PK结算测试", Kind::Action, ""},
        {"插屏测试", Kind::Action, ""},
    };
}

// Reads as off while there is no config object; the setter then changes nothing.
bool DebugOptions::广告() const {
    GameConfig* config = GameConfig::Instance();
    return config && config->haveAd;
}
void DebugOptions::Set广告(bool on) {
    if (GameConfig* config = GameConfig::Instance()) config->haveAd = on;
}

// The Coin choice pays out in diamonds: with an amount of 50, Add receives Diamond and 50.
void DebugOptions::获取物资() {
    switch (goodsType) {
        case GoodsType::Coin:
            CurrencyData::Instance()->Add(CurrencyType::Diamond, amount);
            break;
        case GoodsType::Trophy:
            CurrencyData::Instance()->Add(CurrencyType::Trophy, amount);
            break;
    }
}

bool DebugOptions::是否平局() const {
    return CommonData::Instance()->isPKDraw;
}
void DebugOptions::Set是否平局(bool on) {
    CommonData::Instance()->isPKDraw = on;
}

int DebugOptions::直播关卡测试() const {
    return Record().liveStageId;
}
void DebugOptions::Set直播关卡测试(int stage) {
    // A reference into the save record, so the corrections below land there directly. The stage is
    // held within 1 to 56: 0 is stored as 1, and 80 as 56.
    int& id = Record().liveStageId;
    id = stage;
    if (id <= 0) id = 1;
    if (id >= 57) id = 56;
}

bool DebugOptions::绿幕() const {
    return CommonData::Instance()->isGreenGM;
}
void DebugOptions::Set绿幕(bool on) {
    CommonData::Instance()->isGreenGM = on;
}

bool DebugOptions::隐藏装扮UI() const {
    return CommonData::Instance()->isHideDressUI;
}
void DebugOptions::Set隐藏装扮UI(bool on) {
    CommonData::Instance()->isHideDressUI = on;
    // Sent after the flag is stored, so a listener that reads the flag sees the new value.
    EventCenter::Broadcast(FunctionType::HideDressUI);
}

std::string DebugOptions::PK胜率() const {
    auto& stats = Record().gameStatistical;
    return std::to_string(stats ? stats->pkLowProbability : 0) + "%";
}

// The rate belongs to the theme in the statistics; without statistics, theme 0 is looked up.
std::string DebugOptions::排行榜胜率() const {
    auto& stats = Record().gameStatistical;
    int theme = stats ? stats->pkThemeID : 0;
    return std::to_string(PersistentDataManager::Instance()->GetLowProbability(theme)) + "%";
}

std::string DebugOptions::OOTDAB测试() const {
    return CommonData::Instance()->ootdShow.value_or("");
}
void DebugOptions::SetOOTDAB测试(const std::string& value) {
    CommonData::Instance()->ootdShow = value;
    // The preferences get a copy only while a world exists; the common data is set either way.
    if (eng::World* w = eng::World::Current()) w->prefs().SetString("ootdShow", value);
}

void DebugOptions::PK结算测试() {
    DebugLinks::pkResultTest();
}

void DebugOptions::插屏测试() {
    AdsController::PlayInsertAd("测试", "test");
}
#endif
