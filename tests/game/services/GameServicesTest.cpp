// The game-services adapter on the recording stand-in: sign-in with its one interactive
// retry, reports dropped while signed out, the single instance, and the achievement ids
// read from the settings.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/StandIns.h"
#include "game/services/GameServicesManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::LogLevel;
using eng::platform::StandIns;

class GameServicesTest : public testsupport::WorldTest {
protected:
    eng::platform::CallLog& log() { return StandIns().log(); }
    // Names of the calls to this one SDK, in order, without their arguments.
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& c : log().Calls("gameServices")) out.push_back(c.call);
        return out;
    }
    GameServicesManager* MakeManager(const char* name = "GameServices") {
        eng::GameObject* object = eng::GameObject::Create(name);
        return object->AddComponent<GameServicesManager>();
    }
    // Chooses the results of the silent and the interactive sign-in. Call it before the frame in
    // which the manager signs in.
    void Answer(const char* silent, const char* interactive) {
        StandIns().settings().Set("/gameServices/silentSignIn", silent);
        StandIns().settings().Set("/gameServices/interactiveSignIn", interactive);
    }
};

TEST_F(GameServicesTest, ReportsWhileSignedOutMakeNoCall) {
    GameServicesManager::IncrementAchievement("a", 1);
    GameServicesManager::SetStepsAtLeast("a", 4);
    GameServicesManager::UnlockAchievement("a");
    GameServicesManager::ShowAchievements();
    // Gives the role a real id, so that the silence checked below comes from being signed out and
    // not from an empty list.
    world->resources().AddText("achievements", R"({"daysPlayed":["d1"]})");
    GameServicesManager::IncrementAchievements(GameServicesManager::kDaysPlayed, 1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(GameServicesTest, SilentSignInAtSceneStart) {
    testsupport::LogCapture logs;
    MakeManager();
    EXPECT_TRUE(Calls().empty());  // waits for the scene to start
    // The first step starts the scene and sends the request; the second one delivers the answer,
    // so the state must still be signed out in between.
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetDebugLogging", "Activate", "Authenticate"}));
    EXPECT_FALSE(GameServicesManager::IsAuthenticated());  // the answer comes later
    Step();
    EXPECT_TRUE(GameServicesManager::IsAuthenticated());
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Desktop Player"));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "desktop-player"));
    EXPECT_FALSE(GameServicesManager::RetriedInteractive());
}

TEST_F(GameServicesTest, CancelledSilentSignInRetriesInteractivelyOnce) {
    Answer("cancelled", "success");
    testsupport::LogCapture logs;
    MakeManager();
    // Enough frames for the start, the cancelled answer with its retry, and the answer to that
    // retry.
    StepFrames(3);
    EXPECT_TRUE(GameServicesManager::IsAuthenticated());
    EXPECT_TRUE(GameServicesManager::RetriedInteractive());
    EXPECT_EQ(log().Calls("gameServices", "ManuallyAuthenticate").size(), 1u);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);

    log().Clear();
    GameServicesManager::IncrementAchievement("cup_10", 2);
    GameServicesManager::UnlockAchievement("first_win");
    GameServicesManager::SetStepsAtLeast("cup_10", 5);
    GameServicesManager::ShowAchievements();
    // Has to return early: another Authenticate would add an entry to the exact list below.
    GameServicesManager::SignIn();  // already signed in: nothing
    EXPECT_EQ(Calls(), (std::vector<std::string>{"IncrementAchievement", "UnlockAchievement",
                                                 "SetStepsAtLeast", "ShowAchievementsUI"}));
    EXPECT_EQ(log().Calls("gameServices", "IncrementAchievement")[0].args,
              nlohmann::ordered_json::array({"cup_10", 2}));
    // The results of the reports arrive one frame later, and that is when their log lines are
    // written.
    Step();
    EXPECT_TRUE(logs.ContainsExact(LogLevel::Info, "成就进度+2 [cup_10]: True"));
    EXPECT_TRUE(logs.ContainsExact(LogLevel::Info, "解锁成就 [first_win]: True"));
    EXPECT_TRUE(logs.ContainsExact(LogLevel::Info, "成就进度设置为至少5 [cup_10]: True"));
    auto& sdk = static_cast<eng::platform::StandInGameServices&>(eng::platform::GameServices());
    // The increment brought it to 2, and "at least 5" then raises it to 5. Had it been added, the
    // total would be 7.
    EXPECT_EQ(sdk.Steps("cup_10"), 5);
    EXPECT_TRUE(sdk.IsUnlocked("first_win"));
}

TEST_F(GameServicesTest, FailedReportsSayFalse) {
    MakeManager();
    StepFrames(2);
    // Set after the sign-in has finished, so just the report fails. The call is still made and its
    // log line ends in False.
    StandIns().settings().Set("/gameServices/reportsSucceed", false);
    testsupport::LogCapture logs;
    GameServicesManager::IncrementAchievement("a", 1);
    Step();
    EXPECT_TRUE(logs.ContainsExact(LogLevel::Info, "成就进度+1 [a]: False"));
}

TEST_F(GameServicesTest, BothSignInsFailingEndInAnErrorWithTheChecklist) {
    // An internal error leads to the interactive attempt just as a cancelled sign-in does. The
    // second answer fails too, and the five frames leave room for a further retry, which must not
    // happen.
    Answer("internalError", "cancelled");
    testsupport::LogCapture logs;
    MakeManager();
    StepFrames(5);
    EXPECT_FALSE(GameServicesManager::IsAuthenticated());
    EXPECT_EQ(log().Calls("gameServices", "ManuallyAuthenticate").size(), 1u);
    ASSERT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "SHA-1"));
    // Canceled is the result of the interactive attempt, so the error reports the last answer.
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Canceled"));

    log().Clear();
    GameServicesManager::IncrementAchievement("a", 1);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(GameServicesTest, ASecondManagerDestroysItself) {
    GameServicesManager* first = MakeManager("First");
    GameServicesManager* second = MakeManager("Second");
    // Holds right after creation, before a frame has run: the first manager keeps the place and
    // the second does not take it over.
    EXPECT_EQ(GameServicesManager::Instance(), first);
    StepFrames(2);
    EXPECT_EQ(log().Calls("gameServices", "Authenticate").size(), 1u);
    // By now the second object is gone, so the pointer second must not be used any more.
    EXPECT_EQ(eng::GameObject::Find("Second"), nullptr);
    (void)second;

    // The first survives a scene load; the new scene's own manager goes.
    world->LoadScene("Next", [this] { MakeManager("Third"); });
    StepFrames(2);
    EXPECT_EQ(GameServicesManager::Instance(), first);
    EXPECT_NE(eng::GameObject::Find("First"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Third"), nullptr);
}

// A role with an empty list gives no ids, and neither does an unknown role, which is reported as
// well.
TEST_F(GameServicesTest, AchievementIdsComeFromTheSettings) {
    world->resources().AddText("achievements",
                               R"({"daysPlayed":["d1","d2"],"loginStreak":[],"odd":"x"})");
    EXPECT_EQ(GameServicesManager::AchievementIds(GameServicesManager::kDaysPlayed),
              (std::vector<std::string>{"d1", "d2"}));
    EXPECT_TRUE(GameServicesManager::AchievementIds(GameServicesManager::kLoginStreak).empty());
    // Capturing begins here, so the count below covers the lookups of the missing role alone.
    testsupport::LogCapture logs;
    EXPECT_TRUE(GameServicesManager::AchievementIds("missing").empty());
    // The same lookup again: the warning is given once per role, or a report made often would fill
    // the log.
    EXPECT_TRUE(GameServicesManager::AchievementIds("missing").empty());
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);

    MakeManager();
    StepFrames(2);
    log().Clear();
    // One call goes out for each id of the role, in the order of the settings, with the full
    // amount for each: d1 gets 3 and d2 gets 3.
    GameServicesManager::IncrementAchievements(GameServicesManager::kDaysPlayed, 3);
    auto calls = log().Calls("gameServices", "IncrementAchievement");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].args, nlohmann::ordered_json::array({"d2", 3}));
}

TEST_F(GameServicesTest, ShippedSettingsNameEveryRoleTheDataUses) {
    // No resource added: the settings folder of the source tree answers.
    for (const char* role :
         {GameServicesManager::kDaysPlayed, GameServicesManager::kLoginStreak,
          GameServicesManager::kDiamondsEarned, GameServicesManager::kTrophiesEarned,
          GameServicesManager::kDiamondsSpent})
        EXPECT_FALSE(GameServicesManager::AchievementIds(role).empty()) << role;
    // These sizes are tied to the shipped settings, so adding or removing an id for either role
    // means changing the number here.
    EXPECT_EQ(GameServicesManager::AchievementIds(GameServicesManager::kDaysPlayed).size(), 5u);
    EXPECT_EQ(GameServicesManager::AchievementIds(GameServicesManager::kLoginStreak).size(), 2u);
}

TEST_F(GameServicesTest, DesktopStandInWritesJsonLines) {
    testsupport::TempDir dir;
    std::string settings =
        dir.Write("platform.json", R"({"gameServices":{"silentSignIn":"cancelled"}})");
    eng::platform::InstallDesktop({settings, dir.path(), {}});
    MakeManager();
    StepFrames(3);
    std::ifstream in(dir / eng::platform::kCallLogFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"gameServices\"") != std::string::npos) lines.push_back(line);
    // SetDebugLogging and Activate take the first two lines, which puts the two sign-in attempts
    // at index 2 and 3.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2],
              R"({"sdk":"gameServices","call":"Authenticate","args":[],"result":"Canceled"})");
    EXPECT_EQ(
        lines[3],
        R"({"sdk":"gameServices","call":"ManuallyAuthenticate","args":[],"result":"Success"})");
}

}  // namespace
