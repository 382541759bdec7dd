#include "app/DressDemo.h"

#include "engine/core/GameObject.h"
#include "game/audio/MusicManager.h"
#include "game/data/CommonData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"

void DressDemo::AddToScene() {
    eng::GameObject::Create("DressDemo")->AddComponent<DressDemo>();
}

void DressDemo::Update() {
    if (++frames_ < kOpenOnFrame) return;
    // The part of the title screen's data boot the wardrobe stands on, in its order.
    CommonData::Instance()->Init();
    PersistentDataManager::Instance()->Init();
    GuideManager::Instance()->Init();
    DressManager::Instance()->Init();
    MusicManager::Instance()->Init();
    DressPanel::Ins()->SetShow(0);
    eng::GameObject::Destroy(gameObject());
}
