#pragma once
// The one place the game's start-up wiring lives: the asset decoders, the resolvers
// that read templates' and skeletons' assets through the resource layer, the app root
// announcement, the term tables, the script components templates may name, and the game
// scene itself.
#include <string>

namespace eng {
class GameObject;
}

namespace GameBoot {

// The scene template's built-in name: "<packaged>/Resources/Scenes/Game.json".
inline const std::string kSceneName = "Scenes/Game";

// Idempotent per process for registrations; the resolvers and the term tables are set
// again on every call (tests reset them).
void Install();
// Registers the game's script components with the template registry.
void RegisterComponents();
// Reads "<packaged>/Resources/i18n/terms.csv" into the localisation; false when missing.
bool LoadTerms();
// Instantiates the scene (built-in resources of the current world): {"roots": [...]}, each
// root a template made at the root of the scene. Returns the first root; none, with an
// error logged, when the scene is missing or refused (then nothing is made).
eng::GameObject* LoadGameScene(const std::string& name = kSceneName);
// The scene from its text (tests).
eng::GameObject* LoadSceneFromText(const std::string& text, const std::string& file);

}  // namespace GameBoot
