#pragma once
// Signs the player in to the store's game services and reports achievement progress.
// The component lives on an object of the first scene, kept across scene loads; a second
// one made by a later scene destroys itself. Reports go out only while signed in; before
// that, or after a failed sign-in, they are dropped (nothing is queued).
//
// The reports need no instance (their state is the process's sign-in), so features call
// them statically: GameServicesManager::IncrementAchievement(id, 1).
//
// Achievement ids are configuration: the resource "achievements" (content/settings/
// achievements.json), one list of ids per role:
//   {"daysPlayed": ["..", ..], "loginStreak": [..], "diamondsEarned": [..], ...}
// A feature names the role; IncrementAchievements(role, steps) reports to each id.
//
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/GameServices.h"

class GameServicesManager : public eng::Script {
public:
    // Roles of the achievement settings used by the game data.
    static constexpr const char* kDaysPlayed = "daysPlayed";          // 5 ids
    static constexpr const char* kLoginStreak = "loginStreak";        // 2 ids
    static constexpr const char* kDiamondsEarned = "diamondsEarned";  // 3 ids
    static constexpr const char* kTrophiesEarned = "trophiesEarned";  // 3 ids
    static constexpr const char* kDiamondsSpent = "diamondsSpent";    // 3 ids
    static constexpr const char* kSettingsName = "achievements";

    // The live instance (the first one made), or null.
    static GameServicesManager* Instance();
    static bool IsAuthenticated();
    // The one interactive retry after a failed silent sign-in has been made (per process).
    static bool RetriedInteractive();

    static void IncrementAchievement(const std::string& achievementId, int steps);
    static void SetStepsAtLeast(const std::string& achievementId, int steps);
    static void UnlockAchievement(const std::string& achievementId);
    static void ShowAchievements();
    // Interactive sign-in, when not signed in.
    static void SignIn();

    // The ids configured for a role, in their order; empty (with a warning, once) when
    // the settings have no such role.
    static const std::vector<std::string>& AchievementIds(std::string_view role);
    // IncrementAchievement(id, steps) for each id of the role.
    static void IncrementAchievements(std::string_view role, int steps);

    // Scene start: debug logging on, the SDK activated, the silent sign-in started.
    static void InitGameServices();
    static void OnSignInResult(eng::platform::SignInStatus status);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const char* ClassName() const override { return "GameServicesManager"; }
};
