#include "app/FeatureLinks.h"

#include "game/dress/DressManager.h"
#include "game/feedback/PraiseData.h"
#include "game/pk/PKManager.h"

void FeatureLinks::Install() {
    PraiseData::hooks().addUnlockDress = [](int itemId, bool markNew) {
        DressManager::Instance()->AddUnlockDress(itemId, markNew);
    };
    // The wardrobe lists the duel theme's pieces first.
    DressManager::links().duelThemeId = [] { return PKManager::Instance()->ThemeID; };
}
