#pragma once
// The calls that cross a layer line upward, one slot each (see NavSlot.h). A feature that
// must open another feature's screen, or the base that must reach a feature or the app
// root, adds a slot here; the owner of the call installs it when it starts.
#include <functional>

#include "game/nav/NavSlot.h"

namespace Nav {

// The OOTD board's rivals gain points by chance and the board is re-ranked
// (OOTDRankManager::RankListChange); filled by the OOTD feature.
extern NavSlot<> OOTDRankListChange;

// Empties the asset caches over a few frames on the app root, then runs the action
// (GameMain::PlayUnLoadAs); filled by the app root. Empty: the action runs at once.
extern NavSlot<std::function<void()>> PlayUnLoadAs;

}  // namespace Nav
