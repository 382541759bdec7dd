/*
 * Connects the primary ad SDK to the game: InitRewardAd, InitInsertAd and InitBanner each install
 * a listener and start the first load, and the Play and Show methods ask the SDK to display the
 * result. SDK events go through OnMain with a weak pointer to the adapter. Closing an advert is
 * what delivers the caller's result, through videoCall or insertCall. InitAdId has to run first,
 * since the loads use the ids it takes. Impressions arrive by a separate global listener and end
 * in OnGlobalImpression, which reports the revenue.
 */
#include "game/ads/AdsPrimaryPlatform.h"

#include <charconv>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/platform/AdsSdk.h"
#include "game/ads/AdsController.h"
#include "game/events/EventCenter.h"
#include "game/services/AnalyticsController.h"
#include "game/time/SDKTimer.h"

namespace {
using eng::platform::PrimaryAdListener;
eng::platform::IPrimaryAdsSdk& Sdk() {
    return eng::platform::PrimaryAds();
}
// The load handlers call this after each successful load, not just the first, so listeners of
// InitSuccess must cope with repeats; the payload tells them which advert kind is ready.
void Ready(SDKInitSuccessType what) {
    EventCenter::Broadcast(SDKInitType::InitSuccess, what);
}
void Warn(const std::string& what, const std::string& unit, const std::string& error) {
    eng::Log::Warning(what + "，adunit:" + unit + "，error: " + error);
}
// Strings are returned as they are because dump would wrap them in quotes. The text true and the
// boolean true therefore both give true, and the number 12 gives 12.
std::string TextOf(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}
// A missing key gives an empty string. The contains test has to come first, since indexing a const
// json object with an absent key is undefined behaviour.
std::string Member(const nlohmann::json& map, const char* key) {
    return map.contains(key) ? TextOf(map[key]) : std::string();
}
}  // namespace

void AdsPrimaryPlatform::InitAdId(const std::string& reward, const std::string& insert,
                                  const std::string& banner, const std::string& splash) {
    AdsPlatformBase::InitAdId(reward, insert, banner, splash);
    Sdk().RegisterImpressionListener(
        [this, w = weak_from_this()](const std::optional<nlohmann::json>& info) {
            // info is a reference that may end with the SDK's call, so the posted body carries its
            // own copy.
            std::optional<nlohmann::json> copy = info;
            OnMain(w, [this, copy] { OnGlobalImpression(copy); });
        });
}

void AdsPrimaryPlatform::InitRewardAd() {
    PrimaryAdListener l;
    l.loaded = [this, w = weak_from_this()](const std::string& unit) {
        OnMain(w, [unit] {
            Ready(SDKInitSuccessType::RewardInitSuccess);
            LogColored("视频广告加载成功:" + unit);
        });
    };
    l.loadFailed = [this, w = weak_from_this()](const std::string& unit, const std::string& error) {
        OnMain(w, [unit, error] { Warn("视频广告加载失败", unit, error); });
    };
    l.impression = [this, w = weak_from_this()](const std::string&) {
        OnMain(w, [] { LogColored("视频广告开始展示"); });
    };
    l.showFailed = [this, w = weak_from_this()](const std::string& unit, const std::string& error) {
        OnMain(w, [unit, error] { Warn("视频广告播放失败", unit, error); });
    };
    l.clicked = [this, w = weak_from_this()](const std::string&) {
        OnMain(w, [] { LogColored("视频广告被点击"); });
    };
    l.reward = [this, w = weak_from_this()](const std::string&) {
        OnMain(w, [this] {
            // The closed handler passes this flag to the caller, so the reward event has to arrive
            // before the closed one to count.
            haveReward = true;
            LogColored("视频广告播放完成获取奖励");
        });
    };
    l.closed = [this, w = weak_from_this()](const std::string&) {
        OnMain(w, [this] {
            if (!haveReward) LogColored("视频广告手动关闭");
            // The callback is moved out and the member emptied before the call, so a callback that
            // starts another advert can set videoCall anew without this handler wiping it. The
            // explicit nullptr matters because a moved-from std::function has no guaranteed state.
            auto call = std::move(videoCall);
            videoCall = nullptr;
            videoSceneId.clear();
            if (call) call(haveReward);
        });
    };
    Sdk().SetRewardListener(std::move(l));
    Sdk().LoadReward(rewardId);
}

void AdsPrimaryPlatform::InitInsertAd() {
    eng::Log::Info("初始化插屏");
    PrimaryAdListener l;
    l.loaded = [this, w = weak_from_this()](const std::string& unit) {
        OnMain(w, [unit] {
            Ready(SDKInitSuccessType::InsertInitSuccess);
            LogColored("插屏广告加载成功:" + unit);
        });
    };
    l.loadFailed = [this, w = weak_from_this()](const std::string& unit, const std::string& error) {
        OnMain(w, [unit, error] { Warn("插屏广告加载失败", unit, error); });
    };
    l.impression = [this, w = weak_from_this()](const std::string&) {
        OnMain(w, [] { LogColored("插屏广告开始展示"); });
    };
    l.showFailed = [this, w = weak_from_this()](const std::string& unit, const std::string& error) {
        OnMain(w, [unit, error] { Warn("插屏广告播放失败", unit, error); });
    };
    l.clicked = [this, w = weak_from_this()](const std::string&) {
        OnMain(w, [] { LogColored("插屏广告被点击"); });
    };
    l.closed = [this, w = weak_from_this()](const std::string&) {
        OnMain(w, [this] {
            auto call = std::move(insertCall);
            insertCall = nullptr;
            insertSceneId.clear();
            if (call) call();
            LogColored("插屏广告关闭");
        });
    };
    Sdk().SetInterstitialListener(std::move(l));
    Sdk().LoadInterstitial(insertId);
}

void AdsPrimaryPlatform::InitBanner() {
    PrimaryAdListener l;
    l.loaded = [this, w = weak_from_this()](const std::string& unit) {
        OnMain(w, [this, unit] {
            Ready(SDKInitSuccessType::BannerInitSuccess);
            LogColored("Banner加载成功:" + unit);
            // Each refresh loads the banner anew and comes through here, so a change of
            // isAutoShowBanner alone takes effect at the next load.
            if (AdsController::isAutoShowBanner)
                ShowBanner();
            else
                HideBanner();
        });
    };
    l.loadFailed = [this, w = weak_from_this()](const std::string& unit, const std::string& error) {
        OnMain(w, [unit, error] { Warn("Banner加载失败", unit, error); });
    };
    l.impression = [this, w = weak_from_this()](const std::string&) {
        OnMain(w, [] { LogColored("Banner展示成功"); });
    };
    l.showFailed = [this, w = weak_from_this()](const std::string& unit, const std::string& error) {
        OnMain(w, [unit, error] { Warn("Banner展示失败", unit, error); });
    };
    l.clicked = [this, w = weak_from_this()](const std::string&) {
        OnMain(w, [] { LogColored("Banner点击"); });
    };
    l.closed = [this, w = weak_from_this()](const std::string&) {
        OnMain(w, [] { LogColored("Banner关闭"); });
    };
    Sdk().SetBannerListener(std::move(l));
    LoadBanner();
    // Starts the repeating refresh. The weak pointer is locked for the length of the call, so the
    // raw this is used only while the adapter exists.
    SDKTimer::SetInterval(kBannerRefreshSeconds, Action::Lambda([this, self = weak_from_this()] {
                              if (auto alive = self.lock()) RefreshBanner();
                          }),
                          false, 0);
}

void AdsPrimaryPlatform::LoadBanner() {
    Sdk().LoadBanner(bannerId, 320, 50, AdsController::GetBannerPosition());
}

// Destroys the banner and loads it again after kBannerReloadDelay. Counting from InitBanner, it
// goes at 30 s and is requested at 33 s, then goes at 60 s and is requested at 63 s. The delay
// must stay below the refresh interval, or the next destroy would come before the pending load.
void AdsPrimaryPlatform::RefreshBanner() {
    Sdk().DestroyBanner(bannerId);
    std::weak_ptr<AdsPlatformBase> self = weak_from_this();
    SDKTimer::SetInterval(kBannerReloadDelay, Action::Lambda([this, self] {
                              if (auto alive = self.lock()) LoadBanner();
                          }),
                          false, 1);
}

// Does not ask whether an advert is ready; callers can check IsRewardAdReady. The callback is
// handed to the base before the show request because the closed handler takes it from videoCall.
void AdsPrimaryPlatform::PlayRewardAd(std::function<void(bool)> call, const std::string& place) {
    AdsPlatformBase::PlayRewardAd(std::move(call), place);
    Sdk().ShowReward(rewardId, "");
}

void AdsPrimaryPlatform::PlayInsertAd(std::function<void()> call, const std::string& place) {
    AdsPlatformBase::PlayInsertAd(std::move(call), place);
    Sdk().ShowInterstitial(insertId, "");
}

bool AdsPrimaryPlatform::IsRewardAdReady() {
    return Sdk().IsRewardReady(rewardId);
}
bool AdsPrimaryPlatform::IsInsertAdReady() {
    return Sdk().IsInterstitialReady(insertId);
}
bool AdsPrimaryPlatform::IsBannerReady() {
    return Sdk().IsBannerReady(bannerId);
}

void AdsPrimaryPlatform::ShowBanner() {
    AdsPlatformBase::ShowBanner();
    Sdk().DisplayBanner(bannerId);
}

void AdsPrimaryPlatform::HideBanner() {
    AdsPlatformBase::HideBanner();
    Sdk().HideBanner(bannerId);
}

// Tries the whole text first, then falls back to an optional minus sign and leading digits. The
// text 12.5 gives 12.5, while 12.5x gives 12, as the fallback stops at the point. Empty text and a
// lone minus give 0.
float AdsPrimaryPlatform::ObjectToFloat(const nlohmann::json* value) {
    if (!value || value->is_null()) return 0;
    if (value->is_number()) return value->get<float>();
    std::string text = TextOf(*value);
    float out = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto whole = std::from_chars(begin, end, out);
    // from_chars also succeeds on a valid prefix, so the end pointer is compared to detect
    // trailing characters.
    if (whole.ec == std::errc() && whole.ptr == end) return out;
    size_t n = 0;
    if (n < text.size() && text[n] == '-') ++n;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
    float lead = 0;
    auto part = std::from_chars(begin, begin + n, lead);
    return part.ec == std::errc() ? lead : 0.0f;
}

void AdsPrimaryPlatform::OnGlobalImpression(const std::optional<nlohmann::json>& info) {
    if (!info || !info->is_object()) return;
    const nlohmann::json& map = *info;
    std::string format = map.contains("tpAdUnitId") ? Member(map, "format") : std::string();
    float ecpm = map.contains("ecpm") ? ObjectToFloat(&map["ecpm"]) : 0.0f;
    // Higher values are left out of all the reports below; exactly 200 still passes.
    if (ecpm > kMaxEcpm) return;
    // eCPM is a price per thousand impressions, so 12.5 means 0.0125 for this one.
    float revenue = ecpm / 1000.0f;
    AnalyticsController::Event("ads_revenue", EventArgs{"revenue", revenue, "adzcode", format});

    std::string source = Member(map, "adSourceName");
    std::string adFormat = map.contains("isBiddingNetwork") ? Member(map, "format") : format;
    std::string unitName;
    if (map.contains("isBiddingNetwork")) {
        const auto& bidding = map["isBiddingNetwork"];
        // The flag may come as a boolean or as text. When true the unit is named Bidding,
        // otherwise after its source; without the key the name stays empty.
        bool isBidding = bidding.is_boolean() ? bidding.get<bool>() : TextOf(bidding) == "true";
        unitName = isBidding ? "Bidding" : source;
    }
    ReportImpressionToAnalytics(Sdk().PlatformName(), source, adFormat, unitName, revenue);

    auto& attribution = eng::platform::AttributionAdRevenue();
    attribution.LogAdRevenue(
        source,
        attribution.MediationNetwork(eng::platform::IAttributionAdRevenue::Mediation::Primary),
        "USD", revenue,
        {{"country", "USA"},
         {"ad_unit", Member(map, "tpAdUnitId")},
         {"ad_type", Member(map, "format")},
         {"placement", "place"}});
}
