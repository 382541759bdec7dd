#include "game/services/DeviceUtils.h"

#include <algorithm>
#include <cctype>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "game/services/CurrentBundleVersion.h"
#include "game/services/MD5Utils.h"
#include "game/services/NativeController.h"
#include "game/services/SDKID.h"
#include "game/services/TimeUtils.h"

namespace {
const bool kRegistered = (eng::StaticReset::Register(&DeviceUtils::Reset), true);

// A host name: labels of letters, digits and hyphens joined by dots. Anything else
// (a scheme, a path, a port, credentials) could send the upload elsewhere.
bool IsHostName(const std::string& host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.')
        return false;
    size_t label = 0;
    for (char c : host) {
        if (c == '.') {
            if (label == 0) return false;
            label = 0;
            continue;
        }
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        if (++label > 63) return false;
    }
    return true;
}
}  // namespace

void DeviceUtils::Reset() {
    (void)kRegistered;
    TestBaseUrl.clear();
}

bool DeviceUtils::GetIsNetworkConnected() {
    return NativeController::GetNetwork() != "notReachable";
}

int DeviceUtils::GigabytesOf(int megabytes) {
    if (megabytes <= 0) return 0;
    return (megabytes + 1023) / 1024;
}

int DeviceUtils::GetDeviceMemory() {
    return GigabytesOf(eng::platform::System().SystemMemoryMegabytes());
}

std::string DeviceUtils::GetSystemLanguage() {
    return NativeController::GetLanguage();
}
std::string DeviceUtils::GetCountry() {
    return NativeController::GetCountry();
}
bool DeviceUtils::GetIsTablet() {
    return NativeController::GetIsTablet();
}
std::string DeviceUtils::GetDeviceManu() {
    return NativeController::GetDeviceManu();
}
std::string DeviceUtils::GetDeviceBoard() {
    return NativeController::GetDeviceBoard();
}
std::string DeviceUtils::GetDeviceBrand() {
    return NativeController::GetDeviceBrand();
}
std::string DeviceUtils::GetDeviceModel() {
    return NativeController::GetDeviceModel();
}
std::string DeviceUtils::GetProvider() {
    return NativeController::GetProvider();
}
std::optional<std::string> DeviceUtils::GetDeviceId() {
    return NativeController::GetDeviceId();
}
std::string DeviceUtils::GetNetwork() {
    return NativeController::GetNetwork();
}

EventParams DeviceUtils::GetDeviceData() {
    EventParams d = EventParams::object();
    d["deviceType"] = GetDeviceType();
    d["deviceManu"] = GetDeviceManu();
    d["deviceBoard"] = GetDeviceBoard();
    d["deviceBrand"] = GetDeviceBrand();
    d["deviceModel"] = GetDeviceModel();
    d["height"] = eng::platform::System().ScreenHeight();
    d["width"] = eng::platform::System().ScreenWidth();
    d["buildVersion"] = CurrentBundleVersion::version();
    d["network"] = GetIsNetworkConnected() ? 1 : -1;
    d["mem"] = GetDeviceMemory();
    d["country"] = GetCountry();
    d["language"] = GetSystemLanguage();
    d["provider"] = GetProvider();
    return d;
}

EventParams DeviceUtils::EventInfo(int type, const std::string& contact,
                                   const std::string& content) {
    EventParams e = EventParams::object();
    e["projectChannel"] = GetProjectChannelSource();
    e["projectVersion"] = CurrentBundleVersion::version();
    e["type"] = "1-" + std::to_string(type);
    e["email"] = contact;
    e["content"] = content;
    return e;
}

std::string DeviceUtils::SubmitBody(const EventParams& device,
                                    const std::optional<std::string>& deviceId,
                                    const EventParams& eventInfo, const std::string& projectId) {
    // The top level sorted by name; the nested objects keep their own order.
    EventParams body = EventParams::object();
    body["device"] = device;
    body["deviceNum"] = deviceId ? EventParams(*deviceId) : EventParams(nullptr);
    body["eventInfo"] = eventInfo;
    body["projectId"] = projectId;
    return ServiceJson::Write(body);
}

std::string DeviceUtils::Signature(const std::string& projectId,
                                   const std::optional<std::string>& deviceId,
                                   const std::string& requestTime, const std::string& body) {
    return MD5Utils::GetMD5Hash(projectId + ":" + deviceId.value_or("") + ":" + requestTime + ":" +
                                body);
}

std::string DeviceUtils::SubmitBaseUrl() {
    if (!TestBaseUrl.empty()) return TestBaseUrl;
    if (!IsHostName(SDKID::domainName)) return {};
    return "https://api." + SDKID::domainName;
}

void DeviceUtils::UploadDeviceInfo(int type, const std::string& contact, const std::string& content,
                                   NetworkCompleteCallback callback) {
    std::string base = SubmitBaseUrl();
    if (base.empty()) {
        eng::Log::Error("[DeviceUtils] the event server's domain is not a host name; nothing sent");
        // Still answered on a later frame, as a request would be.
        if (eng::World* w = eng::World::Current(); w && callback)
            w->mainThread().Post([callback] { callback(false, std::string()); });
        return;
    }
    std::optional<std::string> deviceId = GetDeviceId();
    std::string body =
        SubmitBody(GetDeviceData(), deviceId, EventInfo(type, contact, content), SDKID::ProjectId);
    std::string requestTime = TimeUtils::GetUTCTime();
    std::string sign = Signature(SDKID::ProjectId, deviceId, requestTime, body);
    HeaderList headers = {{"apiSign", sign}, {"requestTime", requestTime}};
    std::string url = base + kSubmitPath + "?requestTime=" + requestTime;
    NetworkController::PostRequest(url, body, headers, std::move(callback));
}
