/*
 * Starts the secondary ad SDK and keeps its adverts coming: the initialised event requests the
 * first rewarded and interstitial adverts, a hidden advert or a failed display requests the next,
 * and RetryLater asks again after a failed load. The caller's callback waits in videoCall or
 * insertCall until the hidden event. Revenue goes to ReportAdRevenue, which sends one rounded
 * amount to the analytics event, the impression report and attribution. InitAdId comes first, as
 * the loads use its ids.
 */
#include "game/ads/AdsSecondaryPlatform.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/log/Log.h"
#include "game/ads/AdsController.h"
#include "game/events/EventCenter.h"
#include "game/services/AnalyticsController.h"
#include "game/services/NativeController.h"
#include "game/services/SDKID.h"
#include "game/time/SDKTimer.h"

namespace {
using eng::platform::SecondaryAdInfo;
using eng::platform::SecondaryAdListener;
eng::platform::ISecondaryAdsSdk& Sdk() {
    return eng::platform::SecondaryAds();
}
void Ready(SDKInitSuccessType what) {
    EventCenter::Broadcast(SDKInitType::InitSuccess, what);
}
// Seven decimal places, halves to even.
float RoundRevenue(double revenue) {
    // Scaling is done in double and narrowed to float last, so the rounding itself loses nothing
    // to float precision. For example 0.012345678 becomes 123456.78, then 123457, and returns as
    // 0.0123457.
    double scaled = revenue * 1e7;
    double r = std::nearbyint(scaled);  // the default rounding mode: to nearest, ties to even
    return static_cast<float>(r / 1e7);
}
}  // namespace

// The cap keeps the wait at 64 s however long the failures go on; without it the tenth would wait
// 1024 s.
float AdsSecondaryPlatform::RetryDelay(int attempt) {
    return static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

void AdsSecondaryPlatform::InitAdId(const std::string& reward, const std::string& insert,
                                    const std::string& banner, const std::string& splash) {
    eng::Log::Info("InitAdId: " + reward + ", " + insert + ", " + banner + ", " + splash);
    AdsPlatformBase::InitAdId(reward, insert, banner, splash);
    // The listener is set before Initialize so that its event cannot be missed. The first loads
    // wait for that event, while the revenue plugin below is started without waiting.
    Sdk().SetInitializedListener([this, w = weak_from_this()] {
        OnMain(w, [this] {
            eng::Log::Info("SDK初始化完成");
            InitRewardAd();
            InitInsertAd();
        });
    });
    Sdk().Initialize();
    InitRevenuePlugin();
}

void AdsSecondaryPlatform::InitRevenuePlugin() {
    eng::platform::IRevenuePlugin& plugin = eng::platform::RevenuePlugin();
    plugin.Init(SDKID::RevenuePluginAppID, SDKID::RevenuePluginAppKey);
    plugin.SetDebugMode(false);
}

void AdsSecondaryPlatform::RetryLater(bool rewarded) {
    // Counting first makes the first retry wait 2 s rather than 1 s. A rewarded failure followed
    // by an interstitial one waits 2 s and then 4 s, as both raise the same counter.
    ++retryAttempt;
    std::weak_ptr<AdsPlatformBase> self = weak_from_this();
    SDKTimer::SetTimeout(RetryDelay(retryAttempt), Action::Lambda([this, self, rewarded] {
                             // An adapter destroyed during the wait drops the retry. The ids are
                             // read here, when the timer fires.
                             if (!self.lock()) return;
                             if (rewarded)
                                 Sdk().LoadRewarded(rewardId);
                             else
                                 Sdk().LoadInterstitial(insertId);
                         }));
}

void AdsSecondaryPlatform::InitRewardAd() {
    eng::Log::Info("InitRewardAd");
    SecondaryAdListener l;
    l.loaded = [this, w = weak_from_this()](const std::string&, const SecondaryAdInfo&) {
        OnMain(w, [] { Ready(SDKInitSuccessType::RewardInitSuccess); });
    };
    l.loadFailed = [this, w = weak_from_this()](const std::string&, const std::string&) {
        OnMain(w, [this] { RetryLater(true); });
    };
    l.revenuePaid = [this, w = weak_from_this()](const std::string&, const SecondaryAdInfo& info) {
        // info is captured by value because the SDK's reference need not outlive its call;
        // creativeId is read when the body runs.
        OnMain(w, [this, info] { ReportAdRevenue(info, creativeId); });
    };
    l.hidden = [this, w = weak_from_this()](const std::string&, const SecondaryAdInfo&) {
        OnMain(w, [this] {
            // The next load is requested before the callback runs, so the game's reaction to the
            // result does not hold it up.
            Sdk().LoadRewarded(rewardId);
            // videoCall is emptied before the call so that the callback may start another advert
            // without its new callback being wiped.
            auto call = std::move(videoCall);
            videoCall = nullptr;
            videoSceneId.clear();
            if (call) call(haveReward);
        });
    };
    l.displayFailed = [this, w = weak_from_this()](const std::string&, const std::string&) {
        OnMain(w, [this] { Sdk().LoadRewarded(rewardId); });
    };
    l.rewardReceived = [this, w = weak_from_this()](const std::string&, const SecondaryAdInfo&) {
        OnMain(w, [this] { haveReward = true; });
    };
    Sdk().SetRewardListener(std::move(l));
    eng::Log::Info("LoadRewardedAd: " + rewardId);
    Sdk().LoadRewarded(rewardId);
}

void AdsSecondaryPlatform::InitInsertAd() {
    SecondaryAdListener l;
    l.loaded = [this, w = weak_from_this()](const std::string&, const SecondaryAdInfo&) {
        OnMain(w, [this] {
            // A success here puts rewarded retries back to 2 s as well.
            retryAttempt = 0;
            Ready(SDKInitSuccessType::InsertInitSuccess);
        });
    };
    l.loadFailed = [this, w = weak_from_this()](const std::string&, const std::string&) {
        OnMain(w, [this] { RetryLater(false); });
    };
    l.hidden = [this, w = weak_from_this()](const std::string&, const SecondaryAdInfo&) {
        OnMain(w, [this] {
            Sdk().LoadInterstitial(insertId);
            auto call = std::move(insertCall);
            insertCall = nullptr;
            insertSceneId.clear();
            if (call) call();
            LogColored("插屏广告关闭");
        });
    };
    l.displayFailed = [this, w = weak_from_this()](const std::string&, const std::string&) {
        OnMain(w, [this] { Sdk().LoadInterstitial(insertId); });
    };
    l.revenuePaid = [this, w = weak_from_this()](const std::string&, const SecondaryAdInfo& info) {
        OnMain(w, [this, info] { ReportAdRevenue(info, creativeId); });
    };
    Sdk().SetInterstitialListener(std::move(l));
    Sdk().LoadInterstitial(insertId);
}

void AdsSecondaryPlatform::InitBanner() {
    SecondaryAdListener l;
    l.loaded = [this, w = weak_from_this()](const std::string&, const SecondaryAdInfo& info) {
        OnMain(w, [this, info] {
            Ready(SDKInitSuccessType::BannerInitSuccess);
            if (AdsController::isAutoShowBanner) {
                ShowBanner();
                // The banner listener sets no revenuePaid handler; revenue is reported from here,
                // on each load that leads to showing, with PrimaryBannerId as the creative.
                ReportAdRevenue(info, SDKID::PrimaryBannerId);
            } else {
                HideBanner();
            }
        });
    };
    l.loadFailed = [this, w = weak_from_this()](const std::string&, const std::string&) {
        OnMain(w, [] { eng::Log::Info("OnBannerLoadFailed"); });
    };
    l.clicked = [this, w = weak_from_this()](const std::string&, const SecondaryAdInfo&) {
        OnMain(w, [] { eng::Log::Info("OnBannerClicked"); });
    };
    Sdk().SetBannerListener(std::move(l));
    LogColored("InitBanner:" + bannerId);
    Sdk().CreateBanner(bannerId, AdsController::GetBannerPosition());
    // Tablets get a width of 728, other devices 320.
    Sdk().SetBannerWidth(bannerId, NativeController::GetIsTablet() ? 728 : 320);
}

// The callback goes to the base before the show request, since the hidden event is what takes it
// from videoCall.
void AdsSecondaryPlatform::PlayRewardAd(std::function<void(bool)> call, const std::string& place) {
    LogColored("PlayRewardAd:" + place);
    AdsPlatformBase::PlayRewardAd(std::move(call), place);
    Sdk().ShowRewarded(rewardId);
}

void AdsSecondaryPlatform::PlayInsertAd(std::function<void()> call, const std::string& place) {
    AdsPlatformBase::PlayInsertAd(std::move(call), place);
    Sdk().ShowInterstitial(insertId);
}

bool AdsSecondaryPlatform::IsRewardAdReady() {
    return Sdk().IsRewardedReady(rewardId);
}
bool AdsSecondaryPlatform::IsInsertAdReady() {
    return Sdk().IsInterstitialReady(insertId);
}

void AdsSecondaryPlatform::ShowBanner() {
    AdsPlatformBase::ShowBanner();
    Sdk().ShowBanner(bannerId);
}

void AdsSecondaryPlatform::HideBanner() {
    AdsPlatformBase::HideBanner();
    Sdk().HideBanner(bannerId);
}

// Runs for paid rewarded and interstitial adverts and for banners shown on load. The amount is
// rounded once so that all three reports carry the same figure, and attribution receives it as US
// dollars.
void AdsSecondaryPlatform::ReportAdRevenue(const SecondaryAdInfo& info,
                                           const std::string& creative) {
    const std::string& format = info.format;
    float revenue = RoundRevenue(info.revenue);
    AnalyticsController::Event("ads_revenue", EventArgs{"revenue", revenue, "adzcode", format,
                                                        "creative_id_third", creative});
    ReportImpressionToAnalytics(Sdk().PlatformName(), info.networkName, format, info.adUnitId,
                                revenue);
    auto& attribution = eng::platform::AttributionAdRevenue();
    attribution.LogAdRevenue(
        info.networkName,
        attribution.MediationNetwork(eng::platform::IAttributionAdRevenue::Mediation::Secondary),
        "USD", revenue,
        {{"country", "USA"},
         {"ad_unit", info.adUnitId},
         {"ad_type", format},
         {"placement", info.placement}});
}
