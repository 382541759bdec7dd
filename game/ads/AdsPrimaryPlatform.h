#pragma once
// The adapter of the primary ad mediation SDK: always started, the only source of
// banners. Its units are loaded once; the SDK keeps them loaded. The banner is destroyed
// and loaded again every 30 s and shown or hidden by AdsController::isAutoShowBanner.
// Revenue comes from the SDK's global impression callback.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ads/AdsPlatformBase.h"

class AdsPrimaryPlatform : public AdsPlatformBase {
public:
    static constexpr float kBannerRefreshSeconds = 30;
    static constexpr float kBannerReloadDelay = 3;
    static constexpr float kMaxEcpm = 200;

    void InitAdId(const std::string& reward, const std::string& insert, const std::string& banner,
                  const std::string& splash) override;
    void InitRewardAd() override;
    void InitInsertAd() override;
    void InitBanner() override;
    void PlayRewardAd(std::function<void(bool)> call, const std::string& place) override;
    void PlayInsertAd(std::function<void()> call, const std::string& place) override;
    bool IsRewardAdReady() override;
    bool IsInsertAdReady() override;
    bool IsBannerReady() override;
    void ShowBanner() override;
    void HideBanner() override;
    void InitRevenuePlugin() {}

    // On the main thread; the SDK's callback posts here.
    void OnGlobalImpression(const std::optional<nlohmann::json>& info);

    // None gives 0; else the value's text as a float, else its leading digits, else 0.
    static float ObjectToFloat(const nlohmann::json* value);

private:
    void LoadBanner();
    void RefreshBanner();
};
