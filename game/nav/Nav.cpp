#include "game/nav/Nav.h"

namespace Nav {

NavSlot<> OOTDRankListChange{"OOTDRankListChange"};

NavSlot<std::function<void()>> PlayUnLoadAs{"PlayUnLoadAs", [](std::function<void()> action) {
                                                if (action) action();
                                            }};

}  // namespace Nav
