/*
 * Keeps the player's local counters and flags in the current world's Prefs, with no copy in
 * memory, so each getter sees the latest write. The accessors go through the small helpers below,
 * which find the store anew on each call. Without a current World, reads give the default and
 * writes are dropped. Flags are stored as the integers 1 and 0.
 */
#include "game/services/SDKLocalData.h"

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "game/events/EventCenter.h"

namespace {
eng::Prefs* Store() {
    eng::World* w = eng::World::Current();
    return w ? &w->prefs() : nullptr;
}
int GetInt(const char* key, int def) {
    eng::Prefs* p = Store();
    return p ? p->GetInt(key, def) : def;
}
void SetInt(const char* key, int value) {
    if (eng::Prefs* p = Store()) p->SetInt(key, value);
}
// Only a stored 1 reads as true; any other number is false, whatever the default.
bool GetFlag(const char* key, bool def) {
    return GetInt(key, def ? 1 : 0) == 1;
}
void SetFlag(const char* key, bool value) {
    SetInt(key, value ? 1 : 0);
}
}  // namespace

int SDKLocalData::TotalOnLineTime() {
    return GetInt("TotalOnLineTime", 0);
}
void SDKLocalData::SetTotalOnLineTime(int value) {
    SetInt("TotalOnLineTime", value);
}
int SDKLocalData::OnLineTime() {
    return GetInt("OnLineTime", 0);
}
void SDKLocalData::SetOnLineTime(int value) {
    SetInt("OnLineTime", value);
}
int SDKLocalData::OnLineRealTime() {
    return GetInt("OnLineRealTime", 0);
}
void SDKLocalData::SetOnLineRealTime(int value) {
    SetInt("OnLineRealTime", value);
}

int SDKLocalData::IntsertAdShowedCount() {
    return GetInt("IntsertAdShowedCount", 0);
}
void SDKLocalData::SetIntsertAdShowedCount(int value) {
    SetInt("IntsertAdShowedCount", value);
    // Broadcast after the write, so a listener that reads the count gets the new value. It is sent
    // even when the value is unchanged.
    EventCenter::Broadcast(AdsEvent::广告次数变化);
}
int SDKLocalData::RewardAdShowedCount() {
    return GetInt("RewardAdShowedCount", 0);
}
void SDKLocalData::SetRewardAdShowedCount(int value) {
    SetInt("RewardAdShowedCount", value);
    EventCenter::Broadcast(AdsEvent::广告次数变化);
}

// True until something is stored, which is how a new install is recognized;
// PellixController::UpdateLaunchCount then clears it.
bool SDKLocalData::IsNewUser() {
    return GetFlag("IsNewUser", true);
}
void SDKLocalData::SetIsNewUser(bool value) {
    SetFlag("IsNewUser", value);
}
int SDKLocalData::CurrentVersionLaunchCount() {
    return GetInt("CurrentVersionLaunchCount", 1);
}
void SDKLocalData::SetCurrentVersionLaunchCount(int value) {
    SetInt("CurrentVersionLaunchCount", value);
}

std::string SDKLocalData::FirstInstallVersion() {
    eng::Prefs* p = Store();
    return p ? p->GetString("FirstInstallVersion", "") : std::string();
}
void SDKLocalData::SetFirstInstallVersion(const std::string& value) {
    if (eng::Prefs* p = Store()) p->SetString("FirstInstallVersion", value);
}

bool SDKLocalData::IsPraised() {
    return GetFlag("IsPraised", false);
}
void SDKLocalData::SetIsPraised(bool value) {
    SetFlag("IsPraised", value);
}
bool SDKLocalData::IsNatureUser() {
    return GetFlag("IsNatureUser", false);
}
void SDKLocalData::SetIsNatureUser(bool value) {
    SetFlag("IsNatureUser", value);
}

// The first call of a day returns true and stores the date, so later calls that day return false.
// Without a store there is nothing to remember and each call returns true.
bool SDKLocalData::IsTodayFirstLaunch() {
    eng::Prefs* p = Store();
    eng::DateTime now = eng::DateTime::Now();
    if (!p) return true;
    // Stored in the default date-time form, which reads back to the same second.
    std::string stored = p->GetString("lastDay", now.AddDays(-1).ToString());
    std::optional<eng::DateTime> last = eng::DateTime::Parse(stored);
    // A stored date before today has at least one smaller part, so the test fails and the launch
    // counts as first: for 31 March against 1 April, month 3 is below 4. Unreadable text also
    // fails it and is replaced below. With no stored value the default is yesterday, which gives
    // the same result.
    if (last && last->Year() >= now.Year() && last->Month() >= now.Month() &&
        last->Day() >= now.Day())
        return false;
    p->SetString("lastDay", now.ToString());
    return true;
}
