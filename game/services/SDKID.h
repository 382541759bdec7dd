#pragma once
// The service ids the adapters read. All are configuration: empty until InitIDs copies
// them from the settings asset "IDConfig/IDConfig_GooglePlay"; nothing is built in.
#include <optional>
#include <string>

// The settings asset: every SDKID field by the same name, and fields the game keeps
// but never reads.
struct SDKIDIDConfig {
    std::string ProjectId;
    std::string CrashReporterId;
    std::string AttributionDevKey;
    std::string AttributionAppId;
    std::string PellixId;
    std::string PrimaryAdsAppId;
    std::string PrimaryRewardVideoId;
    std::string PrimaryInsertId;
    std::string PrimaryBannerId;
    std::string PrimarySplashId;
    std::string RevenuePluginAppID;
    std::string RevenuePluginAppKey;
    std::string domainName;
    int code = -1;
    std::string AdNetworkAppID;
    std::string SecondaryAdsKey;
    std::string domainGroup;
    std::string IosTeamId;
    std::string IosTeamName;

    static constexpr const char* kResourceName = "IDConfig/IDConfig_GooglePlay";
    // The asset from the built-in resources; empty when it is missing or not a JSON
    // object (logged as an error). A member of the wrong kind keeps its default.
    static std::optional<SDKIDIDConfig> Load();
    static std::optional<SDKIDIDConfig> FromJson(const std::string& text);
};

class SDKID {
public:
    static inline std::string ProjectId;
    static inline std::string CrashReporterId;
    static inline std::string AttributionDevKey;
    static inline std::string AttributionAppId;
    static inline std::string PellixId;
    static inline std::string PrimaryAdsAppId;
    static inline std::string PrimaryRewardVideoId;
    static inline std::string PrimaryInsertId;
    static inline std::string PrimaryBannerId;
    static inline std::string PrimarySplashId;
    static inline std::string RevenuePluginAppID;
    static inline std::string RevenuePluginAppKey;
    static inline std::string domainName;

    // Copies the thirteen ids from the settings asset. A missing asset is logged and
    // leaves every id empty.
    static void InitIDs();
    static void Clear();
};
