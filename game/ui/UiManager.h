#pragma once
// The screen manager of the game scene: loads screen templates onto the four canvas
// layers and keeps the registry of loaded screens, drives the full-screen input blocker
// "LoadCanvas/NoMask", fits the canvas to the screen's shape and measures it 0.2 s after
// start, then shows the first screen.
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class CanvasScaler;
}

// A screen that cannot be loaded: no template at the path, no layer canvas, or a
// template without the screen's component. Reaches the caller of Ins (UiScreen.h).
class UiLoadError : public std::runtime_error {
public:
    explicit UiLoadError(const std::string& text) : std::runtime_error(text) {}
};

enum class UiLayer { Base, Up, Load, Guide };

class UiManager : public eng::Script {
public:
    enum class MatchMode { Horizontal = 0, Vertical = 1 };

    // Set when a manager is made; every caller reaches the manager through it.
    static inline eng::Handle<UiManager> _instance;

    eng::Handle<eng::GameObject> NoMask;
    eng::Vec2 panelSize{};
    float panelScale = 1;
    std::map<std::string, eng::Handle<eng::GameObject>> PanelDic;
    bool IsPad = true;
    MatchMode matchMode = MatchMode::Horizontal;

    // Loaders: the registered root when the path is loaded (whichever layer asks),
    // else a new instance under the layer's canvas. With `builtin` the template comes
    // from the built-in resources and the instance is not registered.
    eng::GameObject* LoadUi(const std::string& path, bool builtin = false);       // own canvas
    eng::GameObject* LoadUpUi(const std::string& path, bool builtin = false);     // "UICanvas"
    eng::GameObject* LoadLoadUi(const std::string& path, bool builtin = false);   // "LoadCanvas"
    eng::GameObject* LoadGuideUi(const std::string& path, bool builtin = false);  // "GuideCanvas"
    eng::GameObject* Load(UiLayer layer, const std::string& path, bool builtin = false);
    void UnLoadPanel(const std::string& path);
    // An item template under parent (none: under the manager); not registered.
    eng::GameObject* LoadItem(const std::string& path, eng::Transform* parent);
    eng::GameObject* Load3dItem(const std::string& path, eng::Transform* parent);
    // seconds > 0: show the blocker and hide it after that long (never cancelled);
    // else set it to `on`.
    void SwitchNoMask(bool on, float seconds);
    eng::Vec2 GetRectSize() const;
    float GetRectSizeY() const;
    void SetMatchMode(MatchMode m) { matchMode = m; }

    // The fitting rule: tablet when height / width < 1.77; then match height, else width
    // for Vertical and height for Horizontal. Returns the match value.
    static float FitMatch(float screenWidth, float screenHeight, MatchMode mode, bool& isPad);
    static void FitCanvasScaler(eng::CanvasScaler* scaler, MatchMode mode, bool& isPad);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const char* ClassName() const override { return "UiManager"; }

private:
    eng::Routine MeasurePanelRoutine();
    eng::Transform* LayerParent(UiLayer layer, const std::string& path);
};
