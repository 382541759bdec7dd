#include "engine/platform/GameServices.h"

#include <climits>
#include <string_view>

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/StandIns.h"

namespace eng::platform {

using ojson = nlohmann::ordered_json;

const char* SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::InternalError:
            return "InternalError";
        case SignInStatus::Canceled:
            return "Canceled";
    }
    // Reached only by a value cast from outside the enum.
    return "Unknown";
}

namespace {

std::shared_ptr<IGameServices>& Slot() {
    static std::shared_ptr<IGameServices> slot;
    eng::RunOnce([] { StaticReset::Register([] { slot.reset(); }); });
    return slot;
}

// The SDK answers later, on the main thread.
void Deliver(std::function<void()> work) {
    // With no world the callback runs before the reporting call returns, so callers must finish
    // their own state changes before they deliver.
    if (World* w = World::Current())
        w->mainThread().Post(std::move(work));
    else
        work();
}

// Both spellings of cancelled are accepted, and text that matches nothing here counts as success.
SignInStatus StatusFromSetting(const std::string& text) {
    if (text == "cancelled" || text == "canceled") return SignInStatus::Canceled;
    if (text == "internalError") return SignInStatus::InternalError;
    return SignInStatus::Success;
}

}  // namespace

// Fetch the reference anew rather than keeping it: a reset or SetGameServices can destroy the
// object behind it.
IGameServices& GameServices() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<StandInGameServices>();
    return *slot;
}

void SetGameServices(std::shared_ptr<IGameServices> impl) {
    Slot() = std::move(impl);
}

StandInContext& StandInGameServices::Context() {
    return ctx_ ? *ctx_ : *StandIns().context;
}

void StandInGameServices::SetDebugLogging(bool on) {
    Context().log->Record("gameServices", "SetDebugLogging", ojson::array({on}));
}

void StandInGameServices::Activate() {
    Context().log->Record("gameServices", "Activate", ojson::array());
}

void StandInGameServices::SignIn(const char* call, const char* setting, SignInCallback done) {
    StandInContext& ctx = Context();
    SignInStatus status = StatusFromSetting(ctx.settings->Text(setting, "success"));
    ctx.log->Record("gameServices", call, ojson::array(), SignInStatusName(status));
    // Set before delivery, so the callback can already read the player's name and id. A later
    // sign-in that fails leaves an earlier success standing.
    if (status == SignInStatus::Success) signedIn_ = true;
    // The status is captured by value, so changing the setting before the callback runs does not
    // alter the answer. An empty callback is skipped, since calling it would throw.
    if (done) Deliver([done = std::move(done), status] { done(status); });
}

void StandInGameServices::Authenticate(SignInCallback done) {
    SignIn("Authenticate", "/gameServices/silentSignIn", std::move(done));
}

void StandInGameServices::ManuallyAuthenticate(SignInCallback done) {
    SignIn("ManuallyAuthenticate", "/gameServices/interactiveSignIn", std::move(done));
}

std::string StandInGameServices::UserDisplayName() {
    if (!signedIn_) return {};
    return Context().settings->Text("/gameServices/displayName", "Desktop Player");
}

std::string StandInGameServices::UserId() {
    if (!signedIn_) return {};
    return Context().settings->Text("/gameServices/playerId", "desktop-player");
}

// Decides and records one report but leaves the progress to the caller, which changes it only on
// true. The call name also selects the rule for steps: 0 is refused for IncrementAchievement and
// accepted for SetStepsAtLeast.
bool StandInGameServices::ReportResult(const char* call, const std::string& id, int steps,
                                       bool hasSteps) {
    StandInContext& ctx = Context();
    // The SDK refuses reports while signed out, empty ids and increments below 1.
    bool valid = !id.empty() && (std::string_view(call) != "IncrementAchievement" || steps > 0);
    bool ok = signedIn_ && valid && ctx.settings->Flag("/gameServices/reportsSucceed", true);
    // hasSteps shapes only the logged arguments, so an unlock logs the id without its placeholder
    // 0.
    ojson args = hasSteps ? ojson::array({id, steps}) : ojson::array({id});
    ctx.log->Record("gameServices", call, std::move(args), ok);
    return ok;
}

void StandInGameServices::IncrementAchievement(const std::string& id, int steps,
                                               ReportCallback done) {
    bool ok = ReportResult("IncrementAchievement", id, steps, true);
    if (ok) {
        // Added up in long long because an int sum could overflow: 2147483000 plus 1000 is stored
        // as INT_MAX, 2147483647. Steps are above 0 here, so no lower bound is needed.
        long long total = static_cast<long long>(steps_[id]) + steps;
        steps_[id] = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    }
    if (done) Deliver([done = std::move(done), ok] { done(ok); });
}

void StandInGameServices::SetStepsAtLeast(const std::string& id, int steps, ReportCallback done) {
    bool ok = ReportResult("SetStepsAtLeast", id, steps, true);
    // Progress never goes down: after 8, a report of 5 succeeds and leaves 8.
    if (ok && steps > steps_[id]) steps_[id] = steps;
    if (done) Deliver([done = std::move(done), ok] { done(ok); });
}

void StandInGameServices::UnlockAchievement(const std::string& id, ReportCallback done) {
    bool ok = ReportResult("UnlockAchievement", id, 0, false);
    // Being a set, it takes a repeated unlock without change, and the step count is not touched.
    if (ok) unlocked_.insert(id);
    if (done) Deliver([done = std::move(done), ok] { done(ok); });
}

void StandInGameServices::ShowAchievementsUI() {
    Context().log->Record("gameServices", "ShowAchievementsUI", ojson::array());
}

int StandInGameServices::Steps(const std::string& id) const {
    // Uses find because operator[] would insert an entry and cannot be called in a const method.
    auto it = steps_.find(id);
    return it == steps_.end() ? 0 : it->second;
}

}  // namespace eng::platform
