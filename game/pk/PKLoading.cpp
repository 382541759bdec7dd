/*
 * Builds the versus splash from the player's and opponent's details and plays its animation, after
 * which it hides.
 */
#include "game/pk/PKLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio/MusicManager.h"
#include "game/data/CurrencyData.h"
#include "game/pk/PKManager.h"
#include "game/pk/PKScreenParts.h"

void PKLoading::Init(eng::GameObject* root) {
    UiBase::Init(root);
    playerHead = pkscreen::Head(*this, "headBan1");
    npcHead = pkscreen::Head(*this, "headBan2");
    playerHead->SetItem(CurrencyData::Instance()->HeadIconId(), CurrencyData::Instance()->Name());
    const PKManager* pk = PKManager::Instance();
    npcHead->SetItem(pk->NPCHeadIconId, pk->NPCName);
}

void PKLoading::SetShow() {
    Show();
    SetPanelFirst();
    MusicManager::Instance()->PlaySound("pkCollision");
    // The callback may run after the splash is gone, so it holds a handle and checks it instead of
    // capturing this.
    eng::Handle<PKLoading> self = this;
    endCall = [self] {
        if (PKLoading* splash = self.get()) splash->Hide();
    };
    SetPanelAni("PKLoading");
}
