#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

namespace plat = eng::platform;
namespace fs = std::filesystem;

// Owns a folder for one test and removes it with its contents on destruction.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and tmpl
        // holds the final name afterwards.
        std::string tmpl = (fs::temp_directory_path() / "standins-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }
    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before Write returns.
        std::ofstream(path_ + "/" + name) << text;
    }
    // A file that cannot be opened gives an empty list.
    std::vector<std::string> Lines(const std::string& name) const {
        std::ifstream in(path_ + "/" + name);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    std::string path_;
};

class StandInsTest : public testsupport::WorldTest {};

TEST_F(StandInsTest, EveryCallIsRecordedWithItsArgumentsAndAnswer) {
    plat::StandInSet& s = plat::StandIns();
    // Settings are addressed by a path of service and key. Values below onlineParams answer
    // getOnlineParamByKey under their last part.
    s.settings().Set("/publisher/deviceId", "dev-1");
    s.settings().Set("/publisher/onlineParams/dressupAD", "B");
    plat::Publisher().onNewEvent("app_open", "{\"count\":1}");
    EXPECT_EQ(plat::Publisher().getDeviceId(), "dev-1");
    EXPECT_EQ(plat::Publisher().getOnlineParamByKey("dressupAD"), "B");
    EXPECT_EQ(plat::Publisher().getOnlineParamByKey("unknown"), "");
    plat::Native().DoVibrator(100);

    std::vector<std::string> lines;
    for (const auto& c : s.log().Calls()) lines.push_back(c.Line());
    // A call without an answer has no "result" field, but an empty answer is written as "". The
    // JSON text given to onNewEvent stays a string and is therefore escaped.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"sdk":"publisher","call":"onNewEvent","args":["app_open","{\"count\":1}"]})",
            R"({"sdk":"publisher","call":"getDeviceId","args":[],"result":"dev-1"})",
            R"({"sdk":"publisher","call":"getOnlineParamByKey","args":["dressupAD"],"result":"B"})",
            R"({"sdk":"publisher","call":"getOnlineParamByKey","args":["unknown"],"result":""})",
            R"({"sdk":"native","call":"DoVibrator","args":[100]})",
        }));
    EXPECT_EQ(s.log().Calls("publisher", "getOnlineParamByKey").size(), 2u);
}

// Holds in whatever order the tests run, since it compares with the untouched defaults.
TEST_F(StandInsTest, EachTestStartsFromAFreshRecordingSet) {
    // A previous test recorded calls and changed answers; none of that is left.
    EXPECT_TRUE(plat::StandIns().log().Calls().empty());
    EXPECT_EQ(plat::Publisher().getDeviceId(), "");
    EXPECT_TRUE(plat::Native().CanInitAds());
}

TEST_F(StandInsTest, NetworkFollowsTheWorldUnlessSet) {
    EXPECT_EQ(plat::Native().GetNetwork(), "reachable");
    world->app().internetReachability = eng::NetworkReachability::NotReachable;
    EXPECT_EQ(plat::Native().GetNetwork(), "notReachable");
    // An explicit setting wins over the reachability of the world, which would still give
    // "notReachable".
    plat::StandIns().settings().Set("/native/network", "wifi");
    EXPECT_EQ(plat::Native().GetNetwork(), "wifi");
}

// Text where a flag or a number is wanted is ignored and not converted: "yes" does not read as
// true, and the width stays at 1080.
TEST_F(StandInsTest, AnAnswerOfTheWrongKindReadsAsTheDefault) {
    plat::StandIns().settings().Set("/native/isTablet", "yes");
    plat::StandIns().settings().Set("/system/screenWidth", "wide");
    EXPECT_FALSE(plat::Native().IsTablet());
    EXPECT_EQ(plat::System().ScreenWidth(), 1080);
}

// Keeps method and argument of each message in order of arrival.
class Receiver : public eng::Script {
public:
    std::vector<std::pair<std::string, std::string>> got;
    bool OnMessage(const std::string& method, const std::string& argument) override {
        got.emplace_back(method, argument);
        return true;
    }
};

TEST_F(StandInsTest, AttributionDeliversConversionDataToItsReceiverOnTheNextFrame) {
    // The object's name is the link: Init gets the same "Attr" as its last argument, and the data
    // goes to the object of that name.
    auto* receiver = eng::GameObject::Create("Attr")->AddComponent<Receiver>();
    plat::StandIns().settings().Set("/attribution/conversionData", R"({"status":"organic"})");
    plat::Attribution().Init("secret-key", "app", "Attr");
    plat::Attribution().Start();
    // Start must not deliver at once. The message arrives during the next frame, so code that
    // calls Start can finish first.
    EXPECT_TRUE(receiver->got.empty());
    Step();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0].first, plat::IAttributionSdk::kConversionData);
    EXPECT_EQ(receiver->got[0].second, R"({"status":"organic"})");
    // The key is a credential and stays out of the log.
    auto init = plat::StandIns().log().Calls("attribution", "Init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].Line().find("secret-key"), std::string::npos);
}

TEST_F(StandInsTest, ReplacingOneServiceKeepsTheOthers) {
    class Quiet final : public plat::IAnalyticsSdk {
    public:
        int calls = 0;
        void SetAnalyticsCollectionEnabled(bool) override { ++calls; }
        void LogEvent(const std::string&, const std::string&) override { ++calls; }
    };
    auto quiet = std::make_shared<Quiet>();
    plat::SetAnalytics(quiet);
    plat::Analytics().SetAnalyticsCollectionEnabled(true);
    plat::CrashReporter().SetDebugMode(false);
    EXPECT_EQ(quiet->calls, 1);
    EXPECT_EQ(plat::StandIns().log().Calls().size(), 1u);  // only the crash reporter's
    plat::SetAnalytics(nullptr);
    plat::Analytics().SetAnalyticsCollectionEnabled(true);
    EXPECT_TRUE(plat::StandIns().analytics->collectionEnabled());
}

TEST_F(StandInsTest, DesktopSetReadsItsSettingsAndWritesTheCallLog) {
    TempDir dir;
    dir.Write("platform.json", R"({"native":{"country":"FR","canInitAds":false},
                                   "system":{"memoryMegabytes":3800}})");
    // The arguments are the settings file, the folder for log and device id, and an optional seed,
    // left empty here.
    ASSERT_TRUE(plat::InstallDesktop({dir.path() + "/platform.json", dir.path(), {}}));
    EXPECT_EQ(plat::Native().GetCountry(), "FR");
    EXPECT_FALSE(plat::Native().CanInitAds());
    EXPECT_EQ(plat::System().SystemMemoryMegabytes(), 3800);
    std::string id = plat::Publisher().getDeviceId();
    // The settings name no device id, so one of 32 characters is generated.
    EXPECT_EQ(id.size(), 32u);

    // The set is still installed while its log is read, so lines have to reach the file as calls
    // happen and not at shutdown.
    auto lines = dir.Lines(plat::kCallLogFile);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(lines[0], R"({"sdk":"native","call":"GetCountry","args":[],"result":"FR"})");

    // The next run keeps the install's device id and starts a fresh log.
    ASSERT_TRUE(plat::InstallDesktop({dir.path() + "/platform.json", dir.path(), {}}));
    EXPECT_EQ(plat::Publisher().getDeviceId(), id);
    // The one line is the getDeviceId call just above. The lines of the first install are gone.
    EXPECT_EQ(dir.Lines(plat::kCallLogFile).size(), 1u);
}

// A seeded run's new install draws its device id from the seed, so its data folder repeats.
TEST_F(StandInsTest, ASeededDesktopSetDrawsItsDeviceIdFromTheSeed) {
    // Each call uses a new folder, so no stored id can be picked up and equal ids must come from
    // equal seeds. The id is also compared with the file that keeps it for later runs.
    auto idFor = [](uint64_t seed) {
        TempDir dir;
        dir.Write("platform.json", "{}");
        EXPECT_TRUE(plat::InstallDesktop({dir.path() + "/platform.json", dir.path(), seed}));
        std::string id = plat::Publisher().getDeviceId();
        EXPECT_EQ(dir.Lines(plat::kDeviceIdFile), std::vector<std::string>{id});
        return id;
    };
    const std::string id = idFor(7);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(idFor(7), id);
    EXPECT_NE(idFor(8), id);
}

TEST_F(StandInsTest, DesktopSetWithoutSettingsAnswersWithDefaults) {
    TempDir dir;
    // Has to exist before InstallDesktop, which logs the warning while it runs.
    testsupport::LogCapture log;
    // False reports the missing settings file, yet a set is installed all the same and answers the
    // calls below.
    EXPECT_FALSE(plat::InstallDesktop({dir.path() + "/missing.json", dir.path(), {}}));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "missing.json"));
    EXPECT_TRUE(plat::Native().CanInitAds());
    EXPECT_EQ(plat::Native().GetLanguage(), "en");
    EXPECT_GT(plat::System().SystemMemoryMegabytes(), 0);  // read from this machine
}

}  // namespace
