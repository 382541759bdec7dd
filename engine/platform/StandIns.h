#pragma once
// Stand-ins for the phone's services. One set shares a call log and a settings object:
// every call is recorded as one JSON line ({"sdk", "call", "args", and "result" for
// questions}), and every answer comes from the settings (platform.json's shape, see
// README.md) or from the built-in defaults below.
//
// The recording set (tests): the log is kept in memory and the answers are the fixed
// defaults until a test changes them. The desktop set: the log goes to a file in the
// player's data folder, the settings come from the packaged settings file, and facts
// the file leaves out are read from the host (memory, processor, a device id kept in
// the data folder).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"

namespace eng::platform {

class CallLog {
public:
    struct Call {
        std::string sdk;
        std::string call;
        nlohmann::ordered_json args = nlohmann::ordered_json::array();
        std::optional<nlohmann::ordered_json> result;
        std::string Line() const;  // the JSON line as written to the file
    };

    explicit CallLog(bool keepInMemory = true) : keepInMemory_(keepInMemory) {}
    ~CallLog();
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    // Starts the file afresh and appends every later call to it. Returns false (and
    // logs a warning) when it cannot be written.
    bool OpenFile(const std::string& path);
    const std::string& path() const { return path_; }

    // Safe from any thread.
    void Record(std::string sdk, std::string call, nlohmann::ordered_json args,
                std::optional<nlohmann::ordered_json> result = std::nullopt);

    // Recorded calls (in memory only), oldest first; filtered by sdk and call when given.
    std::vector<Call> Calls(std::string_view sdk = {}, std::string_view call = {}) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    bool keepInMemory_;
    std::vector<Call> calls_;
    std::FILE* file_ = nullptr;
    std::string path_;
};

// The answers of a stand-in set: one JSON object, read by JSON pointer.
class StandInSettings {
public:
    nlohmann::json values = nlohmann::json::object();

    // Replaces the values with the file's object; false (values kept) when it is
    // missing or not a JSON object, with the reason in `error`.
    bool LoadFile(const std::string& path, std::string* error = nullptr);
    void Set(const std::string& pointer, nlohmann::json value);
    void Remove(const std::string& pointer);
    bool Has(const std::string& pointer) const;

    // A value of another kind reads as the default.
    std::string Text(const std::string& pointer, const std::string& def = {}) const;
    bool Flag(const std::string& pointer, bool def) const;
    int Int(const std::string& pointer, int def) const;
};

struct StandInContext {
    std::shared_ptr<CallLog> log;
    std::shared_ptr<StandInSettings> settings;
    bool hostFacts = false;    // read missing device facts from this machine
    std::string deviceIdFile;  // where a generated device id is kept (desktop)
    // Draws a new device id from this seed instead of the system's random source, so that
    // a seeded run writes the same data folder every time.
    std::optional<uint64_t> deviceIdSeed;
    // The device id of this install: the setting, else the kept or a new generated one
    // (with a device-id file), else empty.
    std::string DeviceId(const std::string& pointer);

private:
    std::optional<std::string> generatedId_;
};

class StandInNativeBridge final : public INativeBridge {
public:
    explicit StandInNativeBridge(std::shared_ptr<StandInContext> ctx) : ctx_(std::move(ctx)) {}
    bool IsTablet() override;
    bool CanInitAds() override;
    std::string GetCountry() override;
    std::string GetProvider() override;
    std::string GetLanguage() override;
    std::string GetDeviceManu() override;
    std::string GetDeviceBoard() override;
    // The setting, else the world's reachability: "notReachable" or "reachable".
    std::string GetNetwork() override;
    std::string GetPhoneModel() override;
    std::string GetBuildVersion() override;
    std::string GetPhoneBrand() override;
    void DoVibrator(int milliseconds) override;
    bool SplashAdReady(bool ready) override;
    void IsPlayingRewardAdOrInsertAd(bool playing) override;

private:
    std::string Fact(const char* call, const char* key, const char* def);
    std::shared_ptr<StandInContext> ctx_;
};

class StandInPublisher final : public IPublisherPlugin {
public:
    explicit StandInPublisher(std::shared_ptr<StandInContext> ctx) : ctx_(std::move(ctx)) {}
    void onNewEvent(const std::string& eventId, const std::string& jsonProperties) override;
    void onNewEvent(const std::string& eventId) override;
    void setUserProperty(const std::string& key, const std::string& value) override;
    void flushCurrentUserInfo(const std::string& jsonProperties) override;
    std::string getDeviceId() override;
    // "/publisher/onlineParams/<key>"; a value that is not a text reads as its JSON.
    std::string getOnlineParamByKey(const std::string& key) override;

private:
    std::shared_ptr<StandInContext> ctx_;
};

class StandInAttribution final : public IAttributionSdk {
public:
    explicit StandInAttribution(std::shared_ptr<StandInContext> ctx) : ctx_(std::move(ctx)) {}
    void SetHost(const std::string& prefix, const std::string& host) override;
    void Init(const std::string& devKey, const std::string& appId,
              const std::string& receiverObject) override;
    void SetCustomerUserId(const std::string& id) override;
    // When "/attribution/conversionData" is set and Init named a receiver, the
    // conversion data reaches it as a message at the start of the next frame.
    void Start() override;
    void SendEvent(const std::string& name,
                   const std::map<std::string, std::string>& values) override;
    void Log(const std::string& text) override;

    const std::string& receiver() const { return receiver_; }

private:
    std::shared_ptr<StandInContext> ctx_;
    std::string receiver_;
};

class StandInAnalytics final : public IAnalyticsSdk {
public:
    explicit StandInAnalytics(std::shared_ptr<StandInContext> ctx) : ctx_(std::move(ctx)) {}
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const std::string& jsonParameters) override;
    bool collectionEnabled() const { return enabled_; }

private:
    std::shared_ptr<StandInContext> ctx_;
    bool enabled_ = false;
};

class StandInCrashReporter final : public ICrashReporter {
public:
    // With `installHandler`, turning the capture on records an uncaught exception's text
    // in the call log before the process ends.
    StandInCrashReporter(std::shared_ptr<StandInContext> ctx, bool installHandler)
        : ctx_(std::move(ctx)), installHandler_(installHandler) {}
    ~StandInCrashReporter() override;
    void SetDebugMode(bool on) override;
    void SetCaptureUnhandledExceptions(bool on) override;
    bool capturing() const { return capturing_; }

private:
    std::shared_ptr<StandInContext> ctx_;
    bool installHandler_;
    bool capturing_ = false;
    bool handlerInstalled_ = false;
};

// Not recorded: the engine reads these freely.
class StandInSystemInfo final : public ISystemInfo {
public:
    explicit StandInSystemInfo(std::shared_ptr<StandInContext> ctx) : ctx_(std::move(ctx)) {}
    int SystemMemoryMegabytes() override;
    std::string ProcessorType() override;
    std::string DeviceModel() override;
    std::string DeviceUniqueIdentifier() override;
    int ScreenWidth() override;
    int ScreenHeight() override;

private:
    std::shared_ptr<StandInContext> ctx_;
};

struct StandInSet {
    std::shared_ptr<StandInContext> context;
    std::shared_ptr<StandInNativeBridge> native;
    std::shared_ptr<StandInPublisher> publisher;
    std::shared_ptr<StandInAttribution> attribution;
    std::shared_ptr<StandInAnalytics> analytics;
    std::shared_ptr<StandInCrashReporter> crashReporter;
    std::shared_ptr<StandInSystemInfo> system;

    CallLog& log() const { return *context->log; }
    StandInSettings& settings() const { return *context->settings; }
};

// The set installed last (a recording set when nothing else was installed).
StandInSet& StandIns();
// Installs a fresh recording set in every slot and returns it.
StandInSet& InstallRecording();

struct DesktopOptions {
    std::string settingsFile;      // "<packaged>/settings/platform.json"
    std::string dataDir;           // the call log and the device id go here
    std::optional<uint64_t> seed;  // a new device id comes from it (seeded runs)
};
// Installs the desktop set in every slot. A missing or unreadable settings file is
// logged and leaves the built-in defaults; returns false then.
bool InstallDesktop(const DesktopOptions& options);

// The name of the call log in the data folder.
inline constexpr const char* kCallLogFile = "platform-log.jsonl";
inline constexpr const char* kDeviceIdFile = "device-id";

}  // namespace eng::platform
