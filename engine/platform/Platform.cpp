#include "engine/platform/Platform.h"

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/StandIns.h"

namespace eng::platform {
namespace {

struct Registry {
    StandInSet set;
    std::shared_ptr<INativeBridge> native;
    std::shared_ptr<IPublisherPlugin> publisher;
    std::shared_ptr<IAttributionSdk> attribution;
    std::shared_ptr<IAnalyticsSdk> analytics;
    std::shared_ptr<ICrashReporter> crashReporter;
    std::shared_ptr<ISystemInfo> system;
};

StandInSet MakeRecordingSet() {
    auto ctx = std::make_shared<StandInContext>();
    ctx->log = std::make_shared<CallLog>(true);
    ctx->settings = std::make_shared<StandInSettings>();
    StandInSet s;
    s.context = ctx;
    s.native = std::make_shared<StandInNativeBridge>(ctx);
    s.publisher = std::make_shared<StandInPublisher>(ctx);
    s.attribution = std::make_shared<StandInAttribution>(ctx);
    s.analytics = std::make_shared<StandInAnalytics>(ctx);
    s.crashReporter = std::make_shared<StandInCrashReporter>(ctx, false);
    s.system = std::make_shared<StandInSystemInfo>(ctx);
    return s;
}

// Overwrites the pointers in use as well, so implementations put in through the setters are
// dropped here and must be set again.
void Assign(Registry& r, StandInSet set) {
    r.set = std::move(set);
    r.native = r.set.native;
    r.publisher = r.set.publisher;
    r.attribution = r.set.attribution;
    r.analytics = r.set.analytics;
    r.crashReporter = r.set.crashReporter;
    r.system = r.set.system;
}

Registry& R() {
    static Registry r;
    eng::RunOnce([] { StaticReset::Register([] { Assign(r, MakeRecordingSet()); }); });
    // The context marks whether a set is present; the first access through any accessor fills the
    // registry.
    if (!r.set.context) Assign(r, MakeRecordingSet());
    return r;
}

}  // namespace

// The reference is good only while the registry or another owner keeps the object, so do not hold
// it across a setter, an install or a reset.
INativeBridge& Native() {
    return *R().native;
}
IPublisherPlugin& Publisher() {
    return *R().publisher;
}
IAttributionSdk& Attribution() {
    return *R().attribution;
}
IAnalyticsSdk& Analytics() {
    return *R().analytics;
}
ICrashReporter& CrashReporter() {
    return *R().crashReporter;
}
ISystemInfo& System() {
    return *R().system;
}

void SetNative(std::shared_ptr<INativeBridge> impl) {
    Registry& r = R();
    r.native = impl ? std::move(impl) : r.set.native;
}
void SetPublisher(std::shared_ptr<IPublisherPlugin> impl) {
    Registry& r = R();
    r.publisher = impl ? std::move(impl) : r.set.publisher;
}
void SetAttribution(std::shared_ptr<IAttributionSdk> impl) {
    Registry& r = R();
    r.attribution = impl ? std::move(impl) : r.set.attribution;
}
void SetAnalytics(std::shared_ptr<IAnalyticsSdk> impl) {
    Registry& r = R();
    r.analytics = impl ? std::move(impl) : r.set.analytics;
}
void SetCrashReporter(std::shared_ptr<ICrashReporter> impl) {
    Registry& r = R();
    r.crashReporter = impl ? std::move(impl) : r.set.crashReporter;
}
void SetSystem(std::shared_ptr<ISystemInfo> impl) {
    Registry& r = R();
    r.system = impl ? std::move(impl) : r.set.system;
}

// Returns the set itself, even for services a setter has replaced.
StandInSet& StandIns() {
    return R().set;
}

// The returned reference names the registry's own member, so after a later install it shows the
// newer set.
StandInSet& InstallRecording() {
    Registry& r = R();
    Assign(r, MakeRecordingSet());
    return r.set;
}

namespace detail {
// Used by InstallDesktop (StandIns.cpp).
void InstallSet(StandInSet set) {
    Assign(R(), std::move(set));
}
}  // namespace detail

}  // namespace eng::platform
