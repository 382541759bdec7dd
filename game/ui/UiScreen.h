#pragma once
// The screen base. A screen names its template and layer once and gets the rest here: the
// static instance, Ins, Live, Hide, the reset between worlds and its component name in
// templates (the class name, registered when the program starts):
//   class SetPanel : public UiScreen<SetPanel> {
//   public:
//       static constexpr const char* LoadPath = AssetsPath::SetPanel;
//       static constexpr UiLayer kLayer = UiLayer::Up;
//       void Init(eng::GameObject* root) override;  // UiBase::Init, then bind children
//   };
// State of the screen's class beyond its instance goes back with `static void
// OnWorldReset()`, when the screen has one.
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/UiBase.h"
#include "game/ui/UiManager.h"
#include "game/util/TypeName.h"

// Every screen's template and layer, filled as the screens register at program start, so
// tools (the preview) open a template where the game would.
class UiScreenDirectory {
public:
    static std::optional<UiLayer> LayerOf(const std::string& loadPath) {
        auto it = Layers().find(loadPath);
        if (it == Layers().end()) return std::nullopt;
        return it->second;
    }
    static void Add(const std::string& loadPath, UiLayer layer) { Layers()[loadPath] = layer; }

private:
    static std::map<std::string, UiLayer>& Layers() {
        static std::map<std::string, UiLayer> layers;
        return layers;
    }
};

template <class T>
class UiScreen : public UiBase {
public:
    // The live screen, or a fresh load of LoadPath on kLayer with Init run once. A failed
    // load (no manager, template or layer canvas; no T on the root) throws UiLoadError and
    // keeps nothing.
    static T* Ins() {
        if (s_ins.IsAlive()) return s_ins.get();
        const std::string path = T::LoadPath;
        UiManager* manager = UiManager::_instance.get();
        if (!manager) throw UiLoadError("UiManager: no manager to load " + path);
        eng::GameObject* root = manager->Load(T::kLayer, path);
        T* screen = root->GetComponent<T>();
        if (!screen) {
            manager->UnLoadPanel(path);
            throw UiLoadError("UiManager: " + path + " has no " + Name());
        }
        s_ins = screen;
        screen->Init(root);
        return screen;
    }
    // The live screen, without loading it.
    static T* Live() { return s_ins.get(); }
    // The name templates give the component.
    static const std::string& Name() {
        static const std::string name = TypeName<T>();
        return name;
    }

    // Deactivates the root, forgets the instance and unloads the root (destroyed with the
    // frame). A screen that stays loaded when hidden overrides this with UiBase::Hide.
    void Hide() override {
        UiBase::Hide();
        Forget();
    }

    const char* ClassName() const override { return Name().c_str(); }
    std::string KitOwner() const override { return T::LoadPath; }

protected:
    // The end of Hide: forget the instance and unload the root registered under LoadPath,
    // each only when it is this screen's, so a screen hidden late (a timer of an earlier
    // request) leaves a newer load of the same template alone.
    void Forget() {
        if (s_ins.get() == this) s_ins.reset();
        UiManager* manager = UiManager::_instance.get();
        if (!manager) return;
        auto it = manager->PanelDic.find(T::LoadPath);
        if (it != manager->PanelDic.end() && it->second.get() == gameObject())
            manager->UnLoadPanel(T::LoadPath);
    }

    static inline eng::Handle<T> s_ins;

private:
    static bool Register() {
        eng::ComponentRegistry::Add<T>(Name());
        UiScreenDirectory::Add(T::LoadPath, T::kLayer);
        eng::StaticReset::Register([] {
            s_ins.reset();
            if constexpr (requires { T::OnWorldReset(); }) T::OnWorldReset();
        });
        return true;
    }
    // Initialised when the program starts, in every program holding an object file that
    // includes the screen's header (its own .cpp among them); the alias makes each such file
    // instantiate it.
    static inline const bool kRegistered = Register();
    using Registration = std::integral_constant<const bool*, &kRegistered>;
};
