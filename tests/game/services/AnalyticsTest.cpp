/*
 * Drives the static AnalyticsController against a fake set of game data and checks the events it
 * hands to the recording publisher bridge, compared as exact JSON text. The fixture installs the
 * data and starts PellixController first; a test then makes controller calls and reads back what
 * was recorded. The controller keeps its state in statics (advert and spending counters, play-time
 * slots, the queue of waiting events), so several tests call twice to show whether that state was
 * cleared. The last test takes the data away to follow events into the queue and out again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/services/AnalyticsController.h"
#include "game/services/PellixController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ServicesFixture.h"

namespace {

using servicestest::WithDays;

// The game's data as the events read it.
class FakeGameData final : public AnalyticsGameData {
public:
    // These balances show where item_count comes from: the gem case passes 999 as its count, yet
    // the event must carry 120, while the trophy case passes none and gets 7.
    int64_t diamonds = 120, trophies = 7;
    std::map<int, int> gifts{{2, 9}};
    int guide = 0;
    // Piece 100123 sits in slot 5 with unlock type 2, piece 100200 in slot 7 with unlock type 3.
    // The slot comes back as item_type1, and the unlock type helps to choose item_type2 when a
    // piece is used.
    std::map<int, std::pair<int, int>> pieces{{100123, {5, 2}}, {100200, {7, 3}}};  // slot, unlock
    std::map<int, int> stickers{{3001, 2}};

    int64_t DiamondBalance() override { return diamonds; }
    int64_t TrophyBalance() override { return trophies; }
    // Tests for the key before indexing, since operator[] on a map would insert a zero entry for
    // an unknown gift.
    int GiftStock(int i) override { return gifts.count(i) ? gifts[i] : 0; }
    int GuideEventID() override { return guide; }
    void SetGuideEventID(int step) override { guide = step; }
    // at() throws for an id that is not in the table, so a case that names an unlisted piece fails
    // instead of reporting slot 0.
    int DressSlotID(int id) override { return pieces.at(id).first; }
    int DressUnlockType(int id) override { return pieces.at(id).second; }
    // An empty optional means the sticker has no row. Sticker 9999 takes this path and its event
    // then carries item_type1 0, while 3001 reports its type, 2.
    std::optional<int> StickerType(int id) override {
        if (!stickers.count(id)) return std::nullopt;
        return stickers[id];
    }
};

class AnalyticsTest : public servicestest::ServicesTest {
protected:
    AnalyticsTest() {
        data = std::make_shared<FakeGameData>();
        // The controller and the test share this object, so a test can change guide and have the
        // controller see it, or read back the mark that the controller stored.
        AnalyticsController::SetGameData(data);
        PellixController::Init();
        // Drops whatever the start-up recorded, so that a test counts just the calls it makes
        // itself.
        fakes().log().Clear();
    }
    std::shared_ptr<FakeGameData> data;
    testsupport::LogCapture log;
};

// Table test with one controller call per row. The parameters are compared as text and not as
// parsed JSON, so a changed key order, a number turned into a string or an extra key fails the
// row.
TEST_F(AnalyticsTest, EveryEventWithItsParametersInOrder) {
    using A = AnalyticsController;
    // One row: the label shown on failure, the call to make, the event name expected and the JSON
    // expected.
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* event;
        const char* params;  // before the day counters
    };
    // Rows that pin a choice: a gem use of 0 gives item_type2 0 and one of 30 gives 2; piece
    // 100123 gives 1 when worn, but 2 in the "collection" mode with number -1. For adverts,
    // mode_level is 0 for "doublewin", "level_complete" and "next_level" and 1 for the other names
    // tried. An advert step outside the enum still sends one event with its parameters. Loading
    // time rounds a half to the even number, so 2.5 becomes 2 and 3.5 becomes 4.
    const Case cases[] = {
        {"gem gained", [] { A::Analyticsitem_get("gem", "live", 1, 50, 999); }, "item_get",
         R"({"item_name":"gem","mode_name":"live","item_id":1,"item_number":50,"item_count":120,"item_type1":1})"},
        {"trophy gained", [] { A::Analyticsitem_get("trophy", "PK", 2, 1); }, "item_get",
         R"({"item_name":"trophy","mode_name":"PK","item_id":2,"item_number":1,"item_count":7,"item_type1":2})"},
        {"piece gained", [] { A::Analyticsitem_get("dressup", "rate_us", 100123, 1, 1); },
         "item_get",
         R"({"item_name":"dressup","mode_name":"rate_us","item_id":100123,"item_number":1,"item_count":1,"item_type1":5})"},
        {"sticker gained", [] { A::Analyticsitem_get("sticker", "photo_buy", 3001, 1, 1); },
         "item_get",
         R"({"item_name":"sticker","mode_name":"photo_buy","item_id":3001,"item_number":1,"item_count":1,"item_type1":2})"},
        {"gift gained", [] { A::Analyticsitem_get("gift", "live", 2, 3); }, "item_get",
         R"({"item_name":"gift","mode_name":"live","item_id":2,"item_number":3,"item_count":9,"item_type1":4})"},
        {"free entry", [] { A::Analyticsitem_use("gem", "ranking_fee", 1, 0); }, "item_use",
         R"({"item_name":"gem","mode_name":"ranking_fee","item_id":1,"item_number":0,"item_type2":0,"item_type1":1})"},
        {"gems spent", [] { A::Analyticsitem_use("gem", "photo_buy", 1, 30); }, "item_use",
         R"({"item_name":"gem","mode_name":"photo_buy","item_id":1,"item_number":30,"item_type2":2,"item_type1":1})"},
        {"trophy spent", [] { A::Analyticsitem_use("trophy", "PK", 2, 1); }, "item_use",
         R"({"item_name":"trophy","mode_name":"PK","item_id":2,"item_number":1,"item_type2":3,"item_type1":2})"},
        {"reward piece worn", [] { A::Analyticsitem_use("dressup", "dressup", 100123, 1); },
         "item_use",
         R"({"item_name":"dressup","mode_name":"dressup","item_id":100123,"item_number":1,"item_type2":1,"item_type1":5})"},
        {"reward piece in a suit list",
         [] { A::Analyticsitem_use("dressup", "collection", 100123, -1); }, "item_use",
         R"({"item_name":"dressup","mode_name":"collection","item_id":100123,"item_number":-1,"item_type2":2,"item_type1":5})"},
        {"gem piece worn", [] { A::Analyticsitem_use("dressup", "PK", 100200, 1); }, "item_use",
         R"({"item_name":"dressup","mode_name":"PK","item_id":100200,"item_number":1,"item_type2":3,"item_type1":7})"},
        {"sticker without a row", [] { A::Analyticsitem_use("sticker", "photo", 9999, 1); },
         "item_use",
         R"({"item_name":"sticker","mode_name":"photo","item_id":9999,"item_number":1,"item_type2":1,"item_type1":0})"},
        {"gift sent", [] { A::Analyticsitem_use("gift", "live", 4, 20); }, "item_use",
         R"({"item_name":"gift","mode_name":"live","item_id":4,"item_number":20,"item_type2":2,"item_type1":4})"},
        {"element", [] { A::Analyticselement_use("photo_share"); }, "element_use",
         R"({"element_name":"photo_share"})"},
        {"post result",
         [] { A::Analyticselement_result(R"({"id":3,"likes":[1]})", "tag/party", 77); },
         "element_result",
         R"({"element_event":"{\"id\":3,\"likes\":[1]}","element_type":"tag/party","user_level":77})"},
        {"ootd stage", [] { A::AnalyticsOOTD_start("edit"); }, "activity_start",
         R"({"activity_param4":"edit"})"},
        {"first doll", [] { A::Analyticsactivity_enter("3"); }, "activity_enter",
         R"({"mode_level_skin":"3"})"},
        {"suit done", [] { A::Analyticsactivity_unlock("12"); }, "activity_unlock",
         R"({"activity_mode1":"12"})"},
        {"task state", [] { A::Analyticsactivity_reward("2", "105", 1); }, "activity_reward",
         R"({"activity_param1":"2","activity_param2":"105","activity_step_old":1})"},
        {"screen", [] { A::Analyticsui_open("dressup", 4); }, "ui_open",
         R"({"game_name":"dressup","mode_level":4})"},
        {"popup", [] { A::Analyticspopup_show("outifit_pack"); }, "popup_show",
         R"({"type":"outifit_pack"})"},
        {"round start", [] { A::Analyticsgame_start("live", 7, 12, 3); }, "game_start",
         R"({"game_name":"live","mode_level":7,"mode_maxscore":12,"mode_level_maxstar":3})"},
        {"reward advert, double win",
         [] { A::UploadRewardAdEvent(RewardAdEventType::成功领奖, "doublewin", "PK"); },
         "video_success", R"({"video_name":"doublewin","mode_level":0,"game_name":"PK"})"},
        {"reward advert",
         [] { A::UploadRewardAdEvent(RewardAdEventType::展示按钮, "dressup", "moments"); },
         "video_show", R"({"video_name":"dressup","mode_level":1,"game_name":"moments"})"},
        {"unknown advert step",
         [] { A::UploadRewardAdEvent(static_cast<RewardAdEventType>(9), "x", "y"); }, "",
         R"({"video_name":"x","mode_level":1,"game_name":"y"})"},
        {"interstitial, level complete",
         [] { A::UploadInsertAdEvent(InsertAdEventType::播放广告, "level_complete", "live"); },
         "insert_show", R"({"video_name":"level_complete","mode_level":0,"game_name":"live"})"},
        {"interstitial, next level",
         [] { A::UploadInsertAdEvent(InsertAdEventType::需要播放插屏, "next_level", "PK"); },
         "insert_select", R"({"video_name":"next_level","mode_level":0,"game_name":"PK"})"},
        {"interstitial",
         [] { A::UploadInsertAdEvent(InsertAdEventType::无广告, "liveComplete", "live"); },
         "insert_nonet", R"({"video_name":"liveComplete","mode_level":1,"game_name":"live"})"},
        {"app open", [] { A::UploadLoadingStartEvent(3, false, true); }, "app_open",
         R"({"count":3,"life_first":false,"day_first":true})"},
        {"home reached, half down", [] { A::UploadLoadingOverEvent(2.5f); }, "app_home",
         R"({"_duration":2,"type":0})"},
        {"home reached, half up", [] { A::UploadLoadingOverEvent(3.5f); }, "app_home",
         R"({"_duration":4,"type":0})"},
        {"one pair", [] { A::Event("ads_revenue", "revenue", 0.25); }, "ads_revenue",
         R"({"revenue":0.25})"},
        {"pairs",
         [] {
             // A flat argument list is read in pairs, key then value. The third element is the
             // number 5 in a key's place, and it has to come out as the string key "5", because
             // JSON keys are strings.
             A::Event("ui_open", EventArgs{"ui_name", "feedback", 5, true});
         },
         "ui_open", R"({"ui_name":"feedback","5":true})"},
        {"map",
         [] {
             // The keys are added out of alphabetical order and expected back in the order of
             // insertion, so EventParams has to be an ordered JSON type; a sorting one would put
             // adzcode first.
             EventParams m = EventParams::object();
             m["revenue"] = 1.5;
             m["adzcode"] = "banner";
             m["creative_id_third"] = "c";
             A::Event("ads_revenue", m);
         },
         "ads_revenue", R"({"revenue":1.5,"adzcode":"banner","creative_id_third":"c"})"},
        {"name only", [] { A::Event("ping"); }, "ping", "{}"},
    };
    for (const Case& c : cases) {
        // The rows share the same assertion lines, so the name in the trace is what tells which of
        // them failed.
        SCOPED_TRACE(c.name);
        // Without this the events of earlier rows would still be in the log and the count of one
        // below would fail from the second row on.
        fakes().log().Clear();
        c.send();
        auto events = Events();
        // Stops the test here if nothing was sent, because events[0] below would read past the end
        // of an empty vector. The rows after it are then not run.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].first, c.event);
        // WithDays completes the expected text with the day counters, which follow the event's own
        // parameters.
        EXPECT_EQ(events[0].second, WithDays(c.params));
    }
}

// The counters go out as model_level_param1 and model_level_param2 of the next result and are then
// zeroed. Completing the round reports 2 adverts and 30 diamonds; the failure sent right after it,
// with nothing counted in between, reports 0 and 0.
TEST_F(AnalyticsTest, RoundResultsReportAndClearTheCounters) {
    AnalyticsController::NowADAllCount = 2;
    AnalyticsController::NowSpendDiamond = 30;
    // The skin is the fourth argument here but the last one of Analyticsgame_fail, while the event
    // puts it last in both. The two numbers after it are model_level_param3 (0) and the score
    // (88).
    AnalyticsController::Analyticsgame_complete("PK", 4, -1, "24301001#100123", 0, 88);
    AnalyticsController::Analyticsgame_fail("live", 9, 1, 5, 40, "skin");
    EXPECT_EQ(
        EventsNamed("game_complete"),
        (std::vector<std::string>{WithDays(
            R"({"game_name":"PK","mode_level":4,"mode_level_progress":-1,"model_level_param1":2,"model_level_param2":30,"model_level_param3":0,"mode_level_score":88,"mode_level_skin":"24301001#100123"})")}));
    EXPECT_EQ(
        EventsNamed("game_fail"),
        (std::vector<std::string>{WithDays(
            R"({"game_name":"live","mode_level":9,"mode_level_progress":1,"model_level_param1":0,"model_level_param2":0,"model_level_param3":5,"mode_level_score":40,"mode_level_skin":"skin"})")}));
}

// The mark is the guide value in the game data, 0 at the start. Step 8 is above it, goes out and
// raises it to 8; the second 8 and the 6 are not above 8 and send nothing; 10 goes out and leaves
// the mark at 10. The step is sent as a string.
TEST_F(AnalyticsTest, TutorialStepsGoOutOnlyAboveTheMark) {
    for (int step : {8, 8, 6, 10}) AnalyticsController::AnalyticsActivity_start(step);
    EXPECT_EQ(EventsNamed("activity_start"),
              (std::vector<std::string>{
                  WithDays(R"({"activity_name":"guide","activity_param3":"8"})"),
                  WithDays(R"({"activity_name":"guide","activity_param3":"10"})")}));
    EXPECT_EQ(data->guide, 10);
}

// Each of the two events goes out on its first call and is then blocked by its own stored
// preference, even if the argument differs later.
TEST_F(AnalyticsTest, OncePerInstallEvents) {
    AnalyticsController::AnalyticsLoadingEvent(1);
    AnalyticsController::AnalyticsLoadingEvent(0);
    AnalyticsController::AnalyticsUserPropRefresh(0);
    AnalyticsController::AnalyticsUserPropRefresh(1);
    EXPECT_EQ(EventsNamed("game_foul"),
              (std::vector<std::string>{WithDays(R"({"activity_step_old3":1})")}));
    // The value sent is 0 but the preference below becomes 1, so the preference is a sent flag and
    // not a copy of the value. A check on the value itself would let the event out again.
    EXPECT_EQ(EventsNamed("game_stuck"),
              (std::vector<std::string>{WithDays(R"({"develop_progress":0})")}));
    EXPECT_EQ(prefs().GetInt("OnlineParams_game_foul"), 1);
    EXPECT_EQ(prefs().GetInt("OnlineParams_game_stuck"), 1);
}

// AddGameTime adds one to the slot chosen by GameTimeType: three calls in slot 1 and two in slot 3
// give dressup 3 and live 2.
TEST_F(AnalyticsTest, PlayTimeIsReportedPerSlotOnFocusLoss) {
    AnalyticsController::GameTimeType = 1;
    for (int i = 0; i < 3; ++i) AnalyticsController::AddGameTime();
    AnalyticsController::GameTimeType = 3;
    for (int i = 0; i < 2; ++i) AnalyticsController::AddGameTime();
    AnalyticsController::AnalyticsGameOut();
    // The second call shows that reporting empties the slots: it sends the same six events again,
    // all with duration 0.
    AnalyticsController::AnalyticsGameOut();
    auto gaming = EventsNamed("gaming");
    // Two calls with six slots each. The loop below indexes up to 11, so a shorter list has to
    // stop the test here.
    ASSERT_EQ(gaming.size(), 12u);
    // The order is that of the slot numbers, so the position of a name here is the GameTimeType
    // value that counts for it.
    const char* names[] = {"home", "dressup", "PK", "live", "ranking", "moment"};
    const int first[] = {0, 3, 0, 2, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(gaming[i], WithDays(std::string(R"({"game_name":")") + names[i] +
                                      R"(","_duration":)" + std::to_string(first[i]) + "}"));
        EXPECT_EQ(gaming[6 + i],
                  WithDays(std::string(R"({"game_name":")") + names[i] + R"(","_duration":0})"));
    }
    EXPECT_EQ(AnalyticsController::GameTimeType, 3) << "the slot stays until a screen sets it";
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Info, "进入后台,存档！！！"));
}

// Each property is flushed as a small JSON object of its own, in call order, with the boolean
// turned into 1. Six setters run but five flushes are expected: SetCurrentlifeProperty leaves no
// entry.
TEST_F(AnalyticsTest, UserProperties) {
    AnalyticsController::SetDeviceMemorySizeProperty(6);
    AnalyticsController::SetDeviceIsPadProperty(true);
    AnalyticsController::SetTotalGameTimeProperty(321);
    AnalyticsController::SetCurrentLevelProperty(4);
    AnalyticsController::SetABTest1GroupProperty("A");
    AnalyticsController::SetCurrentlifeProperty(9);
    EXPECT_EQ(Flushes(),
              (std::vector<std::string>{R"({"_memory_size":6})", R"({"is_system_rooted":1})",
                                        R"({"_active_duration":321})", R"({"_current_level":4})",
                                        R"({"_chnl_ab":"A"})"}));
}

TEST_F(AnalyticsTest, MalformedCallsSendNothing) {
    // One element cannot form a pair, so the whole event is dropped with an error.
    AnalyticsController::Event("x", EventArgs{"only-a-key"});
    EXPECT_TRUE(log.ContainsExact(
        eng::LogLevel::Error,
        "[BuriedPoint] Event( string eventID, params object[] args ) Error: args length % 2 != 0"));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    // The slots run from 0 to 5, which makes 6 the first value out of range. The call has to come
    // back without sending anything.
    AnalyticsController::GameTimeType = 6;
    AnalyticsController::AddGameTime();
    EXPECT_TRUE(Events().empty());
}

// Before the save record's manager installs the game's data, the item and tutorial events
// wait, and go out in order as soon as it is there, read from it then.
TEST_F(AnalyticsTest, EventsBeforeTheGameDataWaitForIt) {
    // Takes away the data that the fixture installed, which puts the controller back in its state
    // before the save is loaded.
    AnalyticsController::SetGameData(nullptr);
    AnalyticsController::Analyticsitem_get("gem", "live", 1, 5);
    AnalyticsController::Analyticsitem_use("dressup", "PK", 100123, 1);
    AnalyticsController::AnalyticsActivity_start(3);
    AnalyticsController::AnalyticsActivity_start(2);   // below the step before: not sent
    AnalyticsController::Analyticselement_use("tip");  // needs no data: sent at once
    EXPECT_EQ(Events().size(), 1u);
    // Step 2 is queued as well, although it will not be sent: the mark lives in the game data, so
    // the comparison has to wait until the queue is worked off.
    EXPECT_EQ(AnalyticsController::waitingCount(), 4u);
    // Changed while the events wait, to show that the mark is read at delivery: step 3 is above 1,
    // goes out and sets the mark to 3, after which step 2 is too low.
    data->guide = 1;
    AnalyticsController::SetGameData(data);
    auto events = Events();
    // The element event sent at once plus three of the four that waited; events[0] is that element
    // event.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].first, "item_get");
    EXPECT_NE(events[1].second.find(R"("item_count":120)"), std::string::npos);
    EXPECT_EQ(events[2].first, "item_use");
    EXPECT_NE(events[2].second.find(R"("item_type2":1,"item_type1":5)"), std::string::npos);
    EXPECT_EQ(events[3].first, "activity_start");
    EXPECT_EQ(data->guide, 3);
    EXPECT_EQ(AnalyticsController::waitingCount(), 0u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

    // A boot that never installs it: the queue stays bounded and says so.
    AnalyticsController::SetGameData(nullptr);
    // The <= makes one call more than the queue holds. The extra one leaves the count at
    // kMaxWaiting and accounts for the single error, as none had been logged up to here.
    for (size_t i = 0; i <= AnalyticsController::kMaxWaiting; ++i)
        AnalyticsController::Analyticsitem_get("trophy", "PK", 2, 1);
    EXPECT_EQ(AnalyticsController::waitingCount(), AnalyticsController::kMaxWaiting);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

}  // namespace
