#include "game/services/GameServicesManager.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/services/OutsideServices.h"

namespace {

using eng::platform::SignInStatus;

struct AchievementSettings {
    bool loaded = false;
    std::map<std::string, std::vector<std::string>, std::less<>> roles;
    std::set<std::string, std::less<>> warned;
};

struct State {
    eng::Handle<GameServicesManager> instance;
    bool isAuthenticated = false;
    bool retriedInteractive = false;
    AchievementSettings achievements;
};

State& S() {
    static State state;
    eng::RunOnce([] { eng::StaticReset::Register([] { state = State{}; }); });
    return state;
}

std::string ReadSettingsText() {
    eng::World* world = eng::World::Current();
    if (!world) return {};
    if (auto text = world->resources().LoadText(GameServicesManager::kSettingsName)) return *text;
    std::ifstream in(
        OutsideServices::SettingsDir(*world) + "/" + GameServicesManager::kSettingsName + ".json",
        std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void LoadAchievementSettings(AchievementSettings& a) {
    a.loaded = true;
    std::string text = ReadSettingsText();
    if (text.empty()) {
        eng::Log::Warning("[GameServices] no achievement settings \"" +
                          std::string(GameServicesManager::kSettingsName) +
                          "\"; achievements are not reported");
        return;
    }
    nlohmann::json j = eng::ParseJsonOrDiscarded(text);
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::Warning(
            "[GameServices] the achievement settings are not a JSON object; "
            "achievements are not reported");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_array()) continue;
        std::vector<std::string> ids;
        for (const auto& id : it.value())
            if (id.is_string() && !id.get<std::string>().empty())
                ids.push_back(id.get<std::string>());
        a.roles[it.key()] = std::move(ids);
    }
}

}  // namespace

GameServicesManager* GameServicesManager::Instance() {
    return S().instance.get();
}
bool GameServicesManager::IsAuthenticated() {
    return S().isAuthenticated;
}
bool GameServicesManager::RetriedInteractive() {
    return S().retriedInteractive;
}

void GameServicesManager::Awake() {
    State& s = S();
    if (GameServicesManager* live = s.instance.get(); live && live != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    s.instance = this;
    eng::GameObject::DontDestroyOnLoad(gameObject());
}

void GameServicesManager::Start() {
    if (S().instance.get() == this) InitGameServices();
}

void GameServicesManager::OnDestroy() {
    State& s = S();
    if (s.instance.get() == this) s.instance.reset();
}

void GameServicesManager::InitGameServices() {
    auto& sdk = eng::platform::GameServices();
    sdk.SetDebugLogging(true);
    sdk.Activate();
    sdk.Authenticate(&GameServicesManager::OnSignInResult);
}

void GameServicesManager::OnSignInResult(SignInStatus status) {
    State& s = S();
    s.isAuthenticated = status == SignInStatus::Success;
    auto& sdk = eng::platform::GameServices();
    if (s.isAuthenticated) {
        eng::Log::Info(
            eng::Format("[GameServices] 登录成功: {0} ({1})", sdk.UserDisplayName(), sdk.UserId()));
        return;
    }
    const char* name = eng::platform::SignInStatusName(status);
    eng::Log::Warning(eng::Format("[GameServices] 登录失败: {0}", name));
    if (!s.retriedInteractive) {
        s.retriedInteractive = true;
        eng::Log::Info("[GameServices] 静默登录失败，改为手动登录");
        sdk.ManuallyAuthenticate(&GameServicesManager::OnSignInResult);
        return;
    }
    eng::Log::Error(
        eng::Format("[GameServices] 手动登录也失败了: {0}。请在商店后台检查: "
                    "1) 已安装包的签名证书 SHA-1 指纹登记在与包名一致的 OAuth 凭据中; "
                    "2) 使用商店托管的应用签名时，应用签名密钥的指纹也已登记; "
                    "3) 游戏未发布时，登录的账号在测试人员名单中; "
                    "4) 包名和应用 ID 与游戏服务的配置一致。",
                    name));
}

void GameServicesManager::SignIn() {
    if (IsAuthenticated()) return;
    eng::platform::GameServices().ManuallyAuthenticate(&GameServicesManager::OnSignInResult);
}

void GameServicesManager::IncrementAchievement(const std::string& achievementId, int steps) {
    if (!IsAuthenticated()) return;
    eng::platform::GameServices().IncrementAchievement(
        achievementId, steps, [steps, achievementId](bool success) {
            eng::Log::Info(eng::Format("成就进度+{0} [{1}]: {2}", steps, achievementId, success));
        });
}

void GameServicesManager::SetStepsAtLeast(const std::string& achievementId, int steps) {
    if (!IsAuthenticated()) return;
    eng::platform::GameServices().SetStepsAtLeast(
        achievementId, steps, [steps, achievementId](bool success) {
            eng::Log::Info(
                eng::Format("成就进度设置为至少{0} [{1}]: {2}", steps, achievementId, success));
        });
}

void GameServicesManager::UnlockAchievement(const std::string& achievementId) {
    if (!IsAuthenticated()) return;
    eng::platform::GameServices().UnlockAchievement(achievementId, [achievementId](bool success) {
        eng::Log::Info(eng::Format("解锁成就 [{0}]: {1}", achievementId, success));
    });
}

void GameServicesManager::ShowAchievements() {
    if (!IsAuthenticated()) return;
    eng::platform::GameServices().ShowAchievementsUI();
}

const std::vector<std::string>& GameServicesManager::AchievementIds(std::string_view role) {
    static const std::vector<std::string> none;
    AchievementSettings& a = S().achievements;
    if (!a.loaded) LoadAchievementSettings(a);
    if (auto it = a.roles.find(role); it != a.roles.end()) return it->second;
    if (a.warned.insert(std::string(role)).second && !a.roles.empty())
        eng::Log::Warning("[GameServices] no achievement ids for \"" + std::string(role) + "\"");
    return none;
}

void GameServicesManager::IncrementAchievements(std::string_view role, int steps) {
    if (!IsAuthenticated()) return;
    for (const std::string& id : AchievementIds(role)) IncrementAchievement(id, steps);
}
