#pragma once
// The offline notice: covers the screens on the loading layer while the device has no
// network. Hiding only deactivates it; it stays loaded and registered.
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

class NetWorkPanel : public UiScreen<NetWorkPanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::NetWorkPanel;
    static constexpr UiLayer kLayer = UiLayer::Load;

    // Shown, and brought above everything else on its layer.
    void Show() override;
    // Only deactivates: the notice stays loaded and registered.
    void Hide() override { UiBase::Hide(); }
};
