/*
 * Loads the player's record from the prefs, completes it, applies the change of day and writes it
 * back. Data() reads the record on first use without filling anything in, while Init reads it
 * afresh, fills the gaps and then runs the ready hook and the daily refresh. The other methods
 * work on that one shared record in memory, and their changes reach the prefs only through Save. A
 * stored value that can't be read is copied to a backup key before a new record takes its place.
 */
#include "game/data/PersistentDataManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/unicode/Unicode.h"
#include "game/data/GuideManager.h"
#include "game/data/JsonRecord.h"
#include "game/data/OutfitText.h"
#include "game/data/SaveRecordAnalyticsData.h"
#include "game/resources/EaseUse.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"
#include "game/time/TimeTool.h"

namespace {

// The hook lives in a function static, so it exists before its first use from any caller. The
// reset that empties it is registered once, on the first call.
std::function<void()>& ReadyHook() {
    static std::function<void()> hook;
    eng::RunOnce([] { eng::StaticReset::Register([] { hook = nullptr; }); });
    return hook;
}

const GlobalsExcelData* Globals() {
    return GlobalExcelData::globalExcelData.get();
}

// None covers both missing tables and a cell that is not a whole number; the caller can't tell
// them apart.
std::optional<int> GlobalInt(const char* key) {
    const GlobalsExcelData* g = Globals();
    if (!g) return std::nullopt;
    return OutfitText::ParseValue(g->GetParam1(key));
}

// try_emplace leaves a chance already in the list alone, so a stored 40 stays 40 and a theme new
// to the table starts at 100. To put all of them back to 100, clear the list first, as
// DailyRefresh does.
void FillEventThemes(OrderedMap<int, int>& list) {
    const auto& themes = GlobalExcelData::eventThemeData;
    if (!themes) return;
    for (const EventThemeExcelItem& row : themes->items) list.try_emplace(row.id, 100);
}

// A currency below zero is damage (the writer never stores one): read as 0, and say so.
// `unset` is the record's own "not given yet" mark, which Init fills in.
void ClampCurrency(const char* name, int& amount, int unset) {
    // With unset -1, a stored -1 passes through and -5 becomes 0. With unset 0, as for pkPoint,
    // every negative amount becomes 0.
    if (amount >= 0 || amount == unset) return;
    eng::Log::Error(std::string("[PersistentData] stored ") + name + " " + std::to_string(amount) +
                    " is below zero; read as 0");
    amount = 0;
}

}  // namespace

// Set the hook before Init, which calls it on each run; a later call replaces the earlier hook.
void PersistentDataManager::SetGameDataReadyHook(std::function<void()> hook) {
    ReadyHook() = std::move(hook);
}

// Before Init the record may still lack maps and nested records, which is why the methods below
// test for none. Init swaps in another record, so don't hold this reference across it.
PersistentDataJson& PersistentDataManager::Data() {
    if (!data) data = LoadPersistentData();
    return *data;
}

// The result is never null: a new record stands in when nothing is stored or the read fails.
std::shared_ptr<PersistentDataJson> PersistentDataManager::LoadPersistentData() {
    auto fresh = std::make_shared<PersistentDataJson>();
    std::string text;
    std::string error;
    if (!StoredText(text, error)) {
        eng::Log::Warning("[PersistentData] Load 反序列化失败: " + error);
        KeepUnreadable(text);
        return fresh;
    }
    // No text is the normal case of a new player, so there is no warning and no backup.
    if (text.empty()) return fresh;
    // Read into a scratch record: a failed read leaves it half filled.
    auto loaded = std::make_shared<PersistentDataJson>();
    if (JsonRecord::Read(text, *loaded, &error)) {
        ClampCurrency("diamond", loaded->diamond, -1);
        ClampCurrency("trophy", loaded->trophy, -1);
        ClampCurrency("pkPoint", loaded->pkPoint, 0);
        // A name stored before it was capped would be written again with every save.
        if (loaded->playerName) {
            // Taken before the cut, which shortens the name in place, so that the warning can give
            // the stored size.
            const size_t bytes = loaded->playerName->size();
            if (CutPlayerName(*loaded->playerName))
                eng::Log::Warning("[PersistentData] stored playerName of " + std::to_string(bytes) +
                                  " bytes cut to " +
                                  std::to_string(PersistentDataJson::kMaxPlayerNameChars) +
                                  " characters");
        }
        return loaded;
    }
    eng::Log::Warning("[PersistentData] Load 反序列化失败: " + error);
    KeepUnreadable(text);
    return fresh;
}

// True with an empty text means nothing is stored, or there is no world to ask. False means a
// value was found that can't be a record; text then holds it for the backup.
bool PersistentDataManager::StoredText(std::string& text, std::string& error) {
    eng::World* world = eng::World::Current();
    if (!world) return true;
    const eng::Prefs::Value* stored = world->prefs().Find(kPrefsKey);
    if (!stored) return true;
    if (auto* s = std::get_if<std::string>(stored)) {
        text = *s;
        return true;
    }
    // Stored as a number by something else: no record, but kept like any unreadable one.
    text = eng::Prefs::ValueText(*stored);
    error = "stored as a number, not as a text: " + text;
    return false;
}

// The unreadable text needs a key of its own because the next Save writes over kPrefsKey.
void PersistentDataManager::KeepUnreadable(const std::string& text) {
    eng::World* world = eng::World::Current();
    if (!world) return;
    eng::Prefs& prefs = world->prefs();
    // The same text read again (the lazy read, then Init; or a relaunch before any save)
    // is kept once.
    std::string latest = prefs.GetString(kBackupLatestKey, "");
    // kBackupLatestKey holds the name of the newest backup's key, not its text, hence the two
    // lookups.
    if (!latest.empty() && prefs.GetString(latest, "") == text) {
        eng::Log::Warning("[PersistentData] 无法读取的存档已保存在 \"" + latest + "\"");
        return;
    }
    std::string base = kBackupKeyPrefix + eng::DateTime::UtcNow().ToString("yyyyMMddHHmmss");
    std::string key = base;
    // The time stamp has whole seconds, so a second backup within the same second would land on
    // the first; it becomes base_2, then base_3.
    for (int n = 2; prefs.HasKey(key); ++n) key = base + "_" + std::to_string(n);
    prefs.SetString(key, text);
    prefs.SetString(kBackupLatestKey, key);
    eng::Log::Warning("[PersistentData] 无法读取的存档已保存在 \"" + key + "\"");
}

void PersistentDataManager::CheckLegacyUser() {
    // The mark makes the check run once per set of prefs. Later runs return here and leave the
    // guide's flag as it is.
    if (EaseUse::GetPrefsData(kLegacyUserKey, 0) == 1) return;
    // Before the fill-ins: only a stored home outfit counts.
    GuideManager::Instance()->isLegacyUser = data && data->homeDressRoleDataJson != nullptr;
    EaseUse::SetPrefsData(kLegacyUserKey, 1);
}

// The global tables must be loaded first. Without them the record gets 0 diamonds and an empty
// home outfit, and once saved those count as filled in, so a later Init won't replace them.
void PersistentDataManager::Init() {
    data = LoadPersistentData();
    CheckLegacyUser();
    PersistentDataJson& d = *data;

    // -1 is the mark of a record that has not had its starting amount; a player who has spent
    // everything holds 0 and gets nothing here. A cell of "120" gives 120, while "-5" or "x" gives
    // 0 and an error.
    if (d.diamond == -1) {
        std::optional<int> start = GlobalInt("defaultCion");
        if (!start || *start < 0)
            eng::Log::Error(
                "[PersistentData] Globals \"defaultCion\" is not a whole number of "
                "diamonds; starting with 0");
        d.diamond = start ? std::max(*start, 0) : 0;
    }
    if (d.trophy == -1) d.trophy = 0;
    if (!d.homeDressRoleDataJson) {
        auto home = std::make_shared<DressRoleData>();
        std::string outfit = Globals() ? Globals()->GetParam1("Default_dressup") : std::string();
        if (outfit.empty())
            eng::Log::Error(
                "[PersistentData] Globals \"Default_dressup\" is empty; the home "
                "outfit starts empty");
        else
            home->InitData(outfit);
        d.homeDressRoleDataJson = std::move(home);
    }
    // Three empty look slots, each none. A stored list keeps its own length, even if shorter.
    if (!d.dressRoleDataArray)
        d.dressRoleDataArray = std::make_shared<PersistentDataJson::LookList>(3);
    if (!d.rentalDressExpireDict)
        d.rentalDressExpireDict = std::make_shared<PersistentDataJson::ExpiryMap>();
    if (!d.abTest || d.abTest->empty()) d.abTest = "A";
    if (!d.giftList) d.giftList = std::make_shared<PersistentDataJson::IntList>();
    // A stored but empty list is filled too. Bad pieces are skipped, not replaced: "1#x#3#4#5"
    // gives 1, 3, 4, 5 and an error. Pieces after the fifth are ignored without one.
    if (d.giftList->empty()) {
        std::string gifts = Globals() ? Globals()->GetParam1("defaultGift") : std::string();
        auto pieces = StringUtility::Split(gifts, '#');
        bool slip = pieces.size() < 5;
        for (size_t i = 0; i < pieces.size() && i < 5; ++i) {
            std::optional<int> gift = OutfitText::ParseValue(pieces[i]);
            if (gift)
                d.giftList->push_back(*gift);
            else
                slip = true;
        }
        if (slip)
            eng::Log::Error(
                "[PersistentData] Globals \"defaultGift\" should hold five whole "
                "numbers: \"" +
                gifts + "\"");
    }
    if (!d.rankListDic) d.rankListDic = std::make_shared<PersistentDataJson::RankBoards>();
    if (!d.collectItemDataList)
        d.collectItemDataList = std::make_shared<PersistentDataJson::Collections>();
    if (!d.gameStatistical) d.gameStatistical = std::make_shared<GameStatistical>();
    if (!d.rewardTaskData) d.rewardTaskData = std::make_shared<SignInDataManager::RewardTaskData>();
    if (!d.LowProbabilityList)
        d.LowProbabilityList = std::make_shared<PersistentDataJson::IntMap>();
    // Runs on loaded records as well, so themes added to the table since the last save get their
    // entry.
    FillEventThemes(*d.LowProbabilityList);

    AnalyticsController::SetGameData(std::make_shared<SaveRecordAnalyticsData>());
    // The hook runs after the fill-ins but before the daily refresh, so lastLoginTime still holds
    // the stored day while it runs.
    if (auto& hook = ReadyHook())
        hook();
    else
        eng::Log::Info("[PersistentData] game data ready");

    // The order matters: the daily tasks are set up on a record whose streak and day change are
    // already brought up to date.
    DailyRefresh();
    RefreshTime();
}

void PersistentDataManager::Save() {
    // With no record loaded there is nothing to write, and the stored one stays untouched.
    if (!data) return;
    EaseUse::SetPrefsData(kPrefsKey, JsonRecord::Write(*data));
}

// On false, day keeps the value it had; a text in another pattern fails just like an empty one.
bool PersistentDataManager::TryParseDay(const std::optional<std::string>& text,
                                        eng::DateTime& day) {
    if (!text || text->empty()) return false;
    auto parsed = eng::DateTime::ParseExact(*text, kDatePattern);
    if (!parsed) return false;
    day = *parsed;
    return true;
}

void PersistentDataManager::DailyRefresh() {
    PersistentDataJson& d = Data();
    const eng::DateTime now = eng::DateTime::UtcNow();
    const std::string today = now.ToString(kDatePattern);
    eng::DateTime last;
    if (TryParseDay(d.lastLoginTime, last)) {
        // Both sides are cut to their UTC dates, so a login at 23:59 and the next at 00:01 are one
        // day apart. The result is negative if the clock was set back, and then nothing below is
        // reset.
        const int days = (now.Date() - last.Date()).Days();
        UpdateConsecutiveLogin(true, days);
        if (days >= 1) {
            d.isDayChanged = true;
            d.isRewardVip = false;
            if (!d.LowProbabilityList)
                d.LowProbabilityList = std::make_shared<PersistentDataJson::IntMap>();
            d.LowProbabilityList->clear();
            FillEventThemes(*d.LowProbabilityList);
            GameServicesManager::IncrementAchievements(GameServicesManager::kDaysPlayed, 1);
        }
    } else {
        UpdateConsecutiveLogin(false, 0);
    }
    // Storing today makes a second call on the same day see 0 days, so the resets and the
    // days-played achievement happen once a day.
    d.lastLoginTime = today;
}

void PersistentDataManager::UpdateConsecutiveLogin(bool parsed, int days) {
    PersistentDataJson& d = Data();
    if (parsed && days == 1) {
        // The test avoids signed overflow, and the max below lifts a negative stored count to 1. A
        // normal run goes from 4 to 5.
        int next = d.consecutiveLoginDays == INT_MAX ? INT_MAX : d.consecutiveLoginDays + 1;
        d.consecutiveLoginDays = std::max(next, 1);
        d.isConsecutiveLogin = true;
        GameServicesManager::IncrementAchievements(GameServicesManager::kLoginStreak, 1);
    } else {
        // A broken run starts again at 1; the same day, an earlier day or no date keeps a
        // run of two or more. The streak achievements get nothing here: the services only
        // take positive increments, so a run's end cannot be reported to them.
        int count =
            (parsed && days >= 2) ? 1 : (d.consecutiveLoginDays >= 2 ? d.consecutiveLoginDays : 1);
        d.consecutiveLoginDays = count;
        d.isConsecutiveLogin = false;
    }
    // Done for both branches, so the best run is at least 1 after the first login.
    d.maxConsecutiveLoginDays = std::max(d.maxConsecutiveLoginDays, d.consecutiveLoginDays);
}

void PersistentDataManager::RefreshTime() {
    SignInDataManager::Instance()->InitDailyTasks();
}

void PersistentDataManager::AdvanceLiveStage() {
    PersistentDataJson& d = Data();
    // The last stage wraps round to 1; >= also brings back a stored stage beyond the last.
    d.liveStageId = d.liveStageId >= kLastLiveStage ? 1 : d.liveStageId + 1;
}

// The default equals the value FillEventThemes gives, so a theme without an entry reads like one
// whose chance was never changed.
int PersistentDataManager::GetLowProbability(int eventThemeId) {
    const auto& list = Data().LowProbabilityList;
    if (!list) return 100;
    const int* chance = list->Get(eventThemeId);
    return chance ? *chance : 100;
}

void PersistentDataManager::AddPKThemeID() {
    PersistentDataJson& d = Data();
    if (!d.gameStatistical) d.gameStatistical = std::make_shared<GameStatistical>();
    const auto& themes = GlobalExcelData::themeData;
    if (!themes || themes->items.empty()) return;
    const auto& rows = themes->items;
    // Steps to the next row in table order, since ids need not be consecutive. With ids 3, 7, 9, a
    // current 7 becomes 9 and 9 wraps to 3. An id not in the table leaves p at 0 and counts as the
    // first row, so the result is 7.
    size_t p = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == d.gameStatistical->pkThemeID) {
            p = i;
            break;
        }
    d.gameStatistical->pkThemeID = p + 1 < rows.size() ? rows[p + 1].id : rows.front().id;
}

// Null means no list, an index out of range or an empty slot. Otherwise the caller shares the look
// with the record, so changing it changes what Save writes.
std::shared_ptr<DressRoleData> PersistentDataManager::GetDressRoleData(int index) {
    const auto& looks = Data().dressRoleDataArray;
    if (!looks || index < 0 || static_cast<size_t>(index) >= looks->size()) return nullptr;
    return (*looks)[static_cast<size_t>(index)];
}

void PersistentDataManager::AddDressRoleData(int index, std::shared_ptr<DressRoleData> look) {
    PersistentDataJson& d = Data();
    if (!d.dressRoleDataArray)
        d.dressRoleDataArray = std::make_shared<PersistentDataJson::LookList>();
    auto& looks = *d.dressRoleDataArray;
    // Slots may be replaced or added at the end, but not leave a gap: with three slots, 0 to 2
    // replace, 3 appends and 4 is refused.
    if (index < 0 || static_cast<size_t>(index) > looks.size()) {
        eng::Log::Error("[PersistentData] AddDressRoleData: look slot " + std::to_string(index) +
                        " is past the " + std::to_string(looks.size()) + " slots");
        return;
    }
    // The added element only makes room; the line after it puts the given look there, and a null
    // look leaves the slot empty.
    if (static_cast<size_t>(index) == looks.size())
        looks.push_back(std::make_shared<DressRoleData>());
    looks[static_cast<size_t>(index)] = std::move(look);
}

// Returns whether the name was shortened. The limit counts decoded characters, not bytes, and pos
// moves past whole characters, so the cut can't split a multibyte one. For 21 characters of three
// bytes each, pos stops at 60 of 63 and the name is cut there; with exactly 20, pos reaches the
// end and nothing changes.
bool PersistentDataManager::CutPlayerName(std::string& name) {
    size_t pos = 0;
    for (int n = 0; n < PersistentDataJson::kMaxPlayerNameChars && pos < name.size(); ++n) {
        char32_t ignored = 0;
        eng::unicode::DecodeUtf8(name, pos, ignored);
    }
    if (pos >= name.size()) return false;
    name.resize(pos);
    return true;
}

// Positive when stampA falls on the later day. The times of day are dropped before subtracting, so
// 23:00 and 01:00 the next morning differ by a whole day.
int PersistentDataManager::GetDaysDifferenceByDay(int32_t stampA, int32_t stampB) {
    eng::DateTime a = TimeTool::LocalTimeStampToDateTime(stampA).Date();
    eng::DateTime b = TimeTool::LocalTimeStampToDateTime(stampB).Date();
    return (a - b).Days();
}

// Gives -1, 0 or 1 for an earlier, equal or later day of stampA; two stamps hours apart on one
// date are equal.
int PersistentDataManager::CompareDatesByDay(int32_t stampA, int32_t stampB) {
    eng::DateTime a = TimeTool::LocalTimeStampToDateTime(stampA).Date();
    eng::DateTime b = TimeTool::LocalTimeStampToDateTime(stampB).Date();
    return a < b ? -1 : (a == b ? 0 : 1);
}
