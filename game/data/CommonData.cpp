/*
 * Carries the run-wide state from start-up to the home screen's popups. Init reads each switch
 * from the remote side, lets the device's stored value win over it, and then fills the language
 * names and the effect rows from the tables. SetLanId stands apart and turns a stored index, or
 * else the device's language, into the active language. For popups, AddPanel files a path and
 * arguments under a slot, and ShowPanel takes out the lowest filled slot and hands it to Open as a
 * request. The two Add...Index counters decide when the invitation and the outfit popup get filed.
 */
#include "game/data/CommonData.h"

#include <charconv>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/RankRecords.h"
#include "game/data/SignInDataManager.h"
#include "game/resources/EaseUse.h"
#include "game/services/AnalyticsController.h"
#include "game/services/CurrentBundleVersion.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/time/TimeTool.h"

namespace {

// The order is shared: Init pairs entry i with its own list of fields, and UpdateUserPropRefresh
// compares entry i with a named field. Moving an entry means changing both. Each name serves as
// the remote key and as the preference key.
constexpr const char* kPinnedSwitches[] = {"pkRealOpponent", "pkFirstWin", "pkNextLevel",
                                           "dressupAD", "ootdShow"};

// Takes the whole text or nothing: "12" gives 12, while "", "12a", " 12" and a number too large
// for int give no value.
std::optional<int> Decimal(std::string_view text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The bare read, without a default and without an analytics event. A missing platform looks the
// same as an unanswered key: an empty string.
std::string RawRemote(const std::string& key) {
    PellixPlatformBase* platform = PellixController::Platform();
    return platform ? platform->GetOnlineParamsByKey(key) : std::string();
}

const char* ScreenName(CommonData::PopupScreen screen) {
    switch (screen) {
        case CommonData::PopupScreen::RewardPanel:
            return "RewardPanel";
        case CommonData::PopupScreen::ThemePopUp:
            return "ThemePopUp";
        case CommonData::PopupScreen::SignPanel:
            return "SignPanel";
        case CommonData::PopupScreen::TaskPanel:
            return "TaskPanel";
        case CommonData::PopupScreen::SuitPopup:
            return "SuitPopup";
    }
    return "?";
}

}  // namespace

// ---- remote parameters -----------------------------------------------------

std::string CommonData::GetOnlineParamsByKey(const std::string& key) {
    // Reports 1 for a missing answer and 0 for a received one, before the default hides the
    // difference.
    std::string value = RawRemote(key);
    AnalyticsController::AnalyticsLoadingEvent(value.empty() ? 1 : 0);
    return value.empty() ? "A" : value;
}

std::string CommonData::GetPurifiedPackParamsByKey() {
    std::string value = RawRemote("PurifiedPack123");
    return value.empty() ? "B" : value;
}

std::string CommonData::GetVersionParamsByKey() {
    std::string value = RawRemote("versionUpdate");
    return value.empty() ? "100" : value;
}

bool CommonData::CheckVersionUpdate() {
    // Without an answer the text is "100", so the build's code is compared with 100. A text that
    // is no plain integer, such as "1.2", means no update.
    std::optional<int> remote = Decimal(GetVersionParamsByKey());
    return remote && *remote > CurrentBundleVersion::bunldeVersionCode();
}

bool CommonData::IsSecondaryAdTest() {
    // Not pinned, so the result follows the remote value from call to call. A missing answer
    // arrives here as "A" and counts as not in the test.
    std::string value = GetOnlineParamsByKey("max_ad_test");
    eng::Log::Info("maxtest: " + value);
    return value != "A";
}

void CommonData::UpdateUserPropRefresh() {
    std::string raw[5];
    // Reads through RawRemote, because GetOnlineParamsByKey would turn a missing answer into "A"
    // and report a second loading event for each key.
    if (PellixController::Platform())
        for (int i = 0; i < 5; ++i) raw[i] = RawRemote(kPinnedSwitches[i]);
    // The first three answers are required. An empty dressupAD or ootdShow still goes on to the
    // comparison, where it differs from a pinned "A" and makes the report 1.
    if (raw[0].empty() || raw[1].empty() || raw[2].empty()) return;
    bool same = pkRealOpponent == raw[0] && pkFirstWin == raw[1] && pkNextLevel == raw[2] &&
                dressupAD == raw[3] && ootdShow == raw[4];
    AnalyticsController::AnalyticsUserPropRefresh(same ? 0 : 1);
}

// ---- start-up --------------------------------------------------------------

std::string CommonData::PinSwitch(const char* key, const std::string& remote) {
    // An empty preference means not pinned yet. The caller's default is pinned like a real answer:
    // if the first launch gets none, "A" is stored and a later "B" is ignored.
    std::string stored = EaseUse::GetPrefsData(key, "");
    if (!stored.empty()) return stored;
    EaseUse::SetPrefsData(key, remote);
    return remote;
}

void CommonData::Init() {
    ThemeABTest = EaseUse::GetPrefsData(kThemeABTestKey, "");
    std::optional<std::string>* fields[] = {&pkRealOpponent, &pkFirstWin, &pkNextLevel, &dressupAD,
                                            &ootdShow};
    for (int i = 0; i < 5; ++i) {
        // Asked even when pinned: the remote read is also what reports a missing answer.
        std::string remote = GetOnlineParamsByKey(kPinnedSwitches[i]);
        *fields[i] = PinSwitch(kPinnedSwitches[i], remote);
    }
    PurifiedPack123 = PinSwitch("PurifiedPack123", GetPurifiedPackParamsByKey());
    SuitPopupGuide = EaseUse::GetPrefsData(kSuitPopupGuideKey, "0");
    // Comes after the loop, which would overwrite ootdShow, and before UpdateUserPropRefresh,
    // which therefore compares the overridden "A" with the remote value.
    if (PurifiedPack123 == "A") {
        ootdShow = "A";  // for the run only; its pin keeps its value
        ABTestValue = "A";
    }
    UpdateUserPropRefresh();
    if (const auto& languages = GlobalExcelData::DeflanData)
        for (const default_languageExcelItem& row : languages->items)
            languageNameList.try_emplace(row.jsonName, row.showName);
    InitAsyLoadingEffectData();
}

// ---- languages -------------------------------------------------------------

int CommonData::SystemLanguageNumber() {
    eng::World* world = eng::World::Current();
    eng::SystemLanguage lang = world ? world->app().systemLanguage : eng::SystemLanguage::Unknown;
    return static_cast<int>(lang);  // the platform's own number
}

int CommonData::GetSystemLanguageIndex() {
    const auto& table = GlobalExcelData::DeflanData;
    // Table ids start one above the platform's numbers: English, 10, is row 11. A number without a
    // row falls back to row 1.
    int id = SystemLanguageNumber() + 1;
    if (!table || !table->Getdefault_languageExcelItem(id)) id = 1;
    const default_languageExcelItem* row =
        table ? table->Getdefault_languageExcelItem(id) : nullptr;
    if (!row) return 1;
    int index = eng::Localization::LanguageIndexOf(row->jsonName);
    // Index 1 is also the answer when there is no row or the package lacks the row's language.
    // SetLanId checks it against the list's size.
    return index >= 0 ? index : 1;
}

void CommonData::SetLanId() {
    const int fallback = GetSystemLanguageIndex();
    const auto& languages = eng::Localization::GetAllLanguages();
    LanguageIndex = fallback;
    std::string stored = EaseUse::GetPrefsData(kLanguageIndexKey, "");
    if (!stored.empty()) {
        std::optional<int> index = Decimal(stored);
        // A stored choice the package no longer has falls back to the device's language.
        if (index && *index >= 0 && static_cast<size_t>(*index) < languages.size())
            LanguageIndex = *index;
        else
            eng::Log::Warning("[CommonData] stored language \"" + stored +
                              "\" is not in the language list; using the device's");
    }
    // Still reachable through the fallback: with one language in the list, fallback 1 is already
    // past the end.
    if (LanguageIndex < 0 || static_cast<size_t>(LanguageIndex) >= languages.size()) {
        eng::Log::Warning(eng::Format("[CommonData] no language {0} among {1}; language unchanged",
                                      LanguageIndex, languages.size()));
        return;
    }
    // A copy, so the name stays valid whatever the call below does to the language list.
    const std::string name = languages[static_cast<size_t>(LanguageIndex)];
    eng::Localization::SetLanguageAndCode(name, name);
}

std::string CommonData::GetLanguageName(int index) {
    const auto& languages = eng::Localization::GetAllLanguages();
    if (index < 0 || static_cast<size_t>(index) >= languages.size()) return {};
    const std::string& name = languages[static_cast<size_t>(index)];
    const std::string* shown = languageNameList.Get(name);
    return shown ? *shown : name;
}

void CommonData::InitAsyLoadingEffectData() {
    // Cleared first so that a second call does not list each row twice. The lists hold pointers
    // into the table's items, so they must be rebuilt if the table is replaced.
    asyLoadingEffectDataList.clear();
    const auto& table = GlobalExcelData::asyLoadingEffectData;
    if (!table || table->items.empty()) return;
    for (const AsyLoadingEffectExcelItem& row : table->items)
        asyLoadingEffectDataList[row.scene].push_back(&row);
}

// ---- popup queue -----------------------------------------------------------

void CommonData::AddPanel(int slot, const std::string& path, PopupArgs args) {
    // The first call after start or ClearPanel creates all the slots as empty, even if the popup
    // itself is then refused. Filing into a filled slot replaces what was there.
    if (popupPathDic.empty())
        for (int s = kFirstSlot; s <= kLastSlot; ++s) {
            popupPathDic.insert_or_assign(s, std::string());
            popupArgsDic.insert_or_assign(s, std::nullopt);
        }
    if (slot < kFirstSlot || slot > kLastSlot) return;
    // Refused popups leave the slot as it was, so an earlier entry in it stays queued.
    if (slot == 1 && PersistentDataManager::Instance()->Data().isRewardVip) return;
    if (slot == 6) {
        SignInDataManager* signIn = SignInDataManager::Instance();
        if (signIn->IsCycleEnded() || signIn->IsAllTasksClaimed()) return;
    }
    popupPathDic.insert_or_assign(slot, path);
    popupArgsDic.insert_or_assign(slot, std::move(args));
}

void CommonData::ShowPanel() {
    if (popupPathDic.empty() || !isContinueShow) return;
    // One call takes out one popup. If slots 4 and 7 are filled, this call handles 4 and the next
    // one 7, even when 4 ends up opening nothing.
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const std::string* path = popupPathDic.Get(slot);
        if (path && !path->empty()) {
            ShowQueuedPanel(slot);
            return;
        }
    }
}

void CommonData::ShowQueuedPanel(int slot) {
    PopupRequest request;
    request.slot = slot;
    // The slot is emptied before anything opens, so the same popup is not found again by the next
    // ShowPanel. The explicit clear and reset are needed: a moved-from string has unspecified
    // content, and a moved-from optional still holds a value.
    if (std::string* path = popupPathDic.Get(slot)) {
        request.path = std::move(*path);
        path->clear();
    }
    if (PopupArgs* args = popupArgsDic.Get(slot)) {
        request.args = std::move(*args);
        args->reset();
    }
    switch (slot) {
        case 1:
            request.screen = PopupScreen::RewardPanel;
            Open(std::move(request));
            return;
        case 4: {
            // Restarts the count in AddEntranceIndex, also when no invitation opens below, so two
            // more entrances file the next one.
            entranceIndex = 0;
            // The ranking manager's board map is the record's. A board past its end waits
            // there to be paid; inviting to it would open an event that is over.
            std::vector<int> ids = RankRecords::RunningBoardIds(
                PersistentDataManager::Instance()->Data(), TimeTool::GetCurrentLocalTimeStamp());
            if (ids.empty()) return;
            eng::World* world = eng::World::Current();
            // Without a world there is no random source, and the first running board is taken.
            int pick = world ? world->random().Range(0, static_cast<int>(ids.size())) : 0;
            const auto& themes = GlobalExcelData::eventThemeData;
            const EventThemeExcelItem* row =
                themes ? themes->GetEventThemeExcelItem(ids[static_cast<size_t>(pick)]) : nullptr;
            if (!row) return;
            request.screen = PopupScreen::ThemePopUp;
            request.eventTheme = row;
            Open(std::move(request));
            return;
        }
        case 6:
            // Asked again here because the cycle may have ended since AddPanel accepted the popup.
            request.screen = SignInDataManager::Instance()->IsCycleEnded() ? PopupScreen::TaskPanel
                                                                           : PopupScreen::SignPanel;
            Open(std::move(request));
            isContinueShow = false;
            return;
        case 7:
            request.screen = PopupScreen::SuitPopup;
            Open(std::move(request));
            isContinueShow = false;
            return;
        default:
            return;
    }
}

namespace CommonLinks {
NavSlot<const CommonData::PopupRequest&> popupOpener{"Common.popupOpener"};
}  // namespace CommonLinks

void CommonData::Open(PopupRequest request) {
    if (!CommonLinks::popupOpener.Installed())
        eng::Log::Info(eng::Format("[CommonData] slot {0} ({1}) not shown", request.slot,
                                   ScreenName(request.screen)));
    CommonLinks::popupOpener(request);
}

void CommonData::ClearPanel() {
    popupPathDic.clear();
    popupArgsDic.clear();
}

void CommonData::AddEntranceIndex() {
    ++entranceIndex;
    // Equality, not a minimum: the second entrance files the invitation, and the third and later
    // ones do not file it again until slot 4 has been taken out and the count is back at 0.
    if (entranceIndex == 2) AddPanel(4, kThemePopUpPath, std::nullopt);
}

void CommonData::AddSuitPopupIndex() {
    if (!suitPopupAllowed || !GuideManager::Instance()->isGuideEnd()) return;
    // The first time on a device files the popup at once and stores "1". After that the run's own
    // counter decides: calls 1 and 2 return, call 3 files, and the next is due at 6.
    if (SuitPopupGuide == "0") {
        SuitPopupGuide = "1";
        EaseUse::SetPrefsData(kSuitPopupGuideKey, "1");
    } else {
        ++suitPopupCounter;
        if (suitPopupCounter % 3 != 0) return;
    }
    AddPanel(7, kSuitPopupPath, std::nullopt);
    // Blocks further calls at the top of this method, so the counter stands still until the flag
    // is set again.
    suitPopupAllowed = false;
}
