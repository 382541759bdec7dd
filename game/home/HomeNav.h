#pragma once
// Every screen the home screen opens that is not built yet, in one place. The executable
// fills a slot when its feature lands (app/FeatureLinks.cpp); until then a tap on its
// button logs one line naming the slot and opens nothing.
#include <functional>

#include "game/nav/NavSlot.h"

class DressRoleData;

namespace HomeNav {

// DressPanel.SetShow([mode, close]): 0 the home outfit, 5 free dressing for a post.
extern NavSlot<int, std::function<void()>> OpenDressPanel;
// PhotoMain.Ins.SetShow(close, outfit, moved on): the studio over the home screen.
extern NavSlot<std::function<void()>, const DressRoleData&, std::function<void()>> OpenPhotoMain;
extern NavSlot<> OpenPKChoose;
// LiveMain.Ins.LoadEffect(stage): the live stage, behind the curtain.
extern NavSlot<int> OpenLiveShow;
extern NavSlot<> OpenSetPanel;
extern NavSlot<> OpenPKEvents;
extern NavSlot<> OpenCollectPanel;
extern NavSlot<> OpenSignPanel;
extern NavSlot<> OpenTaskPanel;
extern NavSlot<> OpenOOTDEvents;
// MomentsPanel2.Ins.SetShow(tab, enter animation).
extern NavSlot<int, bool> OpenMomentsPanel;
// MomentsDialog.Ins.SetShow(leave home): the like notifications.
extern NavSlot<std::function<void()>> OpenMomentsDialog;
// MomentsManager.UpdateMonentsLikeData: the player's posts accrue their likes.
extern NavSlot<> UpdateMomentsLikes;

}  // namespace HomeNav
