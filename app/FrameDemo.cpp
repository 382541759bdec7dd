/*
 * Counts updates up to kOpenOnFrame, opens the dialog and the tip, then destroys its own object so
 * later frames don't reopen them.
 */
#include "app/FrameDemo.h"

#include "engine/core/GameObject.h"
#include "game/overlays/GeneralTips.h"
#include "game/ui/GameTipsPool.h"

void FrameDemo::AddToScene() {
    eng::GameObject::Create("FrameDemo")->AddComponent<FrameDemo>();
}

void FrameDemo::Update() {
    if (++frames_ < kOpenOnFrame) return;
    GeneralTips::Ins()->SetShow(
        90202, [] {}, [] {});
    GameTipsPool::Instance()->Get(90101);
    eng::GameObject::Destroy(gameObject());
}
