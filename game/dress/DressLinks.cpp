/*
 * Defines the named slots through which dress code calls functions supplied elsewhere, so callers
 * such as DressItem and ArchivePanel need just this header. A signature like int() returns a
 * value, while a plain int is an argument.
 */
#include "game/dress/DressLinks.h"

namespace DressLinks {

NavSlot<int()> duelThemeId{"Dress.duelThemeId"};
NavSlot<int()> ootdRankPhase{"Dress.ootdRankPhase"};
NavSlot<int> eventGuide{"Dress.eventGuide"};
NavSlot<int> overGuideForStep{"Dress.overGuideForStep"};
NavSlot<int> saveGuideForStep{"Dress.saveGuideForStep"};
NavSlot<int> addAdDress{"Dress.addAdDress"};

}  // namespace DressLinks

namespace DressDuelLinks {

NavSlot<> init{"DressDuel.init"};
// May yield null; ArchivePanel::SaveToSlot checks for that before copying.
NavSlot<const DressRoleData*()> dressRoleData{"DressDuel.dressRoleData"};
NavSlot<const DressRoleData&> setDressRoleData{"DressDuel.setDressRoleData"};
NavSlot<int()> sceneId{"DressDuel.sceneId"};
NavSlot<int()> getDressScore{"DressDuel.getDressScore"};
NavSlot<bool()> isOver{"DressDuel.isOver"};
NavSlot<bool()> isCanSave{"DressDuel.isCanSave"};
NavSlot<int> setRandomCharacterB{"DressDuel.setRandomCharacterB"};
NavSlot<> calculateScore{"DressDuel.calculateScore"};
NavSlot<> getNowDressString{"DressDuel.getNowDressString"};

}  // namespace DressDuelLinks
