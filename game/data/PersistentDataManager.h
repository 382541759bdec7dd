#pragma once
// Owner of the save record: reads it once at the data boot, fills in what it lacks from the
// config tables, applies the daily refresh, and writes it whole when a feature asks.
// Features read Data() and change fields in place; nothing saves by itself.
//
// A stored text that cannot be read is kept under a backup key before anything can
// overwrite it (see README.md, "Save record and run state"); the run then starts from a
// new record.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/data/PersistentDataJson.h"
#include "game/util/SingleTon.h"

class PersistentDataManager : public SingleTon<PersistentDataManager> {
public:
    static constexpr const char* kPrefsKey = "PersistentData";
    static constexpr const char* kLegacyUserKey = "LegacyUserCheckedByDressData";
    static constexpr const char* kDatePattern = "yyyy-MM-dd";
    static constexpr int kLastLiveStage = 30;
    // An unreadable record is copied to kBackupKeyPrefix + its UTC time "yyyyMMddHHmmss"
    // (+ "_2", "_3", ... when that key is taken); kBackupLatestKey names the newest copy.
    static constexpr const char* kBackupKeyPrefix = "PersistentData_unreadable_";
    static constexpr const char* kBackupLatestKey = "PersistentData_unreadable_latest";

    // The record; loaded (without repair or refresh) on the first read when none is held.
    PersistentDataJson& Data();
    bool HasData() const { return data != nullptr; }

    // Start-up of the record, in its order: load, legacy check, fill-ins, the data-ready
    // mark, DailyRefresh, RefreshTime.
    void Init();
    // Writes the held record under "PersistentData"; nothing without a record. The store
    // commits it with the frame (at once on focus loss).
    void Save();
    // The day-change check on the UTC date.
    void DailyRefresh();
    // The daily-task refresh.
    void RefreshTime();
    // liveStageId + 1, back to 1 past 30.
    void AdvanceLiveStage();
    // The weak-opponent chance of an event theme; 100 when it has none.
    int GetLowProbability(int eventThemeId);
    // gameStatistical.pkThemeID to the next "Theme" row (the second for an unknown id).
    void AddPKThemeID();
    // The saved look at the index, or none.
    std::shared_ptr<DressRoleData> GetDressRoleData(int index);
    // Stores the look at the index; at the end of the list it is appended. An index past
    // the end is refused (logged).
    void AddDressRoleData(int index, std::shared_ptr<DressRoleData> look);

    // Cuts a name to PersistentDataJson::kMaxPlayerNameChars characters (a broken UTF-8
    // byte counts as one); true when it was longer.
    static bool CutPlayerName(std::string& name);

    // Whole days from the calendar day of stampB to that of stampA.
    static int GetDaysDifferenceByDay(int32_t stampA, int32_t stampB);
    // -1, 0 or 1 as stampA's calendar day is before, the same as or after stampB's.
    static int CompareDatesByDay(int32_t stampA, int32_t stampB);

    // The app root's data-ready mark (its isSysGlobleData), set by Init before the daily
    // refresh. The app root installs it; without one Init only logs that data is ready.
    static void SetGameDataReadyHook(std::function<void()> hook);

private:
    std::shared_ptr<PersistentDataJson> LoadPersistentData();
    // The stored record's text (empty when there is none); false when the key holds a
    // value of another kind, with `text` its printed form.
    static bool StoredText(std::string& text, std::string& error);
    void KeepUnreadable(const std::string& text);
    void CheckLegacyUser();
    void UpdateConsecutiveLogin(bool parsed, int days);
    static bool TryParseDay(const std::optional<std::string>& text, eng::DateTime& day);

    std::shared_ptr<PersistentDataJson> data;
};
