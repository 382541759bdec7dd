#pragma once
// The calls that cross a layer line upward, one slot each (see NavSlot.h). A feature that
// must open another feature's screen, or the base that must reach a feature or the app
// root, adds a slot here; the owner of the call installs it when it starts.
#include <functional>

#include "game/nav/NavSlot.h"

class DressRoleData;

namespace Nav {

// The OOTD board's rivals gain points by chance and the board is re-ranked
// (OOTDRankManager::RankListChange); filled by the OOTD feature.
extern NavSlot<> OOTDRankListChange;

// Empties the asset caches over a few frames on the app root, then runs the action
// (GameMain::PlayUnLoadAs); filled by the app root. Empty: the action runs at once.
extern NavSlot<std::function<void()>> PlayUnLoadAs;

// The home screen shows (MainPanel.SetShow), every feature's way home; filled by the
// home screen. The dress-up screen calls it after saving the home outfit.
extern NavSlot<> MainPanelSetShow;

// The photo studio opens over the dress-up screen with a copy of the outfit, the action
// its done button runs and the action its back button runs (PhotoMain.SetShow); filled
// by the photo studio.
extern NavSlot<const DressRoleData&, std::function<void()>, std::function<void()>> PhotoMainSetShow;

// The duel's score screen opens for the mode (PKScore.SetShow); filled by the duel screens.
extern NavSlot<int> PKScoreSetShow;

// The duel's result screen opens for the duel mode (PKEnd.SetShow); filled by the result
// screen.
extern NavSlot<int> PKEndSetShow;

// The duel's theme choice opens (PKChoose.SetShow); filled by the duel screens. The result
// screen's next button calls it.
extern NavSlot<> PKChooseSetShow;

// The ranking invitation popup opens over the dress-up screen in a ranking event
// (RankEntrance); filled by the ranking screens.
extern NavSlot<> RankEntranceSetShow;

// Builds and shows the title screen (StartPanel::Ins, then SetShow) for the screen manager's
// start; filled by the executable.
extern NavSlot<> ShowTitleScreen;

}  // namespace Nav
