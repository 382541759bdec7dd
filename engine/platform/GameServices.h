#pragma once
// The store's game-services SDK: sign-in (silent and interactive), the signed-in player,
// and achievements (increment, set steps at least, unlock, the achievements screen).
// Answers arrive later, through the callbacks, on the main thread.
//
// The stand-in (desktop and tests) answers from the stand-in settings of the installed
// set (StandIns.h) and records every call as one JSON line in that set's call log
// ("sdk": "gameServices"):
//   /gameServices/silentSignIn        "success" (default), "cancelled" or "internalError"
//   /gameServices/interactiveSignIn   the same, for the interactive sign-in
//   /gameServices/displayName         default "Desktop Player"
//   /gameServices/playerId            default "desktop-player"
//   /gameServices/reportsSucceed      default true: the success flag of achievement reports
// It keeps the achievement progress of the run in memory, so tests can read it back.
// Its callbacks are posted to the current world's main-thread queue (run at the start of
// the next frame); without a world they run at once.
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace eng::platform {

struct StandInContext;

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };
const char* SignInStatusName(SignInStatus status);

class IGameServices {
public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using ReportCallback = std::function<void(bool success)>;

    virtual ~IGameServices() = default;
    virtual void SetDebugLogging(bool on) = 0;
    // Makes this SDK the game-services platform of the app.
    virtual void Activate() = 0;
    virtual void Authenticate(SignInCallback done) = 0;          // silent
    virtual void ManuallyAuthenticate(SignInCallback done) = 0;  // interactive
    // Empty while nobody is signed in.
    virtual std::string UserDisplayName() = 0;
    virtual std::string UserId() = 0;
    virtual void IncrementAchievement(const std::string& id, int steps, ReportCallback done) = 0;
    virtual void SetStepsAtLeast(const std::string& id, int steps, ReportCallback done) = 0;
    virtual void UnlockAchievement(const std::string& id, ReportCallback done) = 0;
    virtual void ShowAchievementsUI() = 0;
};

// The implementation in use: a stand-in on the installed stand-in set until something is
// installed, and again after every StaticReset.
IGameServices& GameServices();
// Null puts back a fresh stand-in.
void SetGameServices(std::shared_ptr<IGameServices> impl);

class StandInGameServices final : public IGameServices {
public:
    // With no context the stand-in uses the installed set's (StandIns()), whichever that
    // is at the time of each call.
    explicit StandInGameServices(std::shared_ptr<StandInContext> ctx = nullptr)
        : ctx_(std::move(ctx)) {}

    void SetDebugLogging(bool on) override;
    void Activate() override;
    void Authenticate(SignInCallback done) override;
    void ManuallyAuthenticate(SignInCallback done) override;
    std::string UserDisplayName() override;
    std::string UserId() override;
    void IncrementAchievement(const std::string& id, int steps, ReportCallback done) override;
    void SetStepsAtLeast(const std::string& id, int steps, ReportCallback done) override;
    void UnlockAchievement(const std::string& id, ReportCallback done) override;
    void ShowAchievementsUI() override;

    bool signedIn() const { return signedIn_; }
    // Progress reported in this run (successful reports only).
    int Steps(const std::string& id) const;
    bool IsUnlocked(const std::string& id) const { return unlocked_.count(id) != 0; }

private:
    StandInContext& Context();
    void SignIn(const char* call, const char* setting, SignInCallback done);
    bool ReportResult(const char* call, const std::string& id, int steps, bool hasSteps);

    std::shared_ptr<StandInContext> ctx_;
    bool signedIn_ = false;
    std::map<std::string, int> steps_;
    std::set<std::string> unlocked_;
};

}  // namespace eng::platform
