#pragma once
// The contract of the two ad mediation adapters. A bare AdsPlatformBase is the facade's
// placeholder: never ready, shows nothing. The adapters also hold the revenue reports
// both share: the second analytics SDK's two impression events and the running total.
//
// Main thread only: the adapters post every SDK callback to the main thread
// (AdsController::PostToMain) before they touch anything.
#include <functional>
#include <map>
#include <memory>
#include <string>

class AdsPlatformBase : public std::enable_shared_from_this<AdsPlatformBase> {
public:
    virtual ~AdsPlatformBase() = default;

    std::string rewardId;
    std::string insertId;
    std::string bannerId;
    std::string spId;
    std::function<void(bool)> videoCall;
    std::string videoSceneId;
    bool haveReward = false;
    std::function<void()> insertCall;
    std::string insertSceneId;

    virtual float GetSpAdRevenue() { return 0; }
    virtual void ShowBanner();
    virtual float GetRewardAdRevenue() { return 0; }
    virtual void PlayRewardAd(std::function<void(bool)> call, const std::string& place);
    virtual void PlayInsertAd(std::function<void()> call, const std::string& place);
    virtual void ShowSpAd() {}
    virtual void ShowAdIfReady() {}
    virtual bool IsAppOpenAdReady() { return false; }
    virtual bool IsRewardAdReady() { return false; }
    virtual void InitRewardAd() {}
    virtual float GetInsertAdRevenue() { return 0; }
    virtual void InitInsertAd() {}
    virtual void HideBanner();
    virtual bool IsInsertAdReady() { return false; }
    virtual bool IsBannerReady() { return false; }
    virtual void InitAdId(const std::string& reward, const std::string& insert,
                          const std::string& banner, const std::string& splash);
    virtual void InitBanner() {}

    static std::string ColorText(const std::string& text);
    static void LogColored(const std::string& text);

    static constexpr const char* kRevenueKey = "ads_revenue";
    static constexpr float kTotalThreshold = 0.01f;

protected:
    // The second analytics SDK's standard impression event and "Ad_Impression_Revenue",
    // both with the same six parameters, then the running total.
    static void ReportImpressionToAnalytics(const std::string& platform, const std::string& source,
                                            const std::string& format, const std::string& unitName,
                                            float value);
    // Adds the revenue to the stored total; at 0.01 or more the total goes out as
    // "Total_Ads_Revenue_001" and starts again from 0.
    static void AddToRevenueTotal(float revenue);
    // Runs the work on the main thread, only while the adapter is still alive. Safe from
    // any thread.
    static void OnMain(std::weak_ptr<AdsPlatformBase> self, std::function<void()> work);
};
