#include "game/ads/ServiceTips.h"

#include "engine/core/StaticReset.h"
#include "game/ui/GameTipsPool.h"

namespace {
ServiceTips::Shower& Slot() {
    static ServiceTips::Shower shower;
    static const bool registered = [] {
        eng::StaticReset::Register([] { shower = nullptr; });
        return true;
    }();
    (void)registered;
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
