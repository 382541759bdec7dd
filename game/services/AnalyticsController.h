#pragma once
// The one place where the game names its analytics events. Every event and user property
// leaves through the publisher bridge (PellixController), which adds the day counters
// and writes the parameters in the order they are added here. Also counts play time per
// kind of screen (GameTimeType) and reports it when the app loses focus.
// Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/ServiceJson.h"

enum class RewardAdEventType {
    展示按钮 = 0,  // "video_show"
    点击按钮 = 1,  // "video_click"
    无广告 = 2,    // "video_noAds"
    播放广告 = 3,  // "video_play"
    成功领奖 = 4,  // "video_success"
    关闭广告 = 5,  // "video_fail"
};

enum class InsertAdEventType {
    检查插屏是否可播 = 0,  // "insert_all"
    需要播放插屏 = 1,      // "insert_select"
    无广告 = 2,            // "insert_nonet"
    播放广告 = 3,          // "insert_show"
};

// What the item and tutorial events read from the game's data: the currencies, the gift
// stock and the tutorial mark of the save record, and three table columns. The save
// record's manager installs the source (AnalyticsController::SetGameData); until then these
// events wait and go out, in order, when it is installed.
class AnalyticsGameData {
public:
    virtual ~AnalyticsGameData() = default;
    virtual int64_t DiamondBalance() = 0;
    virtual int64_t TrophyBalance() = 0;
    virtual int GiftStock(int giftIndex) = 0;    // PersistentDataJson.giftList
    virtual int GuideEventID() = 0;              // GameStatistical.GuideEventID
    virtual void SetGuideEventID(int step) = 0;  // changed in the record, not saved
    virtual int DressSlotID(int itemId) = 0;
    virtual int DressUnlockType(int itemId) = 0;
    virtual std::optional<int> StickerType(int stickerId) = 0;  // none without a row
};

// Key-value pairs in turn, for Event(name, EventArgs{...}).
struct EventArgs : std::vector<nlohmann::ordered_json> {
    using std::vector<nlohmann::ordered_json>::vector;
};

class AnalyticsController {
public:
    // Play-time slots: 0 home, 1 dressup, 2 PK, 3 live, 4 ranking, 5 moment.
    static constexpr int kSlotCount = 6;
    static inline int GameTimeType = 0;
    static inline std::array<int, kSlotCount> GameTime{};
    static inline int NowADAllCount = 0;
    static inline int NowSpendDiamond = 0;
    static constexpr const char* kGameFoulKey = "OnlineParams_game_foul";
    static constexpr const char* kGameStuckKey = "OnlineParams_game_stuck";
    static const char* SlotName(int slot);

    static void SetGameData(std::shared_ptr<AnalyticsGameData> data);
    static AnalyticsGameData* GameData();
    // Events waiting for the game's data; past this many, one more is logged and dropped.
    static constexpr size_t kMaxWaiting = 1000;
    static size_t waitingCount() { return waiting_.size(); }

    // Generic entries.
    static void Event(const std::string& eventId, const std::string& key,
                      const nlohmann::ordered_json& value);
    // Keys and values in turn (each key turned to text); an odd count is an error.
    static void Event(const std::string& eventId, const EventArgs& args);
    static void Event(const std::string& eventId, const EventParams& params);
    static void Event(const std::string& eventId);

    // The vocabulary.
    static void Analyticsitem_get(const std::string& itemName, const std::string& modeName,
                                  int itemId, int amount, int count = 0);
    static void Analyticsitem_use(const std::string& itemName, const std::string& modeName,
                                  int itemId, int amount);
    static void Analyticselement_use(const std::string& elementName);
    // The post record as its JSON text (field names as keys) and the post's tag path.
    static void Analyticselement_result(const std::string& postJson, const std::string& tagPath,
                                        int likeScore);
    static void AnalyticsActivity_start(int guideStep);
    static void AnalyticsOOTD_start(const std::string& stage);
    static void Analyticsactivity_enter(const std::string& skin);
    static void Analyticsactivity_unlock(const std::string& collection);
    static void Analyticsactivity_reward(const std::string& param1, const std::string& param2,
                                         int stepOld);
    static void Analyticsui_open(const std::string& screenName, int level);
    static void Analyticspopup_show(const std::string& popupName);
    static void Analyticsgame_start(const std::string& gameName, int level, int count, int star);
    static void Analyticsgame_complete(const std::string& gameName, int level, int progress,
                                       const std::string& outfit, int extra, int score);
    static void Analyticsgame_fail(const std::string& gameName, int level, int progress, int extra,
                                   int score, const std::string& outfit);
    static void AnalyticsLoadingEvent(int step);      // "game_foul", once per install
    static void AnalyticsUserPropRefresh(int value);  // "game_stuck", once per install
    static void UploadRewardAdEvent(RewardAdEventType type, const std::string& place,
                                    const std::string& param);
    static void UploadInsertAdEvent(InsertAdEventType type, const std::string& place,
                                    const std::string& param);
    static void UploadLoadingStartEvent(int launchCount, bool lifeFirst, bool dayFirst);
    static void UploadLoadingOverEvent(float seconds);
    static void AnalyticsGameOut();
    static void AddGameTime();

    // User properties.
    static void SetDeviceMemorySizeProperty(int gigabytes);
    static void SetDeviceIsPadProperty(bool tablet);
    static void SetTotalGameTimeProperty(int seconds);
    static void SetCurrentLevelProperty(int level);
    static void SetABTest1GroupProperty(const std::string& group);
    static void SetABTest2GroupProperty(const std::string& group);
    static void SetAttributionSourceProperty(const std::string& source);
    static void SetCurrentlifeProperty(int value);

    static const char* RewardAdEventName(RewardAdEventType type);
    static const char* InsertAdEventName(InsertAdEventType type);

    static void Reset();

private:
    static void OncePerInstall(const char* key, const char* eventId, const char* param, int value);
    static void GameResult(const char* eventId, const std::string& gameName, int level,
                           int progress, const std::string& outfit, int extra, int score);
    // True when the event waits for the game's data (it is sent by SetGameData).
    static bool WaitForData(const char* eventId, std::function<void()> send);
    static inline std::shared_ptr<AnalyticsGameData> data_;
    static inline std::deque<std::function<void()>> waiting_;
};
