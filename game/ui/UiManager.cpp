/*
 * Loads screens and items from templates, places them in a canvas layer and fits the canvas to the
 * screen. Start finds the input blocker, fits the scaler and starts a routine that measures the
 * panel and then opens the title screen. The four layer loaders share Load, which keeps
 * non-built-in panels in PanelDic by path, so a second request returns the same object. Failed
 * loads throw UiLoadError; a missing scaler or blocker is only logged.
 */
#include "game/ui/UiManager.h"

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/nav/Nav.h"
#include "game/resources/Loader.h"
#include "game/time/Timer.h"

namespace {
// Runs during static initialisation, so a static reset also clears the instance handle.
const bool kResetRegistered = [] {
    eng::StaticReset::Register([] { UiManager::_instance.reset(); });
    return true;
}();

// Rotation is not touched, so the template's own is kept.
void PlaceAtZero(eng::GameObject* object) {
    object->transform()->SetLocalPosition({0, 0, 0});
    object->transform()->SetLocalScale({1, 1, 1});
}

std::shared_ptr<eng::TemplateAsset> LoadBuiltinTemplate(const std::string& path) {
    eng::World* world = eng::World::Current();
    if (!world) return nullptr;
    // Built-in names go without extension.
    std::string name = path;
    // "ui/Tip.prefab" becomes "ui/Tip"; a name that is nothing but the extension stays as it is.
    if (name.size() > 7 && name.ends_with(".prefab")) name.resize(name.size() - 7);
    auto text = world->resources().LoadText(name);
    if (!text) return nullptr;
    std::string error;
    auto prototype = eng::Template::FromJson(*text, name, error);
    if (!prototype) eng::Log::Error("UiManager: " + error);
    return prototype;
}
}  // namespace

void UiManager::Awake() {
    (void)kResetRegistered;
    _instance = this;
    // Forgets the entries without destroying their objects.
    PanelDic.clear();
}

void UiManager::Start() {
    NoMask = eng::GameObject::Find("LoadCanvas/NoMask");
    if (eng::GameObject* mask = NoMask.get())
        mask->SetActive(false);
    else
        eng::Log::Error("UiManager: no blocker at LoadCanvas/NoMask");
    FitCanvasScaler(GetComponent<eng::CanvasScaler>(), matchMode, IsPad);
    StartRoutine(MeasurePanelRoutine());
}

void UiManager::OnDestroy() {
    // Another manager may have taken over in its Awake before this one is destroyed; its handle
    // must stay.
    if (_instance.get() == this) _instance.reset();
}

// The ratio is height over width. 1080x1920 gives 1.78, not a pad, so the mode decides: 0 for
// Vertical, 1 otherwise. 1536x2048 gives 1.33, a pad, and the match is 1 in either mode.
float UiManager::FitMatch(float screenWidth, float screenHeight, MatchMode mode, bool& isPad) {
    float ratio = screenHeight / screenWidth;
    isPad = ratio < 1.77f;
    if (isPad) return 1;
    return mode == MatchMode::Vertical ? 0.f : 1.f;
}

void UiManager::FitCanvasScaler(eng::CanvasScaler* scaler, MatchMode mode, bool& isPad) {
    // Runs before the scaler is checked, so isPad is written even when there is no scaler.
    float match = FitMatch(static_cast<float>(eng::Screen::width()),
                           static_cast<float>(eng::Screen::height()), mode, isPad);
    if (scaler)
        scaler->SetMatchWidthOrHeight(match);
    else
        eng::Log::Warning("UiManager: no canvas scaler to fit");
}

eng::Routine UiManager::MeasurePanelRoutine() {
    co_await eng::WaitSeconds{0.2f};
    // Size and scale are stored before the title screen opens, so it can read them. A height of
    // 2400 gives a scale of 1.25.
    panelSize = GetRectSize();
    panelScale = panelSize.y / 1920.f;
    // The title screen lives in a feature above this folder.
    Nav::ShowTitleScreen();
}

eng::Vec2 UiManager::GetRectSize() const {
    auto* rect = dynamic_cast<eng::RectTransform*>(transform());
    if (!rect) return {};
    // The scaler and then the canvas are brought up to date first, so that the rect read below
    // reflects the current match value.
    if (auto* scaler = GetComponent<eng::CanvasScaler>()) scaler->Handle();
    if (eng::Canvas* canvas = GetComponent<eng::Canvas>()) canvas->UpdateRootRect();
    eng::Rect r = rect->rect();
    return {r.width, r.height};
}

// Half the height beyond 1920: 2400 gives 240, 1920 gives 0, and a shorter panel gives a negative
// number.
float UiManager::GetRectSizeY() const {
    return GetRectSize().y * 0.5f - 960.f;
}

// The path serves the error message alone.
eng::Transform* UiManager::LayerParent(UiLayer layer, const std::string& path) {
    const char* name = nullptr;
    switch (layer) {
        case UiLayer::Base:
            return transform();
        case UiLayer::Up:
            name = "UICanvas";
            break;
        case UiLayer::Load:
            name = "LoadCanvas";
            break;
        case UiLayer::Guide:
            name = "GuideCanvas";
            break;
    }
    eng::GameObject* canvas = eng::GameObject::Find(name);
    if (!canvas)
        throw UiLoadError("UiManager: no layer canvas " + std::string(name) + " for " + path);
    return canvas->transform();
}

eng::GameObject* UiManager::Load(UiLayer layer, const std::string& path, bool builtin) {
    if (!builtin) {
        auto it = PanelDic.find(path);
        if (it != PanelDic.end()) {
            // A live panel is returned where it is: the layer asked for now does not move it, and
            // its active state is not changed.
            if (it->second.IsAlive()) return it->second.get();
            PanelDic.erase(it);  // destroyed behind the registry's back: load again
        }
    }
    std::shared_ptr<eng::TemplateAsset> prototype =
        builtin ? LoadBuiltinTemplate(path) : Loader::LoadAsset<eng::TemplateAsset>(path);
    if (!prototype) throw UiLoadError("UiManager: cannot load the template " + path);
    // Found before instantiating, so a missing canvas throws without leaving an object behind.
    eng::Transform* parent = LayerParent(layer, path);
    eng::GameObject* root = prototype->Instantiate(parent);
    if (!root) throw UiLoadError("UiManager: cannot instantiate " + path);
    PlaceAtZero(root);
    // Built-in panels are not registered: each call makes a new one, and UnLoadPanel cannot find
    // it.
    if (!builtin) PanelDic[path] = root;
    return root;
}

eng::GameObject* UiManager::LoadUi(const std::string& path, bool builtin) {
    return Load(UiLayer::Base, path, builtin);
}
eng::GameObject* UiManager::LoadUpUi(const std::string& path, bool builtin) {
    return Load(UiLayer::Up, path, builtin);
}
eng::GameObject* UiManager::LoadLoadUi(const std::string& path, bool builtin) {
    return Load(UiLayer::Load, path, builtin);
}
eng::GameObject* UiManager::LoadGuideUi(const std::string& path, bool builtin) {
    return Load(UiLayer::Guide, path, builtin);
}

void UiManager::UnLoadPanel(const std::string& path) {
    auto it = PanelDic.find(path);
    if (it == PanelDic.end()) return;
    if (eng::GameObject* root = it->second.get()) eng::GameObject::Destroy(root);
    PanelDic.erase(it);
}

// Not registered either, so each call gives a new copy that its user has to destroy. Without a
// parent it goes under the manager.
eng::GameObject* UiManager::LoadItem(const std::string& path, eng::Transform* parent) {
    auto prototype = Loader::LoadAsset<eng::TemplateAsset>(path);
    if (!prototype) throw UiLoadError("UiManager: cannot load the item " + path);
    eng::GameObject* item = prototype->Instantiate(parent ? parent : transform());
    if (!item) throw UiLoadError("UiManager: cannot instantiate " + path);
    PlaceAtZero(item);
    return item;
}

eng::GameObject* UiManager::Load3dItem(const std::string& path, eng::Transform* parent) {
    auto prototype = Loader::LoadAsset<eng::TemplateAsset>(path);
    if (!prototype) throw UiLoadError("UiManager: cannot load the item " + path);
    eng::GameObject* item = prototype->Instantiate(nullptr);
    if (!item) throw UiLoadError("UiManager: cannot instantiate " + path);
    if (parent) item->transform()->SetParent(parent, true);
    // Must follow SetParent, because the position and scale it writes are relative to the parent.
    PlaceAtZero(item);
    return item;
}

void UiManager::SwitchNoMask(bool on, float seconds) {
    // A screen may ask before the manager's Start has found the blocker.
    if (!NoMask) NoMask = eng::GameObject::Find("LoadCanvas/NoMask");
    eng::GameObject* mask = NoMask.get();
    if (!mask) {
        eng::Log::Warning("UiManager: no blocker to switch");
        return;
    }
    // With a time the blocker goes on at once and off when the time is up, and `on` is not read;
    // SwitchNoMask(true, 0) leaves it on until another call.
    if (seconds > 0) {
        mask->SetActive(true);
        // The closure keeps its own handle, so it needs neither the manager nor a blocker that
        // still exists when the timer fires.
        eng::Handle<eng::GameObject> held = NoMask;
        Timer::SetTimeout(seconds, Action::Lambda([held] {
                              if (eng::GameObject* m = held.get()) m->SetActive(false);
                          }));
    } else {
        mask->SetActive(on);
    }
}
