/*
 * Loads the service ids from a JSON resource and publishes them as static strings. Text flows from
 * the world's resources through Load and FromJson into a temporary config, and InitIDs copies from
 * that only when parsing succeeded. Clear is registered with StaticReset, so a reset empties the
 * ids until InitIDs runs again.
 */
#include "game/services/SDKID.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace {
const bool kRegistered = (eng::StaticReset::Register(&SDKID::Clear), true);

// Leaves out untouched when the key is missing or its value isn't a string, so a number such as
// 123 is not converted to text.
void Read(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

std::optional<SDKIDIDConfig> SDKIDIDConfig::FromJson(const std::string& text) {
    nlohmann::json j = eng::ParseJsonOrDiscarded(text);
    // Text like "[1]" parses but is rejected here, while "{}" is accepted and gives a config made
    // up of defaults.
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    SDKIDIDConfig c;
    Read(j, "ProjectId", c.ProjectId);
    Read(j, "CrashReporterId", c.CrashReporterId);
    Read(j, "AttributionDevKey", c.AttributionDevKey);
    Read(j, "AttributionAppId", c.AttributionAppId);
    Read(j, "PellixId", c.PellixId);
    Read(j, "PrimaryAdsAppId", c.PrimaryAdsAppId);
    Read(j, "PrimaryRewardVideoId", c.PrimaryRewardVideoId);
    Read(j, "PrimaryInsertId", c.PrimaryInsertId);
    Read(j, "PrimaryBannerId", c.PrimaryBannerId);
    Read(j, "PrimarySplashId", c.PrimarySplashId);
    Read(j, "RevenuePluginAppID", c.RevenuePluginAppID);
    Read(j, "RevenuePluginAppKey", c.RevenuePluginAppKey);
    Read(j, "domainName", c.domainName);
    // Only a JSON integer is taken: 3 is stored, while 3.0 or "3" leaves -1.
    if (auto it = j.find("code"); it != j.end() && it->is_number_integer()) c.code = it->get<int>();
    Read(j, "AdNetworkAppID", c.AdNetworkAppID);
    Read(j, "SecondaryAdsKey", c.SecondaryAdsKey);
    Read(j, "domainGroup", c.domainGroup);
    Read(j, "IosTeamId", c.IosTeamId);
    Read(j, "IosTeamName", c.IosTeamName);
    return c;
}

std::optional<SDKIDIDConfig> SDKIDIDConfig::Load() {
    eng::World* world = eng::World::Current();
    std::optional<std::string> text =
        world ? world->resources().LoadText(kResourceName) : std::nullopt;
    // Having no current World ends here too, with the same log line as a missing resource.
    if (!text) {
        eng::Log::Error(std::string("[SDKID] 找不到配置 ") + kResourceName);
        return std::nullopt;
    }
    auto config = FromJson(*text);
    if (!config) eng::Log::Error(std::string("[SDKID] 配置不是JSON对象 ") + kResourceName);
    return config;
}

void SDKID::InitIDs() {
    (void)kRegistered;
    auto c = SDKIDIDConfig::Load();
    // A failed load overwrites nothing, so ids from an earlier successful call stay. A successful
    // one assigns them all, and a member absent from the JSON then empties its id.
    if (!c) return;
    ProjectId = c->ProjectId;
    CrashReporterId = c->CrashReporterId;
    AttributionDevKey = c->AttributionDevKey;
    AttributionAppId = c->AttributionAppId;
    PellixId = c->PellixId;
    PrimaryAdsAppId = c->PrimaryAdsAppId;
    PrimaryRewardVideoId = c->PrimaryRewardVideoId;
    PrimaryInsertId = c->PrimaryInsertId;
    PrimaryBannerId = c->PrimaryBannerId;
    PrimarySplashId = c->PrimarySplashId;
    RevenuePluginAppID = c->RevenuePluginAppID;
    RevenuePluginAppKey = c->RevenuePluginAppKey;
    domainName = c->domainName;
}

// Must cover the same fields as InitIDs; an id added there but not here would survive a reset.
void SDKID::Clear() {
    ProjectId.clear();
    CrashReporterId.clear();
    AttributionDevKey.clear();
    AttributionAppId.clear();
    PellixId.clear();
    PrimaryAdsAppId.clear();
    PrimaryRewardVideoId.clear();
    PrimaryInsertId.clear();
    PrimaryBannerId.clear();
    PrimarySplashId.clear();
    RevenuePluginAppID.clear();
    RevenuePluginAppKey.clear();
    domainName.clear();
}
