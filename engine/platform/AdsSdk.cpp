#include "engine/platform/AdsSdk.h"

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/StandIns.h"

namespace eng::platform {

using ojson = nlohmann::ordered_json;

namespace {

StandInContext& Ctx() {
    return *StandIns().context;
}
// Arguments go in as an array in call order. Leaving out the result marks a call that returns
// nothing, which differs from a recorded result of false or 0.
void Record(const char* sdk, const char* call, ojson args,
            std::optional<ojson> result = std::nullopt) {
    Ctx().log->Record(sdk, call, std::move(args), std::move(result));
}
// Settings are addressed by slash-separated paths such as "/primaryAds/ready", and each caller
// brings its own default.
bool Flag(const char* pointer, bool def) {
    return Ctx().settings->Flag(pointer, def);
}
std::string Text(const char* pointer, const char* def) {
    return Ctx().settings->Text(pointer, def);
}

// A load either succeeds or fails at once; adverts are off, so nothing is ever shown.
class StandInPrimaryAds final : public IPrimaryAdsSdk {
public:
    std::string PlatformName() override {
        return Text("/primaryAds/platformName", "primary_mediation");
    }
    void RegisterImpressionListener(ImpressionListener listener) override {
        Record("primaryAds", "RegisterImpressionListener", ojson::array());
        impression_ = std::move(listener);
    }
    void SetRewardListener(PrimaryAdListener listener) override { reward_ = std::move(listener); }
    void LoadReward(const std::string& unit) override { Load("LoadReward", reward_, unit); }
    bool IsRewardReady(const std::string& unit) override { return Ready("IsRewardReady", unit); }
    void ShowReward(const std::string& unit, const std::string& placement) override {
        Show("ShowReward", reward_, unit, placement);
    }
    void SetInterstitialListener(PrimaryAdListener listener) override {
        insert_ = std::move(listener);
    }
    void LoadInterstitial(const std::string& unit) override {
        Load("LoadInterstitial", insert_, unit);
    }
    bool IsInterstitialReady(const std::string& unit) override {
        return Ready("IsInterstitialReady", unit);
    }
    void ShowInterstitial(const std::string& unit, const std::string& placement) override {
        Show("ShowInterstitial", insert_, unit, placement);
    }
    void SetBannerListener(PrimaryAdListener listener) override { banner_ = std::move(listener); }
    void LoadBanner(const std::string& unit, int width, int height,
                    BannerPosition position) override {
        // The position is logged as its number, so reordering the BannerPosition values changes
        // what the log shows.
        Record("primaryAds", "LoadBanner",
               ojson::array({unit, width, height, static_cast<int>(position)}));
        Answer(banner_, unit);
    }
    bool IsBannerReady(const std::string& unit) override { return Ready("IsBannerReady", unit); }
    void DisplayBanner(const std::string& unit) override {
        Record("primaryAds", "DisplayBanner", ojson::array({unit}));
    }
    void HideBanner(const std::string& unit) override {
        Record("primaryAds", "HideBanner", ojson::array({unit}));
    }
    void DestroyBanner(const std::string& unit) override {
        Record("primaryAds", "DestroyBanner", ojson::array({unit}));
    }

private:
    // The call is logged before the listener runs, so calls the listener makes in turn appear
    // after the load that caused them.
    void Load(const char* call, const PrimaryAdListener& l, const std::string& unit) {
        Record("primaryAds", call, ojson::array({unit}));
        Answer(l, unit);
    }
    // Calls one of the two callbacks before the load returns, so the listener has to be set
    // beforehand; one set later hears nothing of this load. An empty callback is skipped. The
    // setting is read on each load, which lets a test switch from success to failure between two
    // loads.
    static void Answer(const PrimaryAdListener& l, const std::string& unit) {
        if (Flag("/primaryAds/loadSucceeds", true)) {
            if (l.loaded) l.loaded(unit);
        } else if (l.loadFailed) {
            l.loadFailed(unit, "{\"code\":-1,\"msg\":\"no fill\"}");
        }
    }
    // Readiness comes from its own setting and does not follow from a load: with the defaults a
    // load succeeds, yet the unit still reports not ready.
    static bool Ready(const char* call, const std::string& unit) {
        bool ready = Flag("/primaryAds/ready", false);
        Record("primaryAds", call, ojson::array({unit}), ready);
        return ready;
    }
    // Fails whatever the ready setting says, so callers go through their show-failed path and must
    // not wait for a shown or closed event.
    static void Show(const char* call, const PrimaryAdListener& l, const std::string& unit,
                     const std::string& placement) {
        Record("primaryAds", call, ojson::array({unit, placement}));
        if (l.showFailed) l.showFailed(unit, "{\"code\":-2,\"msg\":\"adverts are off\"}");
    }

    ImpressionListener impression_;
    PrimaryAdListener reward_, insert_, banner_;
};

class StandInSecondaryAds final : public ISecondaryAdsSdk {
public:
    std::string PlatformName() override {
        return Text("/secondaryAds/platformName", "secondary_mediation");
    }
    void SetInitializedListener(std::function<void()> listener) override {
        initialized_ = std::move(listener);
    }
    // Answers before returning, so the listener must be set first. Each further call reports
    // initialization again.
    void Initialize() override {
        Record("secondaryAds", "Initialize", ojson::array());
        if (initialized_) initialized_();
    }
    void SetRewardListener(SecondaryAdListener listener) override { reward_ = std::move(listener); }
    void LoadRewarded(const std::string& unit) override {
        Load("LoadRewarded", reward_, unit, "REWARDED");
    }
    bool IsRewardedReady(const std::string& unit) override {
        return Ready("IsRewardedReady", unit);
    }
    void ShowRewarded(const std::string& unit) override { Show("ShowRewarded", reward_, unit); }
    void SetInterstitialListener(SecondaryAdListener listener) override {
        insert_ = std::move(listener);
    }
    void LoadInterstitial(const std::string& unit) override {
        Load("LoadInterstitial", insert_, unit, "INTER");
    }
    bool IsInterstitialReady(const std::string& unit) override {
        return Ready("IsInterstitialReady", unit);
    }
    void ShowInterstitial(const std::string& unit) override {
        Show("ShowInterstitial", insert_, unit);
    }
    void SetBannerListener(SecondaryAdListener listener) override { banner_ = std::move(listener); }
    void CreateBanner(const std::string& unit, BannerPosition position) override {
        Record("secondaryAds", "CreateBanner", ojson::array({unit, static_cast<int>(position)}));
        // The null name stops Load from logging a second entry, as the line above has already
        // recorded the creation along with its position. The banner still gets its loaded or
        // failed answer at once.
        Load(nullptr, banner_, unit, "BANNER");
    }
    void SetBannerWidth(const std::string& unit, int width) override {
        Record("secondaryAds", "SetBannerWidth", ojson::array({unit, width}));
    }
    void ShowBanner(const std::string& unit) override {
        Record("secondaryAds", "ShowBanner", ojson::array({unit}));
    }
    void HideBanner(const std::string& unit) override {
        Record("secondaryAds", "HideBanner", ojson::array({unit}));
    }

private:
    // `call` may be null to skip the log entry. `format` reaches the listener only on success,
    // inside the info, next to the unit and a fixed network name.
    static void Load(const char* call, const SecondaryAdListener& l, const std::string& unit,
                     const char* format) {
        if (call) Record("secondaryAds", call, ojson::array({unit}));
        if (Flag("/secondaryAds/loadSucceeds", true)) {
            SecondaryAdInfo info;
            info.adUnitId = unit;
            info.format = format;
            info.networkName = "desktop";
            if (l.loaded) l.loaded(unit, info);
        } else if (l.loadFailed) {
            l.loadFailed(unit, "{\"code\":204,\"message\":\"no fill\"}");
        }
    }
    static bool Ready(const char* call, const std::string& unit) {
        bool ready = Flag("/secondaryAds/ready", false);
        Record("secondaryAds", call, ojson::array({unit}), ready);
        return ready;
    }
    static void Show(const char* call, const SecondaryAdListener& l, const std::string& unit) {
        Record("secondaryAds", call, ojson::array({unit}));
        if (l.displayFailed) l.displayFailed(unit, "{\"code\":-2,\"message\":\"adverts are off\"}");
    }

    std::function<void()> initialized_;
    SecondaryAdListener reward_, insert_, banner_;
};

// Only logs: neither call gives an answer or keeps any state.
class StandInRevenuePlugin final : public IRevenuePlugin {
public:
    // The key is a secret: only that one was given is recorded.
    void Init(const std::string& appId, const std::string& appKey) override {
        Record("revenuePlugin", "Init", ojson::array({appId, appKey.empty() ? "" : "(set)"}));
    }
    void SetDebugMode(bool on) override {
        Record("revenuePlugin", "SetDebugMode", ojson::array({on}));
    }
};

class StandInAttributionAdRevenue final : public IAttributionAdRevenue {
public:
    // Gives the name under which revenue from each mediation is reported; any value other than
    // Primary takes the secondary name.
    std::string MediationNetwork(Mediation which) override {
        return which == Mediation::Primary
                   ? Text("/attributionRevenue/primaryNetwork", "primary_mediation")
                   : Text("/attributionRevenue/secondaryNetwork", "secondary_mediation");
    }
    void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                      const std::string& currency, double revenue,
                      const std::map<std::string, std::string>& additional) override {
        // The extra values become one nested object as the last argument. They come from a
        // std::map, so their keys are logged in sorted order whatever order the caller added them
        // in.
        ojson extra = ojson::object();
        for (const auto& [k, v] : additional) extra[k] = v;
        Record("attributionRevenue", "LogAdRevenue",
               ojson::array({monetizationNetwork, mediationNetwork, currency, revenue, extra}));
    }
};

// The service answers on the main thread at the start of the next frame.
void Later(std::function<void()> work) {
    // Without a current world there is no queue to post to, so the work runs right here, before
    // the request returns. Callers therefore have to cope with an answer that arrives during their
    // own call.
    if (World* w = World::Current())
        w->mainThread().Post(std::move(work));
    else
        work();
}

// Outcomes are read from the settings when the call is made and captured by value, so a change
// before the next frame does not alter an answer already on its way. The posted work does not hold
// on to the service object, so it can still run after the slot has been replaced.
class StandInReview final : public IReviewService {
public:
    void RequestReviewFlow(RequestDone done) override {
        int code = Ctx().settings->Int("/review/requestError", 0);
        Record("review", "RequestReviewFlow", ojson::array(), code);
        Later([done = std::move(done), code] {
            // Code 0 means success and comes with an info string; any other code comes with an
            // empty one.
            if (done) done(code, code == 0 ? "desktop-review-info" : "");
        });
    }
    // The info is logged but not compared with what RequestReviewFlow gave out, so a launch works
    // without a request before it.
    void LaunchReviewFlow(const std::string& info, LaunchDone done) override {
        bool ok = Flag("/review/launchSucceeds", true);
        Record("review", "LaunchReviewFlow", ojson::array({info}), ok);
        Later([done = std::move(done), ok] {
            if (done) done(ok);
        });
    }
};

// Fills an empty slot with the default implementation and returns what the slot holds. No lock is
// taken, so the accessors belong on one thread. The reference does not own the object: once the
// slot is replaced or reset it may dangle, so fetch it again instead of storing it.
template <class I, class Default>
I& Get(std::shared_ptr<I>& slot) {
    if (!slot) slot = std::make_shared<Default>();
    return *slot;
}

struct Slots {
    std::shared_ptr<IPrimaryAdsSdk> primary;
    std::shared_ptr<ISecondaryAdsSdk> secondary;
    std::shared_ptr<IRevenuePlugin> revenue;
    std::shared_ptr<IAttributionAdRevenue> attribution;
    std::shared_ptr<IReviewService> review;
};

Slots& S() {
    static Slots s;
    eng::RunOnce([] { StaticReset::Register([] { s = Slots{}; }); });
    return s;
}

}  // namespace

IPrimaryAdsSdk& PrimaryAds() {
    return Get<IPrimaryAdsSdk, StandInPrimaryAds>(S().primary);
}
ISecondaryAdsSdk& SecondaryAds() {
    return Get<ISecondaryAdsSdk, StandInSecondaryAds>(S().secondary);
}
IRevenuePlugin& RevenuePlugin() {
    return Get<IRevenuePlugin, StandInRevenuePlugin>(S().revenue);
}
IAttributionAdRevenue& AttributionAdRevenue() {
    return Get<IAttributionAdRevenue, StandInAttributionAdRevenue>(S().attribution);
}
IReviewService& Review() {
    return Get<IReviewService, StandInReview>(S().review);
}
void SetPrimaryAds(std::shared_ptr<IPrimaryAdsSdk> impl) {
    S().primary = std::move(impl);
}
void SetSecondaryAds(std::shared_ptr<ISecondaryAdsSdk> impl) {
    S().secondary = std::move(impl);
}
void SetRevenuePlugin(std::shared_ptr<IRevenuePlugin> impl) {
    S().revenue = std::move(impl);
}
void SetAttributionAdRevenue(std::shared_ptr<IAttributionAdRevenue> impl) {
    S().attribution = std::move(impl);
}
void SetReview(std::shared_ptr<IReviewService> impl) {
    S().review = std::move(impl);
}

}  // namespace eng::platform
