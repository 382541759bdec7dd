/*
 * Holds what the ad adapters share: the stored ids and callbacks, the revenue reports and the hop
 * to the main thread. The base Play methods only record the request; calling the callback is left
 * to a derived adapter. Each impression goes out as two events and is then added to a total kept
 * in the world's preferences.
 */
#include "game/ads/AdsPlatformBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdsController.h"

void AdsPlatformBase::ShowBanner() {
    AdsController::isAutoShowBanner = true;
}

void AdsPlatformBase::HideBanner() {
    AdsController::isAutoShowBanner = false;
}

void AdsPlatformBase::PlayRewardAd(std::function<void(bool)> call, const std::string& place) {
    videoCall = std::move(call);
    videoSceneId = place;
    // Cleared for each request, so an earlier advert's reward does not carry over.
    haveReward = false;
}

void AdsPlatformBase::PlayInsertAd(std::function<void()> call, const std::string& place) {
    insertCall = std::move(call);
    insertSceneId = place;
}

void AdsPlatformBase::InitAdId(const std::string& reward, const std::string& insert,
                               const std::string& banner, const std::string& splash) {
    rewardId = reward;
    insertId = insert;
    bannerId = banner;
    spId = splash;
}

std::string AdsPlatformBase::ColorText(const std::string& text) {
    return "<color=#DE900Aff>" + text + "</color>";
}

void AdsPlatformBase::LogColored(const std::string& text) {
    eng::Log::Info(ColorText(text));
}

void AdsPlatformBase::ReportImpressionToAnalytics(const std::string& platform,
                                                  const std::string& source,
                                                  const std::string& format,
                                                  const std::string& unitName, float value) {
    nlohmann::ordered_json params = {{"ad_platform", platform}, {"ad_source", source},
                                     {"ad_format", format},     {"ad_unit_name", unitName},
                                     {"currency", "USD"},       {"value", value}};
    // Serialised once, so both events carry identical text.
    std::string text = params.dump();
    eng::platform::IAnalyticsSdk& sdk = eng::platform::Analytics();
    sdk.LogEvent("ad_impression", text);
    sdk.LogEvent("Ad_Impression_Revenue", text);
    AddToRevenueTotal(value);
}

void AdsPlatformBase::AddToRevenueTotal(float revenue) {
    eng::World* w = eng::World::Current();
    // Without a world there is no stored total, and this revenue is not added.
    if (!w) return;
    float total = w->prefs().GetFloat(kRevenueKey, 0.0f) + revenue;
    // A stored 0.004 plus 0.003 is kept as 0.007; adding 0.005 next sends 0.012 and stores 0.
    if (total >= kTotalThreshold) {
        nlohmann::ordered_json params = {{"currency", "USD"}, {"value", total}};
        eng::platform::Analytics().LogEvent("Total_Ads_Revenue_001", params.dump());
        total = 0;
    }
    w->prefs().SetFloat(kRevenueKey, total);
}

// The weak pointer lets queued work outlive its adapter without keeping it alive. Once locked, the
// adapter cannot be destroyed until the work returns; if it is already gone, the work is skipped.
void AdsPlatformBase::OnMain(std::weak_ptr<AdsPlatformBase> self, std::function<void()> work) {
    AdsController::PostToMain([self, work = std::move(work)] {
        if (auto alive = self.lock()) work();
    });
}
