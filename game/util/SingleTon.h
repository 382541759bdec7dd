#pragma once
// Base of the plain managers: one instance per class, made on the first read of
// Instance(). The reset between tests drops it, so the next read makes a new one.
//   class CurrencyData : public SingleTon<CurrencyData> { public: CurrencyData(); ... };
// Main thread only; no lock.
#include <memory>

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"

template <class T>
class SingleTon {
public:
    static T* Instance() {
        std::unique_ptr<T>& slot = Slot();
        if (!slot) slot = std::make_unique<T>();
        return slot.get();
    }
    // Replaces the instance (nothing in the game writes it; tests may).
    static void SetInstance(std::unique_ptr<T> value) { Slot() = std::move(value); }

protected:
    SingleTon() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        // Registered on first touch, so an instance set by SetInstance is dropped as well.
        eng::RunOnce([] { eng::StaticReset::Register([] { instance.reset(); }); });
        return instance;
    }
};
