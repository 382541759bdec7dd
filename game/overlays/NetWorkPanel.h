#pragma once
// The offline notice: covers the screens on the loading layer while the device has no
// network. Hiding only deactivates it; it stays loaded and registered.
#include <string>

#include "engine/core/Object.h"
#include "game/ui/UiBase.h"

class NetWorkPanel : public UiBase {
public:
    inline static const std::string LoadPath = "Assets/Marquetta/Prefabs/Tools/NetWorkPanel.prefab";

    static NetWorkPanel* Ins();
    // The loaded notice, without loading it.
    static NetWorkPanel* Live() { return s_ins.get(); }

    // Shown, and brought above everything else on its layer.
    void Show() override;

    const char* ClassName() const override { return "NetWorkPanel"; }

private:
    static inline eng::Handle<NetWorkPanel> s_ins;
};
