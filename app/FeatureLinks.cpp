#include "app/FeatureLinks.h"

#include "game/dress/DressManager.h"
#include "game/feedback/PraiseData.h"
#include "game/pk/PKManager.h"

void FeatureLinks::Install() {
    PraiseData::hooks().addUnlockDress = [](int itemId, bool markNew) {
        DressManager::Instance()->AddUnlockDress(itemId, markNew);
    };
    // The wardrobe lists the duel theme's pieces first.
    DressLinks& dress = DressManager::links();
    dress.duelThemeId = [] { return PKManager::Instance()->ThemeID; };
    // The dress-up screen's duel modes.
    DressDuelLinks& duel = dress.duel;
    duel.init = [] { PKManager::Instance()->Init(); };
    duel.dressRoleData = [] { return &PKManager::Instance()->dressRoleData; };
    duel.setDressRoleData = [](const DressRoleData& outfit) {
        PKManager::Instance()->SetPlayerOutfit(outfit);
    };
    duel.sceneId = [] { return PKManager::Instance()->SceneID; };
    duel.getDressScore = [] { return PKManager::Instance()->GetDressScore(); };
    duel.isOver = [] { return PKManager::Instance()->IsOver(); };
    duel.isCanSave = [] { return PKManager::Instance()->IsCanSave(); };
    duel.setRandomCharacterB = [](int mode) { PKManager::Instance()->SetRandomCharacterB(mode); };
    duel.calculateScore = [] { PKManager::Instance()->CalculateScore(); };
    duel.getNowDressString = [] { PKManager::Instance()->GetNowDressString(); };
}
