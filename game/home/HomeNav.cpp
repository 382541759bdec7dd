/*
 * Defines the navigation slots, one object each for the whole program, so a handler installed in a
 * slot serves all its callers. The string is the name MainPanel logs for an empty slot, so keep it
 * equal to the variable.
 */
#include "game/home/HomeNav.h"

namespace HomeNav {

NavSlot<int, std::function<void()>> OpenDressPanel{"OpenDressPanel"};
NavSlot<std::function<void()>, const DressRoleData&, std::function<void()>> OpenPhotoMain{
    "OpenPhotoMain"};
NavSlot<> OpenPKChoose{"OpenPKChoose"};
NavSlot<int> OpenLiveShow{"OpenLiveShow"};
NavSlot<> OpenSetPanel{"OpenSetPanel"};
NavSlot<> OpenPKEvents{"OpenPKEvents"};
NavSlot<> OpenCollectPanel{"OpenCollectPanel"};
NavSlot<> OpenSignPanel{"OpenSignPanel"};
NavSlot<> OpenTaskPanel{"OpenTaskPanel"};
NavSlot<> OpenOOTDEvents{"OpenOOTDEvents"};
NavSlot<int, bool> OpenMomentsPanel{"OpenMomentsPanel"};
NavSlot<std::function<void()>> OpenMomentsDialog{"OpenMomentsDialog"};
NavSlot<> UpdateMomentsLikes{"UpdateMomentsLikes"};

}  // namespace HomeNav
