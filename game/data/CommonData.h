#pragma once
// What one run of the game needs and keeps nowhere else: the remote switches (pinned on the
// device the first time they are seen, so a player never changes variant), the languages,
// the screens' effect rows, the debug switches, and the home screen's popup queue.
//
// The popup queue files at most one popup per slot (1 to 8; the lowest filled slot opens
// first) and opens them through the popup opener slot (CommonLinks, below).
// Slot 1 the daily bonus reward, 4 the event-theme invitation, 6 the sign-in or task
// popup, 7 the outfit-pack popup; 6 and 7 end the chain until the home screen asks again.
//
// Main thread only.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/nav/NavSlot.h"
#include "game/util/OrderedMap.h"
#include "game/util/SingleTon.h"

struct AsyLoadingEffectExcelItem;
struct EventThemeExcelItem;

class CommonData : public SingleTon<CommonData> {
public:
    // The arguments filed with a popup (C#-style object list), or none.
    using PopupArgs = std::optional<std::vector<std::any>>;

    enum class PopupScreen { RewardPanel, ThemePopUp, SignPanel, TaskPanel, SuitPopup };
    // What ShowPanel asks the screen framework to open.
    struct PopupRequest {
        int slot = 0;
        PopupScreen screen = PopupScreen::RewardPanel;
        std::string path;                                 // the template path filed with the slot
        PopupArgs args;                                   // the arguments filed with the slot
        const EventThemeExcelItem* eventTheme = nullptr;  // the invitation's row (slot 4)
    };

    static constexpr int kFirstSlot = 1;
    static constexpr int kLastSlot = 8;
    static constexpr const char* kThemePopUpPath =
        "Assets/Marquetta/Prefabs/Main/ThemePopUp.prefab";
    static constexpr const char* kSuitPopupPath = "Assets/Marquetta/Prefabs/Main/SuitPopup.prefab";
    static constexpr const char* kThemeABTestKey = "ThemeABTest";
    static constexpr const char* kSuitPopupGuideKey = "SuitPopupGuide";
    static constexpr const char* kLanguageIndexKey = "LanguageIndex";

    // --- fields, in declaration order ---
    OrderedMap<std::string, std::string> languageNameList;  // language name to shown name
    // "AsyLoadingEffect" rows by their scene text, in sheet order.
    OrderedMap<std::string, std::vector<const AsyLoadingEffectExcelItem*>> asyLoadingEffectDataList;
    int LanguageIndex = 0;
    int insertCount = 0;  // interstitials completed in this run
    bool isGreenGM = false;
    bool isHideDressUI = false;
    bool isPKDraw = false;
    std::optional<std::string> ABTestValue;
    std::optional<std::string> ThemeABTest;
    std::optional<std::string> SuitPopupGuide;
    std::optional<std::string> pkRealOpponent;
    std::optional<std::string> pkFirstWin;
    std::optional<std::string> pkNextLevel;
    std::optional<std::string> dressupAD;
    std::optional<std::string> ootdShow;
    std::optional<std::string> PurifiedPack123;
    OrderedMap<int, std::string> popupPathDic;  // slot to template path; "" = empty slot
    OrderedMap<int, PopupArgs> popupArgsDic;
    int entranceIndex = 0;
    bool isContinueShow = false;
    bool suitPopupAllowed = true;
    int suitPopupCounter = 0;

    void Init();

    // Remote parameters through the publisher bridge ("A", "B" and "100" when empty).
    std::string GetOnlineParamsByKey(const std::string& key);
    std::string GetPurifiedPackParamsByKey();
    std::string GetVersionParamsByKey();
    bool CheckVersionUpdate();
    bool IsSecondaryAdTest();
    void UpdateUserPropRefresh();

    // Applies the stored language, or the device's.
    void SetLanId();
    int GetSystemLanguageIndex();
    std::string GetLanguageName(int index);
    void InitAsyLoadingEffectData();

    void AddPanel(int slot, const std::string& path, PopupArgs args);
    void ShowPanel();
    void ClearPanel();
    void AddEntranceIndex();
    void AddSuitPopupIndex();

    // The device's language as the platform numbers it (0 Afrikaans ... 10 English ...
    // 40 ChineseSimplified, 41 ChineseTraditional, 43 Unknown).
    static int SystemLanguageNumber();

private:
    void ShowQueuedPanel(int slot);
    void Open(PopupRequest request);
    std::string PinSwitch(const char* key, const std::string& remote);
};

// Opens the screen of a popup the queue lets through; filled by the executable
// (app/FeatureLinks.cpp). Empty: the queue still runs its rules and opens nothing.
namespace CommonLinks {
extern NavSlot<const CommonData::PopupRequest&> popupOpener;
}  // namespace CommonLinks
