/*
 * Loads the network panel on request and puts it first among panels on each Show, after the base
 * class has shown it.
 */
#include "game/frame/NetWorkPanel.h"

#include "engine/core/StaticReset.h"
#include "game/frame/UiManager.h"

NetWorkPanel* NetWorkPanel::Ins() {
    static const bool registered = [] {
        eng::StaticReset::Register([] { s_ins.reset(); });
        return true;
    }();
    (void)registered;
    return UiManager::LoadScreen<NetWorkPanel>(s_ins, LoadPath, UiLayer::Load);
}

void NetWorkPanel::Show() {
    UiBase::Show();
    SetPanelFirst();
}
