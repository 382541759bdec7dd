/*
 * Creates the named objects that carry the service components and then installs the review
 * receiver; when an object cannot be created, its component is skipped and the rest still runs.
 */
#include "game/startup/FirstScene.h"

#include "engine/core/GameObject.h"
#include "game/services/AppReview.h"
#include "game/startup/NativeCallGame.h"

namespace FirstScene {

void AddServiceObjects(RunMode mode, bool haveAd) {
    if (eng::GameObject* config = eng::GameObject::Create("GameConfig"))
        config->AddComponent<GameConfig>(mode, haveAd);
    if (eng::GameObject* native = eng::GameObject::Create(NativeCallGame::kObjectName))
        native->AddComponent<NativeCallGame>();
    AppReview::Install();
}

}  // namespace FirstScene
