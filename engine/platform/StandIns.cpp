#include "engine/platform/StandIns.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng::platform {

namespace detail {
// Defined in Platform.cpp, which owns the registry; the two signatures must stay alike.
void InstallSet(StandInSet set);
}

using ojson = nlohmann::ordered_json;

// ---- CallLog ---------------------------------------------------------------

std::string CallLog::Call::Line() const {
    // The ordered type keeps the keys as inserted, for example
    // {"sdk":"native","call":"DoVibrator","args":[20]}. A call without an answer has no "result"
    // key, whereas an empty answer is logged as "".
    ojson line = ojson::object();
    line["sdk"] = sdk;
    line["call"] = call;
    line["args"] = args;
    if (result) line["result"] = *result;
    // A text that is not UTF-8 must not stop the log.
    return line.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

CallLog::~CallLog() {
    if (file_) std::fclose(file_);
}

// Starts the file anew, dropping earlier content. On failure file_ stays null and path_ empty, so
// Record goes on without a file.
bool CallLog::OpenFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        path_.clear();
        Log::Warning("platform: cannot write the call log " + path);
        return false;
    }
    path_ = path;
    return true;
}

void CallLog::Record(std::string sdk, std::string call, ojson args, std::optional<ojson> result) {
    // The entry is built before the lock is taken, which keeps the locked part short.
    Call c{std::move(sdk), std::move(call), std::move(args), std::move(result)};
    std::lock_guard lock(mutex_);
    if (file_) {
        std::string line = c.Line();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file_);
        // Flushed after each line so that entries already made survive an abort, which does not
        // have to flush open streams.
        std::fflush(file_);
    }
    // Must come after the file part, because the move empties c.
    if (keepInMemory_) calls_.push_back(std::move(c));
}

// An empty filter matches everything, so Calls("native", "") gives all calls of that sdk. The
// result holds copies, which a later Record or Clear does not touch.
std::vector<CallLog::Call> CallLog::Calls(std::string_view sdk, std::string_view call) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    for (const Call& c : calls_)
        if ((sdk.empty() || c.sdk == sdk) && (call.empty() || c.call == call)) out.push_back(c);
    return out;
}

// Empties only the list in memory; lines already in the file stay.
void CallLog::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// ---- StandInSettings -------------------------------------------------------

namespace {
// Returns null both for a missing value and for a malformed pointer, such as one without its
// leading "/". The result points into root and must not be kept across a change to it.
const nlohmann::json* At(const nlohmann::json& root, const std::string& pointer) {
    try {
        nlohmann::json::json_pointer p(pointer);
        if (!root.contains(p)) return nullptr;
        return &root.at(p);
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}
}  // namespace

bool StandInSettings::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parsed aside and checked first, so a failed load leaves the present values untouched.
    nlohmann::json parsed = ParseJsonOrDiscarded(text.str());
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (error) *error = path + " is not a JSON object";
        return false;
    }
    values = std::move(parsed);
    return true;
}

void StandInSettings::Set(const std::string& pointer, nlohmann::json value) {
    // Missing parents are created on the way. Unlike the readers, this throws on a malformed
    // pointer.
    values[nlohmann::json::json_pointer(pointer)] = std::move(value);
}

void StandInSettings::Remove(const std::string& pointer) {
    nlohmann::json::json_pointer p(pointer);
    // Checked first because the lookup of the parent below would otherwise create missing entries.
    if (!values.contains(p)) return;
    nlohmann::json& parent = values[p.parent_pointer()];
    // Only members of an object are erased; an array element stays where it is.
    if (parent.is_object()) parent.erase(p.back());
}

bool StandInSettings::Has(const std::string& pointer) const {
    return At(values, pointer) != nullptr;
}

std::string StandInSettings::Text(const std::string& pointer, const std::string& def) const {
    const nlohmann::json* v = At(values, pointer);
    // A value of another type counts as missing: the number 5 under this pointer gives def, not
    // "5". Flag and Int are just as strict.
    return v && v->is_string() ? v->get<std::string>() : def;
}

bool StandInSettings::Flag(const std::string& pointer, bool def) const {
    const nlohmann::json* v = At(values, pointer);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

int StandInSettings::Int(const std::string& pointer, int def) const {
    const nlohmann::json* v = At(values, pointer);
    // A number written with a fraction, even 2.0, is not an integer here and gives def.
    return v && v->is_number_integer() ? v->get<int>() : def;
}

// ---- host facts ------------------------------------------------------------

namespace {

// Takes the first non-empty "model name" entry: "model name : X1" gives "X1". Where cpuinfo is
// absent or has no such entry, the machine name from uname serves instead.
std::string HostProcessor() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) break;
        std::string v = line.substr(colon + 1);
        v.erase(0, v.find_first_not_of(" \t"));
        if (!v.empty()) return v;
    }
    utsname u{};
    if (uname(&u) == 0) return u.machine;
    return "unknown";
}

std::string HostModel() {
    utsname u{};
    if (uname(&u) == 0) return std::string(u.sysname) + " " + u.machine;
    return "Desktop";
}

int HostMemoryMegabytes() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long size = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 for an unknown value; the result is then 0.
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, since the byte count can exceed a 32-bit long. For example,
    // 4194304 pages of 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

// Makes 32 hex digits. The same seed yields the same id on each run; without a seed the digits
// come from random_device.
std::string NewDeviceId(std::optional<uint64_t> seed) {
    static const char* hex = "0123456789abcdef";
    std::string id;
    if (seed) {
        // A stream of its own, so that the world's draws from the same seed stay as they were.
        Random random(*seed ^ 0x6465766963652d69ull);
        for (int i = 0; i < 32; ++i) id += hex[random.NextU64() % 16];
        return id;
    }
    std::random_device rd;
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    return id;
}

// Accepts 1 to 64 lowercase hex digits or dashes. The empty text read from a missing file fails,
// which is what makes DeviceId create a new id.
bool ValidDeviceId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-';
    });
}

}  // namespace

std::string StandInContext::DeviceId(const std::string& pointer) {
    // The setting is read before the remembered id, so an override works even after an id was
    // generated. With neither a setting nor a file the answer is empty, and the caller chooses
    // what to do.
    std::string set = settings->Text(pointer);
    if (!set.empty() || deviceIdFile.empty()) return set;
    // Remembered per context and not per pointer, so the publisher and the system facts report the
    // same generated id.
    if (generatedId_) return *generatedId_;
    std::string id;
    {
        std::ifstream in(deviceIdFile);
        std::getline(in, id);
    }
    if (!ValidDeviceId(id)) {
        id = NewDeviceId(deviceIdSeed);
        std::ofstream out(deviceIdFile, std::ios::trunc);
        out << id << '\n';
        if (!out) Log::Warning("platform: cannot keep the device id in " + deviceIdFile);
        ::chmod(deviceIdFile.c_str(), 0600);
    }
    // Kept in memory even if the file could not be written, so the id stays the same for the life
    // of this context.
    generatedId_ = id;
    return id;
}

// ---- native bridge ---------------------------------------------------------

std::string StandInNativeBridge::Fact(const char* call, const char* key, const char* def) {
    // A setting under /native/ wins over the default, and the answer actually given is what gets
    // logged. With country set to "DE", GetCountry logs and returns "DE"; without it, "US".
    std::string v = ctx_->settings->Text(std::string("/native/") + key, def);
    ctx_->log->Record("native", call, ojson::array(), v);
    return v;
}

bool StandInNativeBridge::IsTablet() {
    bool v = ctx_->settings->Flag("/native/isTablet", false);
    ctx_->log->Record("native", "IsTablet", ojson::array(), v);
    return v;
}

bool StandInNativeBridge::CanInitAds() {
    bool v = ctx_->settings->Flag("/native/canInitAds", true);
    ctx_->log->Record("native", "CanInitAds", ojson::array(), v);
    return v;
}

std::string StandInNativeBridge::GetCountry() {
    return Fact("GetCountry", "country", "US");
}
std::string StandInNativeBridge::GetProvider() {
    return Fact("GetProvider", "provider", "");
}
std::string StandInNativeBridge::GetLanguage() {
    return Fact("GetLanguage", "language", "en");
}
std::string StandInNativeBridge::GetDeviceManu() {
    return Fact("GetDeviceManu", "deviceManu", "Desktop");
}
std::string StandInNativeBridge::GetDeviceBoard() {
    return Fact("GetDeviceBoard", "deviceBoard", "desktop");
}
std::string StandInNativeBridge::GetPhoneModel() {
    return Fact("GetPhoneModel", "phoneModel", "Desktop");
}
std::string StandInNativeBridge::GetBuildVersion() {
    return Fact("GetBuildVersion", "buildVersion", "1");
}
std::string StandInNativeBridge::GetPhoneBrand() {
    return Fact("GetPhoneBrand", "phoneBrand", "Desktop");
}

std::string StandInNativeBridge::GetNetwork() {
    // The default follows the world's reachability, so a simulated offline state shows here, but
    // an explicit /native/network setting still wins.
    std::string def = "reachable";
    if (World* w = World::Current();
        w && w->app().internetReachability == NetworkReachability::NotReachable)
        def = "notReachable";
    return Fact("GetNetwork", "network", def.c_str());
}

void StandInNativeBridge::DoVibrator(int milliseconds) {
    ctx_->log->Record("native", "DoVibrator", ojson::array({milliseconds}));
}

bool StandInNativeBridge::SplashAdReady(bool ready) {
    // Without a setting, the caller's own value comes back.
    bool v = ctx_->settings->Flag("/native/splashAdReady", ready);
    ctx_->log->Record("native", "SplashAdReady", ojson::array({ready}), v);
    return v;
}

void StandInNativeBridge::IsPlayingRewardAdOrInsertAd(bool playing) {
    ctx_->log->Record("native", "IsPlayingRewardAdOrInsertAd", ojson::array({playing}));
}

// ---- publisher -------------------------------------------------------------

void StandInPublisher::onNewEvent(const std::string& eventId, const std::string& jsonProperties) {
    ctx_->log->Record("publisher", "onNewEvent", ojson::array({eventId, jsonProperties}));
}

void StandInPublisher::onNewEvent(const std::string& eventId) {
    ctx_->log->Record("publisher", "onNewEvent", ojson::array({eventId}));
}

void StandInPublisher::setUserProperty(const std::string& key, const std::string& value) {
    ctx_->log->Record("publisher", "setUserProperty", ojson::array({key, value}));
}

void StandInPublisher::flushCurrentUserInfo(const std::string& jsonProperties) {
    ctx_->log->Record("publisher", "flushCurrentUserInfo", ojson::array({jsonProperties}));
}

std::string StandInPublisher::getDeviceId() {
    // May be empty, when there is neither a setting nor an id file.
    std::string id = ctx_->DeviceId("/publisher/deviceId");
    ctx_->log->Record("publisher", "getDeviceId", ojson::array(), id);
    return id;
}

std::string StandInPublisher::getOnlineParamByKey(const std::string& key) {
    std::string v;
    // Walks the document by find instead of a JSON pointer, so a key containing "/" or "~" is
    // taken literally.
    const nlohmann::json& all = ctx_->settings->values;
    auto pub = all.find("publisher");
    if (pub != all.end() && pub->is_object()) {
        auto params = pub->find("onlineParams");
        if (params != pub->end() && params->is_object()) {
            auto it = params->find(key);
            // Other types come out as JSON text: 3 gives "3" and true gives "true". A null counts
            // as an unknown key and gives an empty text.
            if (it != params->end() && !it->is_null())
                v = it->is_string() ? it->get<std::string>() : it->dump();
        }
    }
    ctx_->log->Record("publisher", "getOnlineParamByKey", ojson::array({key}), v);
    return v;
}

// ---- attribution -----------------------------------------------------------

void StandInAttribution::SetHost(const std::string& prefix, const std::string& host) {
    ctx_->log->Record("attribution", "SetHost", ojson::array({prefix, host}));
}

void StandInAttribution::Init(const std::string& devKey, const std::string& appId,
                              const std::string& receiverObject) {
    // Start sends its result to this object, so Init has to come before Start.
    receiver_ = receiverObject;
    // The key is a credential: the log only says whether one was given.
    ctx_->log->Record("attribution", "Init",
                      ojson::array({devKey.empty() ? "" : "(set)", appId, receiverObject}));
}

void StandInAttribution::SetCustomerUserId(const std::string& id) {
    ctx_->log->Record("attribution", "SetCustomerUserId", ojson::array({id}));
}

void StandInAttribution::Start() {
    // Recorded before the checks below, so a start without configured data is still logged.
    ctx_->log->Record("attribution", "Start", ojson::array());
    const nlohmann::json& all = ctx_->settings->values;
    auto attr = all.find("attribution");
    if (attr == all.end() || !attr->is_object()) return;
    auto data = attr->find("conversionData");
    if (data == attr->end() || data->is_null() || receiver_.empty()) return;
    // A text is passed on as it stands, while an object is turned into its JSON text, so settings
    // may hold either form.
    std::string text = data->is_string() ? data->get<std::string>() : data->dump();
    if (World* w = World::Current()) w->SendMessage(receiver_, kConversionData, text);
}

void StandInAttribution::SendEvent(const std::string& name,
                                   const std::map<std::string, std::string>& values) {
    // Begun as an object so that an event without values logs {} and not null. The map hands over
    // its keys sorted, which gives equal events equal lines.
    ojson v = ojson::object();
    for (const auto& [k, val] : values) v[k] = val;
    ctx_->log->Record("attribution", "SendEvent", ojson::array({name, v}));
}

void StandInAttribution::Log(const std::string& text) {
    ctx_->log->Record("attribution", "Log", ojson::array({text}));
}

// ---- second analytics ------------------------------------------------------

void StandInAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    enabled_ = enabled;
    ctx_->log->Record("analytics", "SetAnalyticsCollectionEnabled", ojson::array({enabled}));
}

void StandInAnalytics::LogEvent(const std::string& name, const std::string& jsonParameters) {
    // Recorded whatever enabled_ says; the parameters stay one text and are not parsed.
    ctx_->log->Record("analytics", "LogEvent", ojson::array({name, jsonParameters}));
}

// ---- crash reporter --------------------------------------------------------

namespace {
std::mutex g_crashMutex;
// A weak pointer, so the hook does not keep a replaced log and its open file alive.
std::weak_ptr<CallLog> g_crashLog;
std::terminate_handler g_previousTerminate = nullptr;

void OnTerminate() {
    std::shared_ptr<CallLog> log;
    std::terminate_handler previous;
    {
        // The globals are copied under the lock and used after it is released, so the earlier
        // handler runs without the mutex held.
        std::lock_guard lock(g_crashMutex);
        log = g_crashLog.lock();
        previous = g_previousTerminate;
    }
    if (log) {
        std::string what = "unknown";
        // Null when terminate was called without an active exception. That case and exceptions not
        // derived from std::exception are logged as "unknown".
        if (std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                what = x.what();
            } catch (...) {
            }
        }
        log->Record("crashReporter", "UnhandledException", ojson::array({what}));
    }
    if (previous) previous();
    // A terminate handler must not return, so the process ends here if there is no earlier handler
    // or it comes back.
    std::abort();
}
}  // namespace

StandInCrashReporter::~StandInCrashReporter() {
    // Only a reporter that put the handler in takes it out; others must leave the globals alone.
    if (!handlerInstalled_) return;
    std::lock_guard lock(g_crashMutex);
    std::set_terminate(g_previousTerminate);
    g_previousTerminate = nullptr;
    g_crashLog.reset();
}

void StandInCrashReporter::SetDebugMode(bool on) {
    ctx_->log->Record("crashReporter", "SetDebugMode", ojson::array({on}));
}

void StandInCrashReporter::SetCaptureUnhandledExceptions(bool on) {
    capturing_ = on;
    ctx_->log->Record("crashReporter", "SetCaptureUnhandledExceptions", ojson::array({on}));
    // Without permission to install, the request is only noted and the process-wide handler stays
    // untouched.
    if (!installHandler_) return;
    std::lock_guard lock(g_crashMutex);
    // The flag makes repeated calls harmless. A second installation would store OnTerminate as its
    // own predecessor, and a crash would then call it without end.
    if (on && !handlerInstalled_) {
        // The lock covers all three steps, so a crash on another thread waits in OnTerminate until
        // both log and earlier handler are in place.
        g_crashLog = ctx_->log;
        g_previousTerminate = std::set_terminate(&OnTerminate);
        handlerInstalled_ = true;
    } else if (!on && handlerInstalled_) {
        std::set_terminate(g_previousTerminate);
        g_previousTerminate = nullptr;
        g_crashLog.reset();
        handlerInstalled_ = false;
    }
}

// ---- system facts ----------------------------------------------------------

int StandInSystemInfo::SystemMemoryMegabytes() {
    int def = 4096;
    // The host is asked only when the setting is absent. A setting of the wrong type, such as "8"
    // in quotes, still counts as present and gives 4096.
    if (ctx_->hostFacts && !ctx_->settings->Has("/system/memoryMegabytes"))
        def = HostMemoryMegabytes();
    return ctx_->settings->Int("/system/memoryMegabytes", def);
}

std::string StandInSystemInfo::ProcessorType() {
    // With hostFacts off, the answer does not depend on the machine, which keeps test results
    // equal everywhere.
    if (ctx_->hostFacts && !ctx_->settings->Has("/system/processorType")) return HostProcessor();
    return ctx_->settings->Text("/system/processorType", "Test CPU");
}

std::string StandInSystemInfo::DeviceModel() {
    if (ctx_->hostFacts && !ctx_->settings->Has("/system/deviceModel")) return HostModel();
    return ctx_->settings->Text("/system/deviceModel", "Desktop");
}

std::string StandInSystemInfo::DeviceUniqueIdentifier() {
    std::string id = ctx_->DeviceId("/system/deviceUniqueIdentifier");
    // Never empty, unlike the publisher's getDeviceId, which passes an empty id on.
    return id.empty() ? "test-device" : id;
}

int StandInSystemInfo::ScreenWidth() {
    // Fixed defaults even with hostFacts on: the real screen is not asked.
    return ctx_->settings->Int("/system/screenWidth", 1080);
}
int StandInSystemInfo::ScreenHeight() {
    return ctx_->settings->Int("/system/screenHeight", 1920);
}

// ---- desktop set -----------------------------------------------------------

bool InstallDesktop(const DesktopOptions& options) {
    auto ctx = std::make_shared<StandInContext>();
    ctx->log = std::make_shared<CallLog>(false);
    ctx->settings = std::make_shared<StandInSettings>();
    ctx->hostFacts = true;
    bool ok = true;
    // Without a data folder there is no log file and no stored device id. A log that cannot be
    // opened only causes a warning and does not change the result.
    if (!options.dataDir.empty()) {
        ctx->log->OpenFile(options.dataDir + "/" + kCallLogFile);
        ctx->deviceIdFile = options.dataDir + "/" + kDeviceIdFile;
    }
    ctx->deviceIdSeed = options.seed;
    std::string error;
    // Not fatal: the set is installed all the same, and false tells the caller that the settings
    // were not read.
    if (!ctx->settings->LoadFile(options.settingsFile, &error)) {
        Log::Warning("platform: " + error + "; the stand-ins answer with their defaults");
        ok = false;
    }
    StandInSet s;
    s.context = ctx;
    s.native = std::make_shared<StandInNativeBridge>(ctx);
    s.publisher = std::make_shared<StandInPublisher>(ctx);
    s.attribution = std::make_shared<StandInAttribution>(ctx);
    s.analytics = std::make_shared<StandInAnalytics>(ctx);
    s.crashReporter = std::make_shared<StandInCrashReporter>(ctx, true);
    s.system = std::make_shared<StandInSystemInfo>(ctx);
    detail::InstallSet(std::move(s));
    return ok;
}

}  // namespace eng::platform
