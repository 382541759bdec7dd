#pragma once
// Device facts for the event submit and the adapters, and the signed event submit itself
// (the feedback form and the SDK test screen's upload). The request is the event
// server's wire format: member order, escaping, the signature and the header order
// are fixed.
#include <cstdint>
#include <optional>
#include <string>

#include "game/services/NetworkController.h"
#include "game/services/ServiceJson.h"

class DeviceUtils {
public:
    static constexpr const char* kSubmitPath = "/api/tavrel/event/v1/submit";
    // Replaces "https://api." + domain as the scheme and host of the submit (loopback
    // tests only); empty in the game.
    static inline std::string TestBaseUrl;

    static void UploadDeviceInfo(int type, const std::string& contact, const std::string& content,
                                 NetworkCompleteCallback callback);

    // The parts of the submit, in the order UploadDeviceInfo puts them together.
    static EventParams GetDeviceData();
    static EventParams EventInfo(int type, const std::string& contact, const std::string& content);
    static std::string SubmitBody(const EventParams& device,
                                  const std::optional<std::string>& deviceId,
                                  const EventParams& eventInfo, const std::string& projectId);
    static std::string Signature(const std::string& projectId,
                                 const std::optional<std::string>& deviceId,
                                 const std::string& requestTime, const std::string& body);
    // The scheme and host of the submit; empty when the domain is not a plain host name.
    static std::string SubmitBaseUrl();

    static bool GetIsNetworkConnected();
    // The system memory in whole gigabytes, rounded up.
    static int GetDeviceMemory();
    static int GigabytesOf(int megabytes);
    static std::string GetProjectChannelSource() { return "Google"; }
    static int GetDeviceType() { return 2; }
    static std::string GetSystemLanguage();
    static std::string GetCountry();
    static bool GetIsTablet();
    static std::string GetDeviceManu();
    static std::string GetDeviceBoard();
    static std::string GetDeviceBrand();
    static std::string GetDeviceModel();
    static std::string GetProvider();
    static std::optional<std::string> GetDeviceId();
    static std::string GetNetwork();

    static void Reset();
};
