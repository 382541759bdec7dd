/*
 * Sends each tip to the installed shower if there is one and otherwise to GameTipsPool.
 */
#include "game/ads/ServiceTips.h"

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "game/ui/GameTipsPool.h"

namespace {
ServiceTips::Shower& Slot() {
    static ServiceTips::Shower shower;
    // The shower lives in a static, so a reset hook, registered once, empties it.
    eng::RunOnce([] { eng::StaticReset::Register([] { shower = nullptr; }); });
    return shower;
}
}  // namespace

void ServiceTips::SetShower(Shower shower) {
    Slot() = std::move(shower);
}

void ServiceTips::Show(int termId) {
    if (Shower& s = Slot()) {
        s(termId);
        return;
    }
    GameTipsPool::Instance()->Get(termId);
}
