#include "app/FeatureLinks.h"

#include "game/dress/DressManager.h"
#include "game/feedback/PraiseData.h"

void FeatureLinks::Install() {
    PraiseData::hooks().addUnlockDress = [](int itemId, bool markNew) {
        DressManager::Instance()->AddUnlockDress(itemId, markNew);
    };
}
