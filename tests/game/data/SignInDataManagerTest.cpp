// The sign-in calendar (days, states, claims, countdown) and the daily tasks (draw,
// targets, progress by counter, claims, the bonus, the home dot and the focus-loss report).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/StandIns.h"
#include "game/data/SignInDataManager.h"
#include "game/services/PellixController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/SaveRecordFixture.h"
#include "tests/support/game/ServiceReports.h"

namespace {

using State = SignInState;
using testsupport::LogCapture;

// Fixture for both halves of the file. The tests set up the stored record directly through data()
// and then ask the manager, so each case can start from any saved state without playing up to it.
class SignInTest : public savetest::SaveRecordTest {
protected:
    // Every test starts at 2024-03-01 10:30 UTC. The date "2024-03-01" in SetTasks and in the
    // expectations depends on this.
    SignInTest() { SetUtc(2024, 3, 1, 10, 30); }

    static SignInDataManager& signIn() { return *SignInDataManager::Instance(); }
    // The statistics are null in a new record, so they are created at first use. The reference
    // points into the record itself, which lets a test write stats() = GameStatistical() to reset
    // all counters in place.
    GameStatistical& stats() {
        if (!data().gameStatistical) data().gameStatistical = std::make_shared<GameStatistical>();
        return *data().gameStatistical;
    }
    // Returns the record's own list and creates the task data if there is none. Call it again
    // after a draw or a reset instead of keeping the reference, because a new draw puts another
    // list in the record.
    std::vector<std::shared_ptr<SignInDataManager::TaskData>>& tasks() {
        if (!data().rewardTaskData)
            data().rewardTaskData = std::make_shared<SignInDataManager::RewardTaskData>();
        return *data().rewardTaskData->taskDataList;
    }

    // Today's tasks as (id, value, target, claimed), drawn today.
    struct Task {
        int id, value, target;
        bool claimed = false;
    };
    void SetTasks(const std::vector<Task>& list) {
        // This call has to come first: tasks() creates rewardTaskData if needed, and the next line
        // dereferences it. rewardType is not touched here, so a test that depends on it sets it
        // after SetTasks.
        tasks().clear();
        data().rewardTaskData->lastTaskDate = "2024-03-01";
        for (const Task& t : list) {
            auto task = std::make_shared<SignInDataManager::TaskData>();
            task->taskID = t.id;
            task->taskValue = t.value;
            task->taskMaxValue = t.target;
            task->isClaimed = t.claimed;
            tasks().push_back(task);
        }
    }

    // A task table of (id, TaskNumber) rows.
    static void SetTaskTable(const std::vector<std::pair<int, int>>& rows) {
        auto table = std::make_shared<DailyTaskExcelData>();
        for (auto [id, target] : rows) {
            DailyTaskExcelItem row;
            row.id = id;
            row.TaskNumber = target;
            table->items.push_back(row);
        }
        table->Init();
        // The draw reads its rows from this shared pointer, so replacing it is enough to give the
        // next InitDailyTasks another table.
        GlobalExcelData::dailyTaskData = table;
    }

    // Changes the row with this key, or adds one, in a copy of the table, and then makes the copy
    // the current table. Other rows keep their values, and the table that was current before is
    // not modified.
    static void SetGlobal(const std::string& key, const std::string& param1,
                          const std::string& param2) {
        auto copy = std::make_shared<GlobalsExcelData>();
        copy->items = GlobalExcelData::globalExcelData->items;
        bool found = false;
        for (GlobalsExcelItem& row : copy->items)
            if (row.ID == key) {
                row.param1 = param1;
                row.param2 = param2;
                found = true;
            }
        if (!found) {
            GlobalsExcelItem row;
            row.ID = key;
            row.param1 = param1;
            row.param2 = param2;
            copy->items.push_back(row);
        }
        // Runs after the rows are complete and before the table is put in place, as in
        // SetTaskTable.
        copy->Init();
        GlobalExcelData::globalExcelData = std::move(copy);
    }

    // The states of the days in kRewardDays, in that order, so a whole calendar can be compared in
    // one line.
    std::vector<State> RewardDayStates() {
        std::vector<State> out;
        for (int day : SignInDataManager::kRewardDays) out.push_back(signIn().GetDayState(day));
        return out;
    }
};

// --- calendar ---

TEST_F(SignInTest, TheCalendarCountsUtcDaysFromItsFirstQueryAndEndsOnTheEleventh) {
    // Has to be asked before anything else: the query for the current day two lines below stores
    // today as the start date, and after that it could no longer be seen that IsCycleEnded leaves
    // the date empty.
    EXPECT_FALSE(signIn().IsCycleEnded());  // asks without starting
    EXPECT_EQ(data().signInFirstLoginDate, "");
    EXPECT_EQ(signIn().GetCurrentDayIndexInCycle(), 0);
    EXPECT_EQ(data().signInFirstLoginDate, "2024-03-01");

    struct Case {
        int month, day, hour;
        int total, index;
        bool ended;
        std::vector<State> rewardDays;  // days 1, 4, 6, 9
    };
    const State U = State::Unavailable, P = State::PendingClaim, M = State::MakeUp;
    // Whole dates are counted, not spans of 24 hours: the calendar starts at 10:30 on March 1, yet
    // March 2 at 0:00 is already day 1. On March 11 the total is 10, which ends the cycle, while
    // the index is held at 9; day 9 therefore stays PendingClaim and does not turn into MakeUp. On
    // February 28 the difference would be -2 and is read as 0.
    const Case cases[] = {
        {3, 1, 23, 0, 0, false, {U, U, U, U}},  // day 0: only day 0 is current
        {3, 2, 0, 1, 1, false, {P, U, U, U}},
        {3, 3, 12, 2, 2, false, {M, U, U, U}},  // day 1 missed
        {3, 10, 8, 9, 9, false, {M, M, M, P}},  // the tenth day
        {3, 11, 0, 10, 9, true, {M, M, M, P}},  // the eleventh: over, day held at 9
        {3, 30, 0, 29, 9, true, {M, M, M, P}},
        {2, 28, 0, 0, 0, false, {U, U, U, U}},  // a clock set back reads day 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day));
        // The clock moves while the stored start date stays the same, so all cases measure from
        // March 1.
        SetUtc(2024, c.month, c.day, c.hour);
        EXPECT_EQ(signIn().GetTotalDaysSinceFirstLogin(), c.total);
        EXPECT_EQ(signIn().GetCurrentDayIndexInCycle(), c.index);
        EXPECT_EQ(signIn().IsCycleEnded(), c.ended);
        EXPECT_EQ(RewardDayStates(), c.rewardDays);
    }
    // It never starts again by itself.
    EXPECT_EQ(data().signInFirstLoginDate, "2024-03-01");
}

TEST_F(SignInTest, AnEmptyOrUnreadableStartDateStartsANewCalendarAtTheNextQuery) {
    // The second value has the right shape but a month 13, so checking the form of the text is not
    // enough to accept it.
    for (const char* stored : {"", "2024-13-45", "yesterday"}) {
        SCOPED_TRACE(stored);
        data().signInFirstLoginDate = stored;
        // Leftovers of an older calendar. They must be gone after the restart, or days 1 and 4
        // would count as taken in the new one.
        data().signInCycleIndex = 3;
        data().signInDayIndices = std::make_shared<std::vector<int>>(std::vector<int>{2});
        data().signInClaimedIndices = std::make_shared<std::vector<int>>(std::vector<int>{1, 4});
        EXPECT_FALSE(signIn().IsCycleEnded());
        EXPECT_EQ(data().signInFirstLoginDate, stored);  // IsCycleEnded leaves it

        // The first query that needs a day restarts the calendar before it answers. Today thus
        // becomes day 0, which nobody has claimed yet, so it is PendingClaim.
        EXPECT_EQ(signIn().GetDayState(0), State::PendingClaim);
        EXPECT_EQ(data().signInFirstLoginDate, "2024-03-01");
        EXPECT_EQ(data().signInCycleIndex, 0);
        EXPECT_TRUE(data().signInDayIndices->empty());
        EXPECT_TRUE(data().signInClaimedIndices->empty());
    }
    // A null date (an old record) is unreadable too.
    data().signInFirstLoginDate.reset();
    // The loop left a valid date behind, which is why it is reset first. IsCycleEnded again
    // answers without starting anything; IsDayClaimed is the query that stores the new date.
    EXPECT_FALSE(signIn().IsCycleEnded());
    EXPECT_FALSE(signIn().IsDayClaimed(0));
    EXPECT_EQ(data().signInFirstLoginDate, "2024-03-01");
}

TEST_F(SignInTest, EachDayStateAndClaimsOnlyInTheirState) {
    // 2024 is a leap year: February 27, 28 and 29 are days 1 to 3, and March 1 is day 4.
    data().signInFirstLoginDate = "2024-02-26";  // today is day 4
    data().signInClaimedIndices = std::make_shared<std::vector<int>>(std::vector<int>{2});
    struct Case {
        int day;
        State state;
    };
    // A taken day is Claimed even though its date has passed; without the entry in
    // signInClaimedIndices day 2 would be MakeUp. Days outside 0 to 9 are Unavailable, the same as
    // days still to come.
    const Case cases[] = {
        {-1, State::Unavailable}, {0, State::MakeUp},       {1, State::MakeUp},
        {2, State::Claimed},      {4, State::PendingClaim}, {5, State::Unavailable},
        {9, State::Unavailable},  {10, State::Unavailable},
    };
    for (const Case& c : cases) EXPECT_EQ(signIn().GetDayState(c.day), c.state) << c.day;

    // Wrong state: false, nothing changes.
    EXPECT_FALSE(signIn().DoClaimReward(1));  // missed: make-up only
    EXPECT_FALSE(signIn().DoMakeUpSign(4));   // today: claim only
    EXPECT_FALSE(signIn().DoClaimReward(6));  // not yet
    EXPECT_FALSE(signIn().DoMakeUpSign(2));   // taken
    EXPECT_FALSE(signIn().DoMakeUpSign(-1));  // not a calendar day
    EXPECT_EQ(*data().signInClaimedIndices, (std::vector<int>{2}));

    // Out of order, the taken days stay ascending.
    EXPECT_TRUE(signIn().DoClaimReward(4));
    EXPECT_TRUE(signIn().DoMakeUpSign(1));
    EXPECT_TRUE(signIn().DoMakeUpSign(0));
    EXPECT_FALSE(signIn().DoClaimReward(4));  // once
    EXPECT_EQ(*data().signInClaimedIndices, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(signIn().GetDayState(4), State::Claimed);
    EXPECT_TRUE(signIn().IsDayClaimed(1));
    EXPECT_FALSE(signIn().IsDayClaimed(3));

    // Five days later, so day 4 becomes day 9. Days 3 and 6 have passed unclaimed and can now be
    // made up, even after the last day was claimed.
    SetUtc(2024, 3, 6);  // day 9: the last, then the missed days
    EXPECT_TRUE(signIn().DoClaimReward(9));
    EXPECT_TRUE(signIn().DoMakeUpSign(6));
    EXPECT_TRUE(signIn().DoMakeUpSign(3));
    EXPECT_EQ(*data().signInClaimedIndices, (std::vector<int>{0, 1, 2, 3, 4, 6, 9}));
}

TEST_F(SignInTest, TheCountdownReadsWholeDaysAndHoursToTheEndOfTheTenthDay) {
    data().signInFirstLoginDate = "2024-03-01";
    struct Case {
        int day, hour, minute;
        const char* text;
    };
    // The end is the start of March 11, ten days after the start date. At 23:59 on March 1 there
    // are 9 days and 1 minute left, which reads "9d 0h"; at 0:01 on March 10 it is 23 hours and 59
    // minutes, so "0d 23h". Past the end the rest is held at zero and does not go negative.
    const Case cases[] = {
        {1, 12, 0, "9d 12h"},   // 9.5 days left
        {1, 10, 30, "9d 13h"},  // 9 d 13 h 30 min, truncated
        {1, 23, 59, "9d 0h"},  {10, 0, 1, "0d 23h"}, {11, 0, 0, "0d 0h"},  // time is up
        {20, 5, 0, "0d 0h"},
    };
    for (const Case& c : cases) {
        SetUtc(2024, 3, c.day, c.hour, c.minute);
        EXPECT_EQ(signIn().GetCountdownText(), c.text) << c.day << " " << c.hour;
    }
    SetUtc(2024, 3, 1, 12);
    EXPECT_EQ(signIn().GetRemainingTimeToCycleEnd(), eng::TimeSpan(9, 12, 0, 0));
    // The first query of a new install starts the calendar today.
    data().signInFirstLoginDate = "";
    // The countdown itself starts the calendar: from March 5 it ends at the start of March 15,
    // which is 9 days and 6 hours after 18:00.
    SetUtc(2024, 3, 5, 18);
    EXPECT_EQ(signIn().GetCountdownText(), "9d 6h");
}

// --- tasks ---

TEST_F(SignInTest, TheDrawDealsDistinctRowsOncePerDateAndClearsTheCounters) {
    struct Case {
        int rows;
        size_t dealt;
    };
    // At most three tasks are dealt. A shorter table gives all its rows, and an empty one gives no
    // tasks but still stores the date.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{9, 3}}) {
        SCOPED_TRACE(c.rows);
        std::vector<std::pair<int, int>> rows;
        for (int id = 1; id <= c.rows; ++id) rows.push_back({id, 1});
        SetTaskTable(rows);
        // Without stored task data the manager draws again, although the date is the same as in
        // the round before.
        data().rewardTaskData.reset();
        stats().pkWinCount = 4;
        stats().themeCount = 2;
        stats().isFirstComplete = false;
        signIn().InitDailyTasks();
        ASSERT_EQ(tasks().size(), c.dealt);
        // A set drops repeated ids, so its size equals the number of tasks just when no row was
        // dealt twice.
        std::set<int> ids;
        for (const auto& t : tasks()) {
            ids.insert(t->taskID);
            EXPECT_EQ(t->taskValue, 0);
            EXPECT_FALSE(t->isClaimed);
        }
        EXPECT_EQ(ids.size(), c.dealt);
        EXPECT_EQ(data().rewardTaskData->lastTaskDate, "2024-03-01");
        EXPECT_EQ(stats().pkWinCount, 0);
        EXPECT_EQ(stats().themeCount, 0);
        // The draw puts back this flag along with the counters, so the day starts with the values
        // of a new statistics object.
        EXPECT_TRUE(stats().isFirstComplete);
        EXPECT_EQ(signIn().IsAllTasksClaimed(), false);  // nothing done yet, or no tasks
    }

    // The same date again keeps the set, its progress and the counters.
    auto held = data().rewardTaskData->taskDataList;
    tasks().front()->taskValue = 1;
    data().rewardTaskData->rewardType = 1;
    stats().pkWinCount = 3;
    signIn().InitDailyTasks();
    EXPECT_EQ(data().rewardTaskData->taskDataList, held);
    EXPECT_EQ(tasks().front()->taskValue, 1);
    EXPECT_EQ(stats().pkWinCount, 3);

    // Any other date deals anew, a clock set back included; yesterday's rewards are gone.
    for (auto [month, day] : {std::pair{3, 2}, std::pair{2, 29}}) {
        SetUtc(2024, month, day);
        // Holding the old list also keeps its memory in use, so the new list cannot get the same
        // address and make the comparison below fail by chance.
        held = data().rewardTaskData->taskDataList;
        signIn().InitDailyTasks();
        EXPECT_NE(data().rewardTaskData->taskDataList, held);
        EXPECT_EQ(data().rewardTaskData->rewardType, 0);
        EXPECT_EQ(stats().pkWinCount, 0);
    }
    EXPECT_EQ(data().rewardTaskData->lastTaskDate, "2024-02-29");
}

TEST_F(SignInTest, TheDrawStoresTargetsThePlayerCanReach) {
    struct Case {
        int id, taskNumber, target;
        bool logged;
    };
    // Targets are brought into the range from 1 to the task's cap: for id 1 the cap is 2, so 12
    // becomes 2, and for id 8 a target of -3 becomes 1. Id 42 has no cap but still gets the lower
    // limit. A warning is expected exactly when the stored target differs from the table's number.
    const Case cases[] = {
        {1, 2, 2, false}, {1, 0, 1, true},   {1, 12, 2, true}, {4, 250, 200, true},
        {8, -3, 1, true}, {42, 5, 5, false}, {42, 0, 1, true},  // no counter, no cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.taskNumber));
        SetTaskTable({{c.id, c.taskNumber}});
        data().rewardTaskData.reset();
        // Made anew for each case, so a warning from an earlier row cannot count for this one.
        LogCapture log;
        signIn().InitDailyTasks();
        ASSERT_EQ(tasks().size(), 1u);
        EXPECT_EQ(tasks()[0]->taskMaxValue, c.target);
        EXPECT_EQ(
            log.Contains(eng::LogLevel::Warning, "DailyTask " + std::to_string(c.id) + " target"),
            c.logged);
    }
}

TEST_F(SignInTest, ProgressFollowsEachTasksCounterUpToItsCap) {
    struct Case {
        int taskID;
        // A pointer to a member, so one loop can set a different counter for each task id.
        int GameStatistical::*counter;
        int cap;
    };
    const Case cases[] = {
        {1, &GameStatistical::rentalDressCount, 2},
        {2, &GameStatistical::pkWinCount, 10},
        {3, &GameStatistical::liveGiftValue, 100},
        {4, &GameStatistical::diamondConsumeCount, 200},
        {5, &GameStatistical::dressChangeCount, 10},
        {6, &GameStatistical::liveWinCount, 10},
        {7, &GameStatistical::themeCount, 10},
        {8, &GameStatistical::momentsCutCount, 1},
        {9, &GameStatistical::momentsLikeCount, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taskID);
        // The second task has another id (2 when the first is 1, otherwise 1), so its counter
        // stays 0 and shows that progress is not shared between tasks. SetTasks uses the cap as
        // the target.
        SetTasks({{c.taskID, 0, c.cap}, {c.taskID == 1 ? 2 : 1, 0, 50}});
        stats() = GameStatistical();
        stats().*c.counter = c.cap - 1;
        stats().liveDiamondReward = 500;  // drives nothing
        signIn().UpdateAllTaskProgress();
        EXPECT_EQ(tasks()[0]->taskValue, c.cap - 1);
        EXPECT_FALSE(signIn().IsTaskCompleted(0));
        EXPECT_EQ(tasks()[1]->taskValue, 0);  // the other task's counter is untouched
        // Three above the cap. For id 1 the counter goes from 1 to 5, and the task's value from 1
        // to 2, where it stops.
        stats().*c.counter = c.cap + 3;
        signIn().UpdateAllTaskProgress();
        EXPECT_EQ(tasks()[0]->taskValue, c.cap);
        EXPECT_TRUE(signIn().IsTaskCompleted(0));
    }
    // Five rentals read 2; a claimed task keeps its value; an unknown id never moves.
    SetTasks({{1, 0, 2}, {5, 1, 3, true}, {77, 4, 9}});
    stats().rentalDressCount = 5;
    stats().dressChangeCount = 9;
    signIn().UpdateAllTaskProgress();
    EXPECT_EQ(tasks()[0]->taskValue, 2);
    EXPECT_EQ(tasks()[1]->taskValue, 1);
    EXPECT_EQ(tasks()[2]->taskValue, 4);
}

TEST_F(SignInTest, ClaimsBonusCountsAndTheHomeDot) {
    struct Case {
        const char* name;
        std::vector<Task> list;
        int rewardType;
        bool allDone;  // IsAllTasksClaimed
        int count;     // GetUnclaimedCompletedCount
        bool dot;      // IsAllTasksUnclaimed
    };
    // The results follow the values, not the method names. IsAllTasksClaimed asks whether all
    // tasks are done, claimed or not, and is false for an empty list. GetUnclaimedCompletedCount
    // counts claimed tasks too. IsAllTasksUnclaimed is true if a finished task waits for its
    // claim, or if all are done and the bonus has not been taken, which is why "all claimed" still
    // shows the dot.
    const Case cases[] = {
        {"none done", {{1, 0, 2}, {2, 1, 3}, {3, 0, 100}}, 0, false, 0, false},
        {"one waits", {{1, 2, 2}, {2, 1, 3}, {3, 0, 100}}, 0, false, 1, true},
        {"one claimed", {{1, 2, 2, true}, {2, 1, 3}, {3, 0, 100}}, 0, false, 1, false},
        {"all done", {{1, 2, 2}, {2, 3, 3}, {3, 100, 100}}, 0, true, 3, true},
        {"all claimed", {{1, 2, 2, true}, {2, 3, 3, true}, {3, 100, 100, true}}, 0, true, 3, true},
        {"bonus taken", {{1, 2, 2, true}, {2, 3, 3, true}, {3, 100, 100, true}}, 1, true, 3, false},
        {"bonus taken, one waits", {{1, 2, 2}, {2, 3, 3, true}}, 1, true, 2, true},
        {"no tasks", {}, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTasks(c.list);
        data().rewardTaskData->rewardType = c.rewardType;
        EXPECT_EQ(signIn().IsAllTasksClaimed(), c.allDone);
        EXPECT_EQ(signIn().GetUnclaimedCompletedCount(), c.count);
        EXPECT_EQ(signIn().IsAllTasksUnclaimed(), c.dot);
        EXPECT_EQ(signIn().IsAllTasksRewarded(), c.rewardType == 1);
    }

    SetTasks({{1, 2, 2}, {2, 1, 3}});
    // ClaimTaskReward takes a position in the list, not a task id, so with two tasks 2 is already
    // out of range.
    EXPECT_FALSE(signIn().ClaimTaskReward(1));  // not done
    EXPECT_FALSE(signIn().ClaimTaskReward(2));  // no such task
    EXPECT_FALSE(signIn().ClaimTaskReward(-1));
    EXPECT_TRUE(signIn().ClaimTaskReward(0));
    EXPECT_FALSE(signIn().ClaimTaskReward(0));  // once
    EXPECT_TRUE(tasks()[0]->isClaimed);
    EXPECT_EQ(signIn().GetUnclaimedCompletedCount(), 1);                    // claimed still counts
    EXPECT_FALSE(world->prefs().HasKey(PersistentDataManager::kPrefsKey));  // nothing saves

    // Sets the mark without looking at the tasks: the second one stands at 1 of 3 here.
    signIn().SetAllTasksRewarded();
    EXPECT_EQ(data().rewardTaskData->rewardType, 1);
    // Looks up by task id, while GetTaskDataByIndex goes by position; id 2 and index 1 lead to the
    // same task. Both give null when there is no match.
    EXPECT_EQ(signIn().GetTaskData(2), tasks()[1]);
    EXPECT_EQ(signIn().GetTaskData(9), nullptr);
    EXPECT_EQ(signIn().GetTaskDataByIndex(1), tasks()[1]);
    EXPECT_EQ(signIn().GetTaskDataByIndex(2), nullptr);
}

TEST_F(SignInTest, TheRewardReportSendsEachTasksState) {
    PellixController::Init();
    // Cleared after Init, so nothing logged during start-up is left when the report is sent.
    log().Clear();
    SetTasks({{7, 2, 2, true}, {3, 100, 100}, {5, 1, 3}});
    signIn().AnalyticsTaskReward();
    std::vector<std::string> seen;
    for (const std::string& text : testsupport::AnalyticsEvents("activity_reward")) {
        auto p = nlohmann::json::parse(text);
        seen.push_back(p["activity_param1"].get<std::string>() + " " +
                       p["activity_param2"].get<std::string>() + " " +
                       std::to_string(p["activity_step_old"].get<int>()));
    }
    // One event per task in list order, not sorted by id. The last number is the state: 1 for
    // claimed, 2 for done but not yet claimed, 0 for not done.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 7 1", "1 3 2", "1 5 0"}));
}

TEST_F(SignInTest, RewardPiecesAndTheBonusAreReadFromGlobals) {
    // The pieces are in the second parameter, separated by # and picked by position, so card 3
    // gives 100508. The bonus amount is in the first parameter of its own row.
    SetGlobal("signinRewards", "", "100208#100308#100408#100508");
    SetGlobal("dailyRewards", "100", "");
    EXPECT_EQ(SignInDataManager::GetRewardDressId(0), 100208);
    EXPECT_EQ(SignInDataManager::GetRewardDressId(3), 100508);
    EXPECT_EQ(SignInDataManager::GetDailyRewardsAmount(), 100);

    SetGlobal("signinRewards", "", "100208#x");
    SetGlobal("dailyRewards", "lots", "");
    // Starts after the tables are changed, so the count below covers just the reads.
    LogCapture log;
    EXPECT_EQ(SignInDataManager::GetRewardDressId(0), 100208);
    // Card 1 meets a piece that is not a number; 2, 3, 4 and -1 lie outside the two pieces. Each
    // gives 0 and one warning, and with the unreadable bonus amount that makes six. Card 0 is
    // still read normally, so one bad piece does not spoil the others.
    for (int card : {1, 2, 3, 4, -1}) EXPECT_EQ(SignInDataManager::GetRewardDressId(card), 0);
    EXPECT_EQ(SignInDataManager::GetDailyRewardsAmount(), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 6);
}

}  // namespace
