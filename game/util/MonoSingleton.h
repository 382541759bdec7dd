#pragma once
// Base of the managers that live on a scene object:
//   class GameConfig : public MonoSingleton<GameConfig> { ... };
// The first read of Instance() finds the active T in the current world or makes one on a
// new object named "(Singleton) " + the class name, kept across scene loads. A found
// object is not marked; the class does that itself where it needs it. The instance is
// held by handle: once its object is freed the next read searches again.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/util/TypeName.h"

template <class T>
class MonoSingleton : public eng::Script {
public:
    static T* Instance() {
        // Reentrant: T's Awake runs inside the creation below and may read Instance().
        std::lock_guard lock(Lock());
        eng::Handle<T>& held = Held();
        if (T* instance = held.get()) return instance;
        eng::World* world = eng::World::Current();
        if (!world) {
            eng::Log::Error("MonoSingleton<" + TypeName<T>() + ">::Instance without a world");
            return nullptr;
        }
        std::vector<T*> found = world->FindObjectsOfType<T>();
        held = found.empty() ? eng::Handle<T>() : eng::Handle<T>(found.front());
        if (found.size() >= 2) {
            eng::Log::Error("不能重复创建单例");
            return held.get();
        }
        if (found.empty()) {
            eng::GameObject* object = eng::GameObject::Create("(Singleton) " + TypeName<T>());
            if (!object) return nullptr;
            held = object->AddComponent<T>();
            eng::GameObject::DontDestroyOnLoad(object);
        } else {
            eng::Log::Info("单例已经创建过了 " + found.front()->gameObject()->name());
        }
        return held.get();
    }

    const char* ClassName() const override {
        static const std::string name = TypeName<T>();
        return name.c_str();
    }

protected:
    MonoSingleton() = default;

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
    static eng::Handle<T>& Held() {
        static eng::Handle<T> held;
        eng::RunOnce([] { eng::StaticReset::Register([] { held.reset(); }); });
        return held;
    }
};
