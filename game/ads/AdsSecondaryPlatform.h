#pragma once
// The adapter of the secondary ad mediation SDK, started only for the secondary-ads test
// group; it then serves rewarded and interstitial adverts. Failed loads are retried after
// 2, 4, 8, 16, 32 and then 64 s (one counter for both kinds; a loaded interstitial resets
// it). Revenue comes with each paid advert.
#include <string>

#include "engine/platform/AdsSdk.h"
#include "game/ads/AdsPlatformBase.h"

class AdsSecondaryPlatform : public AdsPlatformBase {
public:
    int retryAttempt = 0;
    std::string creativeId;

    void InitAdId(const std::string& reward, const std::string& insert, const std::string& banner,
                  const std::string& splash) override;
    void InitRewardAd() override;
    void InitInsertAd() override;
    void InitBanner() override;
    void PlayRewardAd(std::function<void(bool)> call, const std::string& place) override;
    void PlayInsertAd(std::function<void()> call, const std::string& place) override;
    bool IsRewardAdReady() override;
    bool IsInsertAdReady() override;
    bool IsBannerReady() override { return true; }
    void ShowBanner() override;
    void HideBanner() override;
    void InitRevenuePlugin();

    // The delay of the next retry after `attempt` failures: 2^min(6, attempt) seconds.
    static float RetryDelay(int attempt);
    // On the main thread.
    void ReportAdRevenue(const eng::platform::SecondaryAdInfo& info, const std::string& creative);

private:
    void RetryLater(bool rewarded);
};
