#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;

// A component lives on one game object and is freed with it.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    World* world() const;

    template <class T>
    T* GetComponent() const;

    // Name of the class, for messages addressed by method name and for logs.
    virtual const char* ClassName() const { return "Component"; }

    // Whether the component is one of the UI's (engine/ui's UIBehaviour), which the
    // canvases' walk over every object asks without a cast.
    bool isUiBehaviour() const { return uiBehaviour_; }

protected:
    Component() = default;
    bool uiBehaviour_ = false;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

// A component with the lifecycle calls. Order on one script:
//   Awake (when its object is first active), OnEnable, Start (before its first Update),
//   Update, routines, LateUpdate each frame, OnDisable, OnDestroy.
// Scripts are called in the order they were created.
class Script : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait, then once a frame from the world.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions mark the script, so the world stops calling one it does not have.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    const char* ClassName() const override { return "Script"; }
    // A message from outside (the native side) addressed to this object by method name.
    // Returns whether the method exists.
    virtual bool OnMessage(const std::string& method, const std::string& argument) { return false; }

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
};

}  // namespace eng
