#include "app/FeatureLinks.h"

#include "game/dress/DressManager.h"
#include "game/feedback/PraiseData.h"
#include "game/home/StartPanel.h"
#include "game/nav/Nav.h"
#include "game/pk/PKManager.h"

void FeatureLinks::Install() {
    PraiseData::hooks().addUnlockDress = [](int itemId, bool markNew) {
        DressManager::Instance()->AddUnlockDress(itemId, markNew);
    };
    // The wardrobe lists the duel theme's pieces first.
    DressManager::links().duelThemeId = [] { return PKManager::Instance()->ThemeID; };
    // The screen manager's first screen.
    Nav::ShowTitleScreen.Install([] { StartPanel::Ins()->SetShow(); });
    // The title leads to the home screen and the tutorial's first dress-up, and boots the
    // ranking, OOTD, collection and Moments managers: each is installed in StartPanel::links()
    // here when its screen or manager lands.
}
