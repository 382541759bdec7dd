#include <gtest/gtest.h>

#include <functional>

#include "engine/core/StaticReset.h"
#include "game/nav/Nav.h"
#include "tests/support/LogCapture.h"

namespace {

using testsupport::LogCapture;

// A game without the feature plays on: the call does nothing and says so once.
TEST(Nav, ACallWithNothingInstalledDoesNothingAndWarnsOnce) {
    LogCapture log;
    EXPECT_FALSE(Nav::OOTDRankListChange.Installed());
    Nav::OOTDRankListChange();
    Nav::OOTDRankListChange();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "OOTDRankListChange"));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

    // Once per world: the next one says it again.
    eng::StaticReset::ResetAll();
    Nav::OOTDRankListChange();
    Nav::OOTDRankListChange();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
}

// The game runs no reset before its first world: a slot warns from the start.
TEST(Nav, ASlotWarnsAtItsFirstEmptyCallWithoutAReset) {
    LogCapture log;
    static NavSlot<> late{"Test.late"};  // made after this test's reset, kept for the program
    late();
    EXPECT_TRUE(
        log.ContainsExact(eng::LogLevel::Warning, "Nav: nothing installed for Test.late; ignored"));
}

TEST(Nav, AnInstalledCallRunsEveryTimeAndTheResetEmptiesIt) {
    LogCapture log;
    int drifts = 0;
    Nav::OOTDRankListChange.Install([&] { ++drifts; });
    Nav::OOTDRankListChange();
    Nav::OOTDRankListChange();
    EXPECT_EQ(drifts, 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);

    // The next world starts empty, and warns again.
    eng::StaticReset::ResetAll();
    Nav::OOTDRankListChange();
    EXPECT_EQ(drifts, 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

// Without the app root the curtain's continuation still runs, so the curtain lifts.
TEST(Nav, AnEmptySlotWithAFallbackRunsIt) {
    LogCapture log;
    int done = 0;
    Nav::PlayUnLoadAs([&] { ++done; });
    Nav::PlayUnLoadAs(nullptr);  // nothing to run: no crash
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);

    std::function<void()> handed;
    Nav::PlayUnLoadAs.Install([&](std::function<void()> action) { handed = std::move(action); });
    Nav::PlayUnLoadAs([&] { ++done; });
    EXPECT_EQ(done, 1);  // the installed side decides when
    ASSERT_TRUE(handed);
    handed();
    EXPECT_EQ(done, 2);
}

// A slot that answers: installed, it answers the installed side; empty, its fallback or
// a plain value, and it names itself once.
NavSlot<int(int)> answerSlot{"Test.answer"};
NavSlot<int()> fallbackSlot{"Test.fallback", [] { return 7; }};

TEST(Nav, ASlotThatAnswersFallsBackWhenEmpty) {
    LogCapture log;
    EXPECT_EQ(answerSlot(3), 0);
    EXPECT_EQ(fallbackSlot(), 7);
    EXPECT_EQ(answerSlot(4), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Test.answer"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Test.fallback"));
    answerSlot.Install([](int x) { return x * 2; });
    EXPECT_EQ(answerSlot(5), 10);
    eng::StaticReset::ResetAll();
    EXPECT_FALSE(answerSlot.Installed());
}
}  // namespace
