/*
 * Static helpers in two groups. Preference calls look up the current world's store each time, and
 * asset loads go either to the shared ResourcesTools object (sprites, templates) or straight to
 * Loader (materials, shaders). No state is kept here between calls.
 */
#include "game/resources/EaseUse.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/resources/Loader.h"
#include "game/resources/ResourcesTools.h"

namespace {
// The pointer leads into the current world, so callers fetch it for each call and do not keep it.
// Null, with an error logged, means no world is running.
eng::Prefs* Store() {
    eng::World* w = eng::World::Current();
    if (!w) eng::Log::Error("EaseUse: no world is running; preferences are not available");
    return w ? &w->prefs() : nullptr;
}
}  // namespace

// Without a world the caller gets its own default back, and only the log tells the two cases
// apart.
int EaseUse::GetPrefsData(const std::string& key, int defaultValue) {
    eng::Prefs* p = Store();
    return p ? p->GetInt(key, defaultValue) : defaultValue;
}

std::string EaseUse::GetPrefsData(const std::string& key, const std::string& defaultValue) {
    eng::Prefs* p = Store();
    return p ? p->GetString(key, defaultValue) : defaultValue;
}

void EaseUse::SetPrefsData(const std::string& key, int value) {
    if (eng::Prefs* p = Store()) p->SetInt(key, value);
}

void EaseUse::SetPrefsData(const std::string& key, const std::string& value) {
    if (eng::Prefs* p = Store()) p->SetString(key, value);
}

std::shared_ptr<eng::Sprite> EaseUse::LoadSprite(const std::string& path) {
    return ResourcesTools::Instance()->GetSprite(path);
}

std::shared_ptr<eng::Sprite> EaseUse::LoadSpriteJpg(const std::string& path) {
    return ResourcesTools::Instance()->GetSpriteJpg(path);
}

std::shared_ptr<eng::TemplateAsset> EaseUse::LoadPrefab(const std::string& path) {
    return ResourcesTools::Instance()->GetObj(path);
}

// The path comes without its extension: "fx/glow" is read as "fx/glow.mat". The result is null
// when what is found there is not a material.
std::shared_ptr<eng::MaterialAsset> EaseUse::LoadMat(const std::string& path) {
    return Loader::LoadAsset<eng::MaterialAsset>(path + ".mat");
}

std::shared_ptr<eng::ShaderAsset> EaseUse::LoadShader(const std::string& path) {
    return Loader::LoadAsset<eng::ShaderAsset>(path + ".shader");
}
