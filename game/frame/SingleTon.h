#pragma once
// Base of the plain managers: one instance per class, made on the first read of
// Instance(). The reset between tests drops it, so the next read makes a new one.
#include <memory>

#include "engine/core/StaticReset.h"

template <class T>
class SingleTon {
public:
    static T* Instance() {
        if (!Slot()) {
            Slot() = std::make_unique<T>();
            static bool registered = [] {
                eng::StaticReset::Register([] { Slot().reset(); });
                return true;
            }();
            (void)registered;
        }
        return Slot().get();
    }
    // Replaces the instance (nothing in the game writes it; tests may).
    static void SetInstance(std::unique_ptr<T> value) { Slot() = std::move(value); }

protected:
    SingleTon() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
