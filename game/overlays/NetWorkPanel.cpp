#include "game/overlays/NetWorkPanel.h"

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "game/ui/UiManager.h"

NetWorkPanel* NetWorkPanel::Ins() {
    eng::RunOnce([] { eng::StaticReset::Register([] { s_ins.reset(); }); });
    return UiManager::LoadScreen<NetWorkPanel>(s_ins, LoadPath, UiLayer::Load);
}

void NetWorkPanel::Show() {
    UiBase::Show();
    SetPanelFirst();
}
