/*
 * Checks the command line parser, the UTC date reader, and that a headless game run can be
 * repeated. The parser returns an empty result and fills err when it refuses its arguments. The
 * run test builds a GameApp from the same options twice and compares frame count, clock and random
 * state.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/GameApp.h"

namespace {

TEST(AppOptionsTest, ParsesEveryOption) {
    std::string err;
    auto o = ParseAppOptions({"--headless", "--frames", "12", "--data", "/tmp/d", "--seed", "7",
                              "--start-time", "2024-03-01T10:00:00"},
                             err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->seed, 7u);
    // The time carries no zone and is read as UTC: midnight is 1709251200, and ten hours add
    // 36000.
    EXPECT_EQ(o->startTimeUtc, 1709287200);
}

TEST(AppOptionsTest, RefusesBadValues) {
    const std::vector<std::vector<std::string>> bad = {{"--frames"},
                                                       {"--frames", "x"},
                                                       {"--frames", "-1"},
                                                       {"--seed", "1.5"},
                                                       {"--start-time", "2024-02-30"},
                                                       {"--start-time", "yesterday"},
                                                       {"--bogus"}};
    for (auto& args : bad) {
        std::string err;
        EXPECT_FALSE(ParseAppOptions(args, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(AppOptionsTest, DateTimeForms) {
    EXPECT_EQ(ParseUtcDateTime("1970-01-01"), 0);
    EXPECT_EQ(ParseUtcDateTime("2024-02-29 23:59:59Z"), 1709251199);
    EXPECT_FALSE(ParseUtcDateTime("2023-02-29"));
    EXPECT_FALSE(ParseUtcDateTime("2024-01-01T25:00:00"));
}

// Same seed, start and frames give the same run.
TEST(GameAppTest, HeadlessRunIsRepeatable) {
    auto run = [](const std::string& dir) {
        AppOptions o;
        o.headless = true;
        o.frames = 30;
        o.seed = 99;
        o.startTimeUtc = 1709287200;
        o.dataDir = dir;
        GameApp app(o);
        EXPECT_TRUE(app.headless());
        EXPECT_EQ(app.Run(), 0);
        auto& w = app.world();
        // The next random number stands for the generator's state: one draw more or less in a run
        // would change it.
        return std::make_tuple(w.time().frameCount, w.wallClock().UtcMicros(),
                               w.random().NextU64());
    };
    char a[] = "/tmp/game-run-XXXXXX";
    char b[] = "/tmp/game-run-XXXXXX";
    // Each run gets its own folder, so the second can't read what the first saved.
    std::string da = mkdtemp(a), db = mkdtemp(b);
    auto ra = run(da);
    auto rb = run(db);
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(std::get<0>(ra), 30);
    // 30 frames move the clock by half a second, 1/60 s each.
    EXPECT_EQ(std::get<1>(ra), 1709287200LL * 1000000 + 500000);
    std::system(("rm -rf '" + da + "' '" + db + "'").c_str());
}

}  // namespace
