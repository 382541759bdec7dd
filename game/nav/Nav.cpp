/*
 * Defines the navigation slots, each constructed with its own name as text; only PlayUnLoadAs also
 * gets a fallback action.
 */
#include "game/nav/Nav.h"

namespace Nav {

NavSlot<> OOTDRankListChange{"OOTDRankListChange"};

NavSlot<std::function<void()>> PlayUnLoadAs{"PlayUnLoadAs", [](std::function<void()> action) {
                                                // Calling an empty std::function throws, so a caller
                                                // that passes no action is let through quietly.
                                                if (action) action();
                                            }};

NavSlot<> MainPanelSetShow{"MainPanelSetShow"};
NavSlot<const DressRoleData&, std::function<void()>, std::function<void()>> PhotoMainSetShow{
    "PhotoMainSetShow"};
NavSlot<int> PKScoreSetShow{"PKScoreSetShow"};
NavSlot<int> PKEndSetShow{"PKEndSetShow"};
NavSlot<> PKChooseSetShow{"PKChooseSetShow"};
NavSlot<> RankEntranceSetShow{"RankEntranceSetShow"};
NavSlot<> ShowTitleScreen{"ShowTitleScreen"};

}  // namespace Nav
