#pragma once
// The only writer of the player's three currencies in the save record. Amounts never fall
// below zero and never wrap: arithmetic saturates at the 32-bit limits. Every change of
// diamonds or trophies is broadcast on the bus (UpdateDiamond, UpdateTrophy); gains and
// spends report the currency achievements. Nothing here saves: the caller saves when its
// operation is complete. Also the typed access to the player's name, avatar and level.
//
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "game/util/Delegate.h"
#include "game/util/SingleTon.h"

enum class CurrencyType { Diamond = 1, Trophy = 2, PKPoint = 3 };

class CurrencyData : public SingleTon<CurrencyData> {
public:
    using ChangedCallback = Delegate<CurrencyType, int>;

    // Raised by Set with the currency and its new amount, before the bus broadcast.
    void AddOnCurrencyChanged(ChangedCallback callback);
    void RemoveOnCurrencyChanged(const ChangedCallback& callback);

    int Diamond();
    int Trophy();
    int PKPoint();
    // 0 for a value that is not a currency.
    int Get(CurrencyType type);
    bool HasEnough(CurrencyType type, int amount);
    // The empty text when the record's name is none.
    std::string Name();
    int HeadIconId();
    int Level();

    // An amount below 0 is stored as 0. False (nothing changes) for a value that is not
    // a currency.
    bool Set(CurrencyType type, int amount);
    // Adds delta (saturating; a negative result is 0). Gains of diamonds or trophies count
    // towards their earned achievements.
    bool Add(CurrencyType type, int delta);
    // True and nothing changes for 0 or less; false and nothing changes when the balance is
    // short. Diamonds spent count towards the spent achievements, the analytics spend
    // counter and today's diamondConsumeCount.
    bool Spend(CurrencyType type, int amount);
    // None becomes empty; a longer name is cut to PersistentDataJson::kMaxPlayerNameChars.
    void SetName(const std::optional<std::string>& name);
    // A negative id is stored as 0.
    void SetHeadIconId(int id);
    // level + delta, or 1 when the sum reaches 13.
    void SetLevel(int delta);

private:
    void Raise(CurrencyType type, int amount);
    std::vector<ChangedCallback> onCurrencyChanged_;
};
