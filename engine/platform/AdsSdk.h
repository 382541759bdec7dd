#pragma once
// The two ad mediation SDKs, the ad network's revenue plug-in, the attribution SDK's
// ad-revenue log and the store's in-app review service, as interfaces with a registry
// slot each (like GameServices.h).
//
// The SDKs call back through the listeners the game hands them. A real SDK may call from
// its own threads; game code posts every callback to the main thread before it touches
// game state. The desktop stand-ins answer at once, on the calling thread: loads succeed
// (unless the settings say otherwise), nothing is ever ready to show, because adverts are
// off in this game. Every call is recorded in the installed set's call log (StandIns.h)
// with "sdk" = "primaryAds", "secondaryAds", "revenuePlugin", "attributionRevenue" or
// "review". Settings of the installed set:
//   /primaryAds/loadSucceeds     [true]   loads end in the loaded callback, else load failed
//   /primaryAds/ready            [false]  readiness of every unit
//   /primaryAds/platformName     ["primary_mediation"]
//   /secondaryAds/loadSucceeds   [true]
//   /secondaryAds/ready          [false]
//   /secondaryAds/platformName   ["secondary_mediation"]
//   /attributionRevenue/primaryNetwork    ["primary_mediation"]
//   /attributionRevenue/secondaryNetwork  ["secondary_mediation"]
//   /review/requestError         [0]      a non-zero code makes the flow request fail
//   /review/launchSucceeds       [true]
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng::platform {

struct StandInContext;

// --- primary mediation SDK -------------------------------------------------------------

// The callbacks of one kind of unit; each gets the unit id, the failures the error as JSON.
// Rewarded units use all seven, interstitials all but `reward`, banners all but `reward`.
struct PrimaryAdListener {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, const std::string& error)> loadFailed;
    std::function<void(const std::string& unit)> impression;
    std::function<void(const std::string& unit, const std::string& error)> showFailed;
    std::function<void(const std::string& unit)> clicked;
    std::function<void(const std::string& unit)> reward;
    std::function<void(const std::string& unit)> closed;
};

enum class BannerPosition { TopLeft = 0, TopCenter = 1, TopRight = 2, BottomCenter = 4 };

class IPrimaryAdsSdk {
public:
    // The impression info of every paid impression of every format; none when the SDK
    // sent no map.
    using ImpressionListener = std::function<void(const std::optional<nlohmann::json>& info)>;

    virtual ~IPrimaryAdsSdk() = default;
    virtual std::string PlatformName() = 0;
    virtual void RegisterImpressionListener(ImpressionListener listener) = 0;

    virtual void SetRewardListener(PrimaryAdListener listener) = 0;
    virtual void LoadReward(const std::string& unit) = 0;
    virtual bool IsRewardReady(const std::string& unit) = 0;
    virtual void ShowReward(const std::string& unit, const std::string& placement) = 0;

    virtual void SetInterstitialListener(PrimaryAdListener listener) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement) = 0;

    virtual void SetBannerListener(PrimaryAdListener listener) = 0;
    virtual void LoadBanner(const std::string& unit, int width, int height,
                            BannerPosition position) = 0;
    virtual bool IsBannerReady(const std::string& unit) = 0;
    virtual void DisplayBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
};

// --- secondary mediation SDK -----------------------------------------------------------

// What the SDK tells of one advert.
struct SecondaryAdInfo {
    std::string adUnitId;
    std::string format;       // "REWARDED", "INTER", "BANNER"
    std::string networkName;  // the network that served it
    std::string placement;
    double revenue = 0;  // US dollars
};

struct SecondaryAdListener {
    std::function<void(const std::string& unit, const SecondaryAdInfo& info)> loaded;
    std::function<void(const std::string& unit, const std::string& error)> loadFailed;
    std::function<void(const std::string& unit, const SecondaryAdInfo& info)> displayed;
    std::function<void(const std::string& unit, const SecondaryAdInfo& info)> clicked;
    std::function<void(const std::string& unit, const SecondaryAdInfo& info)> revenuePaid;
    std::function<void(const std::string& unit, const SecondaryAdInfo& info)> hidden;
    std::function<void(const std::string& unit, const std::string& error)> displayFailed;
    std::function<void(const std::string& unit, const SecondaryAdInfo& info)> rewardReceived;
    std::function<void(const std::string& unit, const SecondaryAdInfo& info)> expanded;
    std::function<void(const std::string& unit, const SecondaryAdInfo& info)> collapsed;
};

class ISecondaryAdsSdk {
public:
    virtual ~ISecondaryAdsSdk() = default;
    virtual std::string PlatformName() = 0;
    virtual void SetInitializedListener(std::function<void()> listener) = 0;
    virtual void Initialize() = 0;

    virtual void SetRewardListener(SecondaryAdListener listener) = 0;
    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual bool IsRewardedReady(const std::string& unit) = 0;
    virtual void ShowRewarded(const std::string& unit) = 0;

    virtual void SetInterstitialListener(SecondaryAdListener listener) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;

    virtual void SetBannerListener(SecondaryAdListener listener) = 0;
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerWidth(const std::string& unit, int width) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
};

// --- the ad network's revenue plug-in ----------------------------------------------------

class IRevenuePlugin {
public:
    virtual ~IRevenuePlugin() = default;
    virtual void Init(const std::string& appId, const std::string& appKey) = 0;
    virtual void SetDebugMode(bool on) = 0;
};

// --- the attribution SDK's ad-revenue log -----------------------------------------------

class IAttributionAdRevenue {
public:
    enum class Mediation { Primary, Secondary };
    virtual ~IAttributionAdRevenue() = default;
    // The SDK's own value naming a mediation network.
    virtual std::string MediationNetwork(Mediation which) = 0;
    virtual void LogAdRevenue(const std::string& monetizationNetwork,
                              const std::string& mediationNetwork, const std::string& currency,
                              double revenue,
                              const std::map<std::string, std::string>& additional) = 0;
};

// --- the store's in-app review service --------------------------------------------------

class IReviewService {
public:
    // errorCode 0 means success; `info` is the review information to launch with.
    using RequestDone = std::function<void(int errorCode, const std::string& info)>;
    using LaunchDone = std::function<void(bool success)>;
    virtual ~IReviewService() = default;
    // Both answer later, on the main thread.
    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const std::string& info, LaunchDone done) = 0;
};

// The implementations in use: stand-ins on the installed set until something is
// installed, and again after every StaticReset. Null puts back a fresh stand-in.
IPrimaryAdsSdk& PrimaryAds();
ISecondaryAdsSdk& SecondaryAds();
IRevenuePlugin& RevenuePlugin();
IAttributionAdRevenue& AttributionAdRevenue();
IReviewService& Review();
void SetPrimaryAds(std::shared_ptr<IPrimaryAdsSdk> impl);
void SetSecondaryAds(std::shared_ptr<ISecondaryAdsSdk> impl);
void SetRevenuePlugin(std::shared_ptr<IRevenuePlugin> impl);
void SetAttributionAdRevenue(std::shared_ptr<IAttributionAdRevenue> impl);
void SetReview(std::shared_ptr<IReviewService> impl);

}  // namespace eng::platform
