/*
 * Lets a test play the part of both ad SDKs. An adapter's calls go into a CallNames log by method
 * name with their arguments dropped, and its listeners land in public members that the test
 * invokes. Loading or showing an ad neither changes `ready` nor fires a callback, so a test drives
 * each step itself.
 */
#pragma once
// Recording fakes of the two mediation SDKs: they keep the listeners the adapters hand
// them and record each call by name; tests fire the SDK's callbacks themselves, on the
// main thread or from a worker thread (OnWorker joins it, so the wait is bounded).
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/AdsSdk.h"

namespace adstest {

// Once this returns, the work is finished and its writes are visible to the caller. An exception
// that escapes `work` ends the process, as it would leave a std::thread.
inline void OnWorker(const std::function<void()>& work) {
    std::thread t(work);
    t.join();
}

// A call log that several threads may use at once: each method takes the mutex for its whole body.
class CallNames {
public:
    void Add(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    std::vector<std::string> All() const {
        // Returns a copy made under the lock, so calls added later do not change what the test is
        // looking at.
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int Count(const std::string& call) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        // Matches the whole name: after LoadReward, LoadReward and ShowReward, Count("LoadReward")
        // is 2 and Count("Load") is 0.
        for (const auto& c : calls_) n += c == call ? 1 : 0;
        return n;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

class FakePrimaryAds final : public eng::platform::IPrimaryAdsSdk {
public:
    // One flag answers for rewards, interstitials and banners alike. It has no lock, unlike
    // `calls`, so set it while no worker is reading it.
    bool ready = false;
    CallNames calls;
    ImpressionListener impression;
    // Empty until the adapter sets them. Setting a listener again replaces the earlier one.
    eng::platform::PrimaryAdListener reward, insert, banner;

    std::string PlatformName() override { return "fake_primary"; }
    void RegisterImpressionListener(ImpressionListener l) override {
        // The one listener registration that is logged; the reward, interstitial and banner
        // setters leave no trace in `calls`, and neither do the readiness queries.
        calls.Add("RegisterImpressionListener");
        impression = std::move(l);
    }
    void SetRewardListener(eng::platform::PrimaryAdListener l) override { reward = std::move(l); }
    void LoadReward(const std::string&) override { calls.Add("LoadReward"); }
    bool IsRewardReady(const std::string&) override { return ready; }
    void ShowReward(const std::string&, const std::string&) override { calls.Add("ShowReward"); }
    void SetInterstitialListener(eng::platform::PrimaryAdListener l) override {
        insert = std::move(l);
    }
    void LoadInterstitial(const std::string&) override { calls.Add("LoadInterstitial"); }
    bool IsInterstitialReady(const std::string&) override { return ready; }
    void ShowInterstitial(const std::string&, const std::string&) override {
        calls.Add("ShowInterstitial");
    }
    void SetBannerListener(eng::platform::PrimaryAdListener l) override { banner = std::move(l); }
    void LoadBanner(const std::string&, int, int, eng::platform::BannerPosition) override {
        calls.Add("LoadBanner");
    }
    bool IsBannerReady(const std::string&) override { return ready; }
    void DisplayBanner(const std::string&) override { calls.Add("DisplayBanner"); }
    void HideBanner(const std::string&) override { calls.Add("HideBanner"); }
    void DestroyBanner(const std::string&) override { calls.Add("DestroyBanner"); }
};

class FakeSecondaryAds final : public eng::platform::ISecondaryAdsSdk {
public:
    bool ready = false;
    CallNames calls;
    // Initialize only logs its name, so a test must call this itself to report that start-up has
    // finished.
    std::function<void()> initialized;
    eng::platform::SecondaryAdListener reward, insert, banner;

    std::string PlatformName() override { return "fake_secondary"; }
    void SetInitializedListener(std::function<void()> l) override { initialized = std::move(l); }
    void Initialize() override { calls.Add("Initialize"); }
    void SetRewardListener(eng::platform::SecondaryAdListener l) override { reward = std::move(l); }
    void LoadRewarded(const std::string&) override { calls.Add("LoadRewarded"); }
    bool IsRewardedReady(const std::string&) override { return ready; }
    void ShowRewarded(const std::string&) override { calls.Add("ShowRewarded"); }
    void SetInterstitialListener(eng::platform::SecondaryAdListener l) override {
        insert = std::move(l);
    }
    void LoadInterstitial(const std::string&) override { calls.Add("LoadInterstitial"); }
    bool IsInterstitialReady(const std::string&) override { return ready; }
    void ShowInterstitial(const std::string&) override { calls.Add("ShowInterstitial"); }
    void SetBannerListener(eng::platform::SecondaryAdListener l) override { banner = std::move(l); }
    void CreateBanner(const std::string&, eng::platform::BannerPosition) override {
        calls.Add("CreateBanner");
    }
    void SetBannerWidth(const std::string&, int) override { calls.Add("SetBannerWidth"); }
    void ShowBanner(const std::string&) override { calls.Add("ShowBanner"); }
    void HideBanner(const std::string&) override { calls.Add("HideBanner"); }
};

}  // namespace adstest
