// The save record's life cycle: Init's fill-ins, the legacy check, the daily refresh and
// login streaks on a fake UTC clock, unreadable records kept aside, and the small
// operations of the manager.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "game/data/GuideManager.h"
#include "game/data/SignInDataManager.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/SaveRecordFixture.h"

namespace {

using eng::LogLevel;
using savetest::SaveRecordTest;

// Shares one fixture with the date-driven suite below. The separate names keep plain TEST_F cases
// and parameterised ones in suites of their own, which gtest needs.
class PersistentDataManagerTest : public SaveRecordTest {};

// Collects the keys in iteration order, so a comparison checks the order of the map as well as its
// contents.
std::vector<int> Keys(const OrderedMap<int, int>& map) {
    std::vector<int> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
}

TEST_F(PersistentDataManagerTest, FirstLaunchFillsANewRecord) {
    SetUtc(2024, 3, 5, 13, 30);
    std::vector<std::string> seenAtReady;
    // The hook notes the login date as it stands at the moment of the call. "?" stands for an
    // absent date, so it can't be mistaken for the empty one a new record has. Since every call
    // adds an entry, the one-element list expected below also proves that the hook ran once.
    PersistentDataManager::SetGameDataReadyHook(
        [&] { seenAtReady.push_back(data().lastLoginTime.value_or("?")); });
    manager().Init();

    PersistentDataJson& d = data();
    EXPECT_EQ(d.diamond, 100);  // Globals "defaultCion"
    EXPECT_EQ(d.trophy, 0);
    ASSERT_TRUE(d.homeDressRoleDataJson);
    EXPECT_EQ(d.homeDressRoleDataJson->dressData().size(), 26u);
    EXPECT_EQ(*d.homeDressRoleDataJson->dressData().Get(2), 100001);
    ASSERT_TRUE(d.dressRoleDataArray);
    EXPECT_EQ(*d.dressRoleDataArray, PersistentDataJson::LookList(3));
    EXPECT_EQ(*d.giftList, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Keys(*d.LowProbabilityList), (std::vector<int>{3, 1, 2}));  // sheet order
    for (const auto& [id, chance] : *d.LowProbabilityList) EXPECT_EQ(chance, 100);
    EXPECT_TRUE(d.rentalDressExpireDict && d.rentalDressExpireDict->empty());
    EXPECT_TRUE(d.rankListDic && d.rankListDic->empty());
    EXPECT_TRUE(d.collectItemDataList && d.collectItemDataList->empty());
    EXPECT_EQ(d.ootdRankListDic, nullptr);  // left to the feature that makes it
    EXPECT_TRUE(d.gameStatistical);
    EXPECT_EQ(d.abTest, "A");
    EXPECT_EQ(d.consecutiveLoginDays, 1);
    EXPECT_EQ(d.maxConsecutiveLoginDays, 1);
    EXPECT_FALSE(d.isConsecutiveLogin);
    EXPECT_FALSE(d.isDayChanged);
    EXPECT_EQ(d.lastLoginTime, "2024-03-05");
    EXPECT_FALSE(GuideManager::Instance()->isLegacyUser);
    // The mark is set for a new player too. Init has just given this record a home look, and a
    // stored home look is what makes LegacyPlayerIsMarkedOncePerInstall see a legacy player, so a
    // later launch must not run the check again.
    EXPECT_EQ(world->prefs().GetInt(PersistentDataManager::kLegacyUserKey), 1);
    // The ready mark comes before the daily refresh.
    EXPECT_EQ(seenAtReady, (std::vector<std::string>{""}));

    // RefreshTime ran last: today's three tasks from the three task rows, all distinct.
    ASSERT_TRUE(d.rewardTaskData);
    EXPECT_EQ(d.rewardTaskData->lastTaskDate, "2024-03-05");
    ASSERT_EQ(d.rewardTaskData->taskDataList->size(), 3u);
    // A set drops duplicates, so finding three ids in it proves the tasks distinct. It also leaves
    // the order in which they were picked free.
    std::set<int> ids;
    for (const auto& t : *d.rewardTaskData->taskDataList) {
        ids.insert(t->taskID);
        EXPECT_EQ(t->taskMaxValue, GlobalExcelData::dailyTaskData->GetTaskNumber(t->taskID));
        EXPECT_EQ(t->taskValue, 0);
    }
    EXPECT_EQ(ids, (std::set<int>{2, 5, 9}));

    // Nothing is written until a feature saves.
    EXPECT_EQ(Stored(), "");
    manager().Save();
    // Compared with the live record written out afresh, so the stored text must hold everything
    // Init filled in, not just the members checked above.
    EXPECT_EQ(Stored(), JsonRecord::Write(d));
}

TEST_F(PersistentDataManagerTest, StoredValuesSurviveInitAndOnlyGapsAreFilled) {
    SetUtc(2024, 3, 5);
    PersistentDataJson stored;
    // Zero is a real balance, unlike -1, which means that no diamonds were given yet. A player who
    // spent everything must not receive the 100 starting diamonds again.
    stored.diamond = 0;
    stored.trophy = 7;
    stored.giftList->clear();  // empty: the default gifts again
    // Key 1 is in the map before Init adds the missing ones. The additions go to the end in sheet
    // order (3, then 2), which gives 1, 3, 2 below instead of the 3, 1, 2 of a fresh list.
    stored.LowProbabilityList->insert_or_assign(1, 30);
    stored.abTest = "B";
    // The same date as the clock. With an earlier one the daily refresh would set the chances back
    // to 100 and hide whether Init itself keeps the stored 30.
    stored.lastLoginTime = "2024-03-05";
    Store(stored);
    manager().Init();

    PersistentDataJson& d = data();
    EXPECT_EQ(d.diamond, 0);
    EXPECT_EQ(d.trophy, 7);
    EXPECT_EQ(*d.giftList, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Keys(*d.LowProbabilityList), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(*d.LowProbabilityList->Get(1), 30);  // same day: kept
    EXPECT_EQ(d.abTest, "B");

    PersistentDataJson gifts;
    *gifts.giftList = {9};
    // A null list is a different gap from the empty or partly filled one above: here the whole
    // list has to be made, so its keys come out in plain sheet order.
    gifts.LowProbabilityList = nullptr;
    gifts.abTest = std::nullopt;
    Store(gifts);
    manager().Init();
    EXPECT_EQ(*data().giftList, (std::vector<int>{9}));
    EXPECT_EQ(Keys(*data().LowProbabilityList), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(data().abTest, "A");
}

TEST_F(PersistentDataManagerTest, DataLoadsWithoutRepairAndInitReadsAgain) {
    PersistentDataJson stored;
    stored.diamond = 40;
    Store(stored);
    EXPECT_EQ(data().diamond, 40);
    EXPECT_EQ(data().trophy, -1);  // no fill-ins through Data
    EXPECT_EQ(data().gameStatistical, nullptr);
    // Data hands out the record in memory, and this change lives there alone. Init drops it and
    // goes back to the stored 40, so anything worth keeping must be saved before Init runs again.
    data().diamond = 1;  // not saved: Init reads the stored text anew
    manager().Init();
    EXPECT_EQ(data().diamond, 40);
    EXPECT_EQ(data().trophy, 0);
}

// A name of any length once reached the record and was written again with every save.
TEST_F(PersistentDataManagerTest, AHugeStoredNameIsReadCutAndTheSaveStaysSmall) {
    testsupport::TempDir dir;
    const std::string path = dir / "prefs.db";
    {
        PersistentDataJson huge;
        huge.playerName = std::string(10 * 1024 * 1024, 'n');
        huge.diamond = 55;
        // Writes through a store of its own, past the manager, because the manager would cut the
        // name. The block ends this store's life before the same file is opened again for the
        // world.
        auto store = eng::Prefs::Open(path);
        store->SetString(PersistentDataManager::kPrefsKey, JsonRecord::Write(huge));
        ASSERT_TRUE(store->Commit());
    }
    world->SetPrefs(eng::Prefs::Open(path));
    testsupport::LogCapture logs;
    manager().Init();
    EXPECT_EQ(data().playerName, std::string(PersistentDataJson::kMaxPlayerNameChars, 'n'));
    EXPECT_EQ(data().diamond, 55);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "playerName"));
    manager().Save();
    // Save only hands the text to the prefs. No frame is stepped here to commit it, so the test
    // does that itself before looking at the file.
    ASSERT_TRUE(world->prefs().Commit());
    // The bound is loose on purpose: the rest of the record fits easily, while the 10 MiB name, or
    // any large part of it, does not.
    EXPECT_LT(Stored().size(), 4096u);
    // Gives the world an empty store so that it lets go of the file before the file is opened
    // again for reading.
    world->SetPrefs(std::make_unique<eng::Prefs>());
    // What reached the file is the short record.
    auto back = eng::Prefs::Open(path);
    std::string saved = back->GetString(PersistentDataManager::kPrefsKey);
    EXPECT_LT(saved.size(), 4096u);
    EXPECT_NE(saved.find("\"playerName\":\"nnnnnnnnnnnnnnnnnnnn\","), std::string::npos);
}

// Cut by characters, never inside one: a name of wide characters keeps whole ones.
TEST(PlayerNameCut, CountsCharactersNotBytes) {
    // The limit is 20 characters. The wide name in the table has 21 characters, 63 bytes in UTF-8,
    // and keeps 20 of them, 60 bytes. Counting bytes would leave six whole characters and part of
    // a seventh.
    const int limit = PersistentDataJson::kMaxPlayerNameChars;
    struct Case {
        std::string name;
        std::string expected;
        bool cut;
    } cases[] = {
        {"", "", false},
        {std::string(limit, 'a'), std::string(limit, 'a'), false},
        {std::string(limit + 1, 'a'), std::string(limit, 'a'), true},
        {"造型师造型师造型师造型师造型师造型师造型师", "造型师造型师造型师造型师造型师造型师造型",
         true},
        {"造型师", "造型师", false},
    };
    for (const Case& c : cases) {
        // CutPlayerName shortens its argument in place and returns whether it had to, so it works
        // on a copy and the table entry stays as it was.
        std::string name = c.name;
        EXPECT_EQ(PersistentDataManager::CutPlayerName(name), c.cut) << c.name;
        EXPECT_EQ(name, c.expected);
    }
}

TEST_F(PersistentDataManagerTest, OlderAndNewerRecordsLoadWithoutLosingAnything) {
    const char* texts[] = {
        // An older build: fewer members.
        R"({"version":1,"playerName":"Old","diamond":5,"gameStatistical":{"pkWinAllCount":8}})",
        // A newer build: members this one does not know.
        R"({"version":1,"playerName":"Old","diamond":5,"wardrobeV2":{"x":[1]},)"
        R"("gameStatistical":{"pkWinAllCount":8,"newStat":1}})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Relaunch();
        StoreText(text);
        testsupport::LogCapture logs;
        manager().Init();
        // Neither missing nor unknown members make a record unreadable: no warning is logged and
        // no copy is put aside.
        EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
        EXPECT_FALSE(world->prefs().HasKey(PersistentDataManager::kBackupLatestKey));
        EXPECT_EQ(data().playerName, "Old");
        EXPECT_EQ(data().diamond, 5);
        EXPECT_EQ(data().trophy, 0);
        EXPECT_EQ(data().gameStatistical->pkWinAllCount, 8);
        // The stored gameStatistical has no pkThemeID. Reading a partial object leaves the absent
        // members at their defaults instead of dropping the object.
        EXPECT_EQ(data().gameStatistical->pkThemeID, 1);
        manager().Save();
        // Unknown members are passed over on reading and are not carried into the next save.
        EXPECT_EQ(Stored().find("wardrobeV2"), std::string::npos);
        // rfind with position 0 tests for a prefix. The saved text starts with version and
        // lastLoginTime although the input had playerName second, so the order of members comes
        // from the writer and not from the text that was read.
        EXPECT_EQ(Stored().rfind(R"({"version":1,"lastLoginTime":")", 0), 0u);
    }
}

TEST_F(PersistentDataManagerTest, LegacyPlayerIsMarkedOncePerInstall) {
    PersistentDataJson stored;
    // The stored home look is what tells this record from a new player's.
    stored.homeDressRoleDataJson = std::make_shared<DressRoleData>();
    Store(stored);
    manager().Init();
    EXPECT_TRUE(GuideManager::Instance()->isLegacyUser);
    EXPECT_TRUE(GuideManager::Instance()->isGuideEnd());

    Relaunch();
    manager().Init();
    // Nothing was saved in between, so the stored record still has its home look. The mark left in
    // the prefs by the first Init is what makes the answer differ, and isLegacyUser holds just for
    // the launch that made the check.
    EXPECT_FALSE(GuideManager::Instance()->isLegacyUser);
}

// One launch: what the record held, the UTC date of the clock, and what Init must make of the two.
// wantNewDay and wantConsecutive are separate because a day can be new without continuing the run.
struct DayCase {
    const char* name;
    const char* lastLogin;  // stored lastLoginTime
    int streak, maxStreak;  // stored
    int year, month, day;   // the UTC date of the launch
    int wantStreak, wantMax;
    bool wantConsecutive, wantNewDay;
    int wantStreakReports;
};

// gtest finds this by argument type, so it has to stay in the namespace of DayCase. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}

// SaveRecordTest already brings in testing::Test, so the parameter is mixed in through
// WithParamInterface; TestWithParam would add a second test base.
class PersistentDataDayTest : public SaveRecordTest, public testing::WithParamInterface<DayCase> {};

TEST_P(PersistentDataDayTest, DailyRefreshOnTheUtcDate) {
    const DayCase& c = GetParam();
    // Reports are dropped while signed out, so this must come before Init for the counts at the
    // end to mean anything.
    SignIn();
    PersistentDataJson stored;
    stored.lastLoginTime = c.lastLogin;
    stored.consecutiveLoginDays = c.streak;
    stored.maxConsecutiveLoginDays = c.maxStreak;
    stored.isRewardVip = true;
    // Put in as 2, then 1, an order the sheet does not have. On the same day the missing 3 is
    // added behind them (2, 1, 3). On a new day the list is rebuilt as 3, 1, 2 with every chance
    // at 100, so the keys alone tell the two paths apart.
    stored.LowProbabilityList->insert_or_assign(2, 40);
    stored.LowProbabilityList->insert_or_assign(1, 55);
    Store(stored);
    // The last second of the UTC day: a date taken in a time zone east of UTC would already be the
    // next one.
    SetUtc(c.year, c.month, c.day, 23, 59, 59);
    manager().Init();

    PersistentDataJson& d = data();
    EXPECT_EQ(d.consecutiveLoginDays, c.wantStreak);
    EXPECT_EQ(d.maxConsecutiveLoginDays, c.wantMax);
    EXPECT_EQ(d.isConsecutiveLogin, c.wantConsecutive);
    EXPECT_EQ(d.isDayChanged, c.wantNewDay);
    // The stored flag is true, so it works as a marker: a new day clears it and any other launch
    // leaves it alone.
    EXPECT_EQ(d.isRewardVip, !c.wantNewDay);
    if (c.wantNewDay) {
        EXPECT_EQ(Keys(*d.LowProbabilityList), (std::vector<int>{3, 1, 2}));
        for (const auto& [id, chance] : *d.LowProbabilityList) EXPECT_EQ(chance, 100);
    } else {
        EXPECT_EQ(Keys(*d.LowProbabilityList), (std::vector<int>{2, 1, 3}));
        EXPECT_EQ(*d.LowProbabilityList->Get(2), 40);
    }
    Step();  // the report callbacks
    EXPECT_EQ(Reported("day"), c.wantNewDay ? 5 : 0);
    EXPECT_EQ(Reported("streak"), 2 * c.wantStreakReports);
    // The date is rewritten in every case, even when the clock went back or the stored text was no
    // date. ClockMovedBack goes from 2024-03-05 to 2024-03-02, and the next launch is measured
    // from there.
    EXPECT_EQ(d.lastLoginTime, eng::DateTime(c.year, c.month, c.day).ToString("yyyy-MM-dd"));
}

// A gap of exactly one day extends the run, also over a leap day: 2024-02-29 to 2024-03-01 takes 1
// to 2, while the best run stays 6. A longer gap, as from the 5th to the 8th, restarts at 1 and
// keeps the best. An earlier clock or a date with a leading space is no new day and leaves both
// numbers alone. An empty date starts the first run at 1 but is not reported as a new day.
INSTANTIATE_TEST_SUITE_P(
    Days, PersistentDataDayTest,
    testing::Values(
        DayCase{"NextDay", "2024-03-05", 3, 3, 2024, 3, 6, 4, 4, true, true, 1},
        DayCase{"NextDayAcrossMonths", "2024-02-29", 1, 6, 2024, 3, 1, 2, 6, true, true, 1},
        DayCase{"SameDay", "2024-03-05", 3, 5, 2024, 3, 5, 3, 5, false, false, 0},
        DayCase{"SameDayShortRun", "2024-03-05", 1, 1, 2024, 3, 5, 1, 1, false, false, 0},
        DayCase{"TwoDaysMissed", "2024-03-05", 6, 6, 2024, 3, 8, 1, 6, false, true, 0},
        DayCase{"ClockMovedBack", "2024-03-05", 3, 3, 2024, 3, 2, 3, 3, false, false, 0},
        DayCase{"Malformed", " 2024-03-05", 4, 4, 2024, 3, 6, 4, 4, false, false, 0},
        DayCase{"NoDate", "", 0, 0, 2024, 3, 6, 1, 1, false, false, 0}),
    [](const testing::TestParamInfo<DayCase>& p) { return std::string(p.param.name); });

TEST_F(PersistentDataManagerTest, RegainingFocusAfterMidnightStartsTheNewDay) {
    SetUtc(2024, 3, 5, 23, 59);
    manager().Init();
    data().gameStatistical->pkWinCount = 4;
    data().isRewardVip = true;
    // Kept so that the list itself can be compared: the new day must bring a new list, not refill
    // this one.
    auto oldTasks = data().rewardTaskData->taskDataList;

    // The app root's order on focus: RefreshTime, then DailyRefresh.
    SetUtc(2024, 3, 6, 0, 0, 1);
    // Init goes through these two the other way round, with RefreshTime last, so neither may count
    // on the other having run first.
    manager().RefreshTime();
    manager().DailyRefresh();
    EXPECT_EQ(data().gameStatistical->pkWinCount, 0);
    EXPECT_NE(data().rewardTaskData->taskDataList, oldTasks);
    EXPECT_EQ(data().rewardTaskData->lastTaskDate, "2024-03-06");
    EXPECT_EQ(data().consecutiveLoginDays, 2);
    EXPECT_TRUE(data().isConsecutiveLogin);
    EXPECT_FALSE(data().isRewardVip);

    // Focus again on the same day: nothing new; the run is kept.
    data().gameStatistical->pkWinCount = 1;
    manager().RefreshTime();
    // isConsecutiveLogin describes the latest refresh and not the run. It falls back to false here
    // while the streak stays at 2.
    manager().DailyRefresh();
    EXPECT_EQ(data().gameStatistical->pkWinCount, 1);
    EXPECT_EQ(data().consecutiveLoginDays, 2);
    EXPECT_FALSE(data().isConsecutiveLogin);
}

TEST_F(PersistentDataManagerTest, ReportsAreDroppedWhileSignedOut) {
    PersistentDataJson stored;
    stored.lastLoginTime = "2024-01-01";
    Store(stored);
    SetUtc(2024, 1, 2);
    manager().Init();
    // The new day takes effect in the record without a sign-in; just the reports depend on one.
    EXPECT_TRUE(data().isDayChanged);
    EXPECT_EQ(log().Calls("gameServices").size(), 0u);
}

// ---- unreadable records ------------------------------------------------------

TEST_F(PersistentDataManagerTest, UnreadableRecordIsKeptAsideAndReplaced) {
    // 50000 nested objects, deep enough to exhaust the stack of a reader that recurses without a
    // limit. It has to come back as an ordinary read failure.
    std::string deep;
    for (int i = 0; i < 50000; ++i) deep += "{\"a\":";
    deep += "1" + std::string(50000, '}');
    // The failures differ in kind: broken syntax, a wrong type for a number and for an object,
    // valid JSON that is no object, a number beyond the range of a double (about 1.8e308), and
    // deep nesting both inside a known member and at the top.
    const std::string texts[] = {
        "{not json", R"({"diamond":"many"})", R"({"gameStatistical":[]})",       "null",
        "5",         R"({"diamond":1e400})",  R"({"rankListDic":)" + deep + "}", deep};
    int n = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        Relaunch();
        // The backup key is built from the time to the second, and earlier copies outlive
        // Relaunch. One second more for each text gives each its own key, so the _2 ending for a
        // taken key stays out of this test.
        SetUtc(2024, 3, 5, 8, 0, n++);
        StoreText(text);
        testsupport::LogCapture logs;
        manager().Init();

        EXPECT_EQ(data().diamond, 100);  // a new record, filled in
        EXPECT_EQ(logs.Count(LogLevel::Warning), 2);
        ASSERT_GE(logs.lines().size(), 1u);
        EXPECT_EQ(logs.lines()[0].second.rfind("[PersistentData] Load 反序列化失败: ", 0), 0u)
            << logs.lines()[0].second;
        // kBackupLatestKey holds the name of the newest copy's key, not the text, so reaching the
        // copy takes two lookups.
        std::string key = world->prefs().GetString(PersistentDataManager::kBackupLatestKey);
        EXPECT_EQ(key,
                  eng::DateTime::UtcNow().ToString("'PersistentData_unreadable_'yyyyMMddHHmmss"));
        // (compared as flags: a deep text would fill the log)
        EXPECT_TRUE(world->prefs().GetString(key) == text);
        // The log must name the key too, so that someone reading it can find the copy.
        EXPECT_TRUE(logs.Contains(LogLevel::Warning, key));
        // The stored text stays until a save overwrites it; the copy stays after that.
        EXPECT_TRUE(Stored() == text);
        manager().Save();
        EXPECT_EQ(Stored(), JsonRecord::Write(data()));
        EXPECT_TRUE(world->prefs().GetString(key) == text);
    }
}

// A record stored as a number (not as text) is no record either, and is kept the same way.
TEST_F(PersistentDataManagerTest, ARecordStoredAsANumberIsKeptBeforeTheNextSave) {
    SetUtc(2024, 3, 5, 8);
    world->prefs().SetInt(PersistentDataManager::kPrefsKey, 5);
    testsupport::LogCapture logs;
    manager().Init();
    EXPECT_EQ(data().diamond, 100);
    std::string key = world->prefs().GetString(PersistentDataManager::kBackupLatestKey);
    ASSERT_FALSE(key.empty());
    // The number is kept as its text form, since a copy is read back as a string.
    EXPECT_EQ(world->prefs().GetString(key), "5");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[PersistentData] Load 反序列化失败: "));
    manager().Save();
    EXPECT_EQ(world->prefs().GetString(key), "5");

    Relaunch();
    // 2.5 is exact in binary, so its text form has no rounding digits to allow for.
    world->prefs().SetFloat(PersistentDataManager::kPrefsKey, 2.5f);
    manager().Init();
    key = world->prefs().GetString(PersistentDataManager::kBackupLatestKey);
    EXPECT_EQ(world->prefs().GetString(key), "2.5");
}

TEST_F(PersistentDataManagerTest, NegativeCurrenciesAreReadAsZeroAndLogged) {
    StoreText(R"({"diamond":-40,"trophy":-5,"pkPoint":-7})");
    testsupport::LogCapture logs;
    manager().Init();
    // Zero, not 100: once corrected, -40 counts as an empty balance and not as diamonds never
    // given, so the starting amount is not added.
    EXPECT_EQ(data().diamond, 0);
    EXPECT_EQ(data().trophy, 0);
    EXPECT_EQ(data().pkPoint, 0);
    for (const char* what : {"diamond -40", "trophy -5", "pkPoint -7"})
        EXPECT_TRUE(logs.Contains(LogLevel::Error, what)) << what;

    // -1 is the record's own "not given yet" for diamonds and trophies: filled as before.
    Relaunch();
    StoreText(R"({"diamond":-1,"trophy":-1})");
    logs.Clear();
    manager().Init();
    EXPECT_EQ(data().diamond, 100);
    EXPECT_EQ(data().trophy, 0);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_F(PersistentDataManagerTest, TheSameUnreadableTextIsKeptOnce) {
    SetUtc(2024, 3, 5, 8);
    StoreText("{broken");
    testsupport::LogCapture logs;
    EXPECT_EQ(data().diamond, -1);  // the lazy read also keeps it
    std::string first = world->prefs().GetString(PersistentDataManager::kBackupLatestKey);
    // Moves the clock on, so a second copy of the same text would get a different key and show up
    // in the comparison below.
    Step(2.0);
    manager().Init();  // reads it again
    Relaunch();
    manager().Init();  // a relaunch before any save
    EXPECT_EQ(world->prefs().GetString(PersistentDataManager::kBackupLatestKey), first);

    // Another unreadable text within the same second gets its own key.
    SetUtc(2024, 3, 5, 8);
    StoreText("{broken again");
    manager().Init();
    std::string second = world->prefs().GetString(PersistentDataManager::kBackupLatestKey);
    // The time gives the same key as before, but that key already holds another text. The ending
    // avoids overwriting it, and both copies stay readable.
    EXPECT_EQ(second, first + "_2");
    EXPECT_EQ(world->prefs().GetString(first), "{broken");
    EXPECT_EQ(world->prefs().GetString(second), "{broken again");
}

// ---- small operations --------------------------------------------------------

TEST_F(PersistentDataManagerTest, SaveWithoutARecordWritesNothing) {
    // Nothing has called Data or Init yet. A Save that made a default record at this point would
    // write it over a stored text that had not been read.
    manager().Save();
    EXPECT_FALSE(world->prefs().HasKey(PersistentDataManager::kPrefsKey));
}

TEST_F(PersistentDataManagerTest, LiveStageCyclesThroughThirty) {
    data().liveStageId = 29;
    // Stages run from 1 to 30, so 30 is a stage of its own and is followed by 1. A bare remainder
    // by 30 would give 0 there.
    manager().AdvanceLiveStage();
    EXPECT_EQ(data().liveStageId, 30);
    manager().AdvanceLiveStage();
    EXPECT_EQ(data().liveStageId, 1);
}

TEST_F(PersistentDataManagerTest, LowProbabilityDefaultsToHundred) {
    data().LowProbabilityList->insert_or_assign(2, 35);
    EXPECT_EQ(manager().GetLowProbability(2), 35);
    // An id without an entry and a missing list both read as 100, the value Init fills in, so
    // callers get the same answer before and after the repair.
    EXPECT_EQ(manager().GetLowProbability(99), 100);
    data().LowProbabilityList = nullptr;
    EXPECT_EQ(manager().GetLowProbability(2), 100);
}

TEST_F(PersistentDataManagerTest, PkThemeMovesToTheNextThemeRow) {
    struct Case {
        std::vector<int> rows;
        int from, to;
    };
    // The step goes by row position, not by id: 4 leads to 7, and the last row wraps to the first.
    // An unknown id is treated as if the first row were current, so 5 leads to 7. With a single
    // row that step wraps as well and ends at 4.
    const Case cases[] = {
        {{4, 7, 9}, 4, 7}, {{4, 7, 9}, 7, 9},
        {{4, 7, 9}, 9, 4}, {{4, 7, 9}, 5, 7},  // unknown id: the second row
        {{4}, 4, 4},       {{4}, 5, 4},
    };
    for (const Case& c : cases) {
        auto table = std::make_shared<ThemeExcelData>();
        for (int id : c.rows) table->items.emplace_back().id = id;
        table->Init();
        GlobalExcelData::themeData = table;
        data().gameStatistical = std::make_shared<GameStatistical>();
        data().gameStatistical->pkThemeID = c.from;
        manager().AddPKThemeID();
        EXPECT_EQ(data().gameStatistical->pkThemeID, c.to) << "from " << c.from;
    }
    data().gameStatistical = nullptr;  // made on demand
    manager().AddPKThemeID();
    // The table of the last case, with row 4 alone, is still in place, so the new statistics end
    // at 4 whatever id they start with.
    EXPECT_EQ(data().gameStatistical->pkThemeID, 4);
}

TEST_F(PersistentDataManagerTest, SavedLooksByIndex) {
    manager().Init();
    // Init makes three empty slots, 0 to 2. An empty slot, an index past the end and a negative
    // one all give null, so a caller cannot tell them apart by the result.
    EXPECT_EQ(manager().GetDressRoleData(0), nullptr);
    EXPECT_EQ(manager().GetDressRoleData(3), nullptr);
    EXPECT_EQ(manager().GetDressRoleData(-1), nullptr);
    auto look = std::make_shared<DressRoleData>();
    look->hairColorID = "2";
    manager().AddDressRoleData(1, look);
    EXPECT_EQ(manager().GetDressRoleData(1), look);
    // An index equal to the size appends: three slots become four.
    manager().AddDressRoleData(3, look);
    EXPECT_EQ(data().dressRoleDataArray->size(), 4u);
    EXPECT_EQ(manager().GetDressRoleData(3), look);

    testsupport::LogCapture logs;
    // With four slots, index 6 would leave a gap at 4 and 5. The call is refused with one error
    // and the list keeps its size.
    manager().AddDressRoleData(6, look);
    EXPECT_EQ(data().dressRoleDataArray->size(), 4u);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}

// A record read without Init may lack its lists; the operations that need one make it.
TEST_F(PersistentDataManagerTest, OperationsMakeTheListsARecordLacks) {
    SetUtc(2024, 3, 5);
    PersistentDataJson stored;
    stored.dressRoleDataArray = nullptr;
    stored.LowProbabilityList = nullptr;
    // The day before the clock, so DailyRefresh takes its new-day path, the one that has to
    // rebuild the missing chances.
    stored.lastLoginTime = "2024-03-04";
    Store(stored);
    auto look = std::make_shared<DressRoleData>();
    // There was no Init, so this call also loads the record before it finds the list missing.
    manager().AddDressRoleData(0, look);
    ASSERT_TRUE(data().dressRoleDataArray);
    EXPECT_EQ(manager().GetDressRoleData(0), look);
    manager().DailyRefresh();
    ASSERT_TRUE(data().LowProbabilityList);
    EXPECT_EQ(Keys(*data().LowProbabilityList), (std::vector<int>{3, 1, 2}));
}

TEST_F(PersistentDataManagerTest, CalendarDayDifferences) {
    constexpr int32_t day = 86400;
    const int32_t noon = 1709640000;  // 2024-03-05 12:00 UTC
    struct Case {
        int32_t a, b;
        int days, compare;
    };
    // The result counts midnights from b to a, not spans of 24 hours. 23:59 and 00:00 of one day
    // are 86340 seconds apart and give 0, while noon and the next midnight are 43200 apart and
    // give 1. A later b gives a negative count, and compare reduces it to its sign.
    const Case cases[] = {
        {noon, noon, 0, 0},
        {noon + 11 * 3600 + 59 * 60, noon - 12 * 3600, 0, 0},  // both ends of one day
        {noon + 12 * 3600, noon, 1, 1},                        // just past midnight
        {noon, noon + 3 * day, -3, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PersistentDataManager::GetDaysDifferenceByDay(c.a, c.b), c.days);
        EXPECT_EQ(PersistentDataManager::CompareDatesByDay(c.a, c.b), c.compare);
    }
}

TEST_F(PersistentDataManagerTest, BrokenGlobalsFallBackAndSayWhy) {
    auto globals = std::make_shared<GlobalsExcelData>();
    globals->items.push_back({{}, "defaultCion", "lots", "", ""});
    globals->items.push_back({{}, "defaultGift", "1#2#x", "", ""});
    globals->Init();
    // Replaces the whole table, so every global other than these two rows is absent for the Init
    // below.
    GlobalExcelData::globalExcelData = globals;
    testsupport::LogCapture logs;
    manager().Init();
    EXPECT_EQ(data().diamond, 0);
    // The parts are split at '#'. The numbers before the bad part are kept, so one wrong entry
    // does not cost the whole gift list.
    EXPECT_EQ(*data().giftList, (std::vector<int>{1, 2}));
    EXPECT_TRUE(data().homeDressRoleDataJson);
    // An exact count notices both a fallback that has gone silent and one that logs twice.
    EXPECT_EQ(logs.Count(LogLevel::Error), 3);
}

}  // namespace
