#pragma once
// The first scene's service objects: GameConfig with the scene's values, the object the
// native side sends its start messages to, and the store review's receiver. A debug build
// installs its options (DebugBuild::Install) before these are made.
#include "game/services/GameConfig.h"

namespace FirstScene {

void AddServiceObjects(RunMode mode, bool haveAd);

}  // namespace FirstScene
