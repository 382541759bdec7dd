/*
 * These cases drive a World by hand, one Step per frame, and read back clocks, script callbacks,
 * posted work, messages and hooks. Work that is queued from another thread shows its effect only
 * after the following Step, while focus and pause changes act inside the call itself. The plain
 * TEST cases need no world: they check random ranges, URL filtering, locale mapping and resource
 * names.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using testsupport::WorldTest;

namespace {

TEST_F(WorldTest, ClocksAdvanceAsSpecifiedAndPauseStopsGameTime) {
    Step(0.5);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);  // one long frame is capped
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.5);
    world->SetTimeScale(2);
    // With a scale of 2 this frame adds 0.2 s of game time, so the game clock stands at 1/3 + 0.2,
    // about 0.533.
    Step(0.1);
    EXPECT_NEAR(Time::deltaTime(), 0.2f, 1e-6);
    world->SetPaused(true);
    // A paused frame still counts as a frame and as real time: 0.5 + 0.1 + 5 gives 5.6 s and the
    // frame count reaches 3, while game time stays put.
    Step(5);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::time(), 1.0f / 3.0f + 0.2f, 1e-5);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 5.6);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(WorldTest, WallClockMovesWithManualSteps) {
    int64_t before = wall().UtcMicros();
    Step(2);
    // Two seconds are 2,000,000 microseconds; taking the difference keeps the test independent of
    // where the wall clock starts. The cap on long frames does not shorten it.
    EXPECT_EQ(wall().UtcMicros() - before, 2000000);
}

TEST_F(WorldTest, FocusAndPauseReachScriptsAndCommitTheStore) {
    struct Watcher : Script {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    };
    auto* w = GameObject::Create("w")->AddComponent<Watcher>();
    world->prefs().SetInt("k", 1);
    EXPECT_EQ(world->prefs().PendingWrites(), 1u);
    // Losing focus alone must empty the pending writes, before any pause and without a Step.
    world->SetFocus(false);
    EXPECT_EQ(world->prefs().PendingWrites(), 0u);
    world->SetPaused(true);
    world->SetPaused(false);
    world->SetFocus(true);
    // No frame ran in between, so each call must have reached the script before it returned, in
    // call order.
    EXPECT_EQ(w->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(WorldTest, MainThreadQueueRunsPostedWorkOnNextFrame) {
    int ran = 0;
    std::thread t([&] { world->mainThread().Post([&] { ++ran; }); });
    // Joining before the check proves that the work was posted and is waiting, not that the thread
    // was late.
    t.join();
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(WorldTest, MessagesReachNamedObjects) {
    struct Receiver : Script {
        std::string got;
        bool OnMessage(const std::string& method, const std::string& arg) override {
            if (method != "onConversion") return false;
            got = arg;
            return true;
        }
    };
    auto* r = GameObject::Create("AttributionManager")->AddComponent<Receiver>();
    // The message is sent from another thread and joined, so it is already on its way when the
    // frame runs.
    std::thread t([&] { world->SendMessage("AttributionManager", "onConversion", "{}"); });
    t.join();
    Step();
    EXPECT_EQ(r->got, "{}");
    // Capture starts only here, so the warning found below comes from the message to an unknown
    // name.
    testsupport::LogCapture log;
    world->SendMessage("Nobody", "x", "");
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nobody"));
}

TEST_F(WorldTest, HooksRunInPhaseOrder) {
    // The hooks are added as end, pre, late but must run as pre, late, end: the phase decides, not
    // the order of adding. Removing the LateUpdate hook leaves only pre and end in the second
    // frame.
    std::vector<std::string> order;
    world->AddHook(FramePhase::EndOfFrame, [&] { order.push_back("end"); });
    world->AddHook(FramePhase::PreUpdate, [&] { order.push_back("pre"); });
    auto id = world->AddHook(FramePhase::LateUpdate, [&] { order.push_back("late"); });
    Step();
    world->RemoveHook(id);
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"pre", "late", "end", "pre", "end"}));
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(0, 100);
        EXPECT_EQ(x, b.Range(0, 100));
        // Two seeds may agree on a single draw, so one difference within 1000 rounds is enough.
        if (x != c.Range(0, 100)) differs = true;
        EXPECT_GE(x, 0);
        // The integer range leaves out its upper bound, giving 0 to 99, while the float range
        // below may touch both ends.
        EXPECT_LT(x, 100);
        float f = a.Range(-1.0f, 1.0f);
        // These results are thrown away, but the draws are needed: without them b would fall out
        // of step with a and the next integers would no longer match.
        b.Range(-1.0f, 1.0f);
        c.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    // An integer range with equal bounds answers that bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(ApplicationTest, OpenUrlPassesOnlyWebAndStoreAddresses) {
    testsupport::LogCapture log;
    Application app;
    std::vector<std::string> opened;
    // The opener only records the address, so no browser starts. Two entries at the end show that
    // refused addresses never got this far.
    app.urlOpener = [&](const std::string& u) {
        opened.push_back(u);
        return true;
    };
    EXPECT_TRUE(app.OpenURL("https://example.org/page"));
    EXPECT_TRUE(app.OpenURL("market://details?id=x"));
    EXPECT_FALSE(app.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(app.OpenURL("--help"));
    EXPECT_EQ(opened.size(), 2u);
}

TEST(ApplicationTest, SystemLanguageFromLocale) {
    // For Chinese the region picks the script: CN is simplified, TW and HK are traditional.
    // Encoding and modifier suffixes do not disturb the match, and a bare language such as "ar" is
    // enough.
    struct Case {
        const char* locale;
        SystemLanguage lang;
    } cases[] = {{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                 {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                 {"en_US.UTF-8", SystemLanguage::English},
                 {"C", SystemLanguage::English},
                 {"ja_JP", SystemLanguage::Japanese},
                 {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
                 {"pt_BR.UTF-8", SystemLanguage::Portuguese},
                 {"nb_NO.UTF-8", SystemLanguage::Norwegian},
                 {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
                 {"hi_IN", SystemLanguage::Hindi},
                 {"sr_RS@latin", SystemLanguage::SerboCroatian},
                 {"eu_ES.UTF-8", SystemLanguage::Basque},
                 {"ar", SystemLanguage::Arabic},
                 {"fil_PH", SystemLanguage::Unknown},  // Filipino, not Finnish
                 {"xx_YY", SystemLanguage::Unknown}};
    for (auto& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.lang) << c.locale;
}

TEST(BuiltinResourcesTest, RefusesNamesThatLeaveTheFolder) {
    // Absolute names, empty names, empty segments and segments of one or two dots are refused; a
    // dot inside a segment, as in "a.b", is fine.
    for (const char* bad : {"../x", "a/../../b", "/etc/passwd", "a//b", "", "a/./b"})
        EXPECT_FALSE(BuiltinResources::IsSafeName(bad)) << bad;
    for (const char* good : {"Globals", "IDConfig/IDConfig_GooglePlay", "a.b"})
        EXPECT_TRUE(BuiltinResources::IsSafeName(good)) << good;
    testsupport::LogCapture log;
    BuiltinResources r("/tmp");
    // Loading applies the same rule as IsSafeName and answers with nothing.
    EXPECT_FALSE(r.LoadBytes("../etc/passwd"));
    r.AddText("Globals", "x");
    EXPECT_EQ(r.LoadText("Globals"), "x");
}

}  // namespace
