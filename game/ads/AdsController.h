#pragma once
// The ad facade: every feature asks here for a rewarded advert, an interstitial or the
// banner. Adverts are off in this game: a rewarded request is granted, an interstitial
// completes and no banner shows. Results reach callers on the main thread, through the
// main thread's queue captured on the first use of the class, never inside the request
// and never on an SDK thread. Each rewarded request carries its own action and names, so
// two quick requests run two actions.
//
// Main thread only, except OnRewardAdFinished / OnInsertAdFinished / PostToMain.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/MainThread.h"
#include "engine/platform/AdsSdk.h"

class AdsPlatformBase;

class AdsController {
public:
    using Action = std::function<void()>;

    // The adapter of banners (and of rewarded and interstitial adverts unless the
    // secondary one is selected), and the secondary adapter.
    static inline std::shared_ptr<AdsPlatformBase> adsInstance;
    static inline std::shared_ptr<AdsPlatformBase> secondaryInstance;
    static inline bool isAutoShowBanner = false;
    // The advert path below the requests. Off in this game; no request takes it.
    static inline bool advertsOn = false;

    static constexpr float kRewardGuardSeconds = 2;
    static constexpr float kInsertAdInterval = 60;
    static constexpr float kPlayingClearSeconds = 0.5f;
    static constexpr int kNoAdsTip = 30003;
    static constexpr const char* kMissingIdsError = "请在菜单栏【SDK】中检查各广告的ID";
    // Built-in resource holding the secondary SDK account's two unit ids.
    static constexpr const char* kSecondaryConfig = "IDConfig/SecondaryAdsConfig";

    // Starts the adapters once; a second call returns at once.
    static void Init();
    static bool IsInitialised() { return initialised_; }

    static void PlayRewardAd(Action onReward, const std::string& place, const std::string& param);
    static void PlayInsertAd(const std::string& place, const std::string& param, Action done = {});
    static void PlayNullInsertAd(const std::string& place, const std::string& param,
                                 Action done = {});
    static void ShowBanner();
    static void HideBanner();

    // True while a rewarded or interstitial advert is on screen.
    static bool GetIsPlayingRewardAdOrInsertAd() { return rewardPlaying_ || insertPlaying_; }
    static bool IsRewardAdReady();
    static bool IsInsertAdReady();
    static bool IsBannerReady();
    static eng::platform::BannerPosition GetBannerPosition() {
        return eng::platform::BannerPosition::TopCenter;
    }
    static bool CanPlayInsertAd();
    static float GetInsertAdInterval() { return kInsertAdInterval; }
    static bool IsInsertAdAllowed();

    // Adapter results, from any thread: they only post the delivery to the main thread.
    static void OnRewardAdFinished(bool granted);
    static void OnInsertAdFinished();
    // Posts to the captured main-thread queue; false (work dropped) once it is gone.
    static bool PostToMain(std::function<void()> work);

    static void Reset();

private:
    struct RewardRequest {
        Action action;
        std::string place;
        std::string param;
    };
    static void CaptureContext();
    static AdsPlatformBase& Adapter();
    static float Now();
    static void SetupPrimaryPlatform(bool secondarySelected);
    static void SetupSecondaryPlatform();
    static void PostReward(bool granted, std::shared_ptr<RewardRequest> request);
    static void PostInsert(Action done);
    static void DeliverRewardAdResult(bool granted, const RewardRequest& request);
    static void DeliverInsertAdResult(const Action& done);
    static void PushPlayingState();
    static void ShowNoAdsTip();

    static inline std::shared_ptr<eng::MainThreadQueue::Poster> mainThreadSyncContext;
    static inline bool initialised_ = false;
    static inline bool rewardPlaying_ = false;
    static inline bool insertPlaying_ = false;
    static inline float lastRewardRequest_ = 0;
    static inline float insertClock_ = 0;
    // The latest request's, as the adapters' callbacks carry no request of their own.
    static inline std::shared_ptr<RewardRequest> pendingReward_;
    static inline Action pendingInsert_;
};
