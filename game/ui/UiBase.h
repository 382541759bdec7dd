#pragma once
// What every screen does with its root: a script on the screen's root object. Screens
// derive from UiScreen<X> (UiScreen.h), which adds the instance, Ins and Hide, and bind
// their children, buttons and bus listeners through the kit (UiKit.h); the listeners end
// with the screen.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/UiKit.h"

namespace eng {
class Animator;
}

class UiBase : public eng::Script, public UiKit {
public:
    eng::Handle<eng::GameObject> _obj;
    eng::Handle<eng::Animator> CurAni;
    std::function<void()> aniCall;
    std::function<void()> endCall;
    bool needcheckhead = true;

    virtual std::string GetEffectFolder();
    virtual std::string GetPreloadScene();
    virtual void OnPreloadFinished() {}
    virtual void Show();
    // Stores the root; its animator waits disabled until SetPanelAni.
    virtual void Init(eng::GameObject* root);
    virtual void Hide();

    void SetPanelFirst();
    void SetPanelByIndex();
    void SetPanelAni(const std::string& state);
    void InitCall(std::function<void()> action) { aniCall = std::move(action); }
    void InitEndCall(std::function<void()> action) { endCall = std::move(action); }
    // Raised by the screens' clips as animation events.
    void CurAniCallBack();
    void CurAniEndCallBack();
    eng::Transform* GetTransform() const;
    eng::Vec3 GetLocolPos() const;
    eng::Vec3 GetWorldPos() const;
    // Loads the effect templates of the screen's rows in the preload table, one every
    // 0.01 s, then OnPreloadFinished and onComplete.
    void PreloadEffect(std::function<void()> onComplete = {});

    const char* ClassName() const override { return "UiBase"; }
    eng::GameObject* KitRoot() const override { return _obj.get(); }
    std::string KitOwner() const override { return ClassName(); }
    // Ends the listeners the kit bound; a screen that overrides it calls it too.
    void OnDestroy() override { StopListening(); }

    // Routes the animation events "CurAniCallBack" and "CurAniEndCallBack" to screens.
    static void RegisterAnimationEvents();

private:
    eng::Routine PreloadRoutine(std::string key, std::function<void()> onComplete);
};
