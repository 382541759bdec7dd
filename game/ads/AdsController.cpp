/*
 * Turns advert requests into adapter calls and brings the results back to the caller's action. A
 * request reports to analytics, checks the switches and timing, and calls the adapter that
 * Adapter() picks; the adapter's callback is posted through PostToMain to a Deliver method, which
 * updates the clocks and counts and runs the action. All state is static and shared by the
 * requests until Reset clears it. The request and banner methods call CaptureContext first, so
 * placeholder adapters exist even before Init puts the real ones in their place.
 */
#include "game/ads/AdsController.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/ads/AdsPlatformBase.h"
#include "game/ads/AdsPrimaryPlatform.h"
#include "game/ads/AdsSecondaryPlatform.h"
#include "game/ads/ServiceTips.h"
#include "game/data/CommonData.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameConfig.h"
#include "game/services/NativeController.h"
#include "game/services/SDKID.h"
#include "game/services/SDKLocalData.h"
#include "game/time/SDKTimer.h"

namespace {
// The comma expression registers Reset during static initialisation and leaves true as the
// constant's value.
const bool kRegistered = (eng::StaticReset::Register(&AdsController::Reset), true);

// The scene's adverts-on flag; a scene without the config object has the default (on).
bool HaveAd() {
    eng::World* w = eng::World::Current();
    GameConfig* config = w ? w->FindObjectOfType<GameConfig>() : nullptr;
    return config ? config->haveAd : true;
}

bool SecondarySelected() {
    return CommonData::Instance()->IsSecondaryAdTest();
}

// The secondary account's unit ids are configuration, shipped beside the service ids.
std::pair<std::string, std::string> SecondaryUnitIds() {
    // A missing world or a missing resource is logged and gives two empty ids.
    eng::World* w = eng::World::Current();
    auto text = w ? w->resources().LoadText(AdsController::kSecondaryConfig) : std::nullopt;
    if (!text) {
        eng::Log::Error(std::string("[Ads] 找不到配置 ") + AdsController::kSecondaryConfig);
        return {};
    }
    auto j = eng::ParseJsonOrDiscarded(*text);
    // The type checks come before get, which would throw on a value that is not a string. Text
    // that does not parse is not an object, so both ids come out empty.
    auto read = [&j](const char* key) {
        return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>()
                                                                      : std::string();
    };
    return {read("RewardId"), read("InsertId")};
}
}  // namespace

// Repeats its work until a poster is captured, then returns at the first check. Without a world it
// still creates both placeholders, so Adapter() has something to dereference, and the next call
// tries for the poster again.
void AdsController::CaptureContext() {
    (void)kRegistered;
    if (mainThreadSyncContext) return;
    if (eng::World* w = eng::World::Current()) mainThreadSyncContext = w->mainThread().poster();
    if (!adsInstance) adsInstance = std::make_shared<AdsPlatformBase>();
    if (!secondaryInstance) secondaryInstance = std::make_shared<AdsPlatformBase>();
}

// The local copy of the pointer holds the poster for the length of the call. Without a captured
// poster the work is logged as dropped and destroyed unrun.
bool AdsController::PostToMain(std::function<void()> work) {
    auto poster = mainThreadSyncContext;
    if (!poster) {
        eng::Log::Error("[Ads] 没有主线程上下文，结果被丢弃");
        return false;
    }
    return poster->Post(std::move(work));
}

// World time in seconds, or 0 without a world; the reward guard and the interstitial interval are
// both measured on it.
float AdsController::Now() {
    eng::World* w = eng::World::Current();
    return w ? static_cast<float>(w->time().time) : 0.0f;
}

// The selection is asked on each call, not remembered from Init.
AdsPlatformBase& AdsController::Adapter() {
    CaptureContext();
    return SecondarySelected() ? *secondaryInstance : *adsInstance;
}

void AdsController::Init() {
    CaptureContext();
    if (initialised_) return;
    // Set before the adapters are built, so a call made during the setup returns at the check
    // above.
    initialised_ = true;
    bool secondary = SecondarySelected();
    SetupPrimaryPlatform(secondary);
    if (secondary) SetupSecondaryPlatform();
    // The first interstitial also waits a full interval: after Init at 5 s, CanPlayInsertAd turns
    // true at 65 s.
    insertClock_ = Now();
}

void AdsController::SetupPrimaryPlatform(bool secondarySelected) {
    // Missing ids are only logged and the setup goes on. The splash id is not part of the check.
    if (SDKID::PrimaryRewardVideoId.empty() || SDKID::PrimaryInsertId.empty() ||
        SDKID::PrimaryBannerId.empty())
        eng::Log::Error(kMissingIdsError);
    auto primary = std::make_shared<AdsPrimaryPlatform>();
    adsInstance = primary;
    primary->InitAdId(SDKID::PrimaryRewardVideoId, SDKID::PrimaryInsertId, SDKID::PrimaryBannerId,
                      SDKID::PrimarySplashId);
    // With the secondary account selected, Adapter() sends rewarded and interstitial requests
    // there, so this adapter starts only its banner.
    if (!secondarySelected) {
        primary->InitRewardAd();
        primary->InitInsertAd();
    }
    primary->InitBanner();
}

void AdsController::SetupSecondaryPlatform() {
    auto [reward, insert] = SecondaryUnitIds();
    auto secondary = std::make_shared<AdsSecondaryPlatform>();
    secondaryInstance = secondary;
    secondary->InitAdId(reward, insert, "", "");
}

void AdsController::PlayRewardAd(Action onReward, const std::string& place,
                                 const std::string& param) {
    CaptureContext();
    // A request during playback, or within 2 seconds of the last one sent to an adapter, is
    // dropped without running onReward: after one at 100 s, another at 101.5 s is ignored.
    if (rewardPlaying_) return;
    if (Now() - lastRewardRequest_ < kRewardGuardSeconds) return;
    auto request =
        std::make_shared<RewardRequest>(RewardRequest{std::move(onReward), place, param});
    // Kept for OnRewardAdFinished, which has no request of its own. The callback given to the
    // adapter below captures its request directly, so a later request cannot replace it.
    pendingReward_ = request;
    AnalyticsController::UploadRewardAdEvent(RewardAdEventType::点击按钮, place, param);
    // With adverts off the reward is granted through the queue, and the 2-second guard is not
    // started.
    if (!advertsOn) {
        PostReward(true, request);
        return;
    }
    lastRewardRequest_ = Now();
    AdsPlatformBase& adapter = Adapter();
    if (adapter.IsRewardAdReady()) {
        // Set before the adapter is called, so the state is already on when the result arrives.
        rewardPlaying_ = true;
        PushPlayingState();
        AnalyticsController::UploadRewardAdEvent(RewardAdEventType::播放广告, place, param);
        adapter.PlayRewardAd([request](bool granted) { PostReward(granted, request); }, place);
    } else {
        AnalyticsController::UploadRewardAdEvent(RewardAdEventType::无广告, place, param);
        ShowNoAdsTip();
    }
}

void AdsController::OnRewardAdFinished(bool granted) {
    PostReward(granted, pendingReward_);
}

// A null request becomes an empty one, so delivery can dereference it. The posted lambda shares
// ownership, which keeps the action alive until it runs.
void AdsController::PostReward(bool granted, std::shared_ptr<RewardRequest> request) {
    if (!request) request = std::make_shared<RewardRequest>();
    PostToMain([granted, request] { DeliverRewardAdResult(granted, *request); });
}

void AdsController::DeliverRewardAdResult(bool granted, const RewardRequest& request) {
    // Ends the request guard early: for a request at 100 s with its result at 100.5 s, one at
    // 101.5 s passes, since 101.5 - 0 is above 2.
    lastRewardRequest_ = 0;
    // A rewarded advert also restarts the interstitial interval: a result at 100 s holds
    // interstitials back until 160 s.
    insertClock_ = Now();
    // The leading :: is needed because Action alone names this class's std::function alias. The
    // playing flag stays on for another half second after the result.
    SDKTimer::SetTimeout(kPlayingClearSeconds, ::Action::Function([] {
                             rewardPlaying_ = false;
                             PushPlayingState();
                         }));
    // A refused reward skips the action and the counts, but the closing event below is reported
    // either way.
    if (granted) {
        AnalyticsController::UploadRewardAdEvent(RewardAdEventType::成功领奖, request.place,
                                                 request.param);
        if (request.action) request.action();
        SDKLocalData::SetRewardAdShowedCount(SDKLocalData::RewardAdShowedCount() + 1);
        AnalyticsController::NowADAllCount += 1;
    }
    AnalyticsController::UploadRewardAdEvent(RewardAdEventType::关闭广告, request.place,
                                             request.param);
}

// Every path through here ends in done, either directly or by way of PostInsert.
void AdsController::PlayInsertAd(const std::string& place, const std::string& param, Action done) {
    CaptureContext();
    AnalyticsController::UploadInsertAdEvent(InsertAdEventType::检查插屏是否可播, place, param);
    pendingInsert_ = done;
    // With adverts off, done runs before this method returns, and the interval clock and counts
    // stay as they are.
    if (!advertsOn) {
        if (done) done();
        return;
    }
    if (CanPlayInsertAd()) {
        AnalyticsController::UploadInsertAdEvent(InsertAdEventType::需要播放插屏, place, param);
        // With the scene's flag off, the request still passes through delivery, so the interval
        // restarts and the counts rise without an advert.
        if (!HaveAd()) {
            PostInsert(done);
            return;
        }
        AdsPlatformBase& adapter = Adapter();
        if (adapter.IsInsertAdReady()) {
            insertPlaying_ = true;
            PushPlayingState();
            AnalyticsController::UploadInsertAdEvent(InsertAdEventType::播放广告, place, param);
            adapter.PlayInsertAd([done] { PostInsert(done); }, place);
            return;
        }
        AnalyticsController::UploadInsertAdEvent(InsertAdEventType::无广告, place, param);
        ShowNoAdsTip();
    }
    if (done) done();
}

// Unlike PlayInsertAd, this does not ask CanPlayInsertAd, so the 60-second interval does not hold
// it back. A disallowed request runs done at once.
void AdsController::PlayNullInsertAd(const std::string& place, const std::string& param,
                                     Action done) {
    CaptureContext();
    AnalyticsController::UploadInsertAdEvent(InsertAdEventType::检查插屏是否可播, place, param);
    pendingInsert_ = done;
    if (!IsInsertAdAllowed()) {
        if (done) done();
        return;
    }
    AnalyticsController::UploadInsertAdEvent(InsertAdEventType::需要播放插屏, place, param);
    AdsPlatformBase& adapter = Adapter();
    if (adapter.IsInsertAdReady()) {
        insertPlaying_ = true;
        PushPlayingState();
        AnalyticsController::UploadInsertAdEvent(InsertAdEventType::播放广告, place, param);
        adapter.PlayInsertAd([done] { PostInsert(done); }, place);
        return;
    }
    if (done) done();
    AnalyticsController::UploadInsertAdEvent(InsertAdEventType::无广告, place, param);
}

void AdsController::OnInsertAdFinished() {
    PostInsert(pendingInsert_);
}

void AdsController::PostInsert(Action done) {
    PostToMain([done = std::move(done)] { DeliverInsertAdResult(done); });
}

// Runs from the main-thread queue. The clock and insertCount are updated before done, so the
// action already sees the new interval and count; the stored count rises after it.
void AdsController::DeliverInsertAdResult(const Action& done) {
    SDKTimer::SetTimeout(kPlayingClearSeconds, ::Action::Function([] {
                             insertPlaying_ = false;
                             PushPlayingState();
                         }));
    insertClock_ = Now();
    CommonData::Instance()->insertCount += 1;
    if (done) done();
    SDKLocalData::SetIntsertAdShowedCount(SDKLocalData::IntsertAdShowedCount() + 1);
}

// Tests the time alone, not the advert switches. The limit is inclusive: a clock at 40 s allows
// the next one at exactly 100 s.
bool AdsController::CanPlayInsertAd() {
    return Now() - insertClock_ >= GetInsertAdInterval();
}

bool AdsController::IsInsertAdAllowed() {
    return advertsOn && HaveAd();
}

// With the scene's flag off, isAutoShowBanner keeps its value; with only advertsOn off it is
// cleared.
void AdsController::ShowBanner() {
    CaptureContext();
    if (!HaveAd()) return;
    if (!advertsOn) {
        isAutoShowBanner = false;
        return;
    }
    adsInstance->ShowBanner();
    isAutoShowBanner = true;
}

void AdsController::HideBanner() {
    CaptureContext();
    if (!HaveAd()) return;
    isAutoShowBanner = false;
    adsInstance->HideBanner();
}

bool AdsController::IsRewardAdReady() {
    CaptureContext();
    return adsInstance->IsRewardAdReady();
}
bool AdsController::IsInsertAdReady() {
    CaptureContext();
    return adsInstance->IsInsertAdReady();
}
bool AdsController::IsBannerReady() {
    CaptureContext();
    return adsInstance->IsBannerReady();
}

// The native side gets one combined flag, so the end of one kind does not report idle while the
// other still plays.
void AdsController::PushPlayingState() {
    NativeController::SetIsPlayingRewardAdOrInsertAd(insertPlaying_ ? true : rewardPlaying_);
}

void AdsController::ShowNoAdsTip() {
    ServiceTips::Show(kNoAdsTip);
}

// The poster must be dropped here, because CaptureContext keeps the one it has and would never
// take the next world's queue. Clearing initialised_ lets Init build the adapters again, and
// advertsOn goes back to off.
void AdsController::Reset() {
    adsInstance.reset();
    secondaryInstance.reset();
    isAutoShowBanner = false;
    advertsOn = false;
    mainThreadSyncContext.reset();
    initialised_ = false;
    rewardPlaying_ = false;
    insertPlaying_ = false;
    lastRewardRequest_ = 0;
    insertClock_ = 0;
    pendingReward_.reset();
    pendingInsert_ = nullptr;
}
