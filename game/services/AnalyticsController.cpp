/*
 * Turns calls from the game into named analytics events and user properties, building each
 * parameter list in order and handing it to PellixController. The item events and the guide step
 * read the game's record, so until SetGameData installs a source they queue themselves as closures
 * and run again from the start once it is there. Other events go out at once. The play-time slots,
 * the advert count and the diamond count are shared statics that grow between reports;
 * AnalyticsGameOut and GameResult send them and then set them to zero.
 */
#include "game/services/AnalyticsController.h"

#include <cmath>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/services/PellixController.h"

namespace {
// The comma expression runs Register during static initialisation and leaves true in the constant,
// so Reset is on the list without any call from the game.
const bool kRegistered = (eng::StaticReset::Register(&AnalyticsController::Reset), true);

using ojson = nlohmann::ordered_json;

// A string key is taken bare, because writing it as JSON would put quotes around the name. A key
// of another type becomes its written form, so the number 7 gives the key 7 as text.
std::string KeyText(const ojson& key) {
    return key.is_string() ? key.get<std::string>() : ServiceJson::Write(key);
}

}  // namespace

// A true result means the caller must return at once, as data_ is null and the event has been
// queued or dropped. Callers pass a closure that calls the same method again with copied
// arguments; on that second run data_ is set, the result is false and the event is built.
bool AnalyticsController::WaitForData(const char* eventId, std::function<void()> send) {
    if (data_) return false;
    // Sent in order once the game's data is there; a start that never gets it is a fault
    // of the boot, and the queue stays bounded.
    if (waiting_.size() >= kMaxWaiting) {
        // A full queue keeps its older entries and drops the new event. The result is still true,
        // since a false one would send the caller on to use the null data_.
        eng::Log::Error(std::string("[BuriedPoint] ") + eventId + ": 没有游戏数据");
        return true;
    }
    waiting_.push_back(std::move(send));
    return true;
}

// Puts the shared state back to its start values. Queued events are discarded unsent, and the
// game's data must be installed again before item events can go out.
void AnalyticsController::Reset() {
    (void)kRegistered;
    GameTimeType = 0;
    GameTime.fill(0);
    NowADAllCount = 0;
    NowSpendDiamond = 0;
    data_.reset();
    waiting_.clear();
}

// The order of the names must match the slot numbers used in GameTimeType and GameTime. A slot
// outside 0 to 5 gives an empty text, not null, so the result can be put into a string.
const char* AnalyticsController::SlotName(int slot) {
    static const char* names[kSlotCount] = {"home", "dressup", "PK", "live", "ranking", "moment"};
    return slot >= 0 && slot < kSlotCount ? names[slot] : "";
}

// data_ is set before the replay because each queued closure passes through WaitForData again and
// would go back into the queue if it were still null. Installing null keeps the queue as it is and
// makes later item events wait.
void AnalyticsController::SetGameData(std::shared_ptr<AnalyticsGameData> data) {
    data_ = std::move(data);
    if (!data_) return;
    std::deque<std::function<void()>> waiting;
    // The swap empties the member first, so a closure that changes the queue during the replay
    // doesn't disturb the deque being walked.
    waiting.swap(waiting_);
    for (auto& send : waiting) send();
}

// The pointer is borrowed: it is null until a source is installed, and the controller's share in
// the object ends with the next SetGameData or Reset.
AnalyticsGameData* AnalyticsController::GameData() {
    return data_.get();
}

// ---- generic entries -------------------------------------------------------

void AnalyticsController::Event(const std::string& eventId, const std::string& key,
                                const ojson& value) {
    PellixController::OnNewEvent(eventId, key, value);
}

void AnalyticsController::Event(const std::string& eventId, const EventArgs& args) {
    // An odd count leaves a key without a value, so the whole event is dropped, not just the last
    // entry.
    if (args.size() % 2 != 0) {
        eng::Log::Error(
            "[BuriedPoint] Event( string eventID, params object[] args ) Error: args length % 2 != "
            "0");
        return;
    }
    EventParams params = EventParams::object();
    // The arguments "a", 1, "b", 2 give a = 1 and b = 2. A repeated key keeps its first position
    // but takes the later value.
    for (size_t i = 0; i < args.size(); i += 2) params[KeyText(args[i])] = args[i + 1];
    PellixController::OnNewEvent(eventId, params);
}

void AnalyticsController::Event(const std::string& eventId, const EventParams& params) {
    // The caller's object is const, so the bridge gets its own copy and the caller can use the
    // same parameters again.
    EventParams copy = params;
    PellixController::OnNewEvent(eventId, copy);
}

void AnalyticsController::Event(const std::string& eventId) {
    PellixController::OnNewEvent(eventId);
}

// ---- vocabulary ------------------------------------------------------------

void AnalyticsController::Analyticsitem_get(const std::string& itemName,
                                            const std::string& modeName, int itemId, int amount,
                                            int /*count: always derived*/) {
    // The closure copies the strings, as the caller's references may be gone by the replay.
    // Balances and stock are read when the event is built, so a queued event reports the values at
    // replay time, not those at the first call.
    if (WaitForData("item_get", [=] { Analyticsitem_get(itemName, modeName, itemId, amount, 0); }))
        return;
    AnalyticsGameData* data = data_.get();
    // A count of 1 stays for dressup and sticker, which have no balance to read. Type 4 stays for
    // a name that matches no branch; such an item is taken as a gift and itemId is its index in
    // the gift stock.
    int64_t itemCount = 1;
    int itemType1 = 4;
    if (itemName == "gem") {
        itemCount = data->DiamondBalance();
        itemType1 = 1;
    } else if (itemName == "trophy") {
        itemCount = data->TrophyBalance();
        itemType1 = 2;
    } else if (itemName == "dressup") {
        itemType1 = data->DressSlotID(itemId);
    } else if (itemName == "sticker") {
        // A sticker without a table row is reported with type 0.
        itemType1 = data->StickerType(itemId).value_or(0);
    } else {
        itemCount = data->GiftStock(itemId);
    }
    EventParams p = EventParams::object();
    p["item_name"] = itemName;
    p["mode_name"] = modeName;
    p["item_id"] = itemId;
    p["item_number"] = amount;
    p["item_count"] = itemCount;
    p["item_type1"] = itemType1;
    PellixController::OnNewEvent("item_get", p);
}

void AnalyticsController::Analyticsitem_use(const std::string& itemName,
                                            const std::string& modeName, int itemId, int amount) {
    if (WaitForData("item_use", [=] { Analyticsitem_use(itemName, modeName, itemId, amount); }))
        return;
    AnalyticsGameData* data = data_.get();
    // These values stay for names without a branch below, so a gift goes out with item_type1 4 and
    // item_type2 2.
    int itemType1 = 4;
    int itemType2 = 2;
    if (itemName == "gem") {
        itemType1 = 1;
        // Using 0 gems is reported as type 0, and any other amount as type 2.
        itemType2 = amount != 0 ? 2 : 0;
    } else if (itemName == "trophy") {
        itemType1 = 2;
        itemType2 = 3;
    } else if (itemName == "dressup") {
        itemType1 = data->DressSlotID(itemId);
        int unlock = data->DressUnlockType(itemId);
        // The condition covers both comparisons. Unlock type 2 with amount 1 gives 1, unlock type
        // 2 with amount 5 stays 2, and unlock type 3 with amount 1 stays 3.
        itemType2 = amount == 1 && unlock == 2 ? 1 : unlock;
    } else if (itemName == "sticker") {
        itemType1 = data->StickerType(itemId).value_or(0);
        itemType2 = 1;
    }
    EventParams p = EventParams::object();
    p["item_name"] = itemName;
    p["mode_name"] = modeName;
    p["item_id"] = itemId;
    p["item_number"] = amount;
    p["item_type2"] = itemType2;
    p["item_type1"] = itemType1;
    PellixController::OnNewEvent("item_use", p);
}

void AnalyticsController::Analyticselement_use(const std::string& elementName) {
    PellixController::OnNewEvent("element_use", "element_name", elementName);
}

void AnalyticsController::Analyticselement_result(const std::string& postJson,
                                                  const std::string& tagPath, int likeScore) {
    EventParams p = EventParams::object();
    p["element_event"] = postJson;
    p["element_type"] = tagPath;
    p["user_level"] = likeScore;
    PellixController::OnNewEvent("element_result", p);
}

void AnalyticsController::AnalyticsActivity_start(int guideStep) {
    if (WaitForData("activity_start", [=] { AnalyticsActivity_start(guideStep); })) return;
    AnalyticsGameData* data = data_.get();
    // The mark only rises, so each step is reported at most once against the same record. With the
    // mark at 5, steps 3 and 5 are ignored and step 8 is sent; steps 6 and 7 are then ignored too.
    if (data->GuideEventID() >= guideStep) return;
    data->SetGuideEventID(guideStep);
    EventParams p = EventParams::object();
    p["activity_name"] = "guide";
    // The step is sent as text, so step 8 goes out as a string and not as a number.
    p["activity_param3"] = std::to_string(guideStep);
    PellixController::OnNewEvent("activity_start", p);
}

// Shares the activity_start event with the guide but neither reads nor moves the guide mark, so
// repeats are sent.
void AnalyticsController::AnalyticsOOTD_start(const std::string& stage) {
    PellixController::OnNewEvent("activity_start", "activity_param4", stage);
}

void AnalyticsController::Analyticsactivity_enter(const std::string& skin) {
    PellixController::OnNewEvent("activity_enter", "mode_level_skin", skin);
}

void AnalyticsController::Analyticsactivity_unlock(const std::string& collection) {
    PellixController::OnNewEvent("activity_unlock", "activity_mode1", collection);
}

void AnalyticsController::Analyticsactivity_reward(const std::string& param1,
                                                   const std::string& param2, int stepOld) {
    EventParams p = EventParams::object();
    p["activity_param1"] = param1;
    p["activity_param2"] = param2;
    p["activity_step_old"] = stepOld;
    PellixController::OnNewEvent("activity_reward", p);
}

void AnalyticsController::Analyticsui_open(const std::string& screenName, int level) {
    EventParams p = EventParams::object();
    p["game_name"] = screenName;
    p["mode_level"] = level;
    PellixController::OnNewEvent("ui_open", p);
}

void AnalyticsController::Analyticspopup_show(const std::string& popupName) {
    PellixController::OnNewEvent("popup_show", "type", popupName);
}

void AnalyticsController::Analyticsgame_start(const std::string& gameName, int level, int count,
                                              int star) {
    EventParams p = EventParams::object();
    p["game_name"] = gameName;
    p["mode_level"] = level;
    p["mode_maxscore"] = count;
    p["mode_level_maxstar"] = star;
    PellixController::OnNewEvent("game_start", p);
}

// Common end of a won or lost game. The advert and diamond counters cover the time since the
// previous result, as Analyticsgame_start doesn't clear them.
void AnalyticsController::GameResult(const char* eventId, const std::string& gameName, int level,
                                     int progress, const std::string& outfit, int extra,
                                     int score) {
    EventParams p = EventParams::object();
    p["game_name"] = gameName;
    p["mode_level"] = level;
    p["mode_level_progress"] = progress;
    p["model_level_param1"] = NowADAllCount;
    p["model_level_param2"] = NowSpendDiamond;
    p["model_level_param3"] = extra;
    p["mode_level_score"] = score;
    p["mode_level_skin"] = outfit;
    PellixController::OnNewEvent(eventId, p);
    // Cleared only after the values are in the event: with 2 adverts counted, this result carries
    // 2 and the next one starts from 0.
    NowADAllCount = 0;
    NowSpendDiamond = 0;
}

void AnalyticsController::Analyticsgame_complete(const std::string& gameName, int level,
                                                 int progress, const std::string& outfit, int extra,
                                                 int score) {
    GameResult("game_complete", gameName, level, progress, outfit, extra, score);
}

// Here outfit comes last, while Analyticsgame_complete takes it after progress. The call below
// puts the arguments into GameResult's order; extra and score are both int, so the compiler won't
// notice if they are swapped.
void AnalyticsController::Analyticsgame_fail(const std::string& gameName, int level, int progress,
                                             int extra, int score, const std::string& outfit) {
    GameResult("game_fail", gameName, level, progress, outfit, extra, score);
}

// The stored preference is the only guard, so just the first value is sent: calls with 3 and then
// 5 report 3.
void AnalyticsController::OncePerInstall(const char* key, const char* eventId, const char* param,
                                         int value) {
    eng::World* w = eng::World::Current();
    // Without a world nothing is marked, so a later call can still send the event.
    if (!w) return;
    if (w->prefs().GetInt(key, 0) == 1) return;
    w->prefs().SetInt(key, 1);
    PellixController::OnNewEvent(eventId, param, value);
}

void AnalyticsController::AnalyticsLoadingEvent(int step) {
    OncePerInstall(kGameFoulKey, "game_foul", "activity_step_old3", step);
}

void AnalyticsController::AnalyticsUserPropRefresh(int value) {
    OncePerInstall(kGameStuckKey, "game_stuck", "develop_progress", value);
}

const char* AnalyticsController::RewardAdEventName(RewardAdEventType type) {
    switch (type) {
        case RewardAdEventType::展示按钮:
            return "video_show";
        case RewardAdEventType::点击按钮:
            return "video_click";
        case RewardAdEventType::无广告:
            return "video_noAds";
        case RewardAdEventType::播放广告:
            return "video_play";
        case RewardAdEventType::成功领奖:
            return "video_success";
        case RewardAdEventType::关闭广告:
            return "video_fail";
    }
    // Reached only by a number cast to the enum that matches no enumerator; the event name is then
    // empty.
    return "";
}

const char* AnalyticsController::InsertAdEventName(InsertAdEventType type) {
    switch (type) {
        case InsertAdEventType::检查插屏是否可播:
            return "insert_all";
        case InsertAdEventType::需要播放插屏:
            return "insert_select";
        case InsertAdEventType::无广告:
            return "insert_nonet";
        case InsertAdEventType::播放广告:
            return "insert_show";
    }
    return "";
}

void AnalyticsController::UploadRewardAdEvent(RewardAdEventType type, const std::string& place,
                                              const std::string& param) {
    EventParams p = EventParams::object();
    p["video_name"] = place;
    // An advert at doublewin is sent with mode_level 0, and one at any other place with 1.
    p["mode_level"] = place == "doublewin" ? 0 : 1;
    p["game_name"] = param;
    PellixController::OnNewEvent(RewardAdEventName(type), p);
}

void AnalyticsController::UploadInsertAdEvent(InsertAdEventType type, const std::string& place,
                                              const std::string& param) {
    EventParams p = EventParams::object();
    p["video_name"] = place;
    // Both comparisons belong to the condition: level_complete and next_level give 0, other places
    // give 1.
    p["mode_level"] = place == "level_complete" || place == "next_level" ? 0 : 1;
    p["game_name"] = param;
    PellixController::OnNewEvent(InsertAdEventName(type), p);
}

void AnalyticsController::UploadLoadingStartEvent(int launchCount, bool lifeFirst, bool dayFirst) {
    EventParams p = EventParams::object();
    p["count"] = launchCount;
    p["life_first"] = lifeFirst;
    p["day_first"] = dayFirst;
    PellixController::OnNewEvent("app_open", p);
}

// A start of 2.5 seconds is sent as 2 and one of 3.5 as 4. The cast makes the parameter an integer
// in the JSON, not a decimal.
void AnalyticsController::UploadLoadingOverEvent(float seconds) {
    EventParams p = EventParams::object();
    // Nearest whole second, halves to even (the default rounding mode).
    p["_duration"] = static_cast<int64_t>(std::nearbyint(seconds));
    p["type"] = 0;
    PellixController::OnNewEvent("app_home", p);
}

// Sends one event for each of the six slots, including those with a duration of 0.
void AnalyticsController::AnalyticsGameOut() {
    eng::Log::Info("进入后台,存档！！！");
    for (int slot = 0; slot < kSlotCount; ++slot) {
        EventParams p = EventParams::object();
        p["game_name"] = SlotName(slot);
        p["_duration"] = GameTime[slot];
        PellixController::OnNewEvent("gaming", p);
    }
    // Clearing after the loop makes the next report cover only the time since this one.
    GameTime.fill(0);
}

// Adds one to the slot of the current screen, so the unit of GameTime is the interval at which
// this is called. GameTimeType is public and can hold any int; the check keeps a value such as -1
// or 6 from writing outside the array.
void AnalyticsController::AddGameTime() {
    if (GameTimeType < 0 || GameTimeType >= kSlotCount) {
        eng::Log::Warning("[BuriedPoint] GameTimeType out of range: " +
                          std::to_string(GameTimeType));
        return;
    }
    ++GameTime[GameTimeType];
}

// ---- user properties -------------------------------------------------------

void AnalyticsController::SetDeviceMemorySizeProperty(int gigabytes) {
    // User properties don't pass through WaitForData, so they can be set before the game's data is
    // installed.
    PellixController::FlushCurrentUserInfo("_memory_size", gigabytes);
}

void AnalyticsController::SetDeviceIsPadProperty(bool tablet) {
    PellixController::FlushCurrentUserInfo("is_system_rooted", tablet ? 1 : 0);
}

void AnalyticsController::SetTotalGameTimeProperty(int seconds) {
    PellixController::FlushCurrentUserInfo("_active_duration", seconds);
}

void AnalyticsController::SetCurrentLevelProperty(int level) {
    PellixController::FlushCurrentUserInfo("_current_level", level);
}

void AnalyticsController::SetABTest1GroupProperty(const std::string& group) {
    PellixController::FlushCurrentUserInfo("_chnl_ab", group);
}

void AnalyticsController::SetABTest2GroupProperty(const std::string& group) {
    PellixController::FlushCurrentUserInfo("attribution_campaign", group);
}

void AnalyticsController::SetAttributionSourceProperty(const std::string& source) {
    PellixController::FlushCurrentUserInfo("attribution_source", source);
}

void AnalyticsController::SetCurrentlifeProperty(int /*value*/) {}
